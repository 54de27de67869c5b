#include "calc/scalestate.h"

#include <cmath>

#include "calc/errors.h"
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

} // namespace

void ScaleState::setStartValues() {
    focallength = strToFloat(kStartTexts.focallength);
    pxsize = strToFloat(kStartTexts.pxsize);
    binning = kStartBinning;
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

} // namespace calc
