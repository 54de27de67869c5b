// connect() without a display, on a plain GObject: a signal the type does not
// have is refused before anything is made, and a connection's callable is
// freed with the connection. guarded() without an application: what escapes
// is written to the standard error (it once went to an application that was
// not there), and with a handler set it goes there alone.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/expect_error.h"
#include "widgets/signal.h"

namespace {

struct Object {
    GObject* object = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    ~Object() {
        if (object) g_object_unref(object);
    }
};

TEST(Connect, RefusesASignalTheTypeDoesNotHaveAndKeepsNothing) {
    const struct {
        const char* signal;
        const char* message;
    } rows[] = {
        {"no-such-signal", "no signal no-such-signal on GObject"},
        {"destroy", "no signal destroy on GObject"},  // a widget's, not a plain object's
        {"notify:", "no signal notify: on GObject"},
    };
    Object o;
    const auto held = std::make_shared<int>(0);
    for (const auto& row : rows) {
        EXPECT_THROW_MSG(widgets::connect<void()>(o.object, row.signal, [held] {}), std::logic_error, row.message);
        EXPECT_EQ(1, held.use_count()) << row.signal << ": the callable was kept";
    }
    EXPECT_THROW_MSG(widgets::connect<void()>(nullptr, "notify", [held] {}), std::logic_error,
                     "no object to connect notify to");
}

TEST(Connect, RunsTheCallableAndFreesItWithTheConnection) {
    auto o = std::make_unique<Object>();
    const auto held = std::make_shared<int>(0);
    int runs = 0;
    EXPECT_NE(0u, widgets::connect<void()>(o->object, "notify::any-name", [held, &runs] { ++runs; }));
    g_signal_emit_by_name(o->object, "notify::any-name", nullptr);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(2, held.use_count());
    o.reset();
    EXPECT_EQ(1, held.use_count());
}

// The text written for an escaped exception, without the program's name before it.
std::string escapedText(const std::string& written) {
    const std::size_t colon = written.find(": ");
    return colon == std::string::npos ? "(no \"<program>: \" in \"" + written + "\")" : written.substr(colon + 2);
}

TEST(Guarded, WithoutAnApplicationWritesWhatEscapedToTheStandardErrorAndGoesOn) {
    ASSERT_EQ(nullptr, widgets::exceptionHandler);
    const struct {
        std::exception_ptr error;
        const char* written;
    } rows[] = {
        {std::make_exception_ptr(std::runtime_error("cannot read the camera table")), "cannot read the camera table\n"},
        {std::make_exception_ptr(42), "Unknown error\n"},
    };
    for (const auto& row : rows) {
        testing::internal::CaptureStderr();
        widgets::guarded([&] { std::rethrow_exception(row.error); });
        EXPECT_EQ(row.written, escapedText(testing::internal::GetCapturedStderr()));
    }
}

TEST(Guarded, ASignalsCallableThatThrowsWithoutAnApplication) {
    Object o;
    widgets::connect<void()>(o.object, "notify::any-name", [] { throw std::logic_error("no handler bound"); });
    testing::internal::CaptureStderr();
    g_signal_emit_by_name(o.object, "notify::any-name", nullptr);
    EXPECT_EQ("no handler bound\n", escapedText(testing::internal::GetCapturedStderr()));
}

TEST(Guarded, HandsWhatEscapesToTheHandlerSetAndWritesNothing) {
    static std::string seen;
    seen.clear();
    widgets::exceptionHandler = [](std::exception_ptr error) noexcept { seen = widgets::messageOf(error); };
    testing::internal::CaptureStderr();
    widgets::guarded([] { throw std::runtime_error("to the error box"); });
    const std::string written = testing::internal::GetCapturedStderr();
    widgets::exceptionHandler = nullptr;
    EXPECT_EQ("to the error box", seen);
    EXPECT_EQ("", written);
}

} // namespace
