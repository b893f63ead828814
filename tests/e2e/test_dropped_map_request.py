"""A window manager that drops the request to map the window (openbox does while it is
still starting, in a session that starts it and the trainer together) does not keep the
window from showing: the trainer asks again, and the pupil gets the start page."""

import os
import sys
import unittest

import xsession
from xsession import XSession, start_button_painted, wait_for

BINARY = xsession.require()
FORGETFUL_WM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "forgetful_wm.py")


def requests(path):
    """The window manager's map requests so far: (what it did, window id) in turn."""
    with open(path, encoding="utf-8") as f:
        words = [line.split() for line in f]
    return [(verb, int(window)) for verb, window in (w for w in words if len(w) == 2)]


def ready(path):
    with open(path, encoding="utf-8") as f:
        return "ready" in f.read().split()


class DroppedMapRequest(unittest.TestCase):
    def test_the_window_shows_after_its_map_request_was_dropped(self):
        with XSession(1600, 1200) as x:
            _, log = x.spawn([sys.executable, FORGETFUL_WM], name="forgetful-wm")
            wait_for(lambda: ready(log), "the window manager to take the screen")

            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            self.assertEqual(requests(log), [("dropped", app.window), ("mapped", app.window)])
            x.wait_shot(app.window, start_button_painted, "the start page to be painted")

            # Asked once more, no more: a shown window is not asked for again.
            x.focus(app.window)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertEqual(requests(log), [("dropped", app.window), ("mapped", app.window)])


if __name__ == "__main__":
    unittest.main()
