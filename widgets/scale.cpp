/*
 * Turns a DPI setting into a factor of at least 1, then applies it to lengths, rectangles and
 * pixel-sized fonts, rounding each result to whole pixels.
 */
#include "widgets/scale.h"

#include <algorithm>
#include <cmath>

#include "widgets/xsettings.h"

namespace widgets {

Scale Scale::ofXftDpi(std::int32_t dpi1024) {
    return Scale(std::max(1.0, dpi1024 / (96.0 * 1024.0)));
}

Scale Scale::ofDesktop(GdkScreen* screen) {
    const std::optional<std::int32_t> dpi1024 = announcedInteger(screen, "Xft/DPI");
    return dpi1024 ? ofXftDpi(*dpi1024) : Scale(1);
}

int Scale::operator()(int pixels) const {
    return static_cast<int>(std::lround(pixels * factor_));
}

GdkRectangle Scale::rect(int left, int top, int width, int height) const {
    const int x = (*this)(left), y = (*this)(top);
    return {x, y, (*this)(left + width) - x, (*this)(top + height) - y};
}

void Scale::font(PangoFontDescription* font) const {
    if (!pango_font_description_get_size_is_absolute(font)) return;
    const double pixels = static_cast<double>(pango_font_description_get_size(font)) / PANGO_SCALE;
    // Rounded in pixels before going back to Pango's units: 18 px at 1.25 is 22.5, so 23 px,
    // stored as 23552.
    pango_font_description_set_absolute_size(font, std::lround(pixels * factor_) * PANGO_SCALE);
}

} // namespace widgets
