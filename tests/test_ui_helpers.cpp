// The window tests' helpers that could hide a failure, seen failing: a shell
// command that fails, and an error box whose OK or Cancel button no click can reach.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <stdexcept>
#include <string>

#include "tests/support/expect_error.h"
#include "tests/support/ui_boxanswerer.h"
#include "tests/support/ui_command.h"
#include "tests/support/ui_wait.h"

TEST(CommandOutput, IsWhatTheCommandPrintedWithoutTheTrailingBlanks) {
    EXPECT_EQ("two words", uitest::commandOutput("printf 'two words \\n\\n'"));
    EXPECT_EQ("", uitest::commandOutput("true"));
}

// A failed command is never read as one that printed nothing.
TEST(CommandOutput, AFailedCommandThrowsWithItsStatusAndWhatItPrinted) {
    EXPECT_THROW_MSG(uitest::commandOutput("echo half done; exit 3"), std::runtime_error,
                     "ended with status 3: echo half done; exit 3\nit printed: half done\n");
    EXPECT_THROW_MSG(uitest::commandOutput("no-such-tool-anywhere 2>/dev/null"), std::runtime_error,
                     "ended with status 127: no-such-tool-anywhere 2>/dev/null\nit printed: ");
    EXPECT_THROW_MSG(uitest::commandOutput("kill -KILL $$"), std::runtime_error,
                     "was killed by signal 9: kill -KILL $$\nit printed: ");
}

// Asked for a click, the answerer does not answer a box whose button lies
// off the screen some other way unseen: the test fails. The box is still
// answered (by key), so the test ends.
TEST(BoxAnswerer, AButtonOffTheScreenFailsTheClick) {
    struct {
        uitest::BoxAnswerer::Answer click;
        const char* failure;
    } const rows[] = {
        {uitest::BoxAnswerer::Answer::ClickOk, "the OK button of the box \"Beyond\" lies off the screen"},
        {uitest::BoxAnswerer::Answer::ClickCancel, "the Cancel button of the box \"Beyond\" lies off the screen"},
    };
    for (const auto& r : rows) {
        GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK_CANCEL,
                                                "%s", "A box half off the screen");
        gtk_window_set_title(GTK_WINDOW(box), "Beyond");
        gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        GdkScreen* screen = gdk_screen_get_default();
        gtk_window_move(GTK_WINDOW(box), gdk_screen_get_width(screen) - 20, gdk_screen_get_height(screen) - 20);
        // Focused, as a box over the program's window is: the key reaches it.
        uitest::showAndFocus(box);
        int response = GTK_RESPONSE_NONE;
        EXPECT_NONFATAL_FAILURE(
            {
                uitest::BoxAnswerer answerer(r.click);
                response = gtk_dialog_run(GTK_DIALOG(box));
            },
            r.failure);
        EXPECT_EQ(GTK_RESPONSE_OK, response);
        gtk_widget_destroy(box);
    }
}
