#pragma once
// The road from C into C++. guarded() runs C++ called from a C frame and
// hands whatever escapes to exceptionHandler, which the application sets to
// its own (Application::handleException(), the error box). connect() wraps a
// callable in a trampoline that runs it inside guarded(), so no exception
// (std::bad_alloc included) ever unwinds through GTK's C frames. Write no
// g_signal_connect of your own: a plain C callback that throws would end the
// program through std::terminate.
#include <glib-object.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace widgets {

// Where guarded() hands what escapes: set by the Application while it exists
// (this file is below it and calls up only through here). Without one (a
// component tested alone, a callback after the application has gone) the
// exception's text goes to the standard error and the program goes on, as
// it would after the error box's OK.
using ExceptionHandler = void (*)(std::exception_ptr error) noexcept;
extern ExceptionHandler exceptionHandler;

// Hands error to exceptionHandler, or writes "<program>: <message>" to the
// standard error when none is set.
void handleEscaped(std::exception_ptr error) noexcept;

// What an escaped exception says: a std::exception's what(), "Unknown error"
// for anything else.
std::string messageOf(std::exception_ptr error);

// Every callback from C enters C++ through here, so that no C++ exception ever
// unwinds through a GTK (C) frame: whatever escapes goes to the error box.
template <class F>
void guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        handleEscaped(std::current_exception());
    }
}

template <class Signature>
struct SignalTrampoline;

template <class R, class... Args>
struct SignalTrampoline<R(Args...)> {
    // Without arguments the user data comes first (a swapped connection), so
    // one trampoline serves every signal whatever it passes.
    static constexpr bool kSwapped = sizeof...(Args) == 0;

    template <class F>
    static R call(Args... args, gpointer data) noexcept {
        F& f = *static_cast<F*>(data);
        if constexpr (std::is_void_v<R>) {
            guarded([&] { f(args...); });
        } else {
            R result{};  // what GTK gets back when f throws: FALSE, "not handled"
            guarded([&] { result = f(args...); });
            return result;
        }
    }
};

enum class Connect { Before, After };  // before or after the signal's own handler

// Connects f to the signal of instance. Signature is the signal's, without
// the user data: void(GtkWidget*) for "destroy", gboolean(GtkWidget*,
// GdkEventKey*) for "key-press-event"; or no arguments at all, void(), when f
// needs none of them. f lives as long as the connection. A signal the
// instance's type does not have is a fault in the program: std::logic_error
// (GTK would only log it, and f would never run nor be freed).
template <class Signature, class F>
gulong connect(gpointer instance, const char* signal, F&& f, Connect when = Connect::Before) {
    using Fn = std::decay_t<F>;
    using Trampoline = SignalTrampoline<Signature>;
    if (!G_TYPE_CHECK_INSTANCE(instance)) throw std::logic_error(std::string("no object to connect ") + signal + " to");
    guint id = 0;
    GQuark detail = 0;
    if (!g_signal_parse_name(signal, G_TYPE_FROM_INSTANCE(instance), &id, &detail, TRUE))
        throw std::logic_error(std::string("no signal ") + signal + " on " + G_OBJECT_TYPE_NAME(instance));
    int flags = (when == Connect::After ? G_CONNECT_AFTER : 0) | (Trampoline::kSwapped ? G_CONNECT_SWAPPED : 0);
    return g_signal_connect_data(instance, signal, G_CALLBACK((&Trampoline::template call<Fn>)),
                                 new Fn(std::forward<F>(f)),
                                 // Only a destructor runs, and destructors do not throw.
                                 +[](gpointer data, GClosure*) noexcept { delete static_cast<Fn*>(data); },
                                 GConnectFlags(flags));
}

} // namespace widgets
