#include "calc/fixednotation.h"

#include "calc/extended.h"
#include "calc/wideuint.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace calc {
namespace {

// Magnitudes below 10^35 are written in full. 10^35 itself needs 82 significant
// bits, so the limit is on the exact value: 10^35 = 0x9A130B963A6C115C.3C…·2^53,
// and the extended nearest to it (1e35L) is that significand, below 10^35 and
// written in full; the next one up is the smallest in exponent form.
bool belowExponentForm(BinaryForm b) {
    return b.exponent < 53 || (b.exponent == 53 && b.significand <= 0x9A130B963A6C115CULL);
}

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
std::string scaledDigits(BinaryForm ax, int decimals) {
    U256 n(ax.significand);
    const int shift = ax.exponent;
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
bool fastForm(bool negative, BinaryForm ax, int decimals, std::string& out) {
    if (decimals > 19 || ax.exponent > -1) return false;
    WideUInt<2> n(ax.significand);
    mulPow10(n, decimals);
    const int k = -ax.exponent;  // ax = m·2^-k, k ≥ 1; a zero ax gives k = 64 and m = 0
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

std::string fullForm(bool negative, BinaryForm ax, int decimals) {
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

// Large magnitudes are integers, |x| < 2^16384: their digits are exact, and the
// rounding to d + 1 significant digits is done here, halves away from zero.
std::string exponentForm(bool negative, BinaryForm ax, int decimals) {
    WideUInt<256> n(ax.significand);
    n.shiftLeft(ax.exponent);  // ≥ 53 here
    std::string digits = n.decimal();
    int exponent = static_cast<int>(digits.size()) - 1;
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

std::string fixed(Extended x, int decimals) {
    if (decimals < 0 || decimals > kMaxDecimals)
        throw std::out_of_range("fixed notation: decimals out of range");
    if (isnan(x)) return "Nan";  // before the sign is looked at: a NaN's differs between machines
    const bool negative = signbit(x);
    if (isinf(x)) return negative ? "-Inf" : "+Inf";
    const BinaryForm ax = binaryForm(fabs(x));
    return belowExponentForm(ax) ? fullForm(negative, ax, decimals) : exponentForm(negative, ax, decimals);
}

namespace {

using DoubleLimits = std::numeric_limits<double>;
// The longest fixed form of a finite double: a sign, then either the largest's
// 309 integer digits or "0." and the smallest normal's 17 significant digits
// behind 307 zeros (a subnormal's shortest digits end no further down).
constexpr std::size_t kIntegerDigits = DoubleLimits::max_exponent10 + 1;
constexpr std::size_t kFractionDigits = DoubleLimits::max_digits10 - DoubleLimits::min_exponent10;
constexpr std::size_t kLongestFixed = 1 + std::max(kIntegerDigits, 2 + kFractionDigits);

} // namespace

std::string pixelSizeText(double pxsize) {
    // to_chars gives the shortest round-trip digits and never a locale's
    // separator. Short of room it leaves the buffer's content unspecified, so
    // the room is the longest it can write.
    char buf[kLongestFixed];
    char* end = std::to_chars(buf, buf + sizeof buf, pxsize, std::chars_format::fixed).ptr;
    std::string text(buf, end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

} // namespace calc
