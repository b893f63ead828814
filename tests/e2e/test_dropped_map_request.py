"""A window manager that drops the request to map the window (openbox does while it is
still starting, in a session that starts it and the trainer together) does not keep the
window from showing: the trainer asks again, and the pupil gets the start page. The
window keeps its normal type whatever the manager turns out to be (a toolbar would lose
its task-bar button)."""

import os
import sys
import unittest

import xsession
from xsession import XSession, start_button_painted, wait_for

BINARY = xsession.require()
FORGETFUL_WM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "forgetful_wm.py")
NORMAL = "_NET_WM_WINDOW_TYPE_NORMAL"

# The name the manager takes after the dropped request, and the window's type when the
# map is granted.
CASES = [
    (None, NORMAL),
    ("IceWM", NORMAL),
    ("Openbox", NORMAL),
]


def requests(path):
    """The window manager's map requests so far: (what it did, window id, window types)."""
    with open(path, encoding="utf-8") as f:
        words = [line.split() for line in f]
    return [(verb, int(window), types) for verb, window, types in (w for w in words if len(w) == 3)]


def ready(path):
    with open(path, encoding="utf-8") as f:
        return "ready" in f.read().split()


class DroppedMapRequest(unittest.TestCase):
    def test_the_window_shows_after_its_map_request_was_dropped(self):
        for name, granted_type in CASES:
            with self.subTest(manager=name), XSession(1600, 1200) as x:
                argv = [sys.executable, FORGETFUL_WM] + (["--name", name] if name else [])
                _, log = x.spawn(argv, name="forgetful-wm")
                wait_for(lambda: ready(log), "the window manager to take the screen")

                app = x.start_program(BINARY)
                self.addCleanup(app.kill)
                expected = [("dropped", app.window, NORMAL), ("mapped", app.window, granted_type)]
                self.assertEqual(requests(log), expected)
                x.wait_shot(app.window, start_button_painted, "the start page to be painted")

                # Asked once more, no more: a shown window is not asked for again.
                x.focus(app.window)
                x.key("Escape")
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                self.assertEqual(requests(log), expected)


if __name__ == "__main__":
    unittest.main()
