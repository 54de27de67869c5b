// The camera table: its rows and their order, the lookup by the camera box's
// index, and the pixel sizes' texts in the edit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    EXPECT_EQ(nullptr, calc::cameraAt(-1));
    EXPECT_EQ(nullptr, calc::cameraAt(static_cast<int>(calc::cameras.size())));
    EXPECT_STREQ("ALCCD6/QHY8", calc::cameraAt(0)->name);
    EXPECT_STREQ("Atik 4000", calc::cameraAt(10)->name);
    EXPECT_STREQ("ALCCD12", calc::cameraAt(5)->name);  // before ALCCD11
}

TEST(Presets, PixelSizeTextIsShortestThatReadsBack) {
    struct {
        double pxsize;
        const char* text;
    } const rows[] = {{4.65, "4.65"}, {6.05, "6.05"}, {5.12, "5.12"}, {9.0, "9.0"}, {7.8, "7.8"},
                      {5.4, "5.4"},   {4.4, "4.4"},   {7.4, "7.4"},   {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& r : rows) EXPECT_EQ(r.text, calc::pixelSizeText(r.pxsize));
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
