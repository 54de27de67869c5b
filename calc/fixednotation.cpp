#include "calc/fixednotation.h"

#include "calc/wideuint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace calc {
namespace {

// Magnitudes below 10^35 are written in full. 10^35 itself needs 82 significant
// bits, so the limit is on the exact value: the extended nearest to it (1e35L)
// lies below and is written in full, and this, the next one up, is the smallest
// that takes the exponent form.
constexpr long double kExponentFrom = 100000000000000000006878647822581760.0L;

// m·10^d·2^k with a 64-bit significand m, |x| < 10^35 and d ≤ 40 lies below 2^250.
using U256 = WideUInt<4>;

// ×10^d in steps of at most 10^9, the most one small multiplication takes.
template <std::size_t Limbs>
void mulPow10(WideUInt<Limbs>& n, int d) {
    constexpr std::uint32_t kPow10[10] = {1,       10,        100,        1'000,       10'000,
                                          100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
    for (; d > 9; d -= 9) n.mulSmall(kPow10[9]);
    n.mulSmall(kPow10[d]);
}

// round(|x|·10^d), halves away from zero, as decimal digits; |x| < 10^35.
std::string scaledDigits(long double ax, int decimals) {
    int e = 0;
    long double fraction = std::frexp(ax, &e);  // ax = fraction·2^e, fraction in [0.5, 1)
    U256 n(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));  // exact: 64-bit significand
    int shift = e - 64;                                              // ax = n·2^shift
    mulPow10(n, decimals);
    if (shift >= 0) {
        n.shiftLeft(shift);
    } else {
        // The discarded part is at least half exactly when its top bit is set.
        bool roundUp = n.bit(-shift - 1);
        n.shiftRight(-shift);
        if (roundUp) n.increment();
    }
    return n.decimal();
}

// Writes n's decimal digits so that they end just before `end`; returns their start.
char* digitsBefore(char* end, WideUInt<2> n) {
    while (!n.fitsIn64()) {
        std::uint32_t chunk = n.divSmall(1'000'000'000);
        for (int i = 0; i < 9; ++i, chunk /= 10) *--end = static_cast<char>('0' + chunk % 10);
    }
    std::uint64_t low = n.low64();
    do {
        *--end = static_cast<char>('0' + low % 10);
        low /= 10;
    } while (low != 0);
    return end;
}

// The common case, |x| < 2^63 with at most 19 decimals: m·10^d fits 128 bits and
// the shift only goes right, so one multiplication and one shift round exactly.
bool fastForm(bool negative, long double ax, int decimals, std::string& out) {
    int e = 0;
    long double fraction = std::frexp(ax, &e);
    if (decimals > 19 || e > 63) return false;
    WideUInt<2> n(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    mulPow10(n, decimals);
    const int k = 64 - e;  // ax = m·2^-k, k ≥ 1; a zero ax gives k = 64 and m = 0
    // The discarded part is at least half exactly when its top bit is set; from
    // k > 128 on nothing of m·10^d < 2^128 is left, and less than a half is cut.
    const bool roundUp = n.bit(k - 1);
    n.shiftRight(k);
    if (roundUp) n.increment();
    // Sign, at most 39 integer digits of a 128-bit value, ".", up to 19 decimals.
    char buf[64];
    char* const end = buf + sizeof buf;
    char* first = digitsBefore(end, n);
    while (end - first <= decimals) *--first = '0';  // at least one integer digit
    const std::ptrdiff_t intDigits = (end - first) - decimals;
    char text[sizeof buf + 2];
    char* w = text;
    if (negative) *w++ = '-';
    std::memcpy(w, first, static_cast<std::size_t>(intDigits));
    w += intDigits;
    if (decimals > 0) {
        *w++ = '.';
        std::memcpy(w, first + intDigits, static_cast<std::size_t>(decimals));
        w += decimals;
    }
    out.assign(text, w);
    return true;
}

std::string fullForm(bool negative, long double ax, int decimals) {
    std::string fast;
    if (fastForm(negative, ax, decimals, fast)) return fast;
    std::string digits = scaledDigits(ax, decimals);
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string out = negative ? "-" : "";
    out += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) out.append(".").append(digits, digits.size() - decimals);
    return out;
}

// Large magnitudes are integers; printf writes their digits exactly, and the
// rounding to d + 1 significant digits is done here, halves away from zero.
std::string exponentForm(bool negative, long double ax, int decimals) {
    char buf[5000];
    int len = std::snprintf(buf, sizeof buf, "%.0Lf", ax);
    std::string digits(buf, len);
    int exponent = len - 1;
    if (digits.size() < static_cast<std::size_t>(decimals) + 2) digits.resize(decimals + 2, '0');
    std::string kept = digits.substr(0, decimals + 1);
    if (digits[decimals + 1] >= '5') {
        int i = decimals;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        }
    }
    std::string out = negative ? "-" : "";
    out += kept[0];
    if (decimals > 0) out.append(".").append(kept, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E+%02d", exponent);
    return out + exp;
}

} // namespace

std::string fixed(long double x, int decimals) {
    if (decimals < 0 || decimals > kMaxDecimals)
        throw std::out_of_range("fixed notation: decimals out of range");
    if (std::isnan(x)) return "Nan";
    if (std::isinf(x)) return x > 0 ? "+Inf" : "-Inf";
    bool negative = std::signbit(x);
    long double ax = std::fabs(x);
    return ax < kExponentFrom ? fullForm(negative, ax, decimals) : exponentForm(negative, ax, decimals);
}

} // namespace calc
