#include "calc/numentry.h"

#include "calc/errors.h"

#include <array>
#include <cmath>
#include <cstdlib> // strtold_l
#include <locale.h> // newlocale
#include <new>
#include <optional>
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

// An optional "-" or "+" taken off the front; true for "-".
bool takeSign(std::string_view& rest) {
    if (rest.empty() || (rest.front() != '-' && rest.front() != '+')) return false;
    const bool negative = rest.front() == '-';
    rest.remove_prefix(1);
    return negative;
}

ConvertError invalidInteger(std::string_view text) {
    return ConvertError("\"" + std::string(text) + "\" is an invalid integer");
}

ConvertError invalidFloat(std::string_view text) {
    return ConvertError("\"" + std::string(text) + "\" is an invalid float");
}

// ---- strToInt's steps ----

// Leading blanks and tabs are tolerated, trailing ones are not: they are more
// likely a half-deleted entry than a number.
std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// An optional base prefix taken off the front: "0x", "0X", "$", "x", "X"
// hexadecimal, "%" binary, "&" octal. The base, 10 without a prefix.
unsigned takeBase(std::string_view& rest) {
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        rest.remove_prefix(2);
        return 16;
    }
    unsigned base = 10;
    if (!rest.empty()) {
        switch (rest.front()) {
        case '$': case 'x': case 'X': base = 16; break;
        case '%': base = 2; break;
        case '&': base = 8; break;
        default: break;
        }
    }
    if (base != 10) rest.remove_prefix(1);
    return base;
}

// The digits' value in base, or nothing when there are none, one is no digit
// of the base, or the value passes what the base allows: decimal means a
// signed value, within the int32 range; the other bases a 32-bit pattern.
std::optional<std::uint64_t> magnitudeOf(std::string_view digits, unsigned base, bool negative) {
    if (digits.empty()) return std::nullopt;
    const std::uint64_t limit = base == 10 ? (negative ? 2147483648u : 2147483647u) : 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        const unsigned digit = digitValue(c);
        if (digit >= base) return std::nullopt;
        // magnitude <= 0xFFFFFFFF here, so this cannot overflow 64 bits.
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return std::nullopt;
    }
    return magnitude;
}

// The value with its sign: decimal within the int32 range; another base's
// pattern in two's complement of 32 bits, so "$FFFFFFFF" is -1 and
// "-$80000000" wraps to itself.
std::int32_t signedValue(std::uint64_t magnitude, unsigned base, bool negative) {
    if (base == 10) {
        const auto value = static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(negative ? -value : value);
    }
    std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
}

} // namespace

std::int32_t strToInt(std::string_view text) {
    // The edits never need more; a bound keeps pasted garbage out early.
    if (text.size() > 255) throw invalidInteger(text);
    std::string_view rest = withoutLeadingBlanks(text);
    const bool negative = takeSign(rest);
    const unsigned base = takeBase(rest);
    const std::optional<std::uint64_t> magnitude = magnitudeOf(rest, base, negative);
    if (!magnitude) throw invalidInteger(text);
    return signedValue(*magnitude, base, negative);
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

// ---- strToFloat's steps ----

// Blanks and the control characters below the blank (newline, NUL, ...)
// around the number are paste debris; inside the number they stay and make it
// invalid. DEL is not trimmed: it is refused like any other stray byte.
std::string_view withoutPasteDebris(std::string_view text) {
    while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal text's parts, pointing into it: nothing is copied.
struct DecimalText {
    bool negative = false;
    std::string_view integer;   // the digits before the point
    std::string_view fraction;  // the digits after it
    std::int64_t exponent = 0;  // as written, clamped to kExponentClamp

    // The mantissa's digits as one sequence D, the integer part then the
    // fraction: the value is D * 10^(exponent - fraction's length).
    std::size_t digits() const { return integer.size() + fraction.size(); }
    char digit(std::size_t i) const { return i < integer.size() ? integer[i] : fraction[i - integer.size()]; }
};

// The digits at the front of rest, taken off it.
std::string_view takeDigits(std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && isDecimalDigit(rest[n])) ++n;
    const std::string_view digits = rest.substr(0, n);
    rest.remove_prefix(n);
    return digits;
}

// Syntax: [sign] digits [. digits] [(e|E) [sign] digits], one digit at least in
// the mantissa, and nothing after. Nothing when the text is not so.
std::optional<DecimalText> scanDecimal(std::string_view rest) {
    DecimalText d;
    d.negative = takeSign(rest);
    d.integer = takeDigits(rest);
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        d.fraction = takeDigits(rest);
    }
    if (d.digits() == 0) return std::nullopt;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        const bool expNegative = takeSign(rest);
        const std::string_view written = takeDigits(rest);
        if (written.empty()) return std::nullopt;
        for (char c : written)
            if (d.exponent < kExponentClamp) d.exponent = d.exponent * 10 + (c - '0');
        if (expNegative) d.exponent = -d.exponent;
    }
    if (!rest.empty()) return std::nullopt;
    return d;
}

