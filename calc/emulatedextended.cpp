#include "calc/emulatedextended.h"

#include <cstdint> // before mpfr.h, which then declares its uintmax_t functions
#include <mpfr.h>

#include "calc/x87format.h"

namespace calc {
namespace {

using x87format::kBias;
using x87format::kExponentField;
using x87format::kIntegerBit;
using x87format::kSignBit;
using x87format::kSubnormalScale;
constexpr mpfr_prec_t kPrecision = x87format::kSignificandBits;
// MPFR writes a value as 0.1b…·2^e. The smallest subnormal 2^-16445 is
// 0.1·2^-16444; the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_exp_t kEmax = 16384;
constexpr int kMinNormalExponent = -16382;  // 2^-16382 = 0.1·2^-16381

// The x87's exponent range for one operation; the range the rest of the
// process uses (the tests' MPFR references, for one) comes back after it.
class X87Range {
public:
    X87Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~X87Range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    X87Range(const X87Range&) = delete;
    X87Range& operator=(const X87Range&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// Exact: r has 64 bits and the value lies in the x87 range.
void toMpfr(EmulatedExtended x, mpfr_ptr r) {
    const std::uint64_t significand = x.significandBits();
    const int biased = x.signExponentBits() & kExponentField;
    const bool negative = signbit(x);
    if (biased == kExponentField) {
        if ((significand << 1) != 0)
            mpfr_set_nan(r);
        else
            mpfr_set_inf(r, negative ? -1 : 1);
        return;
    }
    mpfr_set_uj(r, significand, MPFR_RNDN);
    mpfr_mul_2si(r, r, biased == 0 ? -kSubnormalScale : biased - kBias - 63, MPFR_RNDN);
    if (negative) mpfr_neg(r, r, MPFR_RNDN);
}

// r is already rounded to 64 bits, the x87 range and its subnormals.
EmulatedExtended fromMpfr(mpfr_srcptr r) {
    if (mpfr_nan_p(r)) return EmulatedExtended::fromBits(kIntegerBit | kIntegerBit >> 1, kExponentField);
    const std::uint16_t sign = mpfr_signbit(r) ? kSignBit : 0;
    if (mpfr_inf_p(r)) return EmulatedExtended::fromBits(kIntegerBit, sign | kExponentField);
    if (mpfr_zero_p(r)) return EmulatedExtended::fromBits(0, sign);
    const mpfr_exp_t e = mpfr_get_exp(r);  // |r| in [2^(e-1), 2^e)
    const bool normal = e - 1 >= kMinNormalExponent;
    MPFR_DECL_INIT(m, kPrecision);
    mpfr_abs(m, r, MPFR_RNDN);
    mpfr_mul_2si(m, m, normal ? 64 - e : kSubnormalScale, MPFR_RNDN);  // an integer below 2^64
    const auto biased = static_cast<std::uint16_t>(normal ? e - 1 + kBias : 0);
    return EmulatedExtended::fromBits(mpfr_get_uj(m, MPFR_RNDN), sign | biased);
}

// One operation as the x87 does it: rounded once to 64 bits in its range, then
// again to a subnormal's fewer bits where the result is that small;
// mpfr_subnormalize knows the first rounding's direction, so the two together
// round like one.
template <class Op>
EmulatedExtended compute(Op op) {
    X87Range range;
    MPFR_DECL_INIT(r, kPrecision);
    const int ternary = op(r);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
    return fromMpfr(r);
}

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

EmulatedExtended binary(EmulatedExtended a, EmulatedExtended b, Binary f) {
    return compute([&](mpfr_ptr r) {
        MPFR_DECL_INIT(x, kPrecision);
        MPFR_DECL_INIT(y, kPrecision);
        toMpfr(a, x);
        toMpfr(b, y);
        return f(r, x, y, MPFR_RNDN);
    });
}

} // namespace

EmulatedExtended EmulatedExtended::fromInteger(std::int64_t v) {
    return compute([&](mpfr_ptr r) { return mpfr_set_sj(r, v, MPFR_RNDN); });
}

EmulatedExtended EmulatedExtended::fromInteger(std::uint64_t v) {
    return compute([&](mpfr_ptr r) { return mpfr_set_uj(r, v, MPFR_RNDN); });
}

EmulatedExtended::EmulatedExtended(double v) : EmulatedExtended(compute([&](mpfr_ptr r) { return mpfr_set_d(r, v, MPFR_RNDN); })) {}

EmulatedExtended EmulatedExtended::fromLongDouble(long double v) {
    return compute([&](mpfr_ptr r) { return mpfr_set_ld(r, v, MPFR_RNDN); });
}

EmulatedExtended EmulatedExtended::fromBits(std::uint64_t significand, std::uint16_t signExponent) {
    EmulatedExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
}

EmulatedExtended EmulatedExtended::fromDecimal(const std::string& text) {
    return compute([&](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
}

long double EmulatedExtended::toLongDouble() const {
    MPFR_DECL_INIT(x, kPrecision);
    toMpfr(*this, x);
    return mpfr_get_ld(x, MPFR_RNDN);
}

EmulatedExtended operator+(EmulatedExtended a, EmulatedExtended b) { return binary(a, b, mpfr_add); }
EmulatedExtended operator-(EmulatedExtended a, EmulatedExtended b) { return binary(a, b, mpfr_sub); }
EmulatedExtended operator*(EmulatedExtended a, EmulatedExtended b) { return binary(a, b, mpfr_mul); }
EmulatedExtended operator/(EmulatedExtended a, EmulatedExtended b) { return binary(a, b, mpfr_div); }

EmulatedExtended sqrt(EmulatedExtended a) {
    return compute([&](mpfr_ptr r) {
        MPFR_DECL_INIT(x, kPrecision);
        toMpfr(a, x);
        return mpfr_sqrt(r, x, MPFR_RNDN);
    });
}

bool operator==(EmulatedExtended a, EmulatedExtended b) {
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(y, kPrecision);
    toMpfr(a, x);
    toMpfr(b, y);
    return mpfr_equal_p(x, y) != 0;
}

bool operator<(EmulatedExtended a, EmulatedExtended b) {
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(y, kPrecision);
    toMpfr(a, x);
    toMpfr(b, y);
    return mpfr_less_p(x, y) != 0;
}

} // namespace calc
