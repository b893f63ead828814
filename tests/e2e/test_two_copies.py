"""Two copies of the trainer at once (a double click on the menu entry): whichever ends
last, the display ends in the mode it had before the first started, and a copy that
finds the record of one that was killed still puts that mode back. While one copy still
runs, the other's end leaves the screen switched for it."""

import signal
import subprocess
import unittest

from ways_out import escape
from xorg_dummy import OneServerTestCase, require_xorg, screen_size, set_screen_size
from xsession import wait_for

BINARY = require_xorg()
DESKTOP = (1600, 1200)
SWITCHED = (1152, 864)


def record_on_root(x):
    """The saved mode's property on the root window, as xprop prints it; None without one."""
    value = x.prop(None, "_KEPLER_SAVED_MODE")
    return None if value is None or "no such atom" in value or "not found" in value else value


class TwoCopies(OneServerTestCase):
    def setUp(self):
        if screen_size(self.x) != DESKTOP:
            set_screen_size(self.x, *DESKTOP)
        # No record left over from the case before.
        self.assertIsNone(record_on_root(self.x))

    def start(self, wait=True):
        app = self.x.start_program(BINARY, wait=wait)
        self.addCleanup(app.kill)
        return app

    def close(self, app):
        escape(self.x, app)
        self.assertEqual(app.wait_exit(), 0, app.stderr())

    def test_either_close_order(self):
        for order in (("first", "second"), ("second", "first")):
            with self.subTest(closed_in_order=order):
                self.setUp()
                copies = {"first": self.start()}
                copies["second"] = self.start()
                self.assertEqual(screen_size(self.x), SWITCHED)
                self.close(copies[order[0]])
                self.assertEqual(screen_size(self.x), SWITCHED, "the copy still running lost its mode")
                self.close(copies[order[1]])
                self.assertEqual(screen_size(self.x), DESKTOP)
                self.assertIsNone(record_on_root(self.x))

    def test_started_together(self):
        first, second = self.start(wait=False), self.start(wait=False)
        for app in (first, second):
            app.window = self.x.wait_window(app)
        self.assertEqual(screen_size(self.x), SWITCHED)
        self.close(first)
        self.close(second)
        self.assertEqual(screen_size(self.x), DESKTOP)

    def test_killed_first_copy(self):
        # Killed while the second runs, or before the second starts: the second ends last
        # and puts back the mode from before the first.
        for second_starts in ("before the kill", "after the kill"):
            with self.subTest(second_starts=second_starts):
                self.setUp()
                first = self.start()
                second = self.start() if second_starts == "before the kill" else None
                first.signal(signal.SIGKILL)
                self.assertEqual(first.wait_exit(), -signal.SIGKILL)
                self.assertEqual(screen_size(self.x), SWITCHED)
                second = second or self.start()
                self.close(second)
                self.assertEqual(screen_size(self.x), DESKTOP)

    def test_record_of_a_killed_copy_is_dropped_once_the_mode_was_set_again(self):
        # The pupil set the mode back by hand after the kill: that mode is the one to keep.
        first = self.start()
        first.signal(signal.SIGKILL)
        first.wait_exit()
        set_screen_size(self.x, 1024, 768)
        second = self.start()
        self.close(second)
        self.assertEqual(screen_size(self.x), (1024, 768))

    def test_a_record_written_by_another_program_is_checked(self):
        # Nonsense in the root window's property: a mode larger than its screen, a record
        # cut short. The trainer starts, switches and ends as without it.
        for words in ("0x4B504C31, 1, 2, 3", ",".join(["0x4B504C31"] + ["40000"] * 23)):
            with self.subTest(record=words[:30]):
                self.setUp()
                set_screen_size(self.x, 1152, 864)
                self.x.x("xprop", "-root", "-f", "_KEPLER_SAVED_MODE", "32c", "-set", "_KEPLER_SAVED_MODE", words)
                app = self.start()
                self.close(app)
                self.assertEqual(screen_size(self.x), (1152, 864))
                # The trainer's own record replaced it, and went with the trainer.
                self.assertIsNone(record_on_root(self.x))


if __name__ == "__main__":
    unittest.main()
