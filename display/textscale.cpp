/*
 * Turns the desktop's announced text DPI into a factor and applies it to lengths, rectangles and
 * fonts. The ratio asked for travels beside the factor in use, and a gap between them decides how
 * point-sized fonts are treated. Fitting returns a new scale, so geometry and fonts must both come
 * from the fitted one.
 */
#include "display/textscale.h"

#include <algorithm>
#include <cmath>

#include "display/xsettings.h"

namespace display {

TextScale TextScale::ofXftDpi(std::int32_t dpi1024) {
    if (dpi1024 <= 0) return TextScale(1);
    const double asked = dpi1024 / (96.0 * 1024.0);
    // The unclamped ratio is kept too: 491520 gives factor 4 but asked 5, hence capped; 73728
    // gives 1 and 0.75, not capped.
    return TextScale(std::clamp(asked, 1.0, kLargest), asked);
}

TextScale TextScale::ofDesktop(GdkScreen* screen) {
    const std::optional<std::int32_t> dpi1024 = announcedInteger(screen, "Xft/DPI");
    return dpi1024 ? ofXftDpi(*dpi1024) : TextScale(1);
}

TextScale TextScale::fittedTo(int width, int height, const FrameExtents& frame, const GdkRectangle& area) const {
    // Both quotients are the area's whole pixels over the layout's, so the
    // window scaled by the smaller rounds to no more than the area holds.
    const double across = static_cast<double>(area.width - frame.width()) / width;
    const double down = static_cast<double>(area.height - frame.height()) / height;
    // Starts from factor_, so refitting a fitted scale never enlarges it; a larger area needs the
    // unfitted scale.
    return TextScale(std::max(1.0, std::min({factor_, across, down})), asked_);
}

FrameExtents TextScale::assumedFrame() const {
    return display::assumedFrame(std::clamp(asked_, 1.0, kLargest));
}

int TextScale::operator()(int pixels) const {
    return static_cast<int>(std::lround(pixels * factor_));
}

GdkRectangle TextScale::rect(int left, int top, int width, int height) const {
    const int x = (*this)(left), y = (*this)(top);
    // Rounding the height by itself would overlap neighbours: at 1.5, 31 becomes 47, but edges 59
    // and 105 leave 46.
    return {x, y, (*this)(left + width) - x, (*this)(top + height) - y};
}

// Changes the description in place, so a second call scales pixel sizes again: at 1.5, 18 becomes
// 27, then 41.
void TextScale::font(PangoFontDescription* font) const {
    const double size = static_cast<double>(pango_font_description_get_size(font)) / PANGO_SCALE;
    if (pango_font_description_get_size_is_absolute(font))
        pango_font_description_set_absolute_size(font, std::lround(size * factor_) * PANGO_SCALE);
    else if (capped())
        pango_font_description_set_absolute_size(font, std::lround(size * 96 / 72 * factor_) * PANGO_SCALE);
}

std::string TextScale::fontName(const char* font) const {
    PangoFontDescription* description = pango_font_description_from_string(font);
    this->font(description);
    gchar* text = pango_font_description_to_string(description);
    // Copied before g_free releases Pango's string.
    std::string name = text;
    g_free(text);
    pango_font_description_free(description);
    return name;
}

} // namespace display
