// Reading an integer setting out of the property a settings daemon writes:
// the worked example in display/xsettings.h, both byte orders, the other
// kinds of setting on the way, and the malformed properties GTK discards.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/xsettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One setting as the daemon writes it: type, name, serial of its last change, value bytes.
struct Setting {
    std::uint8_t type;
    std::string name;
    // Already encoded, in the byte order of the property it goes into: property() appends these
    // bytes unchanged, so a test can also pass a value that is cut short.
    Bytes value;
};

// Collects bytes in one byte order, fixed at construction. integer() and string() build their
// result in a fresh Writer, so a test can keep one Writer just to encode values.
class Writer {
public:
    explicit Writer(bool mostFirst) : mostFirst_(mostFirst) {}
    // Writes the low width bytes of value. For 0x00030000 at width 4, least significant first
    // gives 00 00 03 00 and most significant first gives 00 03 00 00.
    void card(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (mostFirst_ ? width - 1 - i : i);
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // Pads the whole buffer to a multiple of 4, not the text alone, so the text must start at such
    // a multiple. "Xft/DPI" has 7 bytes and gets one zero.
    void padded(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4) bytes.push_back(0);
    }
    Bytes integer(std::int32_t value) {
        Writer w(mostFirst_);
        w.card(static_cast<std::uint32_t>(value), 4);
        return w.bytes;
    }
    // The length written counts the text without its padding: "Adwaita" gives 7, then 8 bytes.
    Bytes string(const std::string& text) {
        Writer w(mostFirst_);
        w.card(static_cast<std::uint32_t>(text.size()), 4);
        w.padded(text);
        return w.bytes;
    }
    Bytes bytes;

private:
    bool mostFirst_;
};

// The property: byte order, serial 7, the count (by default the settings' number), the settings.
Bytes property(bool mostFirst, const std::vector<Setting>& settings, std::optional<std::uint32_t> count = {}) {
    Writer w(mostFirst);
    w.bytes = {static_cast<std::uint8_t>(mostFirst ? 1 : 0), 0, 0, 0};
    w.card(7, 4);
    // A count passed in replaces the true one, which lets a test announce more settings than
    // follow.
    w.card(count.value_or(static_cast<std::uint32_t>(settings.size())), 4);
    for (const Setting& s : settings) {
        // A setting starts with its type, an unused byte and a two-byte name length. These 4 bytes
        // keep the name aligned for padded(), provided the value before it was a multiple of 4
        // long.
        w.card(s.type, 1);
        w.card(0, 1);
        w.card(static_cast<std::uint32_t>(s.name.size()), 2);
        w.padded(s.name);
        w.card(3, 4);
        w.bytes.insert(w.bytes.end(), s.value.begin(), s.value.end());
    }
    return w.bytes;
}

enum : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

TEST(XSettings, HeaderExample) {
    const Bytes bytes = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x07, 0x00, 'X',  'f',  't',  '/',  'D',  'P',  'I',  0x00,
                         0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00};
    // The value bytes 00 00 03 00, least significant first, are 0x00030000 = 196608, which is 192
    // dpi in the 1024ths that Xft/DPI counts in.
    EXPECT_EQ(std::optional(196608), display::xsettingsInteger(bytes, "Xft/DPI"));
    EXPECT_EQ(std::nullopt, display::xsettingsInteger(bytes, "Xft/Hinting"));
}

TEST(XSettings, ReadsTheIntegerFromWellFormedProperties) {
    for (bool mostFirst : {false, true}) {
        Writer v(mostFirst);
        const Setting theme{kString, "Net/ThemeName", v.string("Adwaita")};
        // A colour is four 16-bit channels, 8 bytes. All bytes are equal, so the value reads alike
        // in both byte orders.
        const Setting colour{kColour, "Gtk/Colour", Bytes(8, 0xab)};
        // 144 dpi: 144 × 1024 = 147456.
        const Setting dpi{kInteger, "Xft/DPI", v.integer(147456)};
        struct {
            const char* what;
            Bytes bytes;
            std::optional<std::int32_t> expected;
        } const rows[] = {
            {"alone", property(mostFirst, {dpi}), 147456},
            {"after a string and a colour", property(mostFirst, {theme, colour, dpi}), 147456},
            {"before them", property(mostFirst, {dpi, theme, colour}), 147456},
            {"the daemon's 'no particular DPI'", property(mostFirst, {{kInteger, "Xft/DPI", v.integer(-1)}}), -1},
            {"a name that only begins alike", property(mostFirst, {{kInteger, "Xft/DPIx", v.integer(5)}}), {}},
            {"as a string", property(mostFirst, {{kString, "Xft/DPI", v.string("147456")}}), {}},
            {"no settings", property(mostFirst, {}), {}},
            {"with bytes after the last setting", [&] { Bytes b = property(mostFirst, {dpi}); b.resize(b.size() + 8); return b; }(),
             147456},
        };
        for (const auto& row : rows)
            EXPECT_EQ(row.expected, display::xsettingsInteger(row.bytes, "Xft/DPI"))
                << row.what << (mostFirst ? ", most significant byte first" : ", least significant byte first");
    }
}

