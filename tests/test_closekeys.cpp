// Ctrl+Q and Ctrl+W close the main window as Close does: from whatever control
// holds the focus, the camera box's open list included, with Caps Lock and
// Num Lock on too; never while the error box is up, which answers its own keys.
// So does the window manager's close request (WM_DELETE_WINDOW), the list open
// too, and it too is ignored while the error box is up.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/window_fixture.h"

// After GoogleTest: Xlib's macros (None, Bool) break its templates.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

constexpr const char* kCloseKeys[] = {"q", "w"};

// The lock modifiers the X server holds now: Caps Lock, and Num Lock on Mod2.
unsigned lockedModifiers() {
    XkbStateRec state;
    XkbGetState(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), XkbUseCoreKbd, &state);
    return state.locked_mods & (LockMask | Mod2Mask);
}

// Caps Lock and Num Lock on, as a person may have left them; off again after.
class LocksOn {
public:
    LocksOn() {
        toggle();
        uitest::waitUntil([] { return lockedModifiers() == (LockMask | Mod2Mask); }, "Caps Lock and Num Lock");
    }
    ~LocksOn() { toggle(); }
    LocksOn(const LocksOn&) = delete;
    LocksOn& operator=(const LocksOn&) = delete;

private:
    static void toggle() {
        uitest::pressKey("Caps_Lock");
        uitest::pressKey("Num_Lock");
    }
};

// Counts the window manager's close requests (WM_DELETE_WINDOW) that reach a
// window, as they arrive from the X server and before GTK acts on them.
class CloseRequests {
public:
    explicit CloseRequests(GtkWidget* window) : window_(GDK_WINDOW(g_object_ref(window->window))) {
        gdk_window_add_filter(window_, &seen, this);
    }
    // The window may be closed by then; its filters went with it.
    ~CloseRequests() {
        if (!gdk_window_is_destroyed(window_)) gdk_window_remove_filter(window_, &seen, this);
        g_object_unref(window_);
    }
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;
    int count = 0;

private:
    // Called from GDK's C code; makes only C calls.
    static GdkFilterReturn seen(GdkXEvent* xevent, GdkEvent*, gpointer self) noexcept {
        const XEvent& e = *static_cast<XEvent*>(xevent);
        Display* dpy = e.xany.display;
        if (e.type == ClientMessage && e.xclient.message_type == XInternAtom(dpy, "WM_PROTOCOLS", True) &&
            static_cast<Atom>(e.xclient.data.l[0]) == XInternAtom(dpy, "WM_DELETE_WINDOW", True))
            ++static_cast<CloseRequests*>(self)->count;
        return GDK_FILTER_CONTINUE;
    }
    GdkWindow* window_;
};

} // namespace

class CloseKeys : public MainWindow {
protected:
    struct Place {
        std::string what;
        std::function<void()> go;  // puts the keyboard there, on the window f holds
    };

    // Every control that takes the keyboard, as the layout says, and the
    // camera box's open list, which holds the keyboard while it is shown.
    std::vector<Place> places() {
        std::vector<Place> all;
        for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls) {
            if (!widgets::takesFocus(row)) continue;
            all.push_back({row.name, [this, name = std::string(row.name)] {
                widgets::Control* control = f->findControl(name);
                GtkWidget* target = control == &f->cb_cameras ? f->cb_cameras.entry() : control->widget();
                gtk_widget_grab_focus(target);
                uitest::waitUntil([target] { return gtk_widget_has_focus(target); }, name + " to take the focus");
            }});
        }
        all.push_back({"the camera box's open list", [this] {
            uitest::click(listArrow(f->cb_cameras));
            GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
            ASSERT_NE(nullptr, menus);
            GtkWidget* list = GTK_WIDGET(menus->data);
            uitest::waitUntil([list] { return gtk_widget_get_mapped(list); }, "the list to open");
        }});
        return all;
    }

    // A fresh window after the last one closed.
    void reopen() {
        f = std::make_unique<Tf_Corvantile>();
        uitest::showAndFocus(GTK_WIDGET(f->window()));
    }

    // Ctrl with the key, from the place: whether the window closed.
    bool closes(const Place& place, const char* key) {
        place.go();
        uitest::pressKey(key, true);
        return uitest::settledUntil([this] { return f->closing(); });
    }
};

