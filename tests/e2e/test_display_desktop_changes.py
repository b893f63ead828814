"""The size asked for at the end is the one found at the start, whatever happened in
between: a desktop already at 1152x864 is left alone, and a mode set by someone else while
the trainer runs is undone (test_two_copies.py: two copies at once).
Under Qt's offscreen platform the X server that DISPLAY names is never touched.
"""

import signal
import unittest

from test_closing import escape
from xorg_dummy import (OneServerTestCase, last_mode_change, refresh_rate, require_xorg, screen_size, set_mode,
                        set_screen_size)

BINARY = require_xorg()
DESKTOP = (1600, 1200)


class DesktopChanges(OneServerTestCase):
    def setUp(self):
        if screen_size(self.x) != DESKTOP:
            set_screen_size(self.x, *DESKTOP)

    def start(self, **env):
        app = self.x.start_program(BINARY, **env)
        self.addCleanup(app.kill)
        return app

    def close(self, app):
        escape(self.x, app)
        self.assertEqual(app.wait_exit(), 0, app.stderr())

    def test_desktop_already_at_1152x864_is_left_alone(self):
        set_screen_size(self.x, 1152, 864)
        before = last_mode_change(self.x)
        app = self.start()
        self.assertEqual(screen_size(self.x), (1152, 864))
        self.close(app)
        self.assertEqual(screen_size(self.x), (1152, 864))
        # Both requests asked for the size the screen had: no mode was set at all.
        self.assertEqual(last_mode_change(self.x), before)

    def test_desktop_mode_comes_back_not_just_its_size(self):
        # The server has 1400x1050 at 74.76 and at 59.98 Hz; the switch leaves a 60 Hz
        # mode, from which a plain request for 1400x1050 would pick 59.98.
        set_mode(self.x, 1400, 1050, "74.76")
        app = self.start()
        self.assertEqual(screen_size(self.x), (1152, 864))
        self.close(app)
        self.assertEqual(screen_size(self.x), (1400, 1050))
        self.assertEqual(refresh_rate(self.x), "74.76")

    def test_mode_set_meanwhile_is_undone(self):
        app = self.start()
        set_screen_size(self.x, 1024, 768)
        self.close(app)
        self.assertEqual(screen_size(self.x), DESKTOP)

    def test_offscreen_platform_sets_no_mode(self):
        before = last_mode_change(self.x)
        app = self.start(wait=False, QT_QPA_PLATFORM="offscreen")
        # No window to wait for on this platform; the handler has to be there before
        # SIGTERM, or the signal ends the program outright.
        app.wait_catching(signal.SIGTERM)
        app.signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        self.assertEqual(screen_size(self.x), DESKTOP)
        self.assertEqual(last_mode_change(self.x), before)


if __name__ == "__main__":
    unittest.main()
