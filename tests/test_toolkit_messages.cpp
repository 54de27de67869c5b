// GLib's warnings and criticals fail the tests: logged in this process, and
// written by a child process into its standard error.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "tests/support/toolkit_messages.h"

TEST(ToolkitMessages, ACriticalInTheProcessFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(gtk_widget_show(nullptr), "Gtk-CRITICAL: IA__gtk_widget_show: assertion");
    EXPECT_NONFATAL_FAILURE(g_warning("a warning"), "-WARNING: a warning");
}

TEST(ToolkitMessages, FaultsAreTheWarningsAndCriticalsAChildWrote) {
    const std::string written =
        "corvantile: cannot open display :59531\n"
        "\n"
        "(corvantile:123): Gtk-CRITICAL **: 13:49:11.996: IA__gtk_widget_event: assertion 'W' failed\n"
        "(corvantile:123): GLib-GObject-WARNING **: 13:49:12.000: invalid cast from 'GtkLabel' to 'GtkEntry'\n"
        "** (corvantile:123): WARNING **: 13:49:12.001: a warning without domain\n"
        "(corvantile:123): Gtk-WARNING **: cannot open display: :1\n"
        "(corvantile:123): Gtk-Message: 13:49:12.002: a message is no fault\n";
    EXPECT_EQ((std::vector<std::string>{
                  "(corvantile:123): Gtk-CRITICAL **: 13:49:11.996: IA__gtk_widget_event: assertion 'W' failed",
                  "(corvantile:123): GLib-GObject-WARNING **: 13:49:12.000: invalid cast from 'GtkLabel' to 'GtkEntry'",
                  "** (corvantile:123): WARNING **: 13:49:12.001: a warning without domain",
                  "(corvantile:123): Gtk-WARNING **: cannot open display: :1",
              }),
              toolkitmessages::faults(written));
}
