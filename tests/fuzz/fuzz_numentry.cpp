// Both entry conversions on arbitrary bytes, checked against small reference
// readers written differently on purpose (state machine, std::from_chars).
#include "calc/errors.h"
#include "calc/numentry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/check.h"

namespace {

// Real syntax as a state machine over the trimmed text.
bool referenceRealSyntax(std::string_view s) {
    enum { Start, Sign, Int, Dot, Frac, E, ESign, Exp } state = Start;
    bool mantissaDigit = false;
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        const bool e = c == 'e' || c == 'E';
        switch (state) {
        // No accepted character leads back to Start, so still being there means the character was
        // refused.
        case Start: state = sign ? Sign : digit ? Int : c == '.' ? Dot : Start; if (state == Start) return false; break;
        case Sign: if (digit) state = Int; else if (c == '.') state = Dot; else return false; break;
        case Int: if (c == '.') state = Dot; else if (e) state = E; else if (!digit) return false; break;
        case Dot: case Frac: if (digit) state = Frac; else if (e) state = E; else return false; break;
        case E: if (sign) state = ESign; else if (digit) state = Exp; else return false; break;
        case ESign: case Exp: if (digit) state = Exp; else return false; break;
        }
        // Tested after the transition, so exponent digits don't count: "5." passes through its Int
        // digit, while "." has none and fails.
        if (digit && (state == Int || state == Frac)) mantissaDigit = true;
        if (state == E && !mantissaDigit) return false;
    }
    // Ending in E or ESign means an exponent without digits, as in "1e" or "1e+".
    return mantissaDigit && (state == Int || state == Dot || state == Frac || state == Exp);
}

void checkReal(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    const bool valid = text.find(',') == std::string_view::npos && referenceRealSyntax(t);

    // A refusal leaves both got and overflow unset; an exception of another type escapes and ends
    // the run.
    std::optional<long double> got;
    bool overflow = false;
    try {
        got = calc::strToFloat(text);
    } catch (const calc::ConvertError&) {
    } catch (const calc::OverflowError&) {
        overflow = true;
    }
    CHECK(valid == (got.has_value() || overflow));
    if (!valid) return;

    // Made once and kept for later inputs; the C locale fixes the decimal point as a dot whatever
    // the process's locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtold_l needs a terminating NUL, which a string_view doesn't promise.
    const std::string copy(t);
    const long double expected = strtold_l(copy.c_str(), nullptr, c);
    // Only overflow makes strtold_l return an infinity here, since the syntax check has already
    // refused words such as "inf".
    CHECK(overflow == std::isinf(expected));
    // Ten bytes hold an x87 long double's value and the rest is padding; comparing bytes also
    // tells -0 from 0.
    if (got) CHECK(std::memcmp(&*got, &expected, 10) == 0);
}

// Integer reference: prefix rules by hand, digits by std::from_chars.
std::optional<std::int32_t> referenceInt(std::string_view s) {
    // Measured before blanks are stripped, so leading blanks count towards the 255.
    if (s.size() > 255) return {};
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    int base = 10;
    // The sign comes before the prefix, and only one prefix is taken: "-$10" is -16, but "$x10"
    // leaves "x10", which from_chars refuses.
    for (auto [prefix, b] : {std::pair{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16}, {"X", 16}, {"%", 2}, {"&", 8}})
        if (s.starts_with(prefix)) {
            s.remove_prefix(std::strlen(prefix));
            base = b;
            break;
        }
    if (s.empty() || s.front() == '+' || s.front() == '-') return {};
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // from_chars stops at the first character that isn't a digit of the base, so "12 " is caught
    // by end, and a value past 64 bits by ec.
    if (ec != std::errc{} || end != s.data() + s.size()) return {};
    if (magnitude > 0xFFFFFFFFu) return {};
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // Decimal must fit the signed range, so 2147483648 is refused; other bases may fill all 32
    // bits and wrap, "$FFFFFFFF" giving -1 and "-$FFFFFFFF" giving 1.
    if (base == 10) {
        if (value < INT32_MIN || value > INT32_MAX) return {};
        return static_cast<std::int32_t>(value);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Turns a refusal into an empty optional, so that accepting and refusing compare with the
// reference in one step.
std::optional<std::int32_t> tryInt(std::string_view text) {
    try {
        return calc::strToInt(text);
    } catch (const calc::ConvertError&) {
        return {};
    }
}

void checkInt(std::string_view text) {
    const std::optional<std::int32_t> got = tryInt(text);
    CHECK(got == referenceInt(text));
    if (!got) return;
    // Printed back in decimal and as a hexadecimal pattern, it reads the same.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", *got);
    CHECK(tryInt(buf) == got);
    // The cast prints a negative value as its 32-bit pattern: -1 becomes "$FFFFFFFF", which must
    // read back as -1.
    std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(*got));
    CHECK(tryInt(buf) == got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReal(text);
    checkInt(text);
    return 0;
}
