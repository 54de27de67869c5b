// Reading what other X clients write (display/xproperty.h), on a private X
// server: only the type and format asked for are read, whatever else a client
// wrote under the name, parts of a property, the 4 MiB cap, and a window that
// is gone. A reader that took the items of another format would read past
// their data (a format-8 work area read as 32-bit items, 8-bit settings read
// from 32-bit ones).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>  // INT32_MIN
#include <memory>
#include <vector>

#include "display/xproperty.h"
#include "xvfb/xvfb.h"

namespace {

using Cards = std::vector<std::uint32_t>;

class XProperty : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<xvfb::Server>();
        display_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(nullptr, display_) << "cannot open " << server_->display();
    }
    static void TearDownTestSuite() {
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
        server_.reset();
    }

    void SetUp() override {
        ASSERT_NE(nullptr, display_);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
    }
    void TearDown() override {
        if (display_) XDestroyWindow(display_, window_);
    }

    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

    // Writes the items at the format as XChangeProperty takes them there: as
    // chars, shorts or longs.
    void write(Window window, Atom name, Atom type, int format, const std::vector<long>& items) const {
        std::vector<unsigned char> chars(items.begin(), items.end());
        std::vector<short> shorts(items.begin(), items.end());
        const void* data = format == 8 ? static_cast<const void*>(chars.data())
                           : format == 16 ? static_cast<const void*>(shorts.data())
                                          : static_cast<const void*>(items.data());
        XChangeProperty(display_, window, name, type, format, PropModeReplace, static_cast<const unsigned char*>(data),
                        static_cast<int>(items.size()));
    }

    // The items read back as the format asks: bytes at 8, 32-bit items at 32.
    Cards read(Window window, Atom name, Atom type, int format) const {
        if (format == 8) {
            const std::vector<std::uint8_t> bytes = display::propertyBytes(display_, window, name, type);
            return Cards(bytes.begin(), bytes.end());
        }
        return display::propertyCards(display_, window, name, type);
    }

    static inline std::unique_ptr<xvfb::Server> server_;
    static inline Display* display_ = nullptr;
    Window window_ = None;
};

TEST_F(XProperty, ReadsOnlyTheTypeAndFormatAskedFor) {
    const Atom settings = atom("_XSETTINGS_SETTINGS");
    // One more than the cap's 2^20 items: the rest is left unread.
    std::vector<long> longer(std::size_t{1} << 20 | 1);
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<long>(i);
    const Cards capped(longer.begin(), longer.end() - 1);
    struct {
        const char* what;
        Atom type;
        int format;  // 0: no such property
        std::vector<long> written;
        Atom asked;
        int askedFormat;
        Cards read;
    } const rows[] = {
        {"a work area", XA_CARDINAL, 32, {0, 32, 1024, 560}, XA_CARDINAL, 32, {0, 32, 1024, 560}},
        {"two desktops' areas", XA_CARDINAL, 32, {0, 0, 1024, 768, 0, 32, 1024, 560}, XA_CARDINAL, 32,
         {0, 0, 1024, 768, 0, 32, 1024, 560}},
        // Written as the longs -1 and -2^31; Xlib hands them back sign-extended where longs are 64 bits.
        {"items with the top bit set", XA_CARDINAL, 32, {-1, INT32_MIN, 7}, XA_CARDINAL, 32, {0xFFFFFFFF, 0x80000000, 7}},
        {"a work area of 8-bit items", XA_CARDINAL, 8, {0, 32, 100, 56}, XA_CARDINAL, 32, {}},
        {"a work area of 16-bit items", XA_CARDINAL, 16, {0, 32, 1024, 560}, XA_CARDINAL, 32, {}},
        {"atoms, not cardinals", XA_ATOM, 32, {0, 32, 1024, 560}, XA_CARDINAL, 32, {}},
        {"no such property", None, 0, {}, XA_CARDINAL, 32, {}},
        {"longer than 4 MiB", XA_CARDINAL, 32, longer, XA_CARDINAL, 32, capped},
        {"settings", settings, 8, {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, settings, 8, {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"settings of 32-bit items", settings, 32, {0, 7, 0}, settings, 8, {}},
        {"settings of 16-bit items", settings, 16, {0, 0, 7, 0, 0, 0}, settings, 8, {}},
        {"a string, not settings", XA_STRING, 8, {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, settings, 8, {}},
    };
    const Atom name = atom("CORVANTILE_TEST_PROPERTY");
    for (const auto& row : rows) {
        if (row.format == 0) {
            XDeleteProperty(display_, window_, name);
        } else {
            write(window_, name, row.type, row.format, row.written);
        }
        EXPECT_EQ(row.read, read(window_, name, row.asked, row.askedFormat)) << row.what;
        // Another client's property: reading leaves it in place.
        EXPECT_EQ(row.read, read(window_, name, row.asked, row.askedFormat)) << row.what << ", read again";
    }
}

TEST_F(XProperty, PartsOfAProperty) {
    const Atom name = atom("CORVANTILE_TEST_PROPERTY");
    write(window_, name, XA_CARDINAL, 32, {10, 20, 30, 40, 50});
    struct {
        long offset, length;
        Cards read;
    } const rows[] = {
        {0, 5, {10, 20, 30, 40, 50}},
        {1, 2, {20, 30}},
        {3, 5, {40, 50}},  // cut at the property's end
        {5, 1, {}},        // at its end
        {6, 1, {}},        // past it: the server refuses the request
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.read, display::propertyCards(display_, window_, name, XA_CARDINAL, row.offset, row.length))
            << row.length << " items from " << row.offset;
}

// The owner of a property may quit between two requests. Its window's error
// is the read's own; an error of a request before the read still reaches the
// handler set for it, and so does one after.
TEST_F(XProperty, AGoneWindowIsEmptyAndOtherErrorsKeepTheirHandler) {
    static int errors;
    errors = 0;
    // Interned first: the map's error must not arrive while a reply is awaited before the read.
    const Atom name = atom("CORVANTILE_TEST_PROPERTY");
    const XErrorHandler previous = XSetErrorHandler(+[](Display*, XErrorEvent*) noexcept {
        ++errors;
        return 0;
    });
    const Window gone = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display_, gone);
    XMapWindow(display_, gone);  // an error, not yet read from the connection
    EXPECT_EQ(Cards{}, display::propertyCards(display_, gone, name, XA_CARDINAL));
    EXPECT_EQ(1, errors) << "the map's error, and not the read's";
    XMapWindow(display_, gone);
    XSync(display_, False);
    EXPECT_EQ(2, errors) << "the handler set before the read, set again after it";
    XSetErrorHandler(previous);
}

} // namespace
