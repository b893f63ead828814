"""A laptop with a projector: the window opens centred on the primary output, the one the
display mode switch changes, wherever that output stands in the root window; with the
projector mirroring the laptop, on the part that both show. Xorg's dummy driver offers
outputs DUMMY0 to DUMMY15; DUMMY0 is the laptop at 1600x1200, DUMMY1 the projector.
"""

import re
import unittest

from ways_out import escape
from xorg_dummy import XorgSession, require_xorg
from xsession import wait_equal

BINARY = require_xorg()

# name: the projector's modes, where it stands, and then the primary output's rectangle
# in the root window while the trainer runs and the window's there (no window manager:
# the window is its own frame, 1152x650 or scaled down to fit).
CASES = {
    "projector primary, right of the laptop": (
        ["1024x768", "1152x864"], ["--right-of", "DUMMY0"], (1600, 0, 1152, 864), (1600, 107, 1152, 650)),
    "projector primary, left of the laptop": (
        ["1024x768", "1152x864"], ["--left-of", "DUMMY0"], (0, 0, 1152, 864), (0, 107, 1152, 650)),
    # The laptop is switched; the projector shows its top-left 1024x768, which cannot
    # hold the window: scaled to 1023x577 (room kept for a frame), centred on what both
    # show.
    "projector mirroring the laptop": (
        ["1024x768"], ["--same-as", "DUMMY0"], (0, 0, 1024, 768), (0, 95, 1023, 577)),
}


def outputs(x):
    """The active outputs: name -> (left, top, width, height)."""
    found = re.findall(r"^(\S+) connected (?:primary )?(\d+)x(\d+)\+(\d+)\+(\d+)", x.x("xrandr", "--current"), re.M)
    return {name: (int(left), int(top), int(w), int(h)) for name, w, h, left, top in found}


def attach_projector(x, modes, where):
    for mode in modes:
        x.x("xrandr", "--addmode", "DUMMY1", mode)
    x.x("xrandr", "--output", "DUMMY1", "--mode", modes[0], *where,
        *([] if "--same-as" in where else ["--primary"]))
    # A plain probe marks the output connected.
    x.x("xrandr")
    wait_equal(lambda: "DUMMY1" in outputs(x), True, "the projector to be on")


class TwoOutputs(unittest.TestCase):
    def check(self, modes, where, primary_rect, window):
        with XorgSession() as x:
            attach_projector(x, modes, where)
            before = outputs(x)
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            wait_equal(lambda: outputs(x)["DUMMY1"], primary_rect, "the projector switched")
            wait_equal(lambda: x.geometry(app.window), window, "the window on the projector")
            escape(x, app)
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            wait_equal(lambda: outputs(x)["DUMMY1"][2:], before["DUMMY1"][2:], "the projector's mode back")

    def test_the_window_opens_on_the_primary_output(self):
        for name, (modes, where, primary_rect, window) in CASES.items():
            with self.subTest(name):
                self.check(modes, where, primary_rect, window)


if __name__ == "__main__":
    unittest.main()
