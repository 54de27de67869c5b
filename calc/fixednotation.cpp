#include "calc/fixednotation.h"

#include <array>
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

// An unsigned 256-bit integer, just wide enough for m·10^d·2^k with a 64-bit
// significand m, |x| < 10^35 and d ≤ 40 (below 2^250). Little-endian limbs.
struct U256 {
    std::array<std::uint64_t, 4> limb{};

    void mulSmall(std::uint64_t f) {
        unsigned __int128 carry = 0;
        for (auto& l : limb) {
            unsigned __int128 p = static_cast<unsigned __int128>(l) * f + carry;
            l = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
    }
    void shiftLeft(int n) {
        for (; n >= 64; n -= 64) {
            for (int i = 3; i > 0; --i) limb[i] = limb[i - 1];
            limb[0] = 0;
        }
        if (n == 0) return;
        for (int i = 3; i > 0; --i) limb[i] = (limb[i] << n) | (limb[i - 1] >> (64 - n));
        limb[0] <<= n;
    }
    void shiftRight(int n) {
        if (n >= 256) { limb = {}; return; }
        for (; n >= 64; n -= 64) {
            for (int i = 0; i < 3; ++i) limb[i] = limb[i + 1];
            limb[3] = 0;
        }
        if (n == 0) return;
        for (int i = 0; i < 3; ++i) limb[i] = (limb[i] >> n) | (limb[i + 1] << (64 - n));
        limb[3] >>= n;
    }
    bool bit(int n) const { return n < 256 && (limb[n / 64] >> (n % 64)) & 1; }
    void increment() {
        for (auto& l : limb)
            if (++l != 0) break;
    }
    bool isZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    // Divides in place and returns the remainder.
    std::uint64_t divSmall(std::uint64_t d) {
        unsigned __int128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            unsigned __int128 cur = (rem << 64) | limb[i];
            limb[i] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint64_t>(rem);
    }
    std::string decimal() const {
        U256 n = *this;
        std::string out;
        do {
            std::uint64_t chunk = n.divSmall(10'000'000'000'000'000'000ULL);
            for (int i = 0; i < 19; ++i, chunk /= 10) out.insert(out.begin(), char('0' + chunk % 10));
        } while (!n.isZero());
        std::size_t first = out.find_first_not_of('0');
        return first == std::string::npos ? "0" : out.substr(first);
    }
};

// round(|x|·10^d), halves away from zero, as decimal digits; |x| < 10^35.
std::string scaledDigits(long double ax, int decimals) {
    int e = 0;
    long double fraction = std::frexp(ax, &e);  // ax = fraction·2^e, fraction in [0.5, 1)
    U256 n;
    n.limb[0] = static_cast<std::uint64_t>(std::ldexp(fraction, 64));  // exact: 64-bit significand
    int shift = e - 64;                                                // ax = n·2^shift
    for (int i = 0; i < decimals; ++i) n.mulSmall(10);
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

constexpr std::uint64_t kPow10[20] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1'000ULL,
                                     10'000ULL,
                                     100'000ULL,
                                     1'000'000ULL,
                                     10'000'000ULL,
                                     100'000'000ULL,
                                     1'000'000'000ULL,
                                     10'000'000'000ULL,
                                     100'000'000'000ULL,
                                     1'000'000'000'000ULL,
                                     10'000'000'000'000ULL,
                                     100'000'000'000'000ULL,
                                     1'000'000'000'000'000ULL,
                                     10'000'000'000'000'000ULL,
                                     100'000'000'000'000'000ULL,
                                     1'000'000'000'000'000'000ULL,
                                     10'000'000'000'000'000'000ULL};

// Writes n's decimal digits so that they end just before `end`; returns their start.
char* digitsBefore(char* end, unsigned __int128 n) {
    while (n >> 64) {
        std::uint64_t chunk = static_cast<std::uint64_t>(n % kPow10[19]);
        n /= kPow10[19];
        for (int i = 0; i < 19; ++i, chunk /= 10) *--end = static_cast<char>('0' + chunk % 10);
    }
    std::uint64_t low = static_cast<std::uint64_t>(n);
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
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[decimals];
    const int k = 64 - e;  // ax = m·2^-k, k ≥ 1; a zero ax gives k = 64 and m = 0
    unsigned __int128 n;
    if (k > 128) {
        n = 0;  // below 2^-128 of p < 2^128: less than a half
    } else {
        // The discarded part is at least half exactly when its top bit is set.
        const bool roundUp = (p >> (k - 1)) & 1;
        n = (k == 128 ? 0 : p >> k) + roundUp;
    }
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
