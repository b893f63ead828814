"""The display switch on a scaled desktop asks for 1152x864 of the window's own pixels:
at Xft.dpi 120 (scale 1.25) that is a 1440x1080 mode, which the 1440-pixel window then
spans, and the desktop's 1600x1200 comes back at the end. Where the mode for the scale
does not exist (2304x1728 at Xft.dpi 192) nothing is switched, nothing is printed, and the
window, larger than the screen's 800x600 of its pixels, is fitted to it: 796x449 of them,
centred."""

import subprocess
import unittest

from ways_out import escape
from xorg_dummy import XorgSession, last_mode_change, require_xorg, screen_size
from xsession import TIMEOUT, wait_for

BINARY = require_xorg("xrdb")
DESKTOP = (1600, 1200)
# The 1152x864 mode of a 1.25 scale: 1440x1080 at 60 Hz.
MODE_1440 = ["1440x1080", "129.00", "1440", "1528", "1680", "1920", "1080", "1083", "1087", "1120",
             "-hsync", "+vsync"]


class ScaledSwitch(unittest.TestCase):

    def session(self, dpi):
        x = XorgSession().__enter__()
        self.addCleanup(x.close)
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=x.env(), check=True,
                       timeout=TIMEOUT)
        return x

    def finish(self, x, app):
        escape(x, app)
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        self.assertEqual(app.stderr(), "", "the program printed something")

    def test_the_mode_of_the_scale_is_switched_to_and_back(self):
        x = self.session(120)
        output = x.x("xrandr", "--current").split("connected primary")[0].split()[-1]
        x.x("xrandr", "--newmode", *MODE_1440)
        x.x("xrandr", "--addmode", output, MODE_1440[0])
        app = x.start_program(BINARY)
        self.addCleanup(app.kill)
        wait_for(lambda: screen_size(x) == (1440, 1080), "the switch to 1440x1080")
        # 1152x650 of the window's pixels at 1.25, at (0, 107) of them: the full width.
        geometry = wait_for(lambda: (lambda g: g if g[:2] == (0, 134) else None)(x.geometry(app.window)),
                            "the window on the switched screen")
        print(f"Xft.dpi 120: screen 1440x1080, window {geometry}", flush=True)
        self.assertEqual(geometry[2], 1440)
        self.assertIn(geometry[3], (812, 813))
        self.finish(x, app)
        self.assertEqual(screen_size(x), DESKTOP)

    def test_no_mode_for_the_scale_switches_nothing(self):
        x = self.session(192)
        before = last_mode_change(x)
        app = x.start_program(BINARY)
        self.addCleanup(app.kill)
        geometry = wait_for(lambda: (lambda g: g if g[2] == 1592 else None)(x.geometry(app.window)),
                            "the window at scale 2, fitted to the screen")
        print(f"Xft.dpi 192: screen {screen_size(x)}, window {geometry}", flush=True)
        # 1152x650 scaled by (800 - 12) / (1152 - 12), room kept for a frame: 796x449 at
        # (2, 75), twice that on the screen.
        self.assertEqual(geometry, (4, 150, 1592, 898))
        self.assertEqual(screen_size(x), DESKTOP)
        self.finish(x, app)
        self.assertEqual(screen_size(x), DESKTOP)
        self.assertEqual(last_mode_change(x), before, "a mode was set")


if __name__ == "__main__":
    unittest.main()
