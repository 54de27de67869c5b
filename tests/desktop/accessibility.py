#!/usr/bin/python3
"""The built program as a screen reader sees it, through AT-SPI.

Usage: accessibility.py PATH/TO/corvantile   (on the display DISPLAY names;
CTest runs it through with_xvfb, on a private one)

Starts a private D-Bus session (whose AT-SPI bus and
registry D-Bus activates from at-spi2-core), then the program with GTK's
accessibility modules. Every input must be found by its caption (the camera
box and its text field both, the box read by the camera it shows), the three
results must be readable, and a focal length written through EditableText
followed by Calculate pressed through its action must change the results.
Each tooltip must be its control's description: the inputs' units, and the
field of view, the radius in degrees and the seeing the scale suits, which
change with the results, and the new results must be announced. An
emptied edit must be an invalid entry saying which value Calculate uses.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

exe = sys.argv[1]
processes = []
rundir = tempfile.mkdtemp(prefix="corvantile-a11y-")


def start(argv, **kw):
    p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, **kw)
    processes.append(p)
    return p


def first_line_of(argv):
    """Starts a server that prints its address on the descriptor it is given."""
    r, w = os.pipe()
    start([a.replace("FD", str(w)) for a in argv], pass_fds=(w,))
    os.close(w)
    with os.fdopen(r) as f:
        line = f.readline().strip()
    if not line:
        sys.exit(f"{argv[0]} did not start")
    return line


# Bounds only end a hung run: a slow machine never reaches them. Below CTest's
# bound for the script, so that a failed wait says what it waited for.
HUNG = 60


def wait_for(probe, what):
    """The probe's first true answer; a probe still false after HUNG seconds fails
    the run with WHAT (a text, or a function that says what it found)."""
    deadline = time.monotonic() + HUNG
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: {what() if callable(what) else what} (waited {HUNG} s)")
        time.sleep(0.1)


def main():
    os.environ["XDG_RUNTIME_DIR"] = rundir
    os.environ.pop("NO_AT_BRIDGE", None)
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    if not os.environ.get("DISPLAY"):
        sys.exit("accessibility.py needs a display: run it through with_xvfb")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = first_line_of(
        ["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=FD"])

    app_env = dict(os.environ, GTK_MODULES="gail:atk-bridge")
    program = start([exe], env=app_env)

    import pyatspi  # after DISPLAY and the session bus are set: it connects on import
    from gi.repository import GLib

    desktop = pyatspi.Registry.getDesktop(0)

    def window():
        if program.poll() is not None:
            sys.exit(f"FAIL: the program ended with status {program.returncode}")
        for app in desktop:
            if app is not None and app.name == os.path.basename(exe):
                for w in app:
                    if w is not None and w.name == "Corvantile" and w.childCount > 0:
                        return w
        return None

    frame = wait_for(window, "no Corvantile window in the accessibility tree")
    nodes = []

    def walk(o):
        nodes.append(o)
        for c in o:
            if c is not None:
                walk(c)

    walk(frame)

    def text_of(o):
        t = o.queryText()  # asked each time, never a cached value
        return t.getText(0, t.characterCount)

    def all_labelled_by(caption):
        """The controls whose labelled-by relation names a label with this caption."""
        found = []
        for o in nodes:
            for r in o.getRelationSet():
                if r.getRelationType() != pyatspi.RELATION_LABELLED_BY:
                    continue
                targets = [r.getTarget(i) for i in range(r.getNTargets())]
                if any(t.getRole() == pyatspi.ROLE_LABEL and t.name == caption for t in targets):
                    found.append(o)
        return found

    def labelled_by(caption):
        """The one control labelled so."""
        found = all_labelled_by(caption)
        if len(found) != 1:
            sys.exit(f"FAIL: {len(found)} controls labelled {caption!r}, expected one")
        return found[0]

    failures = []

    def check(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, expected {want!r}")

    start_values = {"Pixelgröße": "7.8", "Breite(px)": "3032", "Höhe(px)": "2016", "Brennweite": "560"}
    edits = {caption: labelled_by(caption) for caption in start_values}
    for caption, value in start_values.items():
        check(f"role of {caption}", edits[caption].getRole(), pyatspi.ROLE_ENTRY)
        check(f"text of {caption}", text_of(edits[caption]), value)

    # The camera box and its text field, which has the focus when the box has
    # it, are both captioned "Kamera"; the box is read by the camera it shows.
    camera_controls = all_labelled_by("Kamera")
    check("roles labelled Kamera", sorted(o.getRole() for o in camera_controls),
          sorted([pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY]))
    camera = next(o for o in camera_controls if o.getRole() == pyatspi.ROLE_COMBO_BOX)
    camera_text = next(o for o in camera_controls if o.getRole() == pyatspi.ROLE_ENTRY)
    check("name of the camera box", camera.name, "ALCCD6/QHY8")
    check("camera box text", [text_of(c) for c in camera if c.getRole() == pyatspi.ROLE_ENTRY], ["ALCCD6/QHY8"])
    check("the camera box's text field is the box's", camera_text.parent, camera)

    scale = labelled_by("arcsec/pixel")
    labels = [o for o in nodes if o.getRole() == pyatspi.ROLE_LABEL]

    def results():
        texts = [text_of(o) for o in labels]
        diagonal = [t for t in texts if re.fullmatch(r"[0-9.]+ arcmin", t)]
        radius = [t for t in texts if t.startswith("Suchradius: ")]
        return [text_of(scale)] + diagonal + radius

    check("results at start", results(), ["2.8730", "174.34 arcmin", "Suchradius: 87.2 arcmin"])

    # The program gives each control its tooltip as its accessible description.
    units = {"Pixelgröße": "µm", "Breite(px)": "pixels", "Höhe(px)": "pixels", "Brennweite": "mm"}
    for caption, unit in units.items():
        if unit not in edits[caption].description:
            failures.append(f"description of {caption} has no {unit}: {edits[caption].description!r}")
    for o in (camera, camera_text):
        if "µm" not in o.description or "pixels" not in o.description:
            failures.append(f"description of the camera box's {o.getRoleName()}: {o.description!r}")
    diagonal_label = [o for o in labels if re.fullmatch(r"[0-9.]+ arcmin", text_of(o))]
    radius_label = [o for o in labels if text_of(o).startswith("Suchradius: ")]

    def result_descriptions():
        return [o.description for o in diagonal_label + radius_label + [scale]]

    # The scale's edit, which takes the focus, tells the labels' two as well.
    check("result descriptions at start", result_descriptions(),
          ["Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)", "Search radius: 1.453°",
           "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)\n"
           "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)\nSearch radius: 1.453°"])

    # An emptied edit is an invalid entry that says which value Calculate uses,
    # until a text converts again.
    focal = edits["Brennweite"]

    def invalid():
        return focal.getState().contains(pyatspi.STATE_INVALID_ENTRY)

    check("focal length invalid at start", invalid(), False)
    focal.queryEditableText().setTextContents("")
    wait_for(invalid, "the emptied focal length is no invalid entry")
    check("emptied focal length's description", focal.description.split("\n")[1:], ["Calculate uses 560"])

    # Twice the focal length halves every result.
    focal.queryEditableText().setTextContents("1120")
    check("focal length written", text_of(focal), "1120")
    wait_for(lambda: not invalid(), "the focal length stays an invalid entry after 1120")
    check("focal length's description after 1120", "\n" in focal.description, False)
    calculate = [o for o in nodes if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Calculate"]
    check("Calculate buttons", len(calculate), 1)
    if calculate:
        # The new results are announced as a notification that shows itself,
        # its label saying them as a sighted user reads them.
        notices = []

        def heard(event):
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                notices.append([c.name for c in event.source])

        pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
        action = calculate[0].queryAction()
        check("Calculate's action", action.getName(0), "click")
        action.doAction(0)
        want = ["1.4365", "87.17 arcmin", "Suchradius: 43.6 arcmin"]
        wait_for(lambda: results() == want, lambda: f"results for 1120 mm: {results()}, expected {want}")
        want = [["1.4365 arcsec/pixel, Bilddiagonale 87.17 arcmin, Suchradius: 43.6 arcmin"]]

        def announced():
            # The events come through GLib's main loop.
            while GLib.MainContext.default().iteration(False):
                pass
            return notices == want

        wait_for(announced, lambda: f"notifications after Calculate: {notices}, expected {want}")
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")
        want = ["Field of view: 72.59 × 48.27 arcmin (1.210° × 0.804°)", "Search radius: 0.726°",
                "Suits seeing of 2.9″ to 4.3″ FWHM (stars 2 to 3 pixels wide)\n"
                "Field of view: 72.59 × 48.27 arcmin (1.210° × 0.804°)\nSearch radius: 0.726°"]
        wait_for(lambda: result_descriptions() == want,
                 lambda: f"result descriptions for 1120 mm: {result_descriptions()}, expected {want}")

    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("accessibility tree: captions, camera box, results and their descriptions all readable")


try:
    main()
finally:
    for p in reversed(processes):
        p.terminate()
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    shutil.rmtree(rundir, ignore_errors=True)
