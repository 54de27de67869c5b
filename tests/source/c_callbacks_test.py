#!/usr/bin/env python3
"""The C-callback check against small source trees, one row each: it must
fail on each kind of unchecked handover and on a missing folder, and pass the
same code written as the program writes it."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "c_callbacks.py")

# name, files (path -> text), expected output fragment on failure (None: passes)
ROWS = [
    ("signal connected outside connect()", {"app/a.cpp": "void f(GtkWidget* w) { g_signal_connect(w, \"x\", G_CALLBACK(g), 0); }\n"},
     "connect signals through connect()"),
    ("connect() itself", {"widgets/signal.h": "static void call(gpointer) noexcept {}\n"
                                              "void c(gpointer i) { g_signal_connect_data(i, \"x\", G_CALLBACK(call), 0,"
                                              " +[](gpointer, GClosure*) noexcept {}, GConnectFlags(0)); }\n"}, None),
    ("the name in a comment", {"app/a.cpp": "// never g_signal_connect(w, \"x\", G_CALLBACK(g), 0);\nint x;\n"
                                            "void f() { g_idle_add(+[](gpointer) noexcept -> gboolean { return 0; }, 0); }\n"},
     None),
    ("timeout lambda", {"app/a.cpp": "void f() { g_timeout_add(10, +[](gpointer) -> gboolean { return 0; }, 0); }\n"},
     "a lambda handed to C by g_timeout_add is not noexcept"),
    ("timeout lambda, noexcept", {"app/a.cpp": "void f() { g_timeout_add(10, +[](gpointer) noexcept -> gboolean { return 0; }, 0); }\n"},
     None),
    ("idle function", {"app/a.cpp": "gboolean tick(gpointer) { return 0; }\nvoid f() { g_idle_add(tick, 0); }\n"},
     "tick, handed to C by g_idle_add, is not noexcept"),
    ("member function of a class", {"app/a.h": "struct A { static gboolean poll(gpointer) noexcept; };\n",
                                    "app/a.cpp": "gboolean A::poll(gpointer) { return 0; }\nvoid f(A* a) { g_timeout_add(10, A::poll, a); }\n"},
     "poll, handed to C by g_timeout_add, is not noexcept"),
    ("filter", {"ui/a.cpp": "GdkFilterReturn see(GdkXEvent*, GdkEvent*, gpointer) { return GDK_FILTER_CONTINUE; }\n"
                            "void f(GdkWindow* w) { gdk_window_add_filter(w, see, 0); }\n"},
     "see, handed to C by gdk_window_add_filter, is not noexcept"),
    ("forall", {"widgets/a.cpp": "void f(GtkWidget* widget) { gtk_container_forall(GTK_CONTAINER(widget), +[](GtkWidget*, gpointer) {}, 0); }\n"},
     "a lambda handed to C by gtk_container_forall is not noexcept"),
    ("key snooper", {"widgets/a.cpp": "gint A::keys(GtkWidget*, GdkEventKey*, gpointer) { return 0; }\n"
                                      "void f(A* a) { gtk_key_snooper_install(&A::keys, a); }\n"},
     "keys, handed to C by gtk_key_snooper_install, is not noexcept"),
    ("class_init override", {"widgets/a.cpp": "AtkStateSet* states(AtkObject*) { return 0; }\n"
                                              "void classInit(gpointer klass, gpointer) noexcept { ATK_OBJECT_CLASS(klass)->ref_state_set = states; }\n"
                                              "void f() { g_type_register_static_simple(0, \"T\", 1, classInit, 1, 0, GTypeFlags{}); }\n"},
     "states, handed to C by the class member ref_state_set, is not noexcept"),
    ("class_init itself", {"widgets/a.cpp": "void classInit(gpointer, gpointer) {}\n"
                                            "void f() { g_type_register_static_simple(0, \"T\", 1, classInit, 1, 0, GTypeFlags{}); }\n"},
     "classInit, handed to C by g_type_register_static_simple, is not noexcept"),
    ("class_init as written here", {"widgets/a.cpp": "AtkStateSet* states(AtkObject*) noexcept { return 0; }\n"
                                                     "void classInit(gpointer klass, gpointer) noexcept { ATK_OBJECT_CLASS(klass)->ref_state_set = states; }\n"
                                                     "void f() { g_type_register_static_simple(0, \"T\", 1, classInit, 1, 0, GTypeFlags{}); }\n"},
     None),
    ("nothing to check", {"app/a.cpp": "int x;\n"}, "no handover to C found"),
]
FOLDERS = ["app", "ui", "widgets"]


def run(files, folders):
    with tempfile.TemporaryDirectory() as root:
        for folder in FOLDERS:
            os.makedirs(os.path.join(root, folder), exist_ok=True)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root, *folders], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    wrong = []
    for name, files, expected in ROWS:
        code, out = run(files, FOLDERS)
        if expected is None and code != 0:
            wrong.append(f"{name}: should pass, got:\n{out}")
        if expected is not None and (code == 0 or expected not in out):
            wrong.append(f"{name}: should fail with '{expected}', got status {code}:\n{out}")
    code, out = run({"app/a.cpp": "void f() { g_idle_add(+[](gpointer) noexcept -> gboolean { return 0; }, 0); }\n"},
                    FOLDERS + ["tests"])
    if code == 0 or "missing folders to scan: tests" not in out:
        wrong.append(f"a missing folder should fail, got status {code}:\n{out}")
    code, out = run({"app/a.cpp": "void f() { g_idle_add(+[](gpointer) noexcept -> gboolean { return 0; }, 0); }\n",
                     "newroom/b.cpp": "void g(GtkWidget* w) { g_signal_connect(w, \"x\", G_CALLBACK(h), 0); }\n"},
                    FOLDERS)
    if code == 0 or "source folders neither checked nor left out: newroom" not in out:
        wrong.append(f"a source folder not named should fail, got status {code}:\n{out}")
    code, out = run({"app/a.cpp": "void f() { g_idle_add(+[](gpointer) noexcept -> gboolean { return 0; }, 0); }\n",
                     "newroom/b.cpp": "void g(GtkWidget* w) { g_signal_connect(w, \"x\", G_CALLBACK(h), 0); }\n",
                     "build/CMakeCache.txt": "", "build/id.c": "int main() {}\n"},
                    FOLDERS + ["--unchecked", "newroom"])
    if code != 0:
        wrong.append(f"a folder left out by name, and a build directory, should pass, got status {code}:\n{out}")
    print("\n".join(wrong) if wrong else f"{len(ROWS) + 3} rows as expected")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
