#include "calc/scalestate.h"

#include <cfenv>
#include <cmath>

#include "calc/errors.h"
#include "calc/fixednotation.h"
#include "calc/numentry.h"

namespace calc {
namespace {

// One arithmetic step, checked for overflow. From finite operands only an
// overflow gives an infinity, save a division by zero, which stays quiet; this
// is exactly when the x87 raises its overflow flag, and reads the same for the
// emulated type.
Extended checked(Extended a, Extended b, Extended r, bool byZero = false) {
    if (isinf(r) && isfinite(a) && isfinite(b) && !byZero) throw OverflowError();
    return r;
}

Extended mul(Extended a, Extended b) { return checked(a, b, a * b); }
Extended div(Extended a, Extended b) { return checked(a, b, a / b, b == 0); }
Extended add(Extended a, Extended b) { return checked(a, b, a + b); }

// Sides in arcmin: "W × H arcmin (W° × H°)", the degrees being the arcmin ÷ 60.
std::string fieldOfViewText(Extended width, Extended height) {
    return "Field of view: " + fixed(width, 2) + " × " + fixed(height, 2) + " arcmin (" + fixed(width / 60, 3) +
           "° × " + fixed(height / 60, 3) + "°)";
}

// Seeing, as a star's full width at half maximum, that spans 2 to 3 pixels of
// this scale. The products may pass the extended range only when the scale is
// within a factor of 3 of its top (no sensor, or the diagonal would have
// overflowed first): they are +Inf then, quietly; only calculate()'s steps are
// checked for overflow.
std::string seeingText(Extended scale) {
    const Extended magnitude = fabs(scale);
    return "Suits seeing of " + fixed(2 * magnitude, 1) + "″ to " + fixed(3 * magnitude, 1) +
           "″ FWHM (stars 2 to 3 pixels wide)";
}

} // namespace

void quietFloatingPoint() {
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void ScaleState::setStartValues() {
    focallength = strToFloat(kStartTexts.focallength);
    pxsize = strToFloat(kStartTexts.pxsize);
    binning = 1;
    pxwidth = strToInt(kStartTexts.pxwidth);
    pxheight = strToInt(kStartTexts.pxheight);
}

void ScaleState::calculate() {
    Extended q = mul(pxsize, binning);
    q = mul(q, kArcsecPerRadianMilli);
    scale = div(q, focallength);
    Extended a = mul(Extended(pxwidth), scale);
    Extended b = mul(Extended(pxheight), scale);
    // Magnitudes: a negative pixel size gives a negative scale, never a negative
    // side, and a zero width with it a side of 0.00, not -0.00.
    imgwidth = fabs(a);
    imgheight = fabs(b);
    imgdiagonal = sqrt(add(mul(a, a), mul(b, b)));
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
