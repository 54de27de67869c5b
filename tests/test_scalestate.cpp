// The computation and the three result texts, on the values a user meets.
#include <gtest/gtest.h>

#include <limits>

#include "calc/errors.h"
#include "calc/scalestate.h"
#include "tests/expect_error.h"

using calc::ScaleState;

namespace {

ScaleState startState() {
    ScaleState s;
    s.setStartValues();
    return s;
}

struct Row {
    const char* what;
    void (*change)(ScaleState&);
    const char* scale;
    const char* diagonal;
    const char* radius;
};

const Row kRows[] = {
    {"start values", [](ScaleState&) {}, "2.8730", "174.34 arcmin", "Suchradius: 87.2 arcmin"},
    {"focal length 1000", [](ScaleState& s) { s.focallength = 1000; }, "1.6089", "97.63 arcmin",
     "Suchradius: 48.8 arcmin"},
    {"width 3040", [](ScaleState& s) { s.pxwidth = 3040; }, "2.8730", "174.66 arcmin", "Suchradius: 87.3 arcmin"},
    {"no sensor", [](ScaleState& s) { s.pxwidth = s.pxheight = 0; }, "2.8730", "0.00 arcmin",
     "Suchradius: 0.0 arcmin"},
    {"negative pixel size", [](ScaleState& s) { s.pxsize = -7.8L; }, "-2.8730", "174.34 arcmin",
     "Suchradius: 87.2 arcmin"},
    {"binning 2 doubles the pixel", [](ScaleState& s) { s.binning = 2; }, "5.7460", "348.69 arcmin",
     "Suchradius: 174.3 arcmin"},
    {"focal length 0", [](ScaleState& s) { s.focallength = 0; }, "+Inf", "+Inf arcmin", "Suchradius: +Inf arcmin"},
    {"focal length 0, negative pixel", [](ScaleState& s) { s.focallength = 0, s.pxsize = -1; }, "-Inf",
     "+Inf arcmin", "Suchradius: +Inf arcmin"},
    {"0/0", [](ScaleState& s) { s.focallength = 0, s.pxsize = 0; }, "Nan", "Nan arcmin", "Suchradius: Nan arcmin"},
    {"zero width, infinite scale", [](ScaleState& s) { s.focallength = 0, s.pxwidth = 0; }, "+Inf", "Nan arcmin",
     "Suchradius: Nan arcmin"},
};

} // namespace

TEST(ScaleState, ResultTexts) {
    for (const Row& r : kRows) {
        ScaleState s = startState();
        r.change(s);
        s.calculate();
        calc::ResultTexts t = calc::resultTexts(s);
        EXPECT_EQ(r.scale, t.scale) << r.what;
        EXPECT_EQ(r.diagonal, t.diagonal) << r.what;
        EXPECT_EQ(r.radius, t.searchradius) << r.what;
    }
}

// Calculate pressed twice shows the same texts: nothing of one calculation
// (a leftover flag, an input overwritten with a result) leaks into the next.
TEST(ScaleState, CalculatingAgainChangesNothing) {
    ScaleState s = startState();
    s.calculate();
    calc::ResultTexts first = calc::resultTexts(s);
    s.calculate();
    EXPECT_EQ(first.scale, calc::resultTexts(s).scale);
    EXPECT_EQ(first.diagonal, calc::resultTexts(s).diagonal);
}

TEST(ScaleState, OverflowStopsWhereItHappens) {
    // The scale itself overflows: nothing after it is written.
    ScaleState s = startState();
    s.scale = 1, s.imgdiagonal = 2;
    s.pxsize = std::numeric_limits<long double>::max();
    s.focallength = 1e-10L;
    EXPECT_THROW_MSG(s.calculate(), calc::OverflowError, "Floating point overflow");
    EXPECT_EQ(1, s.scale);
    EXPECT_EQ(2, s.imgdiagonal);

    // Only the diagonal's square overflows: the scale is already stored.
    s = startState();
    s.imgdiagonal = 2;
    s.pxsize = 1e2470L;
    EXPECT_THROW_MSG(s.calculate(), calc::OverflowError, "Floating point overflow");
    EXPECT_GT(s.scale, 1e2469L);  // 3.68e2469
    EXPECT_EQ(2, s.imgdiagonal);
}

TEST(ScaleState, InfiniteInputIsNoOverflow) {
    ScaleState s = startState();
    s.pxsize = std::numeric_limits<long double>::infinity();
    EXPECT_NO_THROW(s.calculate());
    EXPECT_EQ("+Inf", calc::resultTexts(s).scale);
}
