#include "calc/resulttexts.h"

#include <cmath>

#include "calc/fixednotation.h"

namespace calc {
namespace {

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
