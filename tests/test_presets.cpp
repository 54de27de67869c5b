// The camera table: its rows and their order, the lookup by the camera box's
// index, the pixel sizes' texts in the edit reading back, and the start texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "calc/fixednotation.h"
#include "calc/presets.h"
#include "calc/scalestate.h"
#include "tests/support/camera_table.h"

TEST(Presets, TableHoldsTheElevenCamerasInListOrder) {
    ASSERT_EQ(std::size(kExpectedCameras), calc::cameras.size());
    for (std::size_t i = 0; i < calc::cameras.size(); ++i) {
        const ExpectedCamera& want = kExpectedCameras[i];
        const calc::TCamRec& row = calc::cameras[i];
        EXPECT_STREQ(want.name, row.name) << "row " << i;
        EXPECT_EQ(want.pxsize, row.pxsizex) << want.name;
        EXPECT_EQ(want.pxsize, row.pxsizey) << want.name;
        EXPECT_EQ(want.pxwidth, row.pxwidth) << want.name;
        EXPECT_EQ(want.pxheight, row.pxheight) << want.name;
    }
}

TEST(Presets, LookupOnlyInsideTheTable) {
    const int outside[] = {-1, static_cast<int>(calc::cameras.size()), 12, 1000, INT_MIN, INT_MAX};
    for (int index : outside) EXPECT_EQ(nullptr, calc::cameraAt(index)) << index;
    EXPECT_STREQ("ALCCD6/QHY8", calc::cameraAt(0)->name);
    EXPECT_STREQ("Atik 4000", calc::cameraAt(10)->name);
    EXPECT_STREQ("ALCCD12", calc::cameraAt(5)->name);  // before ALCCD11
}

// A camera's pixel size is loaded as its text; the text must read back as the table's.
TEST(Presets, EveryPixelSizeTextReadsBack) {
    for (const calc::TCamRec& cam : calc::cameras)
        EXPECT_EQ(cam.pxsizex, std::strtod(calc::pixelSizeText(cam.pxsizex).c_str(), nullptr)) << cam.name;
}

// The window starts with the first camera shown in the box, so its edits'
// start texts must be that camera's.
TEST(Presets, TheStartTextsAreTheFirstCamerasOwn) {
    const calc::TCamRec& first = calc::cameras.front();
    EXPECT_EQ(calc::kStartTexts.pxsize, calc::pixelSizeText(first.pxsizex));
    EXPECT_EQ(calc::kStartTexts.pxwidth, std::to_string(first.pxwidth));
    EXPECT_EQ(calc::kStartTexts.pxheight, std::to_string(first.pxheight));
}
