// The main window as window managers see it: its title, place and size, its
// hints (fixed size, moves and closes), and its type, an application's main
// window.
#include <string>
#include <vector>

#include "tests/support/window_fixture.h"
#include "widgets/fixedmainwindow.h"

TEST_F(MainWindow, WindowIsAFixedSizeMainWindowAtItsPlace) {
    EXPECT_STREQ("Corvantile", gtk_window_get_title(f->window()));
    int x = 0, y = 0;
    gdk_window_get_origin(GTK_WIDGET(f->window())->window, &x, &y);
    EXPECT_EQ(909, x);
    EXPECT_EQ(301, y);
    GtkAllocation client = GTK_WIDGET(f->client())->allocation;
    EXPECT_EQ(316, client.width);
    EXPECT_EQ(303, client.height);
    EXPECT_FALSE(gtk_window_get_resizable(f->window()));
    // What the window manager reads: the hints widgets/fixedmainwindow.h gives (a
    // title bar with the window menu, a frame without resize handles, only
    // moving and closing), as they are. What desktops make of them is
    // check-desktops' (tests/desktops/).
    const auto& hints = widgets::kFixedMainWindowMotifHints;
    EXPECT_EQ(std::vector<unsigned long>(hints.begin(), hints.end()), uitest::motifWmHints(GTK_WIDGET(f->window())));
}

// The program's only window is its main window: a utility window's type
// keeps it out of the task bar, the pager and the window switcher, and GNOME's
// and Xfce's window managers open it below the window that had the focus.
TEST_F(MainWindow, WindowIsAnApplicationsMainWindow) {
    GtkWidget* window = GTK_WIDGET(f->window());
    EXPECT_EQ(std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"}, uitest::atomNames(window, "_NET_WM_WINDOW_TYPE"));
    for (const std::string& state : uitest::atomNames(window, "_NET_WM_STATE")) {
        EXPECT_NE("_NET_WM_STATE_SKIP_TASKBAR", state);
        EXPECT_NE("_NET_WM_STATE_SKIP_PAGER", state);
    }
    EXPECT_TRUE(gtk_window_get_accept_focus(f->window()));
    EXPECT_TRUE(gtk_window_get_focus_on_map(f->window()));
}
