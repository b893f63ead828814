"""The size asked for at the end is the one found at the start, whatever happened in
between: a desktop already at 1152x864 is left alone, and a mode set by someone else while
the trainer runs is undone (test_two_copies.py: two copies at once).
Whatever platform QT_QPA_PLATFORM names, the trainer draws on the X display and switches
it (a Wayland session names wayland, under which it would not start at all).
"""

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

    def test_the_platform_named_in_the_environment_is_not_taken(self):
        for platform in ("wayland", "offscreen"):
            with self.subTest(platform=platform):
                app = self.start(QT_QPA_PLATFORM=platform)
                self.assertEqual(screen_size(self.x), (1152, 864))
                self.close(app)
                self.assertEqual(screen_size(self.x), DESKTOP)
                self.assertEqual(app.stderr(), "")

if __name__ == "__main__":
    unittest.main()
