"""At 8 bits per pixel, on a server that can switch modes, the trainer switches to
1152x864, paints its caret (whose painting used to end the program there), and Esc
brings the desktop's mode back."""

import unittest

from test_eight_bit_display import EDIT1, caret_shown
from xorg_dummy import XorgSession, require_xorg, screen_size
from xsession import centre, press_start

BINARY = require_xorg()


class EightBitXorg(unittest.TestCase):
    def test_escape_restores_the_mode(self):
        with XorgSession(depth=8) as x:
            self.assertIn("depth of root window:    8 planes", x.x("xdpyinfo"))
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            self.assertEqual(screen_size(x), (1152, 864))
            press_start(x, app)
            x.click(app.window, *centre(EDIT1))
            x.wait_shot(app.window, caret_shown, "the caret in the e field")
            x.focus(app.window)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertEqual(app.stderr(), "")
            self.assertEqual(screen_size(x), (1600, 1200))


if __name__ == "__main__":
    unittest.main()
