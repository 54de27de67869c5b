#include "calc/presets.h"

#include <charconv>

namespace calc {

const TCamRec* cameraAt(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return nullptr;
    return &cameras[index];
}

std::string pixelSizeText(double pxsize) {
    // to_chars gives the shortest round-trip digits and never a locale's separator.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, pxsize, std::chars_format::fixed).ptr;
    std::string text(buf, end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

} // namespace calc
