"""The checks of one desktop: the program started over another window that
has the focus, then driven with real keys and clicks through the desktop;
then started again at a high DPI, and set to it while it runs, where the
window with the desktop's frame only just fits the screen.
Each check is reported as it is decided; a check whose ground is missing (no
window, say) ends the desktop's run, and what it did not reach fails too.
"""
import os
import re
import subprocess
import tempfile
import traceback

import sessions
import xtools
from xtools import wait_for

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The checks in their order, each name once: what the report counts as not
# reached when a run ends early.
CHECKS = [
    "the window maps at its size",
    "it opens focused and on top of the window that had the focus",
    "it is a normal window, in the task bar and the pager",
    "the desktop draws its title bar",
    "typed keys reach the edits (Brennweite 1000, Enter: the scale)",
    "the error box opens above the window with the focus, Enter answers OK, the focus comes back",
    "the error box answers Escape as OK, the focus comes back",
    "the camera list opens and picks a camera",
    "the desktop's close request ends the program with status 0",
]
# At a high DPI on a screen where the factor is held to it: once started at
# that DPI, once set to it while the program runs.
HIGH_DPI = 384  # an 8K desktop at 400 %
SCALED = {"started": f"started at {HIGH_DPI} DPI", "changed": f"set to {HIGH_DPI} DPI while it runs"}
for _phase in SCALED.values():
    CHECKS += [f"{_phase}: the error box with its frame, and so both its buttons, lies on the screen",
               f"{_phase}: the window with its frame and its Close lies on the screen, a click on Close ends it"]
WARNINGS = "the program wrote no toolkit warning"
RAN = "the desktop ran to the end"
CHECKS += [WARNINGS, RAN]

# The scale the window shows at 1000 mm with its start camera (7.8 µm).
SCALE_AT_1000 = "1.6089"
# GLib's and GTK's messages that fail a run: "(corvantile:123): Gtk-WARNING **: ...".
TOOLKIT_FAULT = re.compile(rb"^\(corvantile:\d+\): [\w-]+-(WARNING|CRITICAL) \*\*", re.M)


def layout():
    """The controls' rectangles and the client size, read from the window's
    layout table (ui/layout.cpp), which the program builds itself from."""
    with open(os.path.join(SOURCE, "ui", "layout.cpp"), encoding="utf-8") as f:
        text = f.read()
    controls = {m.group(1): tuple(map(int, m.group(2, 3, 4, 5))) for m in re.finditer(
        r'\.name = "(\w+)".*?\.left = (\d+), \.top = (\d+), \.width = (\d+), \.height = (\d+)', text, re.S)}
    size = tuple(map(int, re.search(r"\.clientWidth = (\d+),\s*\.clientHeight = (\d+)", text).groups()))
    return controls, size


