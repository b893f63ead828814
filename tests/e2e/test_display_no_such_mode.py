"""On a server without a 1152x864 mode (Xvfb has only its one size) the switch fails
quietly: the screen keeps its size and no mode is set, the program prints nothing and
ends as usual, and the window is centred on the unchanged screen; on one too small for
it (1024x768), scaled down to fit it first.
"""

import unittest

import xsession
from test_closing import escape
from xorg_dummy import last_mode_change, screen_size
from xsession import XSession, wait_equal

BINARY = xsession.require("xrandr")


class NoSuchMode(unittest.TestCase):
    def test_screen_unchanged_and_window_centred_on_it(self):
        # The window at 1024x768: 1152x650 scaled by (1024 - 12) / (1152 - 12), the room
        # kept for a frame of 12 pixels, which no manager draws here.
        cases = [((1920, 1080), (384, 215, 1152, 650)), ((1024, 768), (0, 95, 1023, 577))]
        for size, window in cases:
            with self.subTest(screen=size), XSession(*size) as x:
                before = last_mode_change(x)
                app = x.start_program(BINARY)
                self.addCleanup(app.kill)
                self.assertEqual(screen_size(x), size)
                wait_equal(lambda: x.geometry(app.window), window, "the window to be placed")
                escape(x, app)
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                self.assertEqual(app.stderr(), "", "the program printed something")
                self.assertEqual(screen_size(x), size)
                self.assertEqual(last_mode_change(x), before)


if __name__ == "__main__":
    unittest.main()
