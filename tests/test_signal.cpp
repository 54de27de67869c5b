// connect() without a display, on a plain GObject: a signal the type does not
// have is refused before anything is made, and a connection's callable is
// freed with the connection.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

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

} // namespace
