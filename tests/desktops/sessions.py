"""The desktops, each started here headless and stopped again: a private Xvfb,
and on it an X11 window manager, or a Wayland compositor nested in it through
its X11 backend (which gives it a seat: keys and clicks sent to the Xvfb with
XTEST reach the compositor, and through it the focused XWayland client), or
mutter's headless Wayland mode. A session tells the checks which X display
the program runs on, which display takes the input, and how a point of the
program's screen is reached there.
"""
import os
import shutil
import signal
import subprocess
import tempfile

import xtools

# sway and labwc refuse to run as root; they run as nobody, no account made.
UNPRIVILEGED = 65534
SCREEN = "1600x1200x24"


class Failure(Exception):
    """A desktop that could not be started or that died: the desktop fails."""


def start_xvfb(screen=SCREEN):
    """A private Xvfb on a free display; (process, ':N')."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
                               "-noreset", "-extension", "GLX"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as answer:
        while not number.endswith(b"\n"):
            chunk = answer.read(1)
            if not chunk:
                break
            number += chunk
    if not number.endswith(b"\n"):
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number.decode().strip()


def stop(process):
    """Ends a process started here, and its group where it leads one."""
    if process and process.poll() is None:
        try:
            leads = os.getpgid(process.pid) == process.pid
        except ProcessLookupError:
            leads = False
        if leads:
            os.killpg(process.pid, signal.SIGTERM)
        else:
            process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Session:
    """One desktop running. program_display: where the program's X clients go;
    input_display: where xdotool sends keys and clicks; to_input(x, y): a
    point of the program's X screen on the input display."""

    crashed_note = None  # what a dead desktop is called in a failure

    def __init__(self, name):
        self.name = name
        self.processes = []
        self.temp = tempfile.mkdtemp(prefix="corvantile-desktop-")
        self.log = os.path.join(self.temp, "desktop.log")

    def spawn(self, argv, env, **options):
        with open(self.log, "ab") as log:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True, **options)
        self.processes.append(process)
        return process

    def to_input(self, x, y):
        return x, y

    def alive(self):
        """The desktop runs still; a desktop that ended by itself has crashed."""
        return self.desktop.poll() is None

    def log_tail(self, lines=15):
        try:
            with open(self.log, "rb") as log:
                return b"".join(log.readlines()[-lines:]).decode("utf-8", "replace")
        except OSError:
            return ""

    def stop(self):
        for process in reversed(self.processes):
            stop(process)
        shutil.rmtree(self.temp, ignore_errors=True)


def base_environment(**extra):
    env = {"PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", "LANG": "C.UTF-8",
           "NO_AT_BRIDGE": "1"}
    env.update(extra)
    return env


class X11Session(Session):
    """An X11 window manager on a private Xvfb, under a private session bus."""

    def __init__(self, name, argv):
        super().__init__(name)
        server, self.program_display = start_xvfb()
        self.processes.append(server)
        self.input_display = self.program_display
        env = base_environment(DISPLAY=self.program_display, HOME=self.temp,
                               XDG_RUNTIME_DIR=self.runtime_dir(os.getuid()))
        self.desktop = self.spawn(["dbus-run-session", "--", *argv], env)
        x = xtools.Connection(self.program_display)
        try:
            # A window manager that runs announces itself on the root window,
            # and takes in the windows mapped then.
            if not xtools.wait_for(lambda: not self.alive() or x.prop(x.root, "_NET_SUPPORTING_WM_CHECK")
                                   and x.manages_windows()) or not self.alive():
                raise Failure(f"{name} did not start:\n{self.log_tail()}")
        finally:
            x.close()

    def runtime_dir(self, uid):
        path = os.path.join(self.temp, "runtime")
        os.mkdir(path, 0o700)
        os.chown(path, uid, uid)
        os.chown(self.temp, uid, uid)
        return path

    def title_bar(self, x, win):
        extents = xtools.wait_for(lambda: x.prop(win, "_NET_FRAME_EXTENTS"))
        return bool(extents) and extents[2] > 0, f"frame extents (left, right, top, bottom): {extents}"

    def close_window(self, run, win):
        # Alt+F4, the key every one of these window managers closes a window with.
        run.key("alt+F4")
