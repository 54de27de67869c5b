#pragma once
// Strict conversion of what the user typed into the entry fields. Each
// function accepts the whole text or throws; nothing is silently cut off,
// so a typo never turns into a plausible but wrong number.
#include <cstdint>
#include <string_view>

#include "calc/extended.h"

namespace calc {

// Integer conversion for the width and height edits.
// A text of more than 255 characters is refused whatever it holds, before it
// is read: the edits never need more, and pasted garbage stops there.
// Leading blanks and tabs are skipped, then an optional sign, then an optional
// base prefix: "$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal.
// Decimal must lie in the int32 range. Other bases denote a 32-bit pattern
// read as two's complement, then the sign is applied.
//   strToInt("42")         -> 42
//   strToInt(" \t-17")     -> -17
//   strToInt("$1f")        -> 31
//   strToInt("0X1F")       -> 31
//   strToInt("%101")       -> 5
//   strToInt("&17")        -> 15
//   strToInt("-$1")        -> -1
//   strToInt("$FFFFFFFF")  -> -1
//   strToInt("2147483648") -> throws ConvertError "\"2147483648\" is an invalid integer"
//   strToInt("42 ")        -> throws ConvertError "\"42 \" is an invalid integer"
std::int32_t strToInt(std::string_view text);

// Real conversion for the pixel-size and focal-length edits.
// Blanks and the control characters below the blank (newline, NUL, ...)
// around the number are ignored; DEL is not, and is refused. "." is the only
// decimal separator and "," is always refused. The result is the
// correctly rounded (nearest, ties to even) extended value.
//   strToFloat("7.8")      -> 7.8L
//   strToFloat(" 4.65\n")  -> 4.65L
//   strToFloat("-2.5E-1")  -> -0.25L
//   strToFloat("5.")       -> 5.0L
//   strToFloat(".5")       -> 0.5L
//   strToFloat("1e-5000")  -> 0.0L
//   strToFloat("7,8")      -> throws ConvertError "\"7,8\" is an invalid float"
//   strToFloat("1e5000")   -> throws OverflowError "Floating point overflow"
Extended strToFloat(std::string_view text);

} // namespace calc
