#include "calc/scalestate.h"

#include <cfenv>
#include <cmath>

#include "calc/errors.h"
#include "calc/fixednotation.h"

namespace calc {
namespace {

// One arithmetic step with the overflow flag checked right after it. The
// operands and the result pass through volatiles so the compiler cannot move
// the operation across the flag calls.
template <class Op>
long double step(long double a, long double b, Op op) {
    volatile long double va = a, vb = b;
    std::feclearexcept(FE_OVERFLOW);
    volatile long double r = op(va, vb);
    if (std::fetestexcept(FE_OVERFLOW)) throw OverflowError();
    return r;
}

long double mul(long double a, long double b) { return step(a, b, [](long double x, long double y) { return x * y; }); }
long double div(long double a, long double b) { return step(a, b, [](long double x, long double y) { return x / y; }); }
long double add(long double a, long double b) { return step(a, b, [](long double x, long double y) { return x + y; }); }

// Sides in arcmin: "W × H arcmin (W° × H°)", the degrees being the arcmin ÷ 60.
std::string fieldOfViewText(long double width, long double height) {
    return "Field of view: " + fixed(width, 2) + " × " + fixed(height, 2) + " arcmin (" + fixed(width / 60, 3) +
           "° × " + fixed(height / 60, 3) + "°)";
}

// Seeing, as a star's full width at half maximum, that spans 2 to 3 pixels of
// this scale. The products may pass the extended range only when the scale is
// within a factor of 3 of its top (no sensor, or the diagonal would have
// overflowed first): they are +Inf then, quietly, as the floating-point
// environment has no traps; each step of calculate() clears the flag it leaves.
std::string seeingText(long double scale) {
    const long double magnitude = std::fabs(scale);
    return "Suits seeing of " + fixed(2 * magnitude, 1) + "″ to " + fixed(3 * magnitude, 1) +
           "″ FWHM (stars 2 to 3 pixels wide)";
}

} // namespace

void quietFloatingPoint() {
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void ScaleState::setStartValues() {
    focallength = 560;
    pxsize = 7.8L;
    binning = 1;
    pxwidth = 3032;
    pxheight = 2016;
}

void ScaleState::calculate() {
    long double q = mul(pxsize, binning);
    q = mul(q, kArcsecPerRadianMilli);
    scale = div(q, focallength);
    long double a = mul(static_cast<long double>(pxwidth), scale);
    long double b = mul(static_cast<long double>(pxheight), scale);
    // Magnitudes: a negative pixel size gives a negative scale, never a negative
    // side, and a zero width with it a side of 0.00, not -0.00.
    imgwidth = std::fabs(a);
    imgheight = std::fabs(b);
    imgdiagonal = std::sqrt(add(mul(a, a), mul(b, b)));
}

ResultTexts resultTexts(const ScaleState& state) {
    return {
        fixed(state.scale, 4),
        fixed(state.imgdiagonal / 60, 2) + " arcmin",
        "Suchradius: " + fixed(state.imgdiagonal / 120, 1) + " arcmin",
        fieldOfViewText(state.imgwidth / 60, state.imgheight / 60),
        "Search radius: " + fixed(state.imgdiagonal / 7200, 3) + "°",
        seeingText(state.scale),
    };
}

} // namespace calc
