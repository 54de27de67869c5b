"""What the checks read from an X server and send to it: waits defined by
their condition, window properties, the focus, the stacking, pings, pixels
and startup notification. Input a person would give goes through xdotool
(XTEST), never through these.
"""
import subprocess
import time

import Xlib.ext

# No extension is used, and python-xlib 0.33 fails to open XWayland's
# displays while it sets up its RANDR events.
Xlib.ext.__extensions__ = []

from Xlib import X, Xatom, display, error, protocol  # noqa: E402

# Bounds only: every wait ends as soon as its condition holds.
BOUND = 20.0


def wait_for(condition, bound=BOUND):
    """Polls condition() until it is true (returns its value) or the bound
    has passed (returns the last value, which is false)."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


class Connection:
    """One connection to one X server, with the questions the checks ask."""

    def __init__(self, name):
        self.name = name
        self.d = display.Display(name)
        self.root = self.d.screen().root
        # A window may go while it is asked about: that is "not it".
        self.d.set_error_handler(lambda *args: None)
        self._atoms = {}
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)

    def close(self):
        self.d.close()

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.d.intern_atom(name)
        return self._atoms[name]

    def window(self, wid):
        return self.d.create_resource_object("window", wid)

    def prop(self, win, name):
        """A property's values (a list of numbers, or bytes for a text), or None."""
        try:
            p = win.get_full_property(self.atom(name), X.AnyPropertyType)
        except error.XError:
            return None
        if p is None:
            return None
        return p.value if isinstance(p.value, bytes) else list(p.value)

    def text(self, win, name):
        value = self.prop(win, name)
        if isinstance(value, str):
            return value
        return value.decode("utf-8", "replace") if value is not None else None

    def atom_names(self, win, name):
        return [self.d.get_atom_name(a) for a in (self.prop(win, name) or [])]

    def all_windows(self):
        """Every window below the root, depth first, parents before children."""
        found, todo = [], [self.root]
        while todo:
            win = todo.pop()
            try:
                children = win.query_tree().children
            except error.XError:
                continue
            found.extend(children)
            todo.extend(children)
        return found

    def viewable(self, win):
        try:
            return win.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def clients(self, title):
        """The shown client windows (WM_STATE set, or override-redirect) titled so."""
        result = []
        for win in self.all_windows():
            try:
                if self.text(win, "WM_NAME") == title and self.viewable(win):
                    result.append(win)
            except error.XError:
                pass
        return result

    def main_window(self):
        shown = [w for w in self.clients("Corvantile") if self.prop(w, "WM_STATE") is not None]
        return shown[0] if shown else None

    def error_box(self, main):
        """The shown dialog transient for the main window, or None."""
        for win in self.clients("corvantile"):
            if (self.prop(win, "WM_TRANSIENT_FOR") or [None])[0] == main.id:
                return win
        return None

    def popup_shown(self):
        """An override-redirect window that shows something (a list; a tooltip too)."""
        for win in self.root.query_tree().children:
            try:
                a = win.get_attributes()
                if a.map_state == X.IsViewable and a.override_redirect and a.win_class == X.InputOutput:
                    g = win.get_geometry()
                    if g.width > 40 and g.height > 40:
                        return True
            except error.XError:
                pass
        return False

    def keyboard_held_elsewhere(self):
        """Another client holds the keyboard, as GTK's open list does."""
        status = self.root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime)
        if status == X.GrabSuccess:
            self.d.ungrab_keyboard(X.CurrentTime)
            self.d.sync()
        return status == X.AlreadyGrabbed

    def pointer(self):
        """Where the pointer is on this server's screen, and whether its first button is down."""
        answer = self.root.query_pointer()
        return answer.root_x, answer.root_y, bool(answer.mask & X.Button1Mask)

    def client_size(self, win):
        g = win.get_geometry()
        return g.width, g.height

    def root_position(self, win):
        t = self.root.translate_coords(win, 0, 0)
        return t.x, t.y

    def top_level(self, win):
        """The root's child that holds win (its frame, or itself)."""
        while True:
            tree = win.query_tree()
            if tree.parent.id == self.root.id or tree.parent.id == 0:
                return win
            win = tree.parent

    def within(self, win, ancestor):
        while win and win.id not in (0, self.root.id):
            if win.id == ancestor.id:
                return True
            try:
                win = win.query_tree().parent
            except error.XError:
                return False
        return False

    def focused(self, win):
        """The X input focus is on win or a window inside it (GTK focuses a child)."""
        focus = self.d.get_input_focus().focus
        return not isinstance(focus, int) and self.within(focus, win)

    def active(self):
        value = self.prop(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def above(self, upper, lower):
        """upper is stacked above lower: by the window manager's stacking list
        where it keeps one, else by the order of the root's children."""
        stacking = self.prop(self.root, "_NET_CLIENT_LIST_STACKING")
        if stacking and upper.id in stacking and lower.id in stacking:
            return stacking.index(upper.id) > stacking.index(lower.id)
        order = [w.id for w in self.root.query_tree().children]
        u, lo = self.top_level(upper).id, self.top_level(lower).id
        return u in order and lo in order and order.index(u) > order.index(lo)

    def manages_windows(self):
        """A window mapped now is taken in by the window manager (it sets
        WM_STATE); a manager still starting up may announce itself before it
        does."""
        probe = self.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        probe.map()
        self.d.sync()
        managed = wait_for(lambda: self.prop(probe, "WM_STATE") is not None, bound=2)
        probe.destroy()
        self.d.sync()
        return managed

    def pump(self):
        events = []
        while self.d.pending_events():
            events.append(self.d.next_event())
        return events

    def server_time(self):
        """The server's time now, from a property change's notification."""
        self.root.change_property(self.atom("_CORVANTILE_CHECK_TIME"), Xatom.STRING, 8, b"")
        self.d.sync()
        stamp = wait_for(lambda: next((e.time for e in self.pump() if e.type == X.PropertyNotify), None))
        self.root.delete_property(self.atom("_CORVANTILE_CHECK_TIME"))
        self.d.sync()
        return stamp

    def answers_ping(self, win, stamp=4242):
        """The window's client answers _NET_WM_PING: it is back in its event loop."""
        self.pump()
        event = protocol.event.ClientMessage(window=win, client_type=self.atom("WM_PROTOCOLS"),
                                             data=(32, [self.atom("_NET_WM_PING"), stamp, win.id, 0, 0]))
        win.send_event(event, event_mask=0)
        self.d.flush()

        def answered():
            for e in self.pump():
                if (e.type == X.ClientMessage and e.data[1][0] == self.atom("_NET_WM_PING")
                        and e.data[1][1] == stamp and e.data[1][2] == win.id):
                    return True
            return False
        return wait_for(answered)

    def announce_startup(self, sequence, name):
        """A launcher's startup notification (new:), as desktops' menus send it."""
        message = f'new: ID="{sequence}" NAME="{name}" SCREEN=0'.encode() + b"\0"
        sender = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, override_redirect=True)
        kind = self.atom("_NET_STARTUP_INFO_BEGIN")
        for start in range(0, len(message), 20):
            chunk = message[start:start + 20].ljust(20, b"\0")
            event = protocol.event.ClientMessage(window=sender, client_type=kind, data=(8, chunk))
            self.root.send_event(event, event_mask=X.PropertyChangeMask)
            kind = self.atom("_NET_STARTUP_INFO")
        sender.destroy()
        self.d.sync()

    def announced_dpi(self):
        """The text DPI the settings daemon announces over XSETTINGS (its
        Xft/DPI, in 1024ths), or None."""
        owner = self.d.get_selection_owner(self.atom("_XSETTINGS_S0"))
        if not owner or owner == X.NONE:
            return None
        data = self.prop(owner, "_XSETTINGS_SETTINGS")
        if not isinstance(data, bytes) or len(data) < 12:
            return None
        order = "big" if data[0] else "little"
        at = 12
        for _ in range(int.from_bytes(data[8:12], order)):
            kind, length = data[at], int.from_bytes(data[at + 2:at + 4], order)
            name = data[at + 4:at + 4 + length]
            at += 4 + (length + 3) // 4 * 4 + 4
            if kind == 0:  # an integer
                if name == b"Xft/DPI":
                    return int.from_bytes(data[at:at + 4], order, signed=True) // 1024
                at += 4
            elif kind == 1:  # a string
                at += 4 + (int.from_bytes(data[at:at + 4], order) + 3) // 4 * 4
            else:  # a colour
                at += 8
        return None

    def image(self, win, x=0, y=0, width=None, height=None):
        """A rectangle of win's pixels (all of it by default): an Image."""
        if width is None:
            g = win.get_geometry()
            width, height = g.width, g.height
        data = win.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return Image(width, height, data)


