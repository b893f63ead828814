"""On a server that has the mode, the trainer runs at 1152x864 with its window across
the screen's full width, and the desktop's 1600x1200 comes back on every orderly way out.
"""

import signal
import unittest

# The ways out are the closing tests' own, so both suites close the program alike.
from ways_out import alt_f4, close_box, close_message, escape, exit_button, send
from xorg_dummy import XorgSession, require_xorg, screen_millimetres, screen_size
from xsession import wait_equal

BINARY = require_xorg("openbox", "wmctrl")
DESKTOP = (1600, 1200)


class SwitchCase(unittest.TestCase):
    """One Xorg server for the whole class; every test leaves it at 1600x1200."""

    wm = False

    @classmethod
    def setUpClass(cls):
        cls.x = XorgSession(wm=cls.wm).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def start(self):
        app = self.x.start_program(BINARY)
        self.addCleanup(app.kill)
        return app

    def expect_orderly_end(self, app):
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        self.assertEqual(app.stderr(), "", "the program printed something")

    def check_ways_out(self, ways):
        for way in ways:
            with self.subTest(way=way.__name__):
                self.assertEqual(screen_size(self.x), DESKTOP)
                millimetres = screen_millimetres(self.x)
                app = self.start()
                try:
                    self.check_way_out(app, way, millimetres)
                finally:
                    # A program that a failed way out leaves running is killed, and a
                    # killed program cannot restore the desktop: do it here, so that one
                    # failure does not spoil the ways after it.
                    if app.running():
                        app.kill()
                        self.x.x("xrandr", "-s", "%dx%d" % DESKTOP)

    def check_way_out(self, app, way, millimetres):
        self.assertEqual(screen_size(self.x), (1152, 864))
        if self.wm:
            # The window manager re-arranges after the mode switch; its key
            # bindings and close button only work once it has framed the window
            # on the switched screen.
            self.x.wait_frame_at(app.window, (0, 107, 1152, 650))
        way(self.x, app)
        self.expect_orderly_end(app)
        self.assertEqual(screen_size(self.x), DESKTOP)
        # The physical size comes back as it was, so the dots per inch stay put.
        self.assertEqual(screen_millimetres(self.x), millimetres)


class WithoutWindowManager(SwitchCase):
    def test_window_spans_the_switched_screen(self):
        app = self.start()
        self.assertEqual(screen_size(self.x), (1152, 864))
        wait_equal(lambda: self.x.geometry(app.window), (0, 107, 1152, 650), "the window to be placed")
        # 1600x1200 at 423x317 mm is 96 dots per inch; 1152x864 keeps it.
        self.assertIn(screen_millimetres(self.x), [(304, 228), (305, 228)])
        escape(self.x, app)
        self.expect_orderly_end(app)

    def test_every_way_out_restores_the_desktop(self):
        self.check_ways_out([escape, exit_button, send(signal.SIGTERM), send(signal.SIGINT),
                             send(signal.SIGHUP)])


class UnderOpenbox(SwitchCase):
    wm = True

    def test_window_manager_ways_out_restore_the_desktop(self):
        self.check_ways_out([close_box, alt_f4, close_message])


if __name__ == "__main__":
    unittest.main()
