"""SIGQUIT (Ctrl+\\ in the terminal the trainer runs in) ends it like SIGTERM: exit code
0, nothing printed, and the desktop's mode back."""

import signal
import unittest

from ways_out import send, send_after_start
from xorg_dummy import XorgSession, require_xorg, screen_size

BINARY = require_xorg()


class SignalQuit(unittest.TestCase):
    def test_restores_the_mode(self):
        with XorgSession() as x:
            for way in (send(signal.SIGQUIT), send_after_start(signal.SIGQUIT)):
                with self.subTest(way=way.__name__):
                    app = x.start_program(BINARY)
                    self.addCleanup(app.kill)
                    self.assertEqual(screen_size(x), (1152, 864))
                    way(x, app)
                    self.assertEqual(app.wait_exit(), 0, app.stderr())
                    self.assertEqual(app.stderr(), "")
                    self.assertEqual(screen_size(x), (1600, 1200))


if __name__ == "__main__":
    unittest.main()
