"""What a screen-reader user hears: the program driven with real keys under
Orca (orca.py), and what Orca speaks and brailles read from its log. Each
check waits for the words it expects; a check that nothing else is said
waits for Orca to have handled what the program told it first.

Orca's wording differs between releases ("push button" and "button"; the
caption and the tooltip said apart or together), so each check names the
words that must be heard, not whole sentences, and where their order matters
says so.
"""
import os
import re

import checks
import orca
import xtools
from xtools import wait_for

# What the window shows at start (the first camera's sensor at 560 mm) and at
# 1000 mm; the README's and the window's own tests hold the numbers.
RESULTS_AT_START = "2.8730 arcsec/pixel, Bilddiagonale 174.34 arcmin, Suchradius: 87.2 arcmin"
RESULTS_AT_1000 = "1.6089 arcsec/pixel, Bilddiagonale 97.63 arcmin, Suchradius: 48.8 arcmin"

CHECKS = [
    "the window opens with Brennweite focused: its caption, role, value and tooltip are heard",
    "Enter at once calculates, and the results are announced",
    "Tab goes round every control, each heard with its caption, value and tooltip",
    "where-am-I in the camera box says its caption, its camera and its tooltip",
    "flat review reads the camera the box shows",
    "a key typed over a selected value is heard once, not the tooltip on the way",
    "an emptied edit is heard as an invalid entry that says what Calculate uses",
    "a refused text raises the error box, heard as an alert with its text and OK; after Enter the edit is an invalid entry",
    "a camera picked from the list is heard, and the inputs it fills in are announced",
    "Calculate pressed with the keyboard announces the new results",
    checks.WARNINGS,
    "Orca ran to the end",
]

WHERE_AM_I = "KP_Enter"  # Orca's basic where-am-I, its desktop layout (NumLock off)
REVIEW_LINE, REVIEW_NEXT_LINE = "KP_Up", "KP_Prior"  # flat review: the current line, the next one


# How each input's tooltip begins: what tells it from the rest that is said.
TOOLTIPS = {
    "le_focallength": "Focal length in mm",
    "le_pxwidth": "Sensor width in pixels",
    "le_pxheight": "Sensor height in pixels",
    "cb_cameras": "Camera preset",
}


def last_camera():
    """The last camera's row of the README's table (the docs tests hold it to the program's)."""
    with open(os.path.join(checks.SOURCE, "README.md"), encoding="utf-8") as f:
        rows = re.findall(r"^\| ([^|]+?) \| ([\d.]+) \| (\d+) × (\d+) \|$", f.read(), re.M)
    return rows[-1]


