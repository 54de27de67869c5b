#pragma once
// calc::Extended values as the calculation tests write them, alike on every
// architecture: read from decimal text or built from the x87 layout, never
// from long double literals (armhf's are doubles, arm64's are wider), and
// passed to and from MPFR, the tests' exact reference, without rounding.
// MPFR's own code, not calc's, does the reading and the rounding here, so the
// reference stays apart from the emulation that computes on arm64 and armhf.
#include <cstdint>  // before mpfr.h, which then declares its uintmax_t functions
#include <mpfr.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "calc/extended.h"
#include "tests/x87layout.h"

namespace xt {

using calc::Extended;

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr int kBias = 16383;

inline Extended infinity() { return x87::fromLayout(kIntegerBit, 0x7fff); }
inline Extended nan() { return x87::fromLayout(kIntegerBit | kIntegerBit >> 1, 0x7fff); }
inline Extended max() { return x87::fromLayout(~std::uint64_t{0}, 0x7ffe); }
inline Extended minNormal() { return x87::fromLayout(kIntegerBit, 1); }
inline Extended denormMin() { return x87::fromLayout(1, 0); }

inline bool subnormal(Extended x) {
    const x87::Layout l = x87::layoutOf(x);
    return (l.signExponent & 0x7fff) == 0 && l.significand != 0;
}

// Same value and same sign of zero: every bit of the layout.
inline bool sameBits(Extended a, Extended b) {
    const x87::Layout la = x87::layoutOf(a), lb = x87::layoutOf(b);
    return la.significand == lb.significand && la.signExponent == lb.signExponent;
}

// x into r exactly: r has 64 bits or more, and the process's default exponent
// range (a subnormal's exponent lies below the x87's own). T is Extended, or
// the emulation where the tests set it beside the x87.
template <class T = Extended>
void toMpfr(mpfr_ptr r, T x) {
    const x87::Layout l = x87::layoutOf(x);
    const int field = l.signExponent & 0x7fff;
    const bool negative = (l.signExponent & 0x8000) != 0;
    if (field == 0x7fff) {
        if ((l.significand << 1) != 0)
            mpfr_set_nan(r);
        else
            mpfr_set_inf(r, negative ? -1 : 1);
        return;
    }
    mpfr_set_uj(r, l.significand, MPFR_RNDN);
    // A subnormal (field 0) has the smallest normal's scale.
    mpfr_mul_2si(r, r, (field == 0 ? 1 : field) - kBias - 63, MPFR_RNDN);
    if (negative) mpfr_neg(r, r, MPFR_RNDN);
}

// v rounded once to the nearest extended value, ties to even, subnormals at
// their own precision; past the largest, an infinity. v is exact, or it has 64
// bits and ternary is the sign of the error its own rounding made (MPFR's
// ternary value), which the rounding to a subnormal needs to round only once.
inline Extended rounded(mpfr_srcptr v, int ternary = 0) {
    MPFR_DECL_INIT(r, 64);
    if (const int t = mpfr_set(r, v, MPFR_RNDN); t != 0) ternary = t;
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-16444);  // the smallest subnormal, 2^-16445, is 0.1b·2^-16444
    mpfr_set_emax(16384);
    ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
    ternary = mpfr_subnormalize(r, ternary, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);

    if (mpfr_nan_p(r)) return nan();
    const std::uint16_t sign = mpfr_signbit(r) ? 0x8000 : 0;
    if (mpfr_inf_p(r)) return x87::fromLayout(kIntegerBit, sign | 0x7fff);
    if (mpfr_zero_p(r)) return x87::fromLayout(0, sign);
    const mpfr_exp_t e = mpfr_get_exp(r);  // |r| in [2^(e-1), 2^e)
    const bool normal = e - 1 >= 1 - kBias;
    MPFR_DECL_INIT(m, 64);
    mpfr_abs(m, r, MPFR_RNDN);
    mpfr_mul_2si(m, m, normal ? 64 - e : kBias - 1 + 63, MPFR_RNDN);  // an integer below 2^64
    const auto field = static_cast<std::uint16_t>(normal ? e - 1 + kBias : 0);
    return x87::fromLayout(mpfr_get_uj(m, MPFR_RNDN), sign | field);
}

// The extended value nearest the decimal text (strtod's syntax); any text left
// over is a fault in the test.
inline Extended dec(const std::string& text) {
    MPFR_DECL_INIT(r, 64);
    char* end = nullptr;
    const int ternary = mpfr_strtofr(r, text.c_str(), &end, 10, MPFR_RNDN);
    if (*end != '\0') throw std::invalid_argument("not a decimal number: " + text);
    return rounded(r, ternary);
}

// x·2^e, rounded.
inline Extended ldexp(Extended x, long e) {
    MPFR_DECL_INIT(r, 64);
    toMpfr(r, x);
    mpfr_mul_2si(r, r, e, MPFR_RNDN);
    return rounded(r);
}

// The neighbour of finite x in the direction of toward. Along one sign, the
// exponent field and the 63 bits below the integer bit count the values in
// order, subnormals included, so a neighbour is one step of that count.
inline Extended nextafter(Extended x, Extended toward) {
    if (calc::isnan(x) || calc::isnan(toward)) return nan();
    if (x == toward) return toward;
    if (x == Extended(0)) return toward < Extended(0) ? -denormMin() : denormMin();
    const x87::Layout l = x87::layoutOf(x);
    constexpr std::uint64_t fractionMask = kIntegerBit - 1;
    std::uint64_t fraction = l.significand & fractionMask;
    std::uint16_t field = l.signExponent & 0x7fff;
    if ((toward > x) == (x > Extended(0))) {  // away from zero
        if (fraction == fractionMask) ++field;
        fraction = (fraction + 1) & fractionMask;
    } else {
        if (fraction == 0) --field;
        fraction = (fraction - 1) & fractionMask;
    }
    const auto signExponent = static_cast<std::uint16_t>((l.signExponent & 0x8000) | field);
    return x87::fromLayout(x87::withIntegerBit(fraction, signExponent), signExponent);
}

// x with `digits` significant digits ("%.*g"), correctly rounded; 21 tell every
// extended value apart.
template <class T = Extended>
std::string text(T x, int digits = 21) {
    MPFR_DECL_INIT(r, 64);
    toMpfr(r, x);
    char* s = nullptr;
    mpfr_asprintf(&s, "%.*Rg", digits, r);
    std::string out(s);
    mpfr_free_str(s);
    return out;
}

} // namespace xt

namespace calc {
// GoogleTest prints an emulated value with its digits, not its bytes.
inline void PrintTo(EmulatedExtended x, std::ostream* os) { *os << xt::text(x); }
} // namespace calc
