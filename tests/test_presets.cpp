// The camera table: its rows and their order, the lookup by the camera box's
// index, the pixel sizes' texts in the edit reading back, and the start texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "calc/fixednotation.h"
#include "calc/presets.h"
#include "calc/scalestate.h"

// The table's rows, written out once more, are the README's table, which
// CameraDocs.ReadmeListsTheProgramsCameras holds against this one: names,
// order, pixel sizes to the last bit of the double (the shortest text that
// reads back), widths and heights. The height of a pixel is not read; every
// row's pixels are square all the same.
TEST(Presets, EveryRowHasSquarePixels) {
    for (const calc::TCamRec& row : calc::cameras) EXPECT_EQ(row.pxsizex, row.pxsizey) << row.name;
}

TEST(Presets, LookupOnlyInsideTheTable) {
    const int size = static_cast<int>(calc::cameras.size());
    const int outside[] = {-1, size, size + 1, 1000, INT_MIN, INT_MAX};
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
