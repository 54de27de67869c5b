#pragma once
// The calculation state of the main window and the formula over it: the
// inputs, the start values the window opens with, and the results computed
// from them. The texts shown for the results are calc/resulttexts.h's.
#include <cstdint>

#include "calc/extended.h"

namespace calc {

// Arcseconds in a radian (206264.806…) divided by 1000, rounded to three
// decimals: with the pixel size in µm and the focal length in mm this gives
// arcseconds per pixel directly. The quotient of two exact integers is rounded once: the
// extended nearest 206.265.
inline const Extended kArcsecPerRadianMilli = Extended(206265) / Extended(1000);

// The state's angles are arcseconds; the window shows arcminutes and degrees.
inline constexpr int kArcsecPerArcmin = 60;
inline constexpr int kArcminPerDegree = 60;
inline constexpr int kArcsecPerDegree = kArcsecPerArcmin * kArcminPerDegree;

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
// The binning the window starts with; the window selects the item of this factor.
inline constexpr int kStartBinning = 1;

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
    // 3032 × 2016 sensor) and kStartBinning.
    void setStartValues();

    // scale = pxsize × binning × 206.265 ÷ focallength, then the diagonal from
    // the sensor's sides. A binned pixel is binning times as wide, so the factor
    // multiplies. The image's sides are the products the diagonal is made of.
    // Division by zero gives an infinity and 0/0 a NaN, silently; a finite step
    // whose result overflows throws OverflowError, leaving the results as far
    // as they were computed.
    void calculate();

    // The search radius a plate solver is given, in arcsec: half the image's
    // diagonal, the circle about the image's centre through its corners. At
    // the start values 10460.6… ÷ 2 = 5230.3… arcsec, 87.2 arcmin, 1.453°.
    // Halving is exact (but for a subnormal diagonal, whose texts read 0
    // either way), so each of the radius's texts is rounded once from the
    // diagonal.
    Extended searchRadius() const { return imgdiagonal / 2; }
};

} // namespace calc