class Run(checks.Checks):
    """The program under Orca, and the person who listens to it."""

    CHECKS = CHECKS
    RAN = CHECKS[-1]

    def __init__(self, session, desktop, program, report):
        super().__init__(session, desktop, program, report)
        self.tips = TOOLTIPS

    # ---- the person: keys through XTEST, and what Orca made of them ----

    def press(self, *keys):
        mark = self.session.output.mark()
        xtools.xdotool(self.session.display, "key", "--delay", "60", *keys)
        return mark

    def type(self, text):
        mark = self.session.output.mark()
        xtools.xdotool(self.session.display, "type", "--delay", "60", text)
        return mark

    def said(self, mark):
        return orca.spoken(self.session.output.since(mark))

    def brailled(self, mark):
        return orca.brailled(self.session.output.since(mark))

    def hear(self, mark, *words):
        """Waits until Orca has said every one of the words since mark (in any
        utterances); returns whether it did, and what it said."""
        def all_said():
            return all(w in " / ".join(self.said(mark)) for w in words)
        heard = wait_for(all_said)
        return bool(heard), "said: " + " / ".join(self.said(mark)).replace("\n", "⏎")

    def logged(self, mark, pattern):
        """Waits until Orca has logged a line matching pattern since mark."""
        return wait_for(lambda: any(re.search(pattern, e) for e in self.session.output.since(mark)))

    def steps(self):
        mark = self.session.output.mark()
        self.process = self.session.start_program(self.program, self.stderr)
        # The checks after stand on the focus in Brennweite; the rest of what is heard there is this one's.
        focused, detail = self.hear(mark, "Brennweite", "560")
        ok, detail = self.hear(mark, "Brennweite", "entry", "560", "selected", self.tips["le_focallength"])
        self.check(CHECKS[0], ok, detail, fatal=not focused)

        ok, detail = self.hear(self.press("Return"), "notification", RESULTS_AT_START)
        self.check(CHECKS[1], ok, detail)

        self.tab_round()
        self.camera_box()
        self.typing_over()
        self.refused_text()
        self.camera_list()

        self.press("Tab", "Tab", "Tab")  # from the camera box round to Calculate
        ok, detail = self.hear(self.press("space"), "notification", RESULTS_AT_1000)
        self.check(CHECKS[9], ok, detail)

    def tab_round(self):
        """From Brennweite once round the tab chain, each stop heard; the
        results' edit tells the results' tooltips too."""
        camera = self.tips["cb_cameras"]
        stops = [
            ("Calculate", ["Calculate", "button"]),
            ("arcsec/pixel", ["arcsec/pixel", "entry", "2.8730", "Suits seeing of", "Field of view:",
                              "Search radius:"]),
            ("Breite(px)", ["Breite(px)", "entry", "3032", self.tips["le_pxwidth"]]),
            ("Höhe(px)", ["Höhe(px)", "entry", "2016", self.tips["le_pxheight"]]),
            ("the camera box", ["Kamera", "editable combo box", "ALCCD6/QHY8", camera]),
            ("Close", ["Close", "button"]),
            ("Brennweite", ["Brennweite", "entry", "560", self.tips["le_focallength"]]),
        ]
        missed = []
        for stop, words in stops:
            mark = self.press("Tab")
            ok, detail = self.hear(mark, *words)
            if not ok:
                missed.append(f"{stop}: {detail}")
            if stop == "the camera box":
                # Braille shows the box's caption and its camera, the caption first.
                line = next((b for b in reversed(self.brailled(mark)) if "ALCCD6/QHY8" in b), "")
                if not ("Kamera" in line and line.index("Kamera") < line.index("ALCCD6/QHY8")):
                    missed.append(f"the camera box brailled as {line!r}")
        self.check(CHECKS[2], not missed, "\n     ".join(missed))

    def camera_box(self):
        """Where-am-I and flat review in the camera box, which Tab reaches from Höhe(px)."""
        self.press("Tab", "Tab", "Tab", "Tab")  # Brennweite → Calculate → the scale → Breite → Höhe
        self.hear(self.press("Tab"), "ALCCD6/QHY8")
        ok, detail = self.hear(self.press(WHERE_AM_I), "Kamera", "ALCCD6/QHY8", self.tips["cb_cameras"])
        self.check(CHECKS[3], ok, detail)

        # Line by line from where the review starts, until the line with Breite(px):
        # the box stands on it, at the right of the edit.
        mark = self.press(REVIEW_LINE)
        line = None
        for _ in range(8):
            line = wait_for(lambda: next((s for s in self.said(mark) if "Breite(px)" in s), None), bound=5)
            if line:
                break
            mark = self.press(REVIEW_NEXT_LINE)
        self.check(CHECKS[4], line == "Breite(px) 3032 ALCCD6/QHY8", f"the line reads {line!r}")

    def typing_over(self):
        """Brennweite, its text selected by Tab: a key typed over it, then where-am-I."""
        self.press("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")  # back past Höhe, Breite, the scale, Calculate
        ok, detail = self.hear(self.press("shift+Tab"), "Brennweite", "560 selected")
        if not ok:
            self.check(CHECKS[5], False, f"Shift+Tab back to Brennweite: {detail}", fatal=True)
        tooltip = self.tips["le_focallength"]
        mark = self.type("1")
        # Orca has handled what the program told it of the key once it has
        # handled the caret's move: the program tells it last.
        handled = self.logged(mark, r"Dequeued object:text-caret-moved")
        on_the_way = [s for s in self.said(mark) if tooltip in s]
        where = self.press(WHERE_AM_I)
        ok, detail = self.hear(where, "Brennweite", "1", tooltip)
        invalid = "invalid" in " ".join(self.said(where))
        self.check(CHECKS[5], handled and ok and not on_the_way and not invalid,
                   f"the tooltip heard on the way {len(on_the_way)} times: {on_the_way}; where-am-I {detail}")

        self.press("BackSpace")
        ok, detail = self.hear(self.press(WHERE_AM_I), "Brennweite", "invalid entry", "Calculate uses 1")
        self.check(CHECKS[6], ok, detail)

    def refused_text(self):
        mark = self.type("x")
        box_ok, box = self.hear(mark, "alert", '"x" is an invalid float', "Press OK", "OK")
        edit = ("Brennweite", "x", "invalid entry", "Calculate uses 1")
        ok, detail = self.hear(self.press("Return"), *edit)
        if not ok:
            # Orca 48, on a loaded machine, once said only the window coming
            # back and not the edit the focus came back to: the person asks
            # where the focus is, and hears the edit there, marked.
            ok, asked = self.hear(self.press(WHERE_AM_I), *edit)
            detail += f"; where-am-I: {asked}"
        self.check(CHECKS[7], box_ok and ok, f"the box: {box}; then {detail}")
        # The focal length 1000 for the rest, all of "x" typed over.
        self.press("ctrl+a")
        self.type("1000")

    def camera_list(self):
        name, pixel, width, height = last_camera()
        self.press("Tab", "Tab", "Tab", "Tab")  # Brennweite → Calculate → the scale → Breite → Höhe
        self.hear(self.press("Tab"), "Kamera")
        mark = self.press("alt+Down", "End")
        listed, said = self.hear(mark, name)
        ok, detail = self.hear(self.press("Return"), "notification",
                               f"Pixelgröße {pixel}, Breite(px) {width}, Höhe(px) {height}")
        self.check(CHECKS[8], listed and ok, f"the list: {said}; then {detail}")
        # Back to the first camera's sensor, for the results the last check expects.
        self.press("alt+Down", "Home")
        self.hear(self.press("Return"), "notification", "Pixelgröße 7.8, Breite(px) 3032, Höhe(px) 2016")
