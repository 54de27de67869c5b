// Fixed notation on any extended value and any count of decimals 0 … 20: the
// text must be well formed and, read back exactly with MPFR, lie within half a
// unit of its last decimal of the value, ties away from zero; infinities and
// NaN give "+Inf", "-Inf" and "Nan".
#include "calc/fixednotation.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/check.h"
#include "tests/support/x87layout.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^e needs 3.33·e bits and the exponent form reaches 10^4951 (E+4932 less 20 decimals).
constexpr mpfr_prec_t kPrecision = 17000;

struct Mpfr {
    mpfr_t v;
    Mpfr() { mpfr_init2(v, kPrecision); }
    ~Mpfr() { mpfr_clear(v); }
};

// |value − digits·10^-scale| ≤ ½·10^-scale, and on a tie digits is the one
// farther from zero. Both sides are scaled to integers first, so every step
// is exact at this precision.
void checkRounding(long double ax, const std::string& digits, long scale) {
    Mpfr value, text, power, half;
    CHECK(mpfr_set_ld(value.v, ax, MPFR_RNDN) == 0);
    CHECK(mpfr_set_str(text.v, digits.c_str(), 10, MPFR_RNDN) == 0);
    mpfr_set_ui(power.v, 10, MPFR_RNDN);
    CHECK(mpfr_pow_ui(power.v, power.v, static_cast<unsigned long>(scale < 0 ? -scale : scale), MPFR_RNDN) == 0);
    mpfr_set_d(half.v, 0.5, MPFR_RNDN);
    if (scale >= 0) {
        CHECK(mpfr_mul(value.v, value.v, power.v, MPFR_RNDN) == 0);
    } else {
        CHECK(mpfr_mul(text.v, text.v, power.v, MPFR_RNDN) == 0);
        CHECK(mpfr_mul(half.v, half.v, power.v, MPFR_RNDN) == 0);
    }
    Mpfr diff;
    CHECK(mpfr_sub(diff.v, text.v, value.v, MPFR_RNDN) == 0);
    mpfr_abs(diff.v, diff.v, MPFR_RNDN);
    const int against = mpfr_cmp(diff.v, half.v);
    CHECK(against <= 0);
    if (against == 0) CHECK(mpfr_cmp(text.v, value.v) > 0);  // a tie went away from zero
}

// Whether the exact value lies below 10^35, where the exponent form starts.
bool belowExponentForm(long double ax) {
    Mpfr value, limit;
    CHECK(mpfr_set_ld(value.v, ax, MPFR_RNDN) == 0);
    CHECK(mpfr_set_str(limit.v, "1e35", 10, MPFR_RNDN) == 0);
    return mpfr_cmp(value.v, limit.v) < 0;
}

void checkFinite(long double x, int decimals, const std::string& out) {
    const bool negative = std::signbit(x);
    const long double ax = std::fabs(x);
    std::size_t i = 0;
    CHECK((out[0] == '-') == negative);
    if (negative) ++i;
    const std::string body = out.substr(i);
    const std::size_t e = body.find('E');
    if (belowExponentForm(ax)) {
        // Integer digits without a leading zero (but one "0"), then "." and exactly d decimals.
        CHECK(e == std::string::npos);
        const std::size_t dot = body.find('.');
        const std::string whole = body.substr(0, dot);
        CHECK(!whole.empty() && (whole == "0" || whole[0] != '0'));
        for (char c : whole) CHECK(isDigit(c));
        std::string fraction;
        if (decimals == 0) {
            CHECK(dot == std::string::npos);
        } else {
            CHECK(dot != std::string::npos);
            fraction = body.substr(dot + 1);
            CHECK(fraction.size() == static_cast<std::size_t>(decimals));
            for (char c : fraction) CHECK(isDigit(c));
        }
        checkRounding(ax, whole + fraction, decimals);
    } else {
        // One digit 1-9, "." and d decimals, "E", a sign, at least two exponent digits.
        CHECK(e != std::string::npos);
        const std::string mantissa = body.substr(0, e), exponent = body.substr(e + 1);
        CHECK(mantissa[0] >= '1' && mantissa[0] <= '9');
        std::string digits(1, mantissa[0]);
        if (decimals == 0) {
            CHECK(mantissa.size() == 1);
        } else {
            CHECK(mantissa.size() == static_cast<std::size_t>(decimals) + 2 && mantissa[1] == '.');
            digits += mantissa.substr(2);
        }
        for (char c : digits) CHECK(isDigit(c));
        CHECK(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-'));
        for (std::size_t k = 1; k < exponent.size(); ++k) CHECK(isDigit(exponent[k]));
        CHECK(exponent.size() == 3 || exponent[1] != '0');
        const long power = std::strtol(exponent.c_str(), nullptr, 10);
        checkRounding(ax, digits, decimals - power);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) return 0;
    // Sign and exponent, then the 64-bit significand, as the x87 stores them. The
    // explicit integer bit is made to agree with the exponent: the other encodings
    // (unnormals, pseudo-denormals) are invalid operands no arithmetic produces.
    std::uint64_t significand = 0;
    std::memcpy(&significand, data, 8);
    const std::uint16_t signExponent = static_cast<std::uint16_t>(data[8] | data[9] << 8);
    const long double x = x87::fromLayout<long double>(x87::withIntegerBit(significand, signExponent), signExponent);
    const int decimals = data[10] % 21;

    const std::string out = calc::fixed(x, decimals);
    if (std::isnan(x)) {
        CHECK(out == "Nan");
    } else if (std::isinf(x)) {
        CHECK(out == (x > 0 ? "+Inf" : "-Inf"));
    } else {
        checkFinite(x, decimals, out);
    }
    return 0;
}
