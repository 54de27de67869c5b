#pragma once
// The calculation state of the main window and the formulas over it.
#include <cstdint>
#include <string>

#include "calc/extended.h"

namespace calc {

// Arcseconds per radian (206264.806…) over 1000, rounded to three decimals:
// with the pixel size in µm and the focal length in mm this gives arcseconds per
// pixel directly. The quotient of two exact integers is rounded once: the
// extended nearest 206.265.
inline const Extended kArcsecPerRadianMilli = Extended(206265) / Extended(1000);

// The inputs the window starts with, as its edits show them: the first
// camera's (calc/presets.h) at a 560 mm focal length. The layout writes these
// texts into the edits, and setStartValues() reads them as the edits would, so
// the state and the texts cannot part.
struct StartTexts {
    const char* pxsize;
    const char* focallength;
    const char* pxwidth;
    const char* pxheight;
};
inline constexpr StartTexts kStartTexts{"7.8", "560", "3032", "2016"};

// Inputs and results of one window. Reals are x87 extended (calc/extended.h)
// and every step is done in that precision; pixel counts are 32-bit.
// Nothing is validated: zero, negative, infinite and NaN inputs are kept as they come.
struct ScaleState {
    Extended focallength = 0;  // mm
    Extended pxsize = 0;       // µm
    Extended binning = 0;      // pixels summed per side
    std::int32_t pxwidth = 0;     // pixels
    std::int32_t pxheight = 0;    // pixels
    Extended scale = 0;        // arcsec per (binned) pixel
    Extended imgwidth = 0;     // arcsec, |pxwidth × scale|: the image's sides on
    Extended imgheight = 0;    // arcsec, |pxheight × scale|  the sky, magnitudes like the diagonal
    Extended imgdiagonal = 0;  // arcsec

    // The values of kStartTexts (the extended nearest 7.8 µm, 560 mm, the
    // 3032 × 2016 sensor) and binning 1.
    void setStartValues();

    // scale = pxsize × binning × 206.265 ÷ focallength, then the diagonal from
    // the sensor's sides. A binned pixel is binning times as wide, so the factor
    // multiplies. The image's sides are the products the diagonal is made of.
    // Division by zero gives an infinity and 0/0 a NaN, silently; a finite step
    // whose result overflows throws OverflowError, leaving the results as far
    // as they were computed.
    void calculate();
};

// The floating-point environment calculate() expects, set once at start: no
// operation traps. Division by zero and invalid operations give infinities and
// NaN quietly; overflow is found from each step's result instead.
void quietFloatingPoint();

// The texts the window shows after a calculation: the three results and, as
// the tooltips of the diagonal and the search radius, the field of view and
// the radius in degrees, which plate solvers ask for; as the scale's, the
// seeing it suits. One state gives them all, so a tooltip always describes
// the numbers beside it. At the start values (scale 2.87297678…, sides
// 8710.86… × 5791.92…, diagonal 10460.6…):
//   scale        "2.8730"
//   diagonal     "174.34 arcmin"
//   searchradius "Suchradius: 87.2 arcmin"
//   fieldofview  "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)"
//   radiusdegrees "Search radius: 1.453°"
//   seeing       "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"
// The field of view's sides are W = imgwidth ÷ 60 and H = imgheight ÷ 60 in
// arcmin, W ÷ 60 and H ÷ 60 in degrees; the radius is imgdiagonal ÷ 7200.
// A star is sampled well when its full width at half maximum spans 2 to 3
// pixels, so the scale suits seeing from |2 × scale| to |3 × scale| arcsec.
// Infinite and NaN results read "+Inf", "-Inf" and "Nan", as fixed() writes
// them, whatever the NaN's sign (the x87's 0/0 has it set, the emulation's
// not); only the scale carries a sign (a negative pixel size or focal length
// gives "-Inf"), the rest are magnitudes. A bound beyond the extended range
// reads "+Inf", never an overflow error: the results it describes are shown
// all the same.
struct ResultTexts {
    std::string scale;          // arcsec/pixel, 4 decimals
    std::string diagonal;       // arcmin, 2 decimals
    std::string searchradius;   // half the diagonal in arcmin, 1 decimal
    std::string fieldofview;    // width × height, arcmin with 2 decimals and degrees with 3
    std::string radiusdegrees;  // half the diagonal in degrees, 3 decimals
    std::string seeing;         // the seeing the scale suits, arcsec FWHM with 1 decimal
};
ResultTexts resultTexts(const ScaleState& state);

} // namespace calc
