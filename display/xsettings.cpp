#include "display/xsettings.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <array>
#include <set>
#include <string>

#include "display/xproperty.h"

namespace display {
namespace {

// Reads the property front to back; any read past its end fails the whole parse.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool mostFirst) : bytes_(bytes), mostFirst_(mostFirst) {}
    bool skip(std::size_t n) {
        if (n > bytes_.size() - at_) return false;
        at_ += n;
        return true;
    }
    std::optional<std::uint32_t> card(std::size_t width) {
        if (width > bytes_.size() - at_) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint32_t byte = bytes_[at_ + (mostFirst_ ? i : width - 1 - i)];
            value = value << 8 | byte;
        }
        at_ += width;
        return value;
    }
    std::optional<std::string_view> text(std::size_t length) {
        // The length is the property's word, checked before its padding is
        // added: on 32-bit machines a length near 2^32 would wrap round to 0.
        if (length > bytes_.size() - at_) return std::nullopt;
        const std::size_t padded = length + (4 - length % 4) % 4;
        if (padded > bytes_.size() - at_) return std::nullopt;
        std::string_view view(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += padded;
        return view;
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool mostFirst_;
    std::size_t at_ = 0;
};

enum : std::uint8_t { kLeastFirst = 0, kMostFirst = 1 };
enum : std::uint32_t { kInteger = 0, kString = 1, kColour = 2 };

} // namespace

std::optional<std::int32_t> xsettingsInteger(std::span<const std::uint8_t> property, std::string_view name) {
    if (property.empty() || (property[0] != kLeastFirst && property[0] != kMostFirst)) return std::nullopt;
    Reader in(property, property[0] == kMostFirst);
    in.skip(4);
    const std::optional<std::uint32_t> serial = in.card(4), count = in.card(4);
    if (!serial || !count) return std::nullopt;

    std::optional<std::int32_t> found;
    std::set<std::string_view> names;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::uint32_t> type = in.card(1);
        if (!type || !in.skip(1)) return std::nullopt;
        const std::optional<std::uint32_t> length = in.card(2);
        if (!length) return std::nullopt;
        const std::optional<std::string_view> settingName = in.text(*length);
        if (!settingName || !in.card(4) || !names.insert(*settingName).second) return std::nullopt;
        switch (*type) {
        case kInteger: {
            const std::optional<std::uint32_t> value = in.card(4);
            if (!value) return std::nullopt;
            if (*settingName == name) found = static_cast<std::int32_t>(*value);
            break;
        }
        case kString: {
            const std::optional<std::uint32_t> size = in.card(4);
            if (!size || !in.text(*size)) return std::nullopt;
            break;
        }
        case kColour:
            if (!in.skip(8)) return std::nullopt;
            break;
        default:
            // GTK passes over a setting of a type it does not know, reading no
            // value for it; so does this reader, to read what GTK reads.
            break;
        }
    }
    return found;
}

std::optional<std::int32_t> announcedInteger(GdkScreen* screen, std::string_view name) {
    Display* display = GDK_SCREEN_XDISPLAY(screen);
    // Both atoms in one request: each round trip waits behind whatever is queued.
    std::string selection = "_XSETTINGS_S" + std::to_string(gdk_screen_get_number(screen));
    std::array<char*, 2> names = {selection.data(), const_cast<char*>("_XSETTINGS_SETTINGS")};
    std::array<Atom, 2> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    const Window daemon = XGetSelectionOwner(display, atoms[0]);
    if (daemon == None) return std::nullopt;
    // The daemon may quit between the two requests; its window is gone then, and the property empty.
    return xsettingsInteger(propertyBytes(display, daemon, atoms[1], atoms[1]), name);
}

} // namespace display
