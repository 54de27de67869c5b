#pragma once
// The texts the window shows for a calculation's results: the three numbers
// and the tooltips that describe them, all written from one ScaleState.
#include <string>

#include "calc/scalestate.h"

namespace calc {

// The texts the window shows after a calculation: the three results and, as
// the tooltips of the diagonal and the search radius, the field of view and
// the radius in degrees, which plate solvers ask for; as the scale's, the
// seeing it suits, and those two again. One state gives them all, so a tooltip always describes
// the numbers beside it. At the start values (scale 2.87297678…, sides
// 8710.86… × 5791.92…, diagonal 10460.6…):
//   scale        "2.8730"
//   diagonal     "174.34 arcmin"
//   searchradius "Suchradius: 87.2 arcmin"
//   fieldofview  "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)"
//   radiusdegrees "Search radius: 1.453°"
//   seeing       "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"
//   scaledetails the seeing, the field of view and the radius in degrees, a line each
// The field of view's sides are imgwidth and imgheight, in arcmin and in
// degrees; the radius is ScaleState::searchRadius(), in arcmin and in degrees.
// A star is sampled well when its full width at half maximum spans 2 to 3
// pixels, so the scale suits seeing from |2 × scale| to |3 × scale| arcsec.
// Infinite and NaN results read "+Inf", "-Inf" and "Nan", as fixed() writes
// them, whatever the NaN's sign (the x87's 0/0 has it set, the emulation's
// not); only the scale carries a sign (a negative pixel size or focal length
// makes it negative: "-2.8730", or "-Inf" over a focal length of 0), the rest
// are magnitudes. A bound beyond the extended range
// reads "+Inf", never an overflow error: the results it describes are shown
// all the same.
struct ResultTexts {
    std::string scale;          // arcsec/pixel, 4 decimals
    std::string diagonal;       // arcmin, 2 decimals
    std::string searchradius;   // half the diagonal in arcmin, 1 decimal
    std::string fieldofview;    // width × height, arcmin with 2 decimals and degrees with 3
    std::string radiusdegrees;  // half the diagonal in degrees, 3 decimals
    std::string seeing;         // the seeing the scale suits, arcsec FWHM with 1 decimal
    // The scale's tooltip. Of the three results only the scale's edit takes
    // the focus, so it tells the labels' tooltips too, which the keyboard
    // would not reach otherwise.
    std::string scaledetails;
};
ResultTexts resultTexts(const ScaleState& state);

} // namespace calc
