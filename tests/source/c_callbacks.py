#!/usr/bin/env python3
"""Every way C calls into the program's C++ goes through a function marked
noexcept. A C++ exception unwinding through a C frame (GTK's, GLib's, ATK's,
Xlib's) is undefined; with noexcept the worst is std::terminate. Callbacks
that run the program's handlers do so inside guarded() (widgets/signal.h),
which hands what escapes to the error box; signals are connected only
through connect() there.

The handovers checked: g_signal_connect*, g_timeout_add*, g_idle_add*,
gdk_window_add_filter and the other calls in HANDOVERS, and class_init
overrides (a function stored into a class structure's member). A callback is
an inline lambda, whose noexcept is read at the handover, or a function named
there, whose definition anywhere in the scanned folders must be noexcept.

Every folder of ROOT that holds a source file is named, either among those
checked or, after --unchecked, among those left out on purpose (the
benchmarks' yardsticks call GTK as a plain GTK program does): a new folder
fails the check until it is named, instead of going unchecked unseen. Build
directories (those holding a CMakeCache.txt) and hidden ones are no source
folders.

usage: c_callbacks.py ROOT FOLDER... [--unchecked FOLDER...]   (the folders relative to ROOT)
"""
import os
import re
import sys

HANDOVERS = re.compile(
    r"\b(g_signal_connect\w*|g_signal_add_emission_hook|g_timeout_add\w*|g_idle_add\w*|gdk_threads_add_\w+"
    r"|gdk_window_add_filter|gdk_event_handler_set|\w+_forall|\w+_foreach|g_type_register_static\w*"
    r"|g_type_add_interface_static|g_log_set_\w*handler|g_log_set_writer_func|g_child_watch_add\w*"
    r"|g_io_add_watch\w*|g_source_set_callback|g_object_weak_ref|g_object_set_q?data_full"
    r"|gtk_clipboard_request_\w+|atk_add_\w+listener|gtk_key_snooper_install|gtk_quit_add\w*"
    r"|XSet\w*ErrorHandler)\s*\(")
# Only connect() hands a signal to GTK.
CONNECT_ONLY_IN = "widgets/signal.h"
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype", "noexcept", "alignof"}
SOURCE = (".cpp", ".h", ".c")


def without_comments_and_strings(text):
    # Same length and line breaks, so offsets still give line numbers.
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    pattern = r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\''
    return re.sub(pattern, lambda m: blank(m) if m.group(0)[0] == "/" else '""'.ljust(len(m.group(0))), text,
                  flags=re.S)