def last_camera_pixel_size():
    """The last camera's pixel size, from the README's table (the docs tests
    hold it to the program's)."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        rows = re.findall(r"^\| ([^|]+) \| ([\d.]+) \| \d+ × \d+ \|$", f.read(), re.M)
    return rows[-1][1]


class Abort(Exception):
    """A check failed whose result the next ones stand on."""


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def record(self, desktop, check, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        line = f"{'PASS' if ok else 'FAIL'} {desktop}: {check}"
        print(line + (f" ({detail})" if detail and ok else f"\n     {detail}" if detail else ""), flush=True)
        return ok


class Checks:
    """What the checks of every desktop share: each check reported as it is
    decided; the program started by steps() and stopped at the end, with what
    it wrote to its standard error; a run that breaks off said where; and at
    the end the toolkit warnings, the checks not reached and whether the
    desktop ran to the end. A subclass names its checks in CHECKS, the last
    two WARNINGS and its own of the desktop running (RAN)."""

    CHECKS = []
    RAN = RAN

    def __init__(self, session, desktop, program, report):
        self.session = session
        self.desktop = desktop
        self.program = program
        self.report = report
        self.done = []
        self.stderr = tempfile.TemporaryFile()
        self.process = None
        self.helpers = []

    def check(self, name, ok, detail="", fatal=False):
        self.done.append(name)
        self.report.record(self.desktop.name, name, ok, detail)
        if not ok and fatal:
            raise Abort(name)
        return ok

    def steps(self):
        raise NotImplementedError

    def close(self):
        """What the checks hold open beyond the program (an X connection)."""

    def run(self):
        try:
            self.steps()
        except Abort:
            pass
        except (sessions.Failure, xtools.error.XError, subprocess.SubprocessError, OSError) as failure:
            # The checks' own steps, innermost first.
            here = os.path.dirname(os.path.abspath(__file__))
            where = [f for f in traceback.extract_tb(failure.__traceback__) if os.path.dirname(f.filename) == here]
            steps = " < ".join(f"{frame.name} ({os.path.basename(frame.filename)}:{frame.lineno})"
                               for frame in reversed(where[-4:]))
            self.check("the checks ran", False, f"{type(failure).__name__}: {failure}\n     in {steps};"
                       f" {self.program_state()}; {self.desktop.name} runs {self.session.alive()}")
        except BaseException:
            # Ended from outside (a signal): nothing more is judged.
            self.stop_program()
            self.close()
            raise
        self.finish()

    def program_state(self):
        if not self.process:
            return "the program was not started"
        status = self.process.poll()
        if status is None:
            return "the program runs"
        self.stderr.seek(0)
        said = self.stderr.read().decode("utf-8", "replace").strip().splitlines()[:4]
        return f"the program ended with status {status}" + (": " + " / ".join(said) if said else "")

    def stop_program(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for helper in self.helpers:
            sessions.stop(helper)

    def finish(self):
        self.stop_program()
        if self.process:
            self.stderr.seek(0)
            written = self.stderr.read()
            faults = [m.group(0).decode() for m in TOOLKIT_FAULT.finditer(written)]
            self.check(WARNINGS, not faults, "" if not faults else written.decode("utf-8", "replace").strip()[-1500:])
        for name in self.CHECKS:
            if name not in self.done and name != self.RAN:
                self.check(name, False, "not reached")
        alive = self.session.alive()
        self.check(self.RAN, alive, "" if alive else f"{self.desktop.name} ended by itself:\n"
                   f"{self.session.log_tail()}")
        self.close()


class Run(Checks):
    """The program on one desktop, and the person driving it."""

    CHECKS = CHECKS

    def __init__(self, session, desktop, program, report):
        super().__init__(session, desktop, program, report)
        self.controls, self.size = layout()
        self.x = xtools.Connection(session.program_display)

    def close(self):
        self.x.close()

    # A person's input, through the desktop's own way in (sessions.py).
    def key(self, *keys):
        self.session.key(*keys)

    def type(self, text):
        self.session.type(text)

    def click_at(self, x, y):
        self.session.click(x, y)

    def click_in(self, win, x, y):
        wx, wy = self.x.root_position(win)
        self.click_at(wx + x, wy + y)

    def click_control(self, name, dx=None):
        """A click on a control, at the window's factor."""
        f = self.scale()
        left, top, width, height = (round(v * f) for v in self.controls[name])
        self.click_in(self.main, left + (width // 2 if dx is None else dx(width)), top + height // 2)
        # A person types once the window shows itself active. weston's window
        # manager gives an XWayland window the X focus only after the click
        # that activated it has been delivered: keys sent at once are lost.
        wait_for(lambda: self.x.focused(self.main))

    def hold_clipboard(self, text):
        """A clipboard that holds text (xclip, until it is stopped)."""
        holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  env={"DISPLAY": self.session.program_display, "PATH": "/usr/bin:/bin"})
        holder.stdin.write(text.encode())
        holder.stdin.close()
        self.helpers.append(holder)
        wait_for(lambda: xtools.clipboard(self.session.program_display) == text)
        return holder

    def read_edit(self, name):
        """An edit's text, copied as a person copies it: click, Ctrl+A, Ctrl+C.
        The clipboard holds a marker first, so that only the copy counts."""
        marker = "corvantile-check-marker"
        holder = self.hold_clipboard(marker)
        self.click_control(name)
        self.key("ctrl+a", "ctrl+c")
        text = wait_for(lambda: (lambda t: t if t and t != marker else "")(xtools.clipboard(self.session.program_display)))
        sessions.stop(holder)
        return text

    def paste_over(self, name, text):
        """Text pasted over all of an edit's, as a person pastes it: click, Ctrl+A, Ctrl+V."""
        holder = self.hold_clipboard(text)
        self.click_control(name)
        self.key("ctrl+a", "ctrl+v")
        return holder

    def start_other_window(self):
        """Another program's window, given the focus by a click."""
        env = sessions.base_environment(DISPLAY=self.session.program_display)
        self.helpers.append(subprocess.Popen(
            ["xmessage", "-geometry", "420x360+880+280", "The window that had the focus"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        other = wait_for(lambda: next(iter(self.x.clients("xmessage")), None))
        if not other:
            raise sessions.Failure("xmessage's window never appeared")
        self.session.calibrate(self.x, other)
        self.click_in(other, 30, 20)
        if not wait_for(lambda: self.x.focused(other)):
            raise sessions.Failure("xmessage's window did not take the focus from a click")
        return other

    def start_program(self):
        env = sessions.base_environment(DISPLAY=self.session.program_display)
        if self.desktop.startup_id:
            # As a launcher starts it: the startup sequence announced, its id
            # (with the time of the launch) in the environment; GTK ends the
            # sequence once the window is shown.
            sequence = f"corvantile-check-{os.getpid()}_TIME{self.x.server_time()}"
            self.x.announce_startup(sequence, "Corvantile")
            env["DESKTOP_STARTUP_ID"] = sequence
        self.process = subprocess.Popen([self.program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)

    def steps(self):
        self.as_main_window()
        for phase in SCALED:
            self.scaled(phase)

    def as_main_window(self):
        other = self.start_other_window()
        self.start_program()
        self.main = wait_for(self.x.main_window)
        if not self.main:
            self.check(CHECKS[0], False, "the main window never appeared", fatal=True)
        size = wait_for(lambda: self.x.client_size(self.main) == self.size and self.size) or \
            self.x.client_size(self.main)
        self.check(CHECKS[0], size == self.size, f"client {size[0]}×{size[1]}, wanted {self.size[0]}×{self.size[1]}")

        # The X focus and _NET_ACTIVE_WINDOW are set apart: both are waited for.
        focused = wait_for(lambda: self.x.focused(self.main) and self.x.active() in (None, self.main.id)) or \
            self.x.focused(self.main)
        active = self.x.active()
        on_top = wait_for(lambda: self.x.above(self.main, other))
        self.check(CHECKS[1], focused and on_top and active in (None, self.main.id),
                   f"focused {bool(focused)}, active window {active and hex(active)} (the window: {hex(self.main.id)}),"
                   f" above the other {bool(on_top)}")

        types = self.x.atom_names(self.main, "_NET_WM_WINDOW_TYPE")
        state = self.x.atom_names(self.main, "_NET_WM_STATE")
        skips = [s for s in state if s in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER")]
        self.check(CHECKS[2], types[:1] == ["_NET_WM_WINDOW_TYPE_NORMAL"] and not skips,
                   f"type {types}, state {state}")

        # The other window goes: the title bar is told from what lies behind.
        sessions.stop(self.helpers.pop(0))
        wait_for(lambda: not self.x.clients("xmessage"))
        title_bar = self.session.title_bar(self.x, self.main)

        self.click_control("le_focallength")
        self.key("ctrl+a")
        self.type("1000")
        self.key("Return")
        scale = self.read_edit("le_corvantile")
        self.check(CHECKS[4], scale == SCALE_AT_1000, f"the scale reads {scale!r}, wanted {SCALE_AT_1000}")

        for check, answer in ((CHECKS[5], "Return"), (CHECKS[6], "Escape")):
            self.click_control("le_focallength")
            self.key("End")
            self.type("x")
            box = wait_for(lambda: self.x.error_box(self.main))
            if not box:
                self.check(check, False, "no error box for a focal length ending in x", fatal=True)
            above = wait_for(lambda: self.x.above(box, self.main))
            focused = wait_for(lambda: self.x.focused(box))
            self.key(answer)
            closed = wait_for(lambda: self.x.error_box(self.main) is None)
            # The focus comes back to the window, as a person sees before going
            # on: weston's window manager gives it back only a while after the
            # box has gone (the X focus is on no window meanwhile, and
            # _NET_ACTIVE_WINDOW still names the box), and keys typed in that
            # while reach no window, even after a click.
            back = closed and wait_for(lambda: self.x.focused(self.main))
            goes_on = closed and self.x.answers_ping(self.main) and self.process.poll() is None
            self.check(check, above and focused and closed and back and goes_on,
                       f"above {bool(above)}, focused {bool(focused)}, closed by {answer} {bool(closed)},"
                       f" the focus back on the window {bool(back)}, program goes on {bool(goes_on)}",
                       fatal=not closed)

        before = self.read_edit("le_pxsize")
        self.click_control("cb_cameras", dx=lambda width: width - 8)  # its arrow
        opened = wait_for(lambda: self.x.popup_shown() and self.x.keyboard_held_elsewhere())
        if opened:
            self.key("End", "Return")
            wait_for(lambda: not self.x.keyboard_held_elsewhere())
        after = self.read_edit("le_pxsize")
        wanted = last_camera_pixel_size()
        self.check(CHECKS[7], bool(opened) and after == wanted,
                   f"list opened {bool(opened)}; the pixel size read {before!r}, then {after!r}, wanted {wanted}")

        self.session.close_window(self, self.main)
        status = wait_for(lambda: self.process.poll() is not None) and self.process.returncode
        self.check(CHECKS[8], status == 0,
                   f"exit status {status}" if self.process.poll() is not None else "the program goes on")
        ok, detail = title_bar()
        self.check(CHECKS[3], ok, detail)

    def scaled(self, phase):
        """The program at HIGH_DPI on the tests' screen, where the factor is
        held to what lets the window with the desktop's frame lie on it:
        started at that DPI, or at 96 and set to it while it runs. The frame
        is the one the window manager tells, or the one measured on a
        compositor's output."""
        box_check, window_check = [c for c in CHECKS if c.startswith(SCALED[phase] + ":")]
        self.session.announce_dpi(96 if phase == "changed" else HIGH_DPI)
        self.start_program()
        self.main = wait_for(self.x.main_window)
        if not self.main:
            self.check(window_check, False, "the main window never appeared", fatal=True)
        if phase == "changed":
            if not wait_for(lambda: self.x.client_size(self.main) == self.size):
                self.check(window_check, False, f"at 96 DPI the client is {self.x.client_size(self.main)}", fatal=True)
            self.session.announce_dpi(HIGH_DPI)
        # Grown first (a window not yet grown lies on the screen anyway), then
        # on the screen with the frame the desktop draws at that DPI.
        if not wait_for(lambda: self.x.client_size(self.main)[0] > 2 * self.size[0]):
            self.check(window_check, False, f"it never grew: {self.where(self.main)}", fatal=True)
        if phase == "changed" and self.session.keeps_place:
            # The window grows where the window manager put it at 96 DPI, and
            # it takes no move from the program: what the program answers for
            # there is its size, which with the frame fits the screen. Where
            # the place leaves Close off the screen, no click can reach it.
            fits = wait_for(lambda: self.fits_screen(self.main))
            clickable = wait_for(lambda: self.on_screen(self.main, self.close_button()))
        else:
            fits = clickable = wait_for(lambda: self.on_screen(self.main) and
                                        self.on_screen(self.main, self.close_button()))
        seen = f"{self.where(self.main)}; Close {self.close_button()}"
        if clickable:
            # Where a compositor draws the grown window, for the clicks.
            self.session.calibrate(self.x, self.main)

        self.check(box_check, *self.scaled_box())

        if clickable or not self.session.keeps_place:
            self.click_control("b_close")
            status = wait_for(lambda: self.process.poll() is not None) and self.process.returncode
            closed = "after a click on Close " + (f"the exit status is {status}" if self.process.poll() is not None
                                                   else "the program goes on")
        else:
            status, closed = 0, f"{self.desktop.name} keeps the window's place, which leaves Close off the screen"
        self.check(window_check, bool(fits) and status == 0, f"{seen}; {closed}")
        self.stop_program()  # one left running by a click that missed

    def scaled_box(self):
        """The error box at the window's scale, with its frame on the screen
        (GTK 2 gives its buttons no X windows of their own: they lie in its
        client area, which GTK sizes to hold them), answered with Enter. The
        refused text is a long row of digits, pasted: the box is as wide as
        the screen lets it be with its frame, so that a frame left out of the
        count would stand off the screen at its sides."""
        holder = self.paste_over("le_focallength", "9" * 400 + "x")
        box = wait_for(lambda: self.x.error_box(self.main))
        sessions.stop(holder)
        if not box:
            return False, "no error box for a focal length ending in x"
        fits = wait_for(lambda: self.on_screen(box))
        seen = self.where(box)
        self.key("Return")
        closed = wait_for(lambda: self.x.error_box(self.main) is None)
        back = closed and wait_for(lambda: self.x.focused(self.main))
        return bool(fits and back), f"{seen}; closed by Return {bool(closed)}, the focus back {bool(back)}"

    def scale(self):
        """The window's factor now, from its client area's width."""
        return self.x.client_size(self.main)[0] / self.size[0]

    def close_button(self):
        """Close's rectangle in the client area at the window's factor (the
        layout's rectangle scaled by its edges, as the program scales it)."""
        left, top, width, height = self.controls["b_close"]
        f = self.scale()
        x, y = round(left * f), round(top * f)
        return x, y, round((left + width) * f) - x, round((top + height) * f) - y

    def on_screen(self, win, part=None):
        """The window with its frame, or a part of its client area (x, y,
        width, height), lies wholly on the screen where a person sees it."""
        screen = self.x.client_size(self.x.root)
        shown = self.session.shown_at(self.x, win)
        if not shown:
            return False
        wx, wy = shown
        if part:
            x, y, width, height = part
            return 0 <= wx + x and 0 <= wy + y and wx + x + width <= screen[0] and wy + y + height <= screen[1]
        frame = self.session.frame(self.x, win)
        if frame is None:
            return False
        left, right, top, bottom = frame
        width, height = self.x.client_size(win)
        return (0 <= wx - left and 0 <= wy - top and wx + width + right <= screen[0]
                and wy + height + bottom <= screen[1])

    def fits_screen(self, win):
        """The window with its frame is no larger than the screen."""
        frame = self.session.frame(self.x, win)
        if frame is None:
            return False
        left, right, top, bottom = frame
        (width, height), screen = self.x.client_size(win), self.x.client_size(self.x.root)
        return left + width + right <= screen[0] and top + height + bottom <= screen[1]

    def where(self, win):
        (x, y), (width, height) = self.x.root_position(win), self.x.client_size(win)
        return (f"client {width}×{height} at {x},{y}, seen at {self.session.shown_at(self.x, win)},"
                f" frame (left, right, top, bottom)"
                f" {self.session.frame(self.x, win)}, screen {'×'.join(map(str, self.x.client_size(self.x.root)))}")