TEST(XSettings, DiscardsMalformedPropertiesWhole) {
    Writer v(false);
    const Setting dpi{kInteger, "Xft/DPI", v.integer(147456)};
    // 32 bytes: a header of 12, then 4 for type and name length, 8 for the padded name, 4 for the
    // serial and 4 for the value. Cutting at 10 therefore splits the count, and cutting at 20
    // splits the name.
    const Bytes good = property(false, {dpi});
    Bytes otherOrder = good;
    otherOrder[0] = 2;
    struct {
        const char* what;
        Bytes bytes;
    } const rows[] = {
        {"empty", {}},
        {"byte order 2", otherOrder},
        {"header cut short", Bytes(good.begin(), good.begin() + 10)},
        {"value cut short", Bytes(good.begin(), good.end() - 1)},
        {"name cut short", Bytes(good.begin(), good.begin() + 20)},
        {"count larger than the settings", property(false, {dpi}, 2)},
        {"name given twice", property(false, {dpi, dpi})},
        {"string longer than the property", property(false, {dpi, {kString, "Net/ThemeName", Bytes{0xff, 0xff, 0xff, 0xff}}})},
        {"colour cut short", property(false, {dpi, {kColour, "Gtk/Colour", Bytes(4, 0)}})},
    };
    // Several rows hold an intact Xft/DPI ahead of the damage and still expect no value, so a
    // reader may not return at the first match but must parse to the end. The length 0xffffffff
    // would wrap round to a small number if rounded up to a multiple of 4 in 32 bits.
    for (const auto& row : rows) EXPECT_EQ(std::nullopt, display::xsettingsInteger(row.bytes, "Xft/DPI")) << row.what;
}

// A string's length and its padding may end exactly at the property's end,
// not one byte past it.
TEST(XSettings, AStringEndsAtThePropertysEndAndNotPast) {
    Writer v(false);
    const Setting dpi{kInteger, "Xft/DPI", v.integer(147456)};
    // Takes the value as raw bytes, bypassing string(), so that the stated length and the bytes
    // present can disagree.
    auto lastString = [&](Bytes value) { return property(false, {dpi, {kString, "Net/ThemeName", std::move(value)}}); };
    struct {
        const char* what;
        Bytes bytes;
        std::optional<std::int32_t> expected;
    } const rows[] = {
        {"8 bytes, the last 8", lastString({8, 0, 0, 0, 'A', 'd', 'w', 'a', 'i', 't', 'a', '!'}), 147456},
        {"9 bytes, 8 left", lastString({9, 0, 0, 0, 'A', 'd', 'w', 'a', 'i', 't', 'a', '!'}), {}},
        {"7 bytes and their padding byte, the last 8", lastString({7, 0, 0, 0, 'A', 'd', 'w', 'a', 'i', 't', 'a', 0}),
         147456},
        {"7 bytes, the last 7: no room for the padding", lastString({7, 0, 0, 0, 'A', 'd', 'w', 'a', 'i', 't', 'a'}), {}},
    };
    for (const auto& row : rows) EXPECT_EQ(row.expected, display::xsettingsInteger(row.bytes, "Xft/DPI")) << row.what;
}

TEST(XSettings, ASettingOfAnUnknownTypeHasNoValueAsGtkReadsIt) {
    Writer v(false);
    // GTK reads no value for type 7, so the next setting starts right after its serial.
    const Bytes bytes = property(false, {{7, "Net/Future", {}}, {kInteger, "Xft/DPI", v.integer(122880)}});
    // 120 × 1024 = 122880. A reader that skipped any value bytes for type 7 would start the next
    // setting at the wrong place and miss it.
    EXPECT_EQ(std::optional(122880), display::xsettingsInteger(bytes, "Xft/DPI"));
}

} // namespace
