"""Input given through mutter's remote desktop interface on its session bus,
as a remote desktop's client gives it: the way into a headless mutter, whose
Wayland seat has no devices and which never sees XTEST events sent to its
XWayland (they stay inside the X server: no click activates a window there,
and no Alt+F4 reaches mutter's key bindings).
"""
from gi.repository import Gio, GLib
from Xlib import XK

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
BTN_LEFT = 0x110  # the kernel's code for the left button, which the interface takes
# xdotool's modifier names, as keys.
MODIFIERS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L", "super": "Super_L"}


def keysym(name):
    value = XK.string_to_keysym(MODIFIERS.get(name, name))
    if not value:
        raise ValueError(f"no key named {name!r}")
    return value


class RemoteDesktop:
    """One remote desktop session, started; it lasts as long as this
    connection to the bus does."""

    def __init__(self, bus_address, reached):
        """reached(keysym, pressed): waits until the key's press or release
        has reached the X server."""
        self.reached = reached
        self.bus = Gio.DBusConnection.new_for_address_sync(
            bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.path = self.call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
        self.call(self.path, SESSION, "Start")

    def call(self, path, interface, method, signature=None, *args):
        return self.bus.call_sync(SERVICE, path, interface, method,
                                  GLib.Variant(signature, args) if signature else None, None,
                                  Gio.DBusCallFlags.NONE, 20000, None)

    def send_keysym(self, value, pressed):
        self.call(self.path, SESSION, "NotifyKeyboardKeysym", "(ub)", value, pressed)

    def keysym(self, value, pressed):
        self.send_keysym(value, pressed)
        self.reached(value, pressed)

    def key(self, combination, for_client=True):
        """A key as xdotool names it ("ctrl+a", "Return"): pressed with its
        modifiers, released in the reverse order. A key the desktop keeps for
        itself (for_client False: its own bindings) never reaches the X
        server, and is not waited for there."""
        send = self.keysym if for_client else self.send_keysym
        values = [keysym(part) for part in combination.split("+")]
        for value in values:
            send(value, True)
        for value in reversed(values):
            send(value, False)

    def type(self, text):
        # Printable Latin-1 characters are their own keysyms.
        for char in text:
            self.keysym(ord(char), True)
            self.keysym(ord(char), False)

    def move_by(self, dx, dy):
        self.call(self.path, SESSION, "NotifyPointerMotionRelative", "(dd)", float(dx), float(dy))

    def button(self, pressed):
        self.call(self.path, SESSION, "NotifyPointerButton", "(ib)", BTN_LEFT, pressed)

    def close(self):
        try:
            self.call(self.path, SESSION, "Stop")
        except GLib.Error:
            pass  # mutter has gone
        self.bus.close_sync(None)