class Image:
    """Pixels as 3 bytes each, row by row (the 32-bit pixels' padding byte,
    which servers fill differently, left out)."""

    def __init__(self, width, height, data):
        self.width, self.height = width, height
        rgb = bytearray(width * height * 3)
        for channel in range(3):
            rgb[channel::3] = data[channel::4][:width * height]
        self.rgb = bytes(rgb)

    def row(self, y, x=0, width=None):
        width = self.width - x if width is None else width
        start = (y * self.width + x) * 3
        return self.rgb[start:start + width * 3]

    def frame_around(self, other, left, top, width, height):
        """What this image shows around the rectangle (a window's client area)
        that the other, of the same size, does not (the window gone): the rows
        above and below it and the columns beside it, counted outward while
        most of their pixels along the rectangle's side differ, as (left,
        right, top, bottom). A pointer drawn on the output covers too few
        pixels of a row to count."""
        def differ(pixels):
            return sum(self.rgb[3 * i:3 * i + 3] != other.rgb[3 * i:3 * i + 3] for i in pixels) * 2 > len(pixels)

        def row(y):
            return 0 <= y < self.height and differ([y * self.width + x for x in range(max(0, left), min(self.width, left + width))])

        def column(x):
            return 0 <= x < self.width and differ([y * self.width + x for y in range(max(0, top), min(self.height, top + height))])

        def outward(covered, start, step):
            count = 0
            while covered(start + step * count):
                count += 1
            return count
        return (outward(column, left - 1, -1), outward(column, left + width, 1),
                outward(row, top - 1, -1), outward(row, top + height, 1))

    def find(self, part):
        """Where part lies whole in this image: its top left (x, y), or None."""
        key = part.row(0)
        at = self.rgb.find(key)
        while at != -1:
            if at % 3 == 0:
                x, y = (at // 3) % self.width, (at // 3) // self.width
                if x + part.width <= self.width and y + part.height <= self.height and all(
                        self.row(y + r, x, part.width) == part.row(r) for r in range(part.height)):
                    return x, y
            at = self.rgb.find(key, at + 1)
        return None


def xdotool(name, *args):
    """Real input: XTEST events from xdotool on the display named."""
    subprocess.run(["xdotool", *map(str, args)], check=True, env={"DISPLAY": name, "PATH": "/usr/bin:/bin"},
                   stdout=subprocess.DEVNULL, timeout=BOUND)


def clipboard(name):
    """The clipboard's text on the display named; '' when none is handed out."""
    try:
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=5,
                             env={"DISPLAY": name, "PATH": "/usr/bin:/bin"})
    except subprocess.TimeoutExpired:
        return ""
    return out.stdout.decode("utf-8", "replace") if out.returncode == 0 else ""
