#!/usr/bin/python3
"""The built program under the window managers and compositors its users run,
each started here, headless, on a private Xvfb: GNOME's mutter, xfwm4 and
openbox as X11 window managers, sway, weston and labwc as Wayland compositors
with XWayland, nested in an Xvfb through their X11 backends so that they have
a real seat, and mutter in its headless Wayland mode. On each the window is
driven as a person drives it, with keys and clicks that pass through the
desktop (XTEST through xdotool; mutter's remote desktop interface in its
Wayland mode), and what the desktop made of it is read from X (checks.py).
Ended by SIGTERM or SIGINT, it stops what it started before it ends.

usage: check_desktops.py PROGRAM [DESKTOP...]   (every desktop of the table when none is named)

A desktop whose program is missing fails; labwc, which only newer Debian
releases carry, is left out (and said so) where apt knows no such package.
Ends with "N passed, N failed" and status 1 on any failure.
"""
import os
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

# A run leaves nothing in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import orca  # noqa: E402
import screenreader  # noqa: E402
import sessions  # noqa: E402


@dataclass
class Desktop:
    name: str
    start: object  # the session's constructor, given the desktop's name
    binary: str
    # Started as a launcher starts it, with a startup notification id: xfwm4
    # gives a new window the focus only when it can tell the user asked for it.
    startup_id: bool = False
    package: str = ""  # where only some Debian releases carry it
    checks: object = checks.Run  # the checks run there, given the session, the desktop, the program and the report


DESKTOPS = [
    Desktop("openbox", lambda name: sessions.X11Session(name, ["openbox"]), "openbox"),
    Desktop("xfwm4", lambda name: sessions.X11Session(name, ["xfwm4"]), "xfwm4", startup_id=True),
    # mutter composites an X11 desktop through GLX's texture from pixmap, as on
    # any X server with GL. Without GLX it reads each window's pixels instead,
    # and that way (mutter 43's) read past a window's image as the window grew
    # under a live change of the DPI: mutter crashed in about one run in four.
    Desktop("mutter-x11", lambda name: sessions.X11Session(name, ["mutter", "--x11", "--replace"], glx=True),
            "mutter"),
    Desktop("sway", sessions.SwaySession, "sway"),
    Desktop("weston", sessions.WestonSession, "weston"),
    Desktop("mutter-wayland", sessions.MutterWaylandSession, "mutter"),
    Desktop("labwc", sessions.LabwcSession, "labwc", package="labwc"),
    # A screen reader is part of the desktop its users run: Orca, on openbox.
    Desktop("orca", orca.Desktop, "orca", checks=screenreader.Run),
]


def carried(package):
    """apt knows the package (Debian 13 carries labwc, Debian 12 does not)."""
    return subprocess.run(["apt-cache", "show", package], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


class Interrupted(BaseException):
    """The driver was asked to end (SIGTERM, SIGINT): what it started is
    stopped on the way out, the desktops' process groups too (they lead
    sessions of their own, which no terminal's signal reaches)."""

    def __init__(self, signum):
        super().__init__(signal.Signals(signum).name)
        self.signum = signum


def interrupted(signum, frame):
    # Stopping what runs is not interrupted again.
    for each in (signal.SIGTERM, signal.SIGINT):
        signal.signal(each, signal.SIG_IGN)
    raise Interrupted(signum)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    for each in (signal.SIGTERM, signal.SIGINT):
        signal.signal(each, interrupted)
    try:
        return run(argv)
    except Interrupted as ending:
        print(f"ended by {ending}: the desktops, their X servers and the program are stopped", flush=True)
        return 128 + ending.signum


def run(argv):
    program = os.path.abspath(argv[1])
    wanted = argv[2:] or [d.name for d in DESKTOPS]
    report = checks.Report()
    for desktop in DESKTOPS:
        if desktop.name not in wanted:
            continue
        if desktop.package and not carried(desktop.package):
            print(f"---- {desktop.name}: not tested, this Debian release carries no {desktop.package}", flush=True)
            continue
        print(f"---- {desktop.name}", flush=True)
        started = time.monotonic()
        if not shutil.which(desktop.binary):
            report.record(desktop.name, "the desktop is installed", False, f"no {desktop.binary} on PATH")
            continue
        try:
            desktop.checks(desktop.start(desktop.name), desktop, program, report).run()
        except sessions.Failure as failure:
            report.record(desktop.name, "the desktop starts", False, str(failure))
        finally:
            # Every session begun, a half-started one too.
            sessions.stop_all()
        print(f"     {desktop.name} took {time.monotonic() - started:.1f} s", flush=True)
    print(f"{report.passed} passed, {report.failed} failed")
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
