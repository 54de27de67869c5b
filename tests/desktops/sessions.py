"""The desktops, each started here headless and stopped again: a private Xvfb,
and on it an X11 window manager, or a Wayland compositor nested in it through
its X11 backend (which gives it a seat: keys and clicks sent to the Xvfb with
XTEST reach the compositor, and through it the focused XWayland client), or
mutter's headless Wayland mode. A session tells the checks which X display
the program runs on, which display takes the input, and how a point of the
program's screen is reached there.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile

import remotedesktop
import xtools
from Xlib import XK

# sway and labwc refuse to run as root; they run as nobody, no account made.
UNPRIVILEGED = 65534


def tests_screen():
    """The tests' screen, width and height, as xvfb/xvfb.h states it for every
    X server the tests start."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "xvfb", "xvfb.h")
    with open(source, encoding="utf-8") as f:
        text = f.read()
    return tuple(int(re.search(rf"kScreen{side} = (\d+);", text).group(1)) for side in ("Width", "Height"))


SCREEN_SIZE = tests_screen()
SCREEN = f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}"


# The sessions begun and not yet stopped, so that one that fails or is
# interrupted while it starts is stopped too.
LIVE = []


def stop_all():
    while LIVE:
        LIVE[-1].stop()


class Failure(Exception):
    """A desktop that could not be started or that died: the desktop fails."""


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
    # The window manager keeps a window where it put it, taking a client's
    # size but never its place (weston); elsewhere the program places itself.
    keeps_place = False

    def __init__(self, name):
        self.name = name
        self.processes = []
        LIVE.append(self)
        self.temp = tempfile.mkdtemp(prefix="corvantile-desktop-")
        self.log = os.path.join(self.temp, "desktop.log")
        self.settings_daemon = None

    def start_xvfb(self, glx=False):
        """A private Xvfb on a free display, stopped with the session: ':N'.
        Without GLX, which only a compositing window manager asks for (it
        costs Mesa's start in every X server)."""
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN + "x24", "-nolisten", "tcp",
                                   "-noreset", *([] if glx else ["-extension", "GLX"])], pass_fds=[write_end],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(server)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as answer:
            while not number.endswith(b"\n"):
                chunk = answer.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.endswith(b"\n"):
            raise Failure("Xvfb did not start")
        return ":" + number.decode().strip()

    def spawn(self, argv, env, **options):
        with open(self.log, "ab") as log:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True, **options)
        self.processes.append(process)
        return process

    def note(self, text):
        """What the run should show beside its verdicts: a wait whose bound ran out."""
        print(f"     {self.name}: {text}", flush=True)

    def runtime_dir(self, uid):
        """A private XDG_RUNTIME_DIR (mode 0700) for the desktop's user."""
        path = os.path.join(self.temp, "runtime")
        os.mkdir(path, 0o700)
        os.chown(path, uid, uid)
        os.chown(self.temp, uid, uid)
        return path

    def to_input(self, x, y):
        return x, y

    def announce_dpi(self, dpi):
        """The desktop set to a text DPI: its settings daemon (xsettingsd, on
        the program's display) announces it over XSETTINGS, to the program and
        to the window manager, which may draw its title bars at it. Returns
        once the announcement stands on the server."""
        config = os.path.join(self.temp, "xsettingsd.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"Xft/DPI {dpi * 1024}\n")
        if self.settings_daemon and self.settings_daemon.poll() is None:
            self.settings_daemon.send_signal(signal.SIGHUP)  # it reads its settings again
        else:
            self.settings_daemon = self.spawn(["xsettingsd", "-c", config],
                                              base_environment(DISPLAY=self.program_display))
        x = xtools.Connection(self.program_display)
        try:
            if not xtools.wait_for(lambda: x.announced_dpi() == dpi):
                raise Failure(f"the settings daemon did not announce {dpi} DPI (it announces {x.announced_dpi()})")
        finally:
            x.close()

    # A person's input: XTEST keys and clicks (xdotool) on the input display.
    def key(self, *keys):
        xtools.xdotool(self.input_display, "key", "--delay", "30", *keys)

    def type(self, text):
        xtools.xdotool(self.input_display, "type", "--delay", "30", text)

    def click(self, x, y):
        """A click at a point of the program's screen."""
        ix, iy = self.to_input(x, y)
        # The pointer comes from beside the point, as a hand moves it: weston
        # gives the pointer to the window under it only on a motion, and the
        # error box that was under it may have just gone.
        xtools.xdotool(self.input_display, "mousemove", ix - 1, iy - 1, "mousemove", ix, iy, "click", "1")

    def calibrate(self, x, win):
        """Learns where the program's screen lies on the input display from a
        window shown whole; nothing to learn where they are one display."""

    def shown_at(self, x, win):
        """Where a person sees the window's client area: its top-left corner,
        or None where it is not shown whole."""
        return x.root_position(win)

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
        if self in LIVE:
            LIVE.remove(self)


def base_environment(**extra):
    env = {"PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", "LANG": "C.UTF-8",
           "NO_AT_BRIDGE": "1"}
    env.update(extra)
    return env


def frame_title_bar(x, win):
    """Whether the window manager frames the window with a title bar: a
    function that gives the verdict and its detail once the window has gone."""
    extents = xtools.wait_for(lambda: x.prop(win, "_NET_FRAME_EXTENTS"))
    verdict = bool(extents) and extents[2] > 0, f"frame extents (left, right, top, bottom): {extents}"
    return lambda: verdict


def told_frame(x, win):
    """The frame's extents (left, right, top, bottom) as the window manager
    tells them on the window, or None."""
    extents = x.prop(win, "_NET_FRAME_EXTENTS")
    return tuple(extents[:4]) if extents and len(extents) >= 4 else None


class X11Session(Session):
    """An X11 window manager on a private Xvfb, under a private session bus;
    the X server with GLX for a window manager that composites through it."""

    def __init__(self, name, argv, glx=False):
        super().__init__(name)
        self.program_display = self.start_xvfb(glx)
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

    def title_bar(self, x, win):
        return frame_title_bar(x, win)

    def frame(self, x, win):
        return told_frame(x, win)

    def close_window(self, run, win):
        # Alt+F4, the key every one of these window managers closes a window with.
        run.key("alt+F4")


class NestedSession(Session):
    """A Wayland compositor with XWayland, nested in a private Xvfb through
    its X11 backend: its output is a window there, keys and clicks reach it
    through the Xvfb, and its XWayland display is where the program runs.
    Subclasses say how it starts, how its XWayland display is learnt and
    how it closes a window."""

    unprivileged = False

    def __init__(self, name):
        super().__init__(name)
        self.input_display = self.start_xvfb()
        self.uid = UNPRIVILEGED if self.unprivileged else os.getuid()
        self.runtime = self.runtime_dir(self.uid)
        self.offset = (0, 0)
        self.pointer_aligned = False
        self.measured_frame = None
        env = base_environment(DISPLAY=self.input_display, HOME=self.temp, XDG_RUNTIME_DIR=self.runtime)
        argv = self.command()
        if self.unprivileged:
            argv = ["setpriv", f"--reuid={self.uid}", f"--regid={self.uid}", "--clear-groups", *argv]
        self.desktop = self.spawn(argv, env)
        self.program_display = xtools.wait_for(lambda: not self.alive() or self.xwayland_display())
        if not self.alive() or not self.program_display:
            raise Failure(f"{name} started no XWayland:\n{self.log_tail()}")
        if self.unprivileged:
            # XWayland lets in its own user only: the compositor's user lets root's
            # clients in (the program, the checks), as a session's user would with xhost.
            subprocess.run(["setpriv", f"--reuid={self.uid}", f"--regid={self.uid}", "--clear-groups",
                            "xhost", "+si:localuser:root"], env=base_environment(DISPLAY=self.program_display),
                           stdout=subprocess.DEVNULL, check=True, timeout=xtools.BOUND)
        x = xtools.Connection(self.program_display)
        try:
            if not xtools.wait_for(lambda: not self.alive() or x.manages_windows()) or not self.alive():
                raise Failure(f"{name}'s XWayland windows are not managed:\n{self.log_tail()}")
        finally:
            x.close()

    def runtime_file(self, name):
        return os.path.join(self.runtime, name)

    def write(self, name, text):
        path = os.path.join(self.temp, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.chown(path, self.uid, self.uid)
        return path

    def read_runtime_file(self, name):
        try:
            with open(self.runtime_file(name), encoding="utf-8") as f:
                text = f.read()
        except OSError:
            return None
        return text.strip() if text.endswith("\n") else None

    def to_input(self, x, y):
        return x + self.offset[0], y + self.offset[1]

    def output_image(self):
        o = xtools.Connection(self.input_display)
        try:
            return o.image(o.root)
        finally:
            o.close()

    def shown_at(self, x, win):
        """Where the window's pixels lie whole on the compositor's output, or
        None. The compositor draws the pointer on its output: it is moved into
        the output's top left corner first, off the client area of a window
        that lies on the output with its frame."""
        xtools.xdotool(self.input_display, "mousemove", 0, 0)
        return self.output_image().find(x.image(win))

    def calibrate(self, x, win):
        """The window's pixels found on the compositor's output (a window on
        the outer Xvfb) give the offset of the one screen on the other; the
        first time, the two pointers are brought together too. Learnt again
        for a window that grew: weston may draw it elsewhere than XWayland has
        it (a click lands where the window is seen)."""
        # Both looks are taken anew each time: the window may still be drawing.
        at = xtools.wait_for(lambda: self.shown_at(x, win))
        if not at:
            raise Failure("the window's pixels were not found on the compositor's output")
        wx, wy = x.root_position(win)
        self.offset = (at[0] - wx, at[1] - wy)
        if not self.pointer_aligned:
            self.align_pointer(x, win)

    def align_pointer(self, x, win):
        """weston's X11 backend passes the Xvfb pointer's moves on as steps
        from the last point it saw, and in about one session in two here it
        starts from another point than the pointer's own: every click then
        lands beside its point (a click meant for the window reached no
        window, and the keys typed next went to the button that had the
        focus). Pushed into the screen's top left corner, its bottom right
        one and back, where the compositor holds its pointer at the edge,
        the two pointers meet, and stay together after; a move onto the
        window shows that they do (to the pixel: wlroots passes the pointer on
        as a fraction of the screen, and XWayland may take 449.99 for 449)."""
        o = xtools.Connection(self.input_display)
        try:
            width, height = o.client_size(o.root)
        finally:
            o.close()
        for corner in ((0, 0), (width - 1, height - 1), (0, 0)):
            xtools.xdotool(self.input_display, "mousemove", *corner)
        wx, wy = x.root_position(win)
        point = (wx + 2, wy + 2)
        xtools.xdotool(self.input_display, "mousemove", *self.to_input(*point))
        if not xtools.wait_for(lambda: max(abs(a - b) for a, b in zip(x.pointer()[:2], point)) <= 1):
            raise Failure(f"{self.name}'s pointer does not follow the Xvfb's: moved onto the window at {point},"
                          f" it is at {x.pointer()[:2]} in XWayland")
        self.pointer_aligned = True

    def title_bar(self, x, win):
        """The rows just above the client area, on the compositor's output,
        against the same rows once the window has gone: where the compositor
        draws a title bar they differ. The whole output, against the same once
        the window has gone, gives the frame's extents: the rows and columns
        around the client area that the window covered."""
        self.calibrate(x, win)
        left, top = self.to_input(*x.root_position(win))
        width, height = x.client_size(win)
        band = (left + 8, top - 6, width - 16, 6)
        o = xtools.Connection(self.input_display)
        shown = o.image(o.root)

        def changed(gone):
            rows = range(band[1], band[1] + band[3])
            differ = sum(a != b for y in rows for a, b in
                         zip(shown.row(y, band[0], band[2])[0::3], gone.row(y, band[0], band[2])[0::3]))
            return differ / (band[2] * band[3])

        def verdict():
            # Waited for: a compositor may fade a closed window out.
            gone = xtools.wait_for(lambda: (lambda image: changed(image) > 0.8 and image)(o.image(o.root)))
            o.close()
            if not gone:
                return False, "the pixels above the client area stay when the window goes"
            self.measured_frame = shown.frame_around(gone, left, top, width, height)
            return True, (f"{changed(gone):.0%} of the pixels above the client area change when the window goes;"
                          f" the frame (left, right, top, bottom): {self.measured_frame}")
        return verdict

    def frame(self, x, win):
        """The frame measured on the output around the window at the text DPI
        of 96 (title_bar()): these compositors read no XSETTINGS and frame
        every window alike, dialogs too, at any DPI."""
        return self.measured_frame


class SwaySession(NestedSession):
    """sway, which refuses to run as root. A fixed-size window floats there."""

    unprivileged = True

    def command(self):
        config = self.write("sway.config", (
            "xwayland enable\n"
            f"output * mode {SCREEN}\n"
            "bindsym Mod4+Shift+q kill\n"
            f"exec sh -c 'echo \"$DISPLAY\" > {self.runtime_file('xdisplay')}'\n"))
        return ["env", "WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                "sway", "--config", config]

    def xwayland_display(self):
        return self.read_runtime_file("xdisplay")

    def close_window(self, run, win):
        # The binding of sway's own configuration, which kills the focused window.
        run.key("super+shift+q")


class WestonSession(NestedSession):
    """weston, whose own window manager draws the XWayland windows' frames.
    Its headless backend has no seat (and XWayland 22 crashes there at the
    first XTEST pointer event), so it runs nested too. Its window manager
    places each window as it maps and then applies a client's new size but
    not its place (its configure request handler keeps x and y)."""

    keeps_place = True

    def frame(self, x, win):
        """weston 14 tells its frame, with the margin its shadow is drawn in
        (32 pixels on each side around a border of 6 and a title bar of 27):
        the title bar and borders are the frame, and weston may place a window
        so that its shadow lies off the screen. weston 10 tells none, and the
        frame is the one measured."""
        told = told_frame(x, win)
        if not told:
            return super().frame(x, win)
        return tuple(side - WESTON_SHADOW for side in told)

    def command(self):
        config = self.write("weston.ini", "[core]\nxwayland=true\n[shell]\npanel-position=none\n")
        width, height = SCREEN_SIZE
        return ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
                f"--config={config}"]

    def xwayland_display(self):
        found = re.search(r"xserver listening on display (:\d+)", self.log_tail(200))
        return found.group(1) if found else None

    def close_window(self, run, win):
        # A click on the close button at the right end of the title bar that
        # weston draws.
        width = run.x.client_size(win)[0]
        run.click_in(win, width - WESTON_CLOSE_FROM_RIGHT, -WESTON_CLOSE_ABOVE)


# The margin weston's frame leaves for its shadow, on each side.
WESTON_SHADOW = 32
# Where weston's close button lies, from the client area's top right corner.
WESTON_CLOSE_FROM_RIGHT = 14
WESTON_CLOSE_ABOVE = 14


class LabwcSession(NestedSession):
    """labwc, which like sway refuses to run as root; its built-in key
    bindings close a window with Alt+F4."""

    unprivileged = True

    def command(self):
        return ["env", "WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1", "labwc", "-s",
                f"sh -c 'echo \"$DISPLAY\" > {self.runtime_file('xdisplay')}'"]

    def xwayland_display(self):
        return self.read_runtime_file("xdisplay")

    def close_window(self, run, win):
        run.key("alt+F4")


class MutterWaylandSession(Session):
    """mutter as a Wayland display server, headless, on a virtual monitor,
    with its XWayland, under a private session bus. It frames XWayland's
    windows itself, as X windows with _NET_FRAME_EXTENTS. Its seat has no
    devices, and XTEST events sent to its XWayland never reach mutter: the
    input goes through its remote desktop interface (remotedesktop.py)."""

    def __init__(self, name):
        super().__init__(name)
        env = base_environment(HOME=self.temp, XDG_RUNTIME_DIR=self.runtime_dir(os.getuid()))
        announced = os.path.join(self.temp, "announced")
        # mutter runs the command given after "--" in its session, with the
        # XWayland display, its cookie and the bus in the environment, and
        # ends with it: the command writes them down and stays.
        tell = (f'echo "$DISPLAY $XAUTHORITY $DBUS_SESSION_BUS_ADDRESS" > {announced}.part'
                f' && mv {announced}.part {announced} && exec sleep infinity')
        self.desktop = self.spawn(["dbus-run-session", "--", "mutter", "--wayland", "--headless",
                                   "--virtual-monitor", SCREEN, "--", "sh", "-c", tell], env)

        def read():
            try:
                with open(announced, encoding="utf-8") as f:
                    return f.read().split()
            except OSError:
                return None
        words = xtools.wait_for(lambda: not self.alive() or read())
        if not self.alive() or not words or len(words) != 3:
            raise Failure(f"{name} ran no session with XWayland and a bus ({words}):\n{self.log_tail()}")
        self.program_display, cookie, bus = words
        self.input_display = None
        # XWayland wants mutter's cookie: root's clients are let in, as with xhost in a session.
        subprocess.run(["xhost", "+si:localuser:root"], stdout=subprocess.DEVNULL, check=True, timeout=xtools.BOUND,
                       env=base_environment(DISPLAY=self.program_display, XAUTHORITY=cookie))
        self.x = xtools.Connection(self.program_display)
        if not xtools.wait_for(lambda: not self.alive() or self.x.manages_windows()) or not self.alive():
            raise Failure(f"{name}'s XWayland windows are not managed:\n{self.log_tail()}")
        self.input = remotedesktop.RemoteDesktop(bus, self.key_reached)
        self.keyboard_ready = False

    def key_down(self, keysym):
        keycode = self.x.d.keysym_to_keycode(keysym)
        return bool(self.x.d.query_keymap()[keycode // 8] & (1 << keycode % 8))

    def key_reached(self, keysym, pressed):
        # Each key's press and release is seen in XWayland's keyboard before
        # the next is sent, so that none overtakes another.
        if not xtools.wait_for(lambda: self.key_down(keysym) == pressed):
            self.note(f"the {'press' if pressed else 'release'} of {XK.keysym_to_string(keysym)} never reached XWayland")

    def ready_keyboard(self):
        """The first keys of mutter's new virtual keyboard never reach
        XWayland: Shift is pressed, as often as it takes, until XWayland sees
        it down."""
        shift = remotedesktop.keysym("shift")

        def seen():
            self.input.send_keysym(shift, True)
            down = xtools.wait_for(lambda: self.key_down(shift), bound=1)
            self.input.keysym(shift, False)
            return down
        if not self.keyboard_ready:
            self.keyboard_ready = xtools.wait_for(seen)
            if not self.keyboard_ready:
                self.note("Shift never reached XWayland: mutter's virtual keyboard gives it no keys")

    def key(self, *keys):
        self.ready_keyboard()
        for combination in keys:
            self.input.key(combination)

    def type(self, text):
        self.ready_keyboard()
        self.input.type(text)

    def click(self, x, y):
        width, height = SCREEN_SIZE

        def reached():
            # The pointer moves by steps only: to the screen's corner, where it
            # stops, then to beside the point and onto it; XWayland follows it
            # over its windows. The first moves of mutter's new virtual pointer
            # may never reach XWayland, like its keyboard's first keys: the way
            # is taken again until XWayland has the pointer there.
            self.input.move_by(-2 * width, -2 * height)
            self.input.move_by(x - 1, y - 1)
            self.input.move_by(1, 1)
            return xtools.wait_for(lambda: self.x.pointer()[:2] == (x, y), bound=1)
        if not xtools.wait_for(reached):
            self.note(f"the pointer never reached {x},{y} in XWayland (it is at {self.x.pointer()[:2]})")
        # Keys sent next may reach XWayland before the click does (mutter
        # passes on the pointer's and the keyboard's events apart): the
        # button's press and release are each waited for in XWayland.
        for pressed in (True, False):
            self.input.button(pressed)
            if not xtools.wait_for(lambda: self.x.pointer()[2] == pressed):
                self.note(f"the button's {'press' if pressed else 'release'} never reached XWayland")

    def title_bar(self, x, win):
        return frame_title_bar(x, win)

    def frame(self, x, win):
        return told_frame(x, win)

    def close_window(self, run, win):
        # mutter's own binding: Alt+F4 never reaches the window.
        self.ready_keyboard()
        self.input.key("alt+F4", for_client=False)

    def stop(self):
        for part in ("input", "x"):
            try:
                getattr(self, part).close()
            except Exception:  # not made yet, or its other end gone with mutter
                pass
        super().stop()
