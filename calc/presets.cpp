#include "calc/presets.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace calc {

const TCamRec* cameraAt(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return nullptr;
    return &cameras[index];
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
