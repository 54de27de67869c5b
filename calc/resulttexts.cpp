#include "calc/resulttexts.h"

#include <cmath>

#include "calc/fixednotation.h"

namespace calc {
namespace {

// Sides in arcmin: "W × H arcmin (W° × H°)".
std::string fieldOfViewText(Extended width, Extended height) {
    return "Field of view: " + fixed(width, 2) + " × " + fixed(height, 2) + " arcmin (" +
           fixed(width / kArcminPerDegree, 3) + "° × " + fixed(height / kArcminPerDegree, 3) + "°)";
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
    ResultTexts texts{
        fixed(state.scale, 4),
        fixed(state.imgdiagonal / kArcsecPerArcmin, 2) + " arcmin",
        "Suchradius: " + fixed(state.searchRadius() / kArcsecPerArcmin, 1) + " arcmin",
        fieldOfViewText(state.imgwidth / kArcsecPerArcmin, state.imgheight / kArcsecPerArcmin),
        "Search radius: " + fixed(state.searchRadius() / kArcsecPerDegree, 3) + "°",
        seeingText(state.scale),
    };
    texts.scaledetails = texts.seeing + "\n" + texts.fieldofview + "\n" + texts.radiusdegrees;
    return texts;
}

} // namespace calc