// The mantissa's significant digits d_first..d_last: the last has weight
// 10^scale and the first 10^leading.
struct SignificantDigits {
    std::size_t first, last;
    std::int64_t scale, leading;
    std::int64_t count() const { return static_cast<std::int64_t>(last - first + 1); }
};

// Nothing when every digit is zero.
std::optional<SignificantDigits> significantDigits(const DecimalText& d) {
    const std::size_t n = d.digits();
    std::size_t first = 0;
    while (first < n && d.digit(first) == '0') ++first;
    if (first == n) return std::nullopt;
    std::size_t last = n - 1;
    while (d.digit(last) == '0') --last;
    SignificantDigits s{first, last, 0, 0};
    s.scale = d.exponent - static_cast<std::int64_t>(d.fraction.size()) + static_cast<std::int64_t>(n - 1 - last);
    s.leading = s.scale + s.count() - 1;
    return s;
}

// The fast exact path: an integer below 10^19 is exact in the 64-bit
// significand, and so is 10^|scale| for |scale| <= 27, so the one operation
// below is the only rounding: the result is correctly rounded. Nothing for
// digits outside it. The magnitude: the sign is the caller's.
std::optional<Extended> exactMagnitude(const DecimalText& d, const SignificantDigits& s) {
    if (s.count() > 19 || s.scale < -27 || s.scale > 27) return std::nullopt;
    std::uint64_t mantissa = 0;
    for (std::size_t i = s.first; i <= s.last; ++i) mantissa = mantissa * 10 + static_cast<unsigned>(d.digit(i) - '0');
    const Extended m(mantissa);
    return s.scale >= 0 ? m * kExactPowersOfTen[static_cast<std::size_t>(s.scale)]
                        : m / kExactPowersOfTen[static_cast<std::size_t>(-s.scale)];
}

Extended withSign(Extended magnitude, bool negative) { return negative ? -magnitude : magnitude; }

} // namespace

Extended strToFloat(std::string_view text) {
    // A comma is a thousands separator to some users and a decimal one to
    // others; either reading could be wrong, so it is never accepted.
    if (text.find(',') != std::string_view::npos) throw invalidFloat(text);
    const std::string_view s = withoutPasteDebris(text);
    const std::optional<DecimalText> decimal = scanDecimal(s);
    if (!decimal) throw invalidFloat(text);
    const std::optional<SignificantDigits> digits = significantDigits(*decimal);
    // All zeros: zero whatever the exponent, so "0e99999" is no overflow.
    if (!digits) return withSign(Extended(0), decimal->negative);
    if (const std::optional<Extended> exact = exactMagnitude(*decimal, *digits))
        return withSign(*exact, decimal->negative);

    // Far outside the extended range the answer is known without rounding.
    if (digits->leading >= kOverflowPosition) throw OverflowError();
    if (digits->leading <= kUnderflowPosition) return withSign(Extended(0), decimal->negative);

    // Everything else is read by a library. The text is already validated, so
    // its laxer grammar (hex, "inf", locale separators) never comes into play.
    const Extended value = readDecimal<Extended>(std::string(s));
    if (isinf(value)) throw OverflowError();
    return value;
}

} // namespace calc