TEST_F(CloseKeys, CloseTheWindowFromEveryControl) {
    const std::vector<Place> all = places();
    ASSERT_EQ(9u, all.size());  // eight controls take the keyboard, and the list
    for (const Place& place : all) {
        for (const char* key : kCloseKeys) {
            EXPECT_TRUE(closes(place, key)) << "Ctrl+" << key << " in " << place.what;
            reopen();
        }
    }
}

TEST_F(CloseKeys, CloseTheWindowWithTheLocksOn) {
    const std::vector<Place> all = places();
    LocksOn locks;
    auto named = [&](std::string_view what) { return *std::ranges::find(all, what, &Place::what); };
    for (const Place& place : {named("b_close"), named("cb_cameras"), named("the camera box's open list")}) {
        for (const char* key : kCloseKeys) {
            EXPECT_TRUE(closes(place, key)) << "Ctrl+" << key << " in " << place.what << " with the locks on";
            reopen();
        }
    }
}

TEST_F(CloseKeys, DoNothingWhileTheErrorBoxIsUp) {
    uitest::BoxAnswerer answerer;
    bool boxStayed = false;
    answerer.inspect = [&](GtkWidget* box) {
        for (const char* key : kCloseKeys) uitest::pressKey(key, true);
        boxStayed = gtk_widget_get_visible(box) && !f->closing();
    };
    uitest::click(f->le_pxwidth.widget());
    uitest::pressKey("End");
    uitest::typeText("x");  // 3032x
    ASSERT_EQ(1u, answerer.seen.size());
    ASSERT_TRUE(boxStayed) << "the keys closed the box or the window behind it";
    EXPECT_EQ("3032x", f->le_pxwidth.text());
    // Answered, the box gives the keys back to the window.
    uitest::pressKey("q", true);
    EXPECT_TRUE(uitest::settledUntil([this] { return f->closing(); }));
}

// GTK drops a delete event while another window holds the input, and the open
// list does: the request was lost and the list kept its grab. It closes the
// list, then the window, as Close does.
TEST_F(CloseKeys, WindowManagersCloseRequestClosesFromTheOpenList) {
    const Place list = places().back();
    ASSERT_EQ("the camera box's open list", list.what);
    list.go();
    GtkWidget* menu = GTK_WIDGET(gtk_menu_get_for_attach_widget(f->cb_cameras.widget())->data);
    g_object_ref(menu);
    uitest::sendDeleteWindow(GDK_WINDOW_XID(GTK_WIDGET(f->window())->window));
    EXPECT_TRUE(uitest::settledUntil([this] { return f->closing(); })) << "the request was lost under the list";
    EXPECT_FALSE(gtk_widget_get_mapped(menu));
    EXPECT_EQ(nullptr, gtk_grab_get_current());
    g_object_unref(menu);
}

TEST_F(CloseKeys, WindowManagersCloseRequestIsIgnoredWhileTheErrorBoxIsUp) {
    GtkWidget* window = GTK_WIDGET(f->window());
    CloseRequests requests(window);
    uitest::BoxAnswerer answerer;
    bool boxStayed = false;
    answerer.inspect = [&](GtkWidget* box) {
        uitest::sendDeleteWindow(GDK_WINDOW_XID(window->window));
        uitest::waitUntil([&] { return requests.count == 1; }, "the close request to arrive");
        uitest::settle();  // and what GTK makes of it
        boxStayed = gtk_widget_get_visible(box) && !f->closing();
    };
    uitest::click(f->le_pxwidth.widget());
    uitest::pressKey("End");
    uitest::typeText("x");
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_TRUE(boxStayed) << "the request closed the box or the window behind it";
    EXPECT_FALSE(f->closing());
    // Answered, the box gives the window back its close requests.
    uitest::sendDeleteWindow(GDK_WINDOW_XID(window->window));
    EXPECT_TRUE(uitest::settledUntil([this] { return f->closing(); }));
}
