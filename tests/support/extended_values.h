#pragma once
// calc::Extended values as the calculation tests write them, alike on every
// architecture: read from decimal text or built from the x87 layout, never
// from long double literals (armhf's are doubles, arm64's are wider), and
// passed to and from MPFR, the tests' exact reference, without rounding.
// MPFR reads the decimals and rounds to 64 bits; the step into the x87 format
// is this file's own integer arithmetic (see rounded() below).
#include <cstdint>  // before mpfr.h, which then declares its uintmax_t functions
#include <mpfr.h>

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

#include "calc/extended.h"
#include "calc/x87format.h"
#include "tests/support/x87layout.h"

namespace xt {

using calc::Extended;

using namespace calc::x87format;

inline Extended infinity() { return x87::fromLayout(kIntegerBit, kExponentField); }
inline Extended nan() { return x87::fromLayout(kIntegerBit | kIntegerBit >> 1, kExponentField); }
inline Extended max() { return x87::fromLayout(~std::uint64_t{0}, kExponentField - 1); }
inline Extended minNormal() { return x87::fromLayout(kIntegerBit, 1); }
inline Extended denormMin() { return x87::fromLayout(1, 0); }

inline bool subnormal(Extended x) {
    const x87::Layout l = x87::layoutOf(x);
    return (l.signExponent & kExponentField) == 0 && l.significand != 0;
}

// Same value and same sign of zero: every bit of the layout. Unlike ==, it
// tells -0 from +0 and finds a NaN the same as itself.
inline bool sameBits(Extended a, Extended b) {
    const x87::Layout la = x87::layoutOf(a), lb = x87::layoutOf(b);
    return la.significand == lb.significand && la.signExponent == lb.signExponent;
}

// The layout written out, sign and exponent then significand
// ("bfff:8000000000000000" for -1), for a verdict on sameBits(): needs no MPFR.
inline std::string bits(Extended x) {
    const x87::Layout l = x87::layoutOf(x);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04x:%016llx", l.signExponent, static_cast<unsigned long long>(l.significand));
    return buf;
}

// The reference works apart from the emulation (calc/emulatedextended.cpp),
// which computes with MPFR in the x87's own exponent range and leaves the
// subnormals to mpfr_subnormalize: here MPFR only holds exact values and
// rounds to 64 bits in its own wide range, and the step into the format (the
// exponent field, the subnormals' fewer bits, their ties, overflow) is integer
// arithmetic on the significand. A fault in one is not repeated in the other.

// x into r exactly, as the layout defines it: significand · 2^(field − 16383 − 63),
// a subnormal (field 0) at the smallest normal's scale. r has 64 bits or more,
// and the process's default exponent range (a subnormal's exponent lies below
// the x87's own). T is Extended, or the emulation where the tests set it
// beside the x87.
template <class T = Extended>
void toMpfr(mpfr_ptr r, T x) {
    const x87::Layout l = x87::layoutOf(x);
    const int field = l.signExponent & kExponentField;
    const bool negative = (l.signExponent & kSignBit) != 0;
    if (field == kExponentField) {
        if ((l.significand << 1) != 0)
            mpfr_set_nan(r);
        else
            mpfr_set_inf(r, negative ? -1 : 1);
        return;
    }
    mpfr_set_uj_2exp(r, l.significand, (field == 0 ? 1 : field) - kBias - (kSignificandBits - 1), MPFR_RNDN);
    if (negative) mpfr_neg(r, r, MPFR_RNDN);
}

// v rounded once to the nearest extended value, ties to even, subnormals at
// their own precision; past the largest, an infinity. v is exact, or it has 64
// bits and ternary is the sign of the error its own rounding made (MPFR's
// ternary value: positive when v lies above the exact value), which the
// rounding to a subnormal needs to round only once.
inline Extended rounded(mpfr_srcptr v, int ternary = 0) {
    if (mpfr_nan_p(v)) return nan();
    const std::uint16_t sign = mpfr_signbit(v) ? kSignBit : 0;
    if (mpfr_inf_p(v)) return x87::fromLayout(kIntegerBit, sign | kExponentField);
    if (mpfr_zero_p(v)) return x87::fromLayout(0, sign);

    // To 64 bits, in MPFR's own range, which holds every x87 value and far more.
    MPFR_DECL_INIT(r, 64);
    if (const int t = mpfr_set(r, v, MPFR_RNDN); t != 0) ternary = t;
    if (mpfr_inf_p(r)) return x87::fromLayout(kIntegerBit, sign | kExponentField);
    if (mpfr_zero_p(r)) return x87::fromLayout(0, sign);
    // Whether the exact magnitude lies above or below |r|.
    const bool above = sign ? ternary > 0 : ternary < 0;
    const bool below = sign ? ternary < 0 : ternary > 0;

    // |r| = m · 2^e, m with its top bit set.
    const long e = static_cast<long>(mpfr_get_exp(r)) - kSignificandBits;  // |r| = 0.m · 2^exp
    MPFR_DECL_INIT(scaled, 64);
    mpfr_abs(scaled, r, MPFR_RNDN);
    mpfr_mul_2si(scaled, scaled, -e, MPFR_RNDN);
    const std::uint64_t m = mpfr_get_uj(scaled, MPFR_RNDN);

    // The field a normal number with this m would have.
    const long field = e + (kSignificandBits - 1) + kBias;
    if (field >= kExponentField) return x87::fromLayout(kIntegerBit, sign | kExponentField);
    if (field >= 1) return x87::fromLayout(m, static_cast<std::uint16_t>(sign | field));

    // A subnormal keeps the bits of m from 2^-16445 up: m shifted right, rounded
    // on the bits shifted out. Exactly half is a tie unless v itself was rounded.
    const long shift = 1 - field;
    std::uint64_t q = 0, rest = 0, half = 0;  // half 0: everything is shifted out, far below half
    if (shift < 64) {
        q = m >> shift;
        rest = m & ((std::uint64_t{1} << shift) - 1);
        half = std::uint64_t{1} << (shift - 1);
    } else if (shift == 64) {
        rest = m;
        half = kIntegerBit;
    }
    const bool tie = half != 0 && rest == half;
    if ((half != 0 && rest > half) || (tie && (above || (!below && (q & 1) != 0)))) ++q;
    // Rounding up from the largest subnormal gives the smallest normal, field 1.
    return x87::fromLayout(q, static_cast<std::uint16_t>(sign | ((q & kIntegerBit) != 0 ? 1 : 0)));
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
    std::uint16_t field = l.signExponent & kExponentField;
    if ((toward > x) == (x > Extended(0))) {  // away from zero
        if (fraction == fractionMask) ++field;
        fraction = (fraction + 1) & fractionMask;
    } else {
        if (fraction == 0) --field;
        fraction = (fraction - 1) & fractionMask;
    }
    const auto signExponent = static_cast<std::uint16_t>((l.signExponent & kSignBit) | field);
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
