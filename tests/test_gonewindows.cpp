// Windows that go: the program's own, destroyed with its camera list open,
// runs no handler and leaves no grab behind; another program's, asked about
// just after it went, ends nothing.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <memory>

#include "tests/support/window_fixture.h"

// Destroying the window, here with the camera list open, runs no handler: the
// controls may already be gone (under the sanitizers a stray one is a crash).
// Nor does the list outlive it: its grab left on GTK's stack sent every later
// event of the process to a widget no longer realized (Gtk-CRITICALs, then a
// crash in the next window's test).
TEST(MainWindowTeardown, RunsNoHandler) {
    auto f = std::make_unique<Tf_Corvantile>();
    uitest::showAndFocus(GTK_WIDGET(f->window()));
    int events = 0;
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls)
        if (widgets::Control* c = f->findControl(row.name); c->onEvent)
            c->onEvent = [&events](widgets::Control*) { ++events; };
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    GtkWidget* list = GTK_WIDGET(menus->data);
    ASSERT_EQ(list, gtk_grab_get_current()) << "the list did not open";
    g_object_ref(list);
    f.reset();
    uitest::settle();
    EXPECT_EQ(0, events);
    EXPECT_EQ(nullptr, gtk_grab_get_current()) << "the list's grab outlived the window";
    EXPECT_FALSE(gtk_widget_get_mapped(list)) << "the list outlived the window";
    g_object_unref(list);
}

// Another program's window can go between the X server naming it and a
// question about it (under the pointer, as another window closes): the
// pointer query fails, its reply says so, and the program goes on. Errors GDK
// expects still reach GDK.
TEST(XErrors, APointerQueryAboutAGoneWindowEndsNothing) {
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window gone = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(dpy, gone);
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    EXPECT_FALSE(XQueryPointer(dpy, gone, &root, &child, &rootX, &rootY, &x, &y, &buttons));
    XSync(dpy, False);
    gdk_error_trap_push();
    XWindowAttributes attributes;
    XGetWindowAttributes(dpy, gone, &attributes);
    EXPECT_EQ(BadWindow, gdk_error_trap_pop());
}
