// GLib's warnings and criticals fail the tests: logged in this process, and
// written by a child process into its standard error.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "tests/support/toolkit_messages.h"

// Checks both ways GLib's complaints are made to count as test failures. The first test raises a
// real critical and a real warning in this process and expects each to be reported as a nonfatal
// failure. The second passes captured error output to toolkitmessages::faults and compares the
// list it returns.
TEST(ToolkitMessages, ACriticalInTheProcessFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(gtk_widget_show(nullptr), "Gtk-CRITICAL: IA__gtk_widget_show: assertion");
    // The expected text is matched as a substring and starts at the hyphen, so the log domain
    // printed before it is not checked.
    EXPECT_NONFATAL_FAILURE(g_warning("a warning"), "-WARNING: a warning");
}

TEST(ToolkitMessages, FaultsAreTheWarningsAndCriticalsAChildWrote) {
    // Genuine messages vary in three ways: with or without a time, with or without a domain, and
    // with a leading "** " when the domain is missing.
    const std::string written =
        "corvantile: cannot open display :59531\n"
        "\n"
        "(corvantile:123): Gtk-CRITICAL **: 13:49:11.996: IA__gtk_widget_event: assertion 'W' failed\n"
        "(corvantile:123): GLib-GObject-WARNING **: 13:49:12.000: invalid cast from 'GtkLabel' to 'GtkEntry'\n"
        "** (corvantile:123): WARNING **: 13:49:12.001: a warning without domain\n"
        "(corvantile:123): Gtk-WARNING **: cannot open display: :1\n"
        "(corvantile:123): Gtk-Message: 13:49:12.002: a message is no fault\n"
        // Near misses of GLib's format are someone else's text.
        "(corvantile:12a): Gtk-WARNING **: a process number with a letter\n"
        "(corvantile): Gtk-WARNING **: no process number\n"
        "(corvantile:123) Gtk-WARNING **: no colon after the parenthesis\n"
        "(corv(antile:123): Gtk-WARNING **: a parenthesis inside\n"
        "corvantile:123: Gtk-CRITICAL **: no parentheses\n"
        "(corvantile:123): Gtk-WARNING: no stars\n"
        "(corvantile:123): Gtk WARNING **: no hyphen before the level\n";
    // Matching lines come back whole, in the order written and without their newlines; the
    // program's own line and the blank one are dropped.
    EXPECT_EQ((std::vector<std::string>{
                  "(corvantile:123): Gtk-CRITICAL **: 13:49:11.996: IA__gtk_widget_event: assertion 'W' failed",
                  "(corvantile:123): GLib-GObject-WARNING **: 13:49:12.000: invalid cast from 'GtkLabel' to 'GtkEntry'",
                  "** (corvantile:123): WARNING **: 13:49:12.001: a warning without domain",
                  "(corvantile:123): Gtk-WARNING **: cannot open display: :1",
              }),
              toolkitmessages::faults(written));
}
