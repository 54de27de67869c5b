#include "calc/numentry.h"

#include "calc/errors.h"

#include <array>
#include <cmath>
#include <cstdlib> // strtold_l
#include <locale.h> // newlocale
#include <new>
#include <string>
#include <type_traits>

namespace calc {

namespace {

// Value of an ASCII digit in bases up to 16, or 16 for anything else, so one
// comparison "< base" both classifies and bounds the character.
unsigned digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

ConvertError invalidInteger(std::string_view text) {
    return ConvertError("\"" + std::string(text) + "\" is an invalid integer");
}

ConvertError invalidFloat(std::string_view text) {
    return ConvertError("\"" + std::string(text) + "\" is an invalid float");
}

} // namespace

std::int32_t strToInt(std::string_view text) {
    // The edits never need more; a bound keeps pasted garbage out early.
    if (text.size() > 255) throw invalidInteger(text);

    std::string_view rest = text;

    // Leading blanks and tabs are tolerated, trailing ones are not: they are
    // more likely a half-deleted entry than a number.
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    unsigned base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (!rest.empty()) {
        switch (rest.front()) {
        case '$': case 'x': case 'X': base = 16; break;
        case '%': base = 2; break;
        case '&': base = 8; break;
        default: break;
        }
        if (base != 10) rest.remove_prefix(1);
    }

    if (rest.empty()) throw invalidInteger(text);

    // Decimal means a signed value; the other bases mean a 32-bit pattern.
    const std::uint64_t limit = base == 10 ? (negative ? 2147483648u : 2147483647u) : 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    for (char c : rest) {
        const unsigned digit = digitValue(c);
        if (digit >= base) throw invalidInteger(text);
        // magnitude <= 0xFFFFFFFF here, so this cannot overflow 64 bits.
        magnitude = magnitude * base + digit;
        if (magnitude > limit) throw invalidInteger(text);
    }

    if (base == 10) {
        const auto value = static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(negative ? -value : value);
    }
    // Two's complement in 32 bits: "$FFFFFFFF" is -1, "-$80000000" wraps to itself.
    std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
}

namespace {

// 10^0 .. 10^27 are exact in the 64-bit significand (5^27 < 2^63), so one
// multiplication or division by them rounds exactly once; each product below
// is exact too.
const std::array<Extended, 28> kExactPowersOfTen = [] {
    std::array<Extended, 28> powers;
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Written exponents are clamped here while being read: far beyond any
// extended magnitude, far below where int64 sums could overflow.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;

// The largest extended value is about 1.19e4932 and the smallest denormal
// about 3.6e-4951, so a leading digit at these decimal positions decides
// the outcome without any rounding work.
constexpr std::int64_t kOverflowPosition = 4933;
constexpr std::int64_t kUnderflowPosition = -4952;

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

locale_t cLocale() {
    // Conversion must not follow the user's locale: "." is our only separator.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c == locale_t{}) throw std::bad_alloc();
    return c;
}

// A validated decimal text, correctly rounded, an infinity beyond the range:
// glibc's strtold where long double is the extended type, MPFR where it is not.
// Both handle long texts in linear time.
template <class T>
T readDecimal(const std::string& text) {
    if constexpr (std::is_same_v<T, long double>)
        return strtold_l(text.c_str(), nullptr, cLocale());
    else
        return T::fromDecimal(text);
}

} // namespace

Extended strToFloat(std::string_view text) {
    // A comma is a thousands separator to some users and a decimal one to
    // others; either reading could be wrong, so it is never accepted.
    if (text.find(',') != std::string_view::npos) throw invalidFloat(text);

    // Blanks and the control characters below the blank (newline, NUL, ...)
    // around the number are paste debris; inside the number they stay and make
    // it invalid. DEL is not trimmed: it is refused like any other stray byte.
    std::string_view s = text;
    while (!s.empty() && isBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back())) s.remove_suffix(1);

    // Syntax: [sign] digits [. digits] [(e|E) [sign] digits], one digit at least
    // in the mantissa. Only positions are recorded; nothing is copied.
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t intBegin = pos;
    while (pos < s.size() && isDecimalDigit(s[pos])) ++pos;
    const std::size_t intLen = pos - intBegin;
    std::size_t fracBegin = pos;
    std::size_t fracLen = 0;
    if (pos < s.size() && s[pos] == '.') {
        fracBegin = ++pos;
        while (pos < s.size() && isDecimalDigit(s[pos])) ++pos;
        fracLen = pos - fracBegin;
    }
    if (intLen + fracLen == 0) throw invalidFloat(text);

    std::int64_t exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            expNegative = s[pos] == '-';
            ++pos;
        }
        const std::size_t expBegin = pos;
        for (; pos < s.size() && isDecimalDigit(s[pos]); ++pos)
            if (exponent < kExponentClamp) exponent = exponent * 10 + (s[pos] - '0');
        if (pos == expBegin) throw invalidFloat(text);
        if (expNegative) exponent = -exponent;
    }
    if (pos != s.size()) throw invalidFloat(text);

    // The mantissa digits as one sequence D (integer part then fraction);
    // the value is D * 10^(exponent - fracLen).
    const std::size_t n = intLen + fracLen;
    auto digitAt = [&](std::size_t i) { return i < intLen ? s[intBegin + i] : s[fracBegin + i - intLen]; };

    std::size_t first = 0;
    while (first < n && digitAt(first) == '0') ++first;
    // All zeros: zero whatever the exponent, so "0e99999" is no overflow.
    if (first == n) return negative ? -Extended(0) : Extended(0);
    std::size_t last = n - 1;
    while (digitAt(last) == '0') --last;

    // Significant digits d_first..d_last; the last one has weight 10^scale
    // and the first one 10^leading.
    const auto significant = static_cast<std::int64_t>(last - first + 1);
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fracLen) + static_cast<std::int64_t>(n - 1 - last);
    const std::int64_t leading = scale + significant - 1;

    // Fast exact path: an integer below 10^19 is exact in the 64-bit
    // significand, and so is 10^|scale| for |scale| <= 27, so the single
    // operation below is the only rounding, i.e. the result is correctly rounded.
    if (significant <= 19 && scale >= -27 && scale <= 27) {
        std::uint64_t mantissa = 0;
        for (std::size_t i = first; i <= last; ++i) mantissa = mantissa * 10 + static_cast<unsigned>(digitAt(i) - '0');
        const Extended m(mantissa);
        const Extended value = scale >= 0 ? m * kExactPowersOfTen[static_cast<std::size_t>(scale)]
                                             : m / kExactPowersOfTen[static_cast<std::size_t>(-scale)];
        return negative ? -value : value;
    }

    // Far outside the extended range the answer is known without rounding.
    if (leading >= kOverflowPosition) throw OverflowError();
    if (leading <= kUnderflowPosition) return negative ? -Extended(0) : Extended(0);

    // Everything else is read by a library. The text is already validated, so
    // its laxer grammar (hex, "inf", locale separators) never comes into play.
    const Extended value = readDecimal<Extended>(std::string(s));
    if (isinf(value)) throw OverflowError();
    return value;
}

} // namespace calc