def closing(text, open_at):
    """The index of the bracket closing the one at open_at."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for i in range(open_at, len(text)):
        c = text[i]
        if c in pairs:
            stack.append(pairs[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return i
    return len(text) - 1


def top_level_args(text):
    args, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[start:i])
            start = i + 1
    args.append(text[start:])
    return args


AFTER_PARAMS = re.compile(r"\s*(?:const\s*)?(?:mutable\s*)?(noexcept\b)?\s*(?:->[^{;()]*)?\{")


def definitions(text):
    """Function names defined in the text, each with whether it is noexcept."""
    found = {}
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", text):
        if m.group(1) in KEYWORDS:
            continue
        after = AFTER_PARAMS.match(text, closing(text, m.end() - 1) + 1)
        if after:
            found[m.group(1)] = found.get(m.group(1), True) and bool(after.group(1))
    return found


def bodies(text):
    """Each function defined in the text, with its body."""
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", text):
        if m.group(1) in KEYWORDS:
            continue
        after = AFTER_PARAMS.match(text, closing(text, m.end() - 1) + 1)
        if after:
            yield m.group(1), text[after.end() - 1:closing(text, after.end() - 1) + 1]


def lambda_noexcept(text):
    """For each lambda in the text: whether it is noexcept."""
    results = []
    for m in re.finditer(r"\[[^\[\]]*\]\s*\(", text):
        after = AFTER_PARAMS.match(text, closing(text, m.end() - 1) + 1)
        if after:
            results.append(bool(after.group(1)))
    return results


# The arguments that are functions, by position, for the handovers that take
# other arguments too; a handover not listed here has every argument read.
CALLBACK_ARGS = [
    (r"g_signal_connect_data", (2, 4)),
    (r"g_signal_connect\w*", (2,)),
    (r"g_timeout_add(_seconds)?", (1,)),
    (r"g_timeout_add(_seconds)?_full", (2, 4)),
    (r"g_idle_add", (0,)),
    (r"g_idle_add_full", (1, 3)),
    (r"gdk_window_add_filter", (1,)),
    (r"\w+_forall|\w+_foreach", (1,)),
    (r"g_type_register_static_simple", (3, 5)),
    (r"g_log_set_handler", (2,)),
    (r"g_log_set_writer_func", (0, 2)),
]
CASTS = re.compile(r"(?:G_CALLBACK|G_SOURCE_FUNC|GSourceFunc|GClassInitFunc|GInstanceInitFunc|GDestroyNotify"
                   r"|GdkFilterFunc|GtkCallback|GFunc|GLogFunc|reinterpret_cast\s*<[^>]*>)?\s*\((.*)\)", re.S)


def named_callback(arg):
    """The function an argument names, casts and qualification taken off, or None."""
    arg = arg.strip()
    while (m := CASTS.fullmatch(arg)):
        arg = m.group(1).strip()
    arg = re.sub(r"<[^<>]*>$", "", arg.lstrip("&").strip()).split("::")[-1].replace("template", "").strip()
    return arg if re.fullmatch(r"[A-Za-z_]\w*", arg) else None


def callback_args(kind, args):
    for pattern, positions in CALLBACK_ARGS:
        if re.fullmatch(pattern, kind):
            return [args[i] for i in positions if i < len(args)]
    return args


def source_folders(root):
    """The folders at the top of root that hold a source file, build directories and hidden ones left out."""
    found = []
    for name in sorted(os.listdir(root)):
        top = os.path.join(root, name)
        if name.startswith(".") or not os.path.isdir(top) or os.path.exists(os.path.join(top, "CMakeCache.txt")):
            continue
        if any(n.endswith(SOURCE) for _, _, names in os.walk(top) for n in names):
            found.append(name)
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, folders = argv[1], argv[2:]
    unchecked = []
    if "--unchecked" in folders:
        at = folders.index("--unchecked")
        folders, unchecked = folders[:at], folders[at + 1:]
    missing = [f for f in folders + unchecked if not os.path.isdir(os.path.join(root, f))]
    if missing:
        print("missing folders to scan: " + ", ".join(missing))
        return 1
    unnamed = [f for f in source_folders(root) if f not in folders + unchecked]
    if unnamed:
        print("source folders neither checked nor left out: " + ", ".join(unnamed))
        return 1
    files = {}
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(SOURCE):
                    path = os.path.join(base, name)
                    with open(path, encoding="utf-8") as f:
                        files[os.path.relpath(path, root)] = without_comments_and_strings(f.read())
    defined = {}
    for text in files.values():
        for name, noexcept in definitions(text).items():
            defined[name] = defined.get(name, True) and noexcept

    faults, handovers, overrides = [], 0, []

    def check(path, text, at, what, arg_text, named):
        line = text.count("\n", 0, at) + 1
        for noexcept in lambda_noexcept(arg_text):
            if not noexcept:
                faults.append(f"{path}:{line}: a lambda handed to C by {what} is not noexcept")
        name = named_callback(arg_text) if named else None
        if name in defined and not defined[name]:
            faults.append(f"{path}:{line}: {name}, handed to C by {what}, is not noexcept")
        return name

    class_inits = set()  # functions GLib calls to fill a class structure
    for path, text in sorted(files.items()):
        for m in HANDOVERS.finditer(text):
            close = closing(text, m.end() - 1)
            if AFTER_PARAMS.match(text, close + 1):
                continue  # a definition of that name, not a call
            handovers += 1
            kind = m.group(1)
            if kind.startswith("g_signal_connect") and path != CONNECT_ONLY_IN:
                line = text.count("\n", 0, m.start()) + 1
                faults.append(f"{path}:{line}: {kind}: connect signals through connect() ({CONNECT_ONLY_IN})")
            args = top_level_args(text[m.end():close])
            for arg in args:
                check(path, text, m.start(), kind, arg, named=False)  # lambdas anywhere
            for arg in callback_args(kind, args):
                name = check(path, text, m.start(), kind, arg, named=True)
                if kind.startswith("g_type_"):
                    class_inits.add(name)
                    for lm in re.finditer(r"\[[^\[\]]*\]\s*\(", arg):  # a lambda as class_init
                        overrides.append((path, text, arg))
        for m in re.finditer(r"\b(\w*(?:class_init|ClassInit))\s*\(", text):
            class_inits.add(m.group(1))
    # class_init overrides: a function or lambda stored into the class structure.
    for path, text in sorted(files.items()):
        for name, body in bodies(text):
            if name in class_inits:
                overrides.append((path, text, body))
    for path, text, body in overrides:
        at = text.find(body)
        for m in re.finditer(r"->\s*(\w+)\s*=\s*([^;=][^;]*);", body):
            handovers += 1
            check(path, text, at + m.start(), "the class member " + m.group(1), m.group(2), named=True)

    for fault in faults:
        print(fault)
    if handovers == 0:
        print("no handover to C found: the check is looking in the wrong place")
        return 1
    print(f"{handovers} handovers to C checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
