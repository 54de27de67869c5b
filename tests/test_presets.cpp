// The camera table: its rows and their order, the lookup by the camera box's
// index, and the pixel sizes' texts in the edit.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
    const int outside[] = {-1, static_cast<int>(calc::cameras.size()), 12, 1000, INT_MIN, INT_MAX};
    for (int index : outside) EXPECT_EQ(nullptr, calc::cameraAt(index)) << index;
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

// A fixed form longer than a small buffer must still be whole: the largest
// double has 309 integer digits, the smallest normal 17 significant digits
// behind 307 zeros.
TEST(Presets, PixelSizeTextOfEveryFiniteDoubleReadsBack) {
    using Limits = std::numeric_limits<double>;
    const std::string maxDigits = "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
                                  "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
                                  "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
                                  "274797826204144723168738177180919299881250404026184124858368";
    struct {
        double pxsize;
        std::string text;  // empty: the text is only read back
    } const rows[] = {
        {1e100, "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104.0"},
        {Limits::max(), maxDigits + ".0"},
        {-Limits::max(), "-" + maxDigits + ".0"},
        {1e-300, std::string("0.").append(299, '0').append("1")},
        {Limits::denorm_min(), std::string("0.").append(323, '0').append("5")},
        {-Limits::denorm_min(), std::string("-0.").append(323, '0').append("5")},
        {1e300, ""},
        {Limits::min(), ""},
        {-Limits::min(), ""},
        {std::nextafter(Limits::min(), 0.0), ""},  // the largest subnormal
    };
    for (const auto& r : rows) {
        const std::string text = calc::pixelSizeText(r.pxsize);
        SCOPED_TRACE(text);
        if (!r.text.empty()) {
            EXPECT_EQ(r.text, text);
        }
        char* end = nullptr;
        const double back = std::strtod(text.c_str(), &end);
        EXPECT_EQ(text.c_str() + text.size(), end);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.pxsize), std::bit_cast<std::uint64_t>(back));
    }
}

// The window starts with the first camera shown in the box, so its edits'
// start texts must be that camera's.
TEST(Presets, TheStartTextsAreTheFirstCamerasOwn) {
    const calc::TCamRec& first = calc::cameras.front();
    EXPECT_EQ(calc::kStartTexts.pxsize, calc::pixelSizeText(first.pxsizex));
    EXPECT_EQ(calc::kStartTexts.pxwidth, std::to_string(first.pxwidth));
    EXPECT_EQ(calc::kStartTexts.pxheight, std::to_string(first.pxheight));
}
