#include "widgets/programscale.h"

#include <gtk/gtk.h>

#include <array>
#include <string>

namespace widgets::programscale {
namespace {

std::string font;       // as given to setFont()
std::string fontShown;  // as GTK has it now, scaled

// The icon sizes the program draws, by their names in GTK's setting, with
// their pixels at the start (the theme may set them).
struct IconSize {
    const char* name;
    GtkIconSize size;
    int width = 0, height = 0;
};
std::array<IconSize, 2> icons = {{{"gtk-button", GTK_ICON_SIZE_BUTTON}, {"gtk-dialog", GTK_ICON_SIZE_DIALOG}}};
std::string iconsShown;  // the setting as GTK has it now; empty until the sizes at the start are known

// The icon sizes at the scale, as GTK's setting reads them: "gtk-button=60,60:gtk-dialog=144,144".
std::string iconSizes(const display::TextScale& scale) {
    std::string sizes;
    for (const IconSize& icon : icons)
        sizes += (sizes.empty() ? "" : ":") + std::string(icon.name) + "=" + std::to_string(scale(icon.width)) + "," +
                 std::to_string(scale(icon.height));
    return sizes;
}

void followIcons(const display::TextScale& scale) {
    if (iconsShown.empty()) {
        for (IconSize& icon : icons)
            gtk_icon_size_lookup_for_settings(gtk_settings_get_default(), icon.size, &icon.width, &icon.height);
        iconsShown = iconSizes(display::TextScale());
    }
    std::string sizes = iconSizes(scale);
    if (sizes == iconsShown) return;
    iconsShown = std::move(sizes);
    gtk_settings_set_string_property(gtk_settings_get_default(), "gtk-icon-sizes", iconsShown.c_str(),
                                     g_get_application_name());
}

} // namespace

void setFont(const char* given) {
    if (!given) return;  // GTK's default stays
    font = fontShown = given;
    gtk_settings_set_string_property(gtk_settings_get_default(), "gtk-font-name", given, g_get_application_name());
}

void follow(const display::TextScale& scale) {
    followIcons(scale);
    if (font.empty()) return;
    std::string scaled = scale.fontName(font.c_str());
    if (scaled == fontShown) return;  // every change restyles every window
    fontShown = std::move(scaled);
    gtk_settings_set_string_property(gtk_settings_get_default(), "gtk-font-name", fontShown.c_str(),
                                     g_get_application_name());
}

} // namespace widgets::programscale
