"""A close message from another program while the error box is up is granted: the
program ends by the orderly path, with exit code 0 and the desktop size restored."""

import signal
import unittest

import test_closing
import test_display_switch as switch
import xsession
from close_messages import delete_window, during_error_box, other_windows, raise_error_box
from ways_out import close_message, send
from xsession import XSession, wait_for

BINARY = xsession.require("openbox", "wmctrl", "xclip")


class OnXvfb(unittest.TestCase):
    # Each way out ends the program with exit code 0 and nothing on stderr, as checked
    # for the closing tests' own ways.
    check_ways = test_closing.Closing.check_ways

    def test_without_window_manager(self):
        with XSession(1600, 1200) as x:
            self.check_ways(x, [during_error_box(delete_window), during_error_box(send(signal.SIGTERM))])

    def test_under_openbox(self):
        with XSession(1600, 1200, wm=True) as x:
            self.check_ways(x, [during_error_box(close_message), during_error_box(delete_window)])

    def test_the_box_goes_first(self):
        # The box is closed at once; the program then ends.
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            box = raise_error_box(x, app)
            delete_window(x, app)
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertNotEqual(x.map_state(box), "IsViewable")
            self.assertEqual(other_windows(x, app), [])

    def test_esc_still_closes_the_box_only(self):
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            box = raise_error_box(x, app)
            x.focus(box)
            x.key("Escape")
            wait_for(lambda: x.map_state(box) != "IsViewable", "Esc to close the box")
            self.assertTrue(app.running())
            # A close message afterwards still ends the program.
            delete_window(x, app)
            self.assertEqual(app.wait_exit(), 0, app.stderr())


class OnXorgWithoutWindowManager(switch.SwitchCase):
    def test_close_message_restores_the_desktop(self):
        self.check_ways_out([during_error_box(delete_window)])


class OnXorgUnderOpenbox(switch.SwitchCase):
    wm = True

    def test_close_messages_restore_the_desktop(self):
        self.check_ways_out([during_error_box(close_message), during_error_box(delete_window)])


if __name__ == "__main__":
    unittest.main()
