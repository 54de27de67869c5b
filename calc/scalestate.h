#pragma once
// The calculation state of the main window and the formulas over it.
#include <cstdint>
#include <string>

namespace calc {

// Arcseconds per radian over 1000: with the pixel size in µm and the focal
// length in mm this gives arcseconds per pixel directly.
inline constexpr long double kArcsecPerRadianMilli = 206.265L;

// Inputs and results of one window. Reals are x87 extended (64-bit significand)
// and every step is done in that precision; pixel counts are 32-bit.
// Nothing is validated: zero, negative, infinite and NaN inputs are kept as they come.
struct ScaleState {
    long double focallength = 0;  // mm
    long double pxsize = 0;       // µm
    long double binning = 0;      // pixels summed per side
    std::int32_t pxwidth = 0;     // pixels
    std::int32_t pxheight = 0;    // pixels
    long double scale = 0;        // arcsec per (binned) pixel
    long double imgdiagonal = 0;  // arcsec

    // 7.8 µm, 560 mm, binning 1 and the 3032 × 2016 sensor the window shows at start.
    void setStartValues();

    // scale = pxsize × binning × 206.265 ÷ focallength, then the diagonal from
    // the sensor's sides. A binned pixel is binning times as wide, so the factor
    // multiplies. Division by zero gives an infinity and 0/0 a NaN, silently;
    // a finite step whose result overflows throws OverflowError, leaving scale
    // and imgdiagonal as far as they were computed.
    void calculate();
};

// The floating-point environment calculate() expects, set once at start: no
// operation traps. Division by zero and invalid operations give infinities and
// NaN quietly; overflow is found by the status flag after each step instead.
void quietFloatingPoint();

// The three result texts the window shows after a calculation:
//   scale 2.87297678…, diagonal 10460.6… -> "2.8730", "174.34 arcmin", "Suchradius: 87.2 arcmin"
struct ResultTexts {
    std::string scale;         // arcsec/pixel, 4 decimals
    std::string diagonal;      // arcmin, 2 decimals
    std::string searchradius;  // half the diagonal in arcmin, 1 decimal
};
ResultTexts resultTexts(const ScaleState& state);

} // namespace calc
