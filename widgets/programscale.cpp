#include "widgets/programscale.h"

#include <gtk/gtk.h>

#include <string>

namespace widgets::programscale {
namespace {

std::string font;       // as given to setFont()
std::string fontShown;  // as GTK has it now, scaled

void setString(const char* name, const std::string& value) {
    gtk_settings_set_string_property(gtk_settings_get_default(), name, value.c_str(), g_get_application_name());
}

} // namespace

void setFont(const char* given) {
    if (!given) return;  // GTK's default stays
    font = fontShown = given;
    setString("gtk-font-name", font);
}

void follow(const display::TextScale& scale) {
    if (font.empty()) return;
    std::string scaled = scale.fontName(font.c_str());
    if (scaled == fontShown) return;  // every change restyles every window
    fontShown = std::move(scaled);
    setString("gtk-font-name", fontShown);
}

} // namespace widgets::programscale
