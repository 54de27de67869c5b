#pragma once
// What the desktop's settings daemon announces over XSETTINGS. GDK answers
// for a setting the daemon leaves out with a value of its own (for the text
// DPI, the X server's physical one), so whether the desktop said anything is
// read here, from the announcement itself. Any X client may write that
// property, so its parser takes any bytes (fuzzed: tests/fuzz/fuzz_xsettings).
#include <gdk/gdk.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace display {

// The integer setting `name` in an _XSETTINGS_SETTINGS property: the byte
// order (0 least significant byte first, 1 most), three unused bytes, serial
// and count, then per setting its type (0 integer, 1 string, 2 colour), one
// unused byte, the name's length, the name padded to four bytes, the serial
// of its last change and the value (an integer: 4 bytes; a string: its length
// and its bytes padded to four; a colour: 8 bytes). Nothing when the setting
// is missing or not an integer, or when the property is malformed (cut short,
// another byte order, a name given twice): GTK discards such a property whole.
// Bytes after the last setting are ignored.
//   00 000000 01000000 01000000  00 00 0700 "Xft/DPI" 00  01000000 00000300
//     -> "Xft/DPI" = 196608 (Xft/DPI 192 × 1024), "Xft/Hinting" -> nothing
std::optional<std::int32_t> xsettingsInteger(std::span<const std::uint8_t> property, std::string_view name);

// The integer setting `name` as the settings daemon of screen announces it
// now; nothing without a daemon or without that setting.
std::optional<std::int32_t> announcedInteger(GdkScreen* screen, std::string_view name);

} // namespace display
