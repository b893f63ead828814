"""The frame correction against a window manager that does not do as asked
(stubborn_wm.py). One that puts the window elsewhere on every move gets the first move
and eight more, no more: then the trainer leaves the frame where the manager keeps it,
asks nothing, stays idle, and still ends with Esc, the desktop's mode back. One that drops
the resize that fits the client area to the new frame (fluxbox does, under load) is asked
again, and the frame ends fitted and centred. On a screen that Qt scales, the correction
compares in the window's own pixels and stops asking once the frame is in place."""

import os
import sys
import time
import unittest

import xsession
from xorg_dummy import XorgSession, require_xorg, screen_size
from xsession import XSession, wait_equal, wait_for

BINARY = require_xorg()
STUBBORN_WM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stubborn_wm.py")
FRAME_LEFT, FRAME_RIGHT, FRAME_TOP, FRAME_BOTTOM = 4, 4, 22, 4  # as stubborn_wm.py frames
WINDOW = (1152, 650)  # the frame
TRIES = 1 + 8  # the first move and the refused ones after it
QT_OWN = 2  # requests for the place that Qt makes itself while the client area is fitted
QUIET = 2.0  # seconds without a request that show the trainer has stopped asking


def log_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.split() for line in f]


def configures(path, window):
    """The manager's configure requests for the window so far: (x, y, width, height)."""
    return [tuple(map(int, words[2:6])) for words in log_lines(path)
            if words[:2] == ["configure", str(window)]]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def start(x, mode, **env):
    """The manager in the given mode, then the trainer, framed; (program, the manager's log)."""
    _, log = x.spawn([sys.executable, STUBBORN_WM, mode], name="stubborn-wm")
    wait_for(lambda: ["ready"] in log_lines(log), "the window manager to take the screen")
    app = x.start_program(BINARY, **env)
    wait_for(lambda: ["framed", str(app.window)] in log_lines(log), "the window's frame")
    return app, log


def quiet(log, window):
    """Waits until the trainer has asked nothing for QUIET seconds; its requests."""
    def still():
        before = configures(log, window)
        time.sleep(QUIET)
        return configures(log, window) == before and before
    return wait_for(still, "the trainer to stop asking")


class StubbornWindowManager(unittest.TestCase):
    def test_every_move_refused(self):
        with XorgSession() as x:
            app, log = start(x, "refuse")
            self.addCleanup(app.kill)
            screen = screen_size(x)
            self.assertEqual(screen, (1152, 864))
            place = ((screen[0] - WINDOW[0]) // 2 + FRAME_LEFT, (screen[1] - WINDOW[1]) // 2 + FRAME_TOP)
            wait_for(lambda: sum(c[:2] == place for c in configures(log, app.window)) >= TRIES,
                     "the trainer's tries")
            cpu = cpu_seconds(app.pid)
            asked = sum(c[:2] == place for c in quiet(log, app.window))
            self.assertTrue(TRIES <= asked <= TRIES + QT_OWN, f"{asked} requests for the place")
            self.assertNotEqual(x.geometry(app.window)[:2], place, "the manager's place stands")
            self.assertLess(cpu_seconds(app.pid) - cpu, 0.1 * QUIET, "the trainer idles once it has given up")

            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            wait_equal(lambda: screen_size(x), (1600, 1200), "the desktop's mode back")

    def test_dropped_resize_and_scaled_screen(self):
        # mode, QT_SCALE_FACTOR, screen in the server's pixels
        for mode, scale, screen in (("drop-resize", 1, (1600, 1200)), ("grant", 2, (3840, 2160))):
            with self.subTest(mode=mode, scale=scale), XSession(*screen) as x:
                app, log = start(x, mode, QT_SCALE_FACTOR=str(scale))
                self.addCleanup(app.kill)
                width, height = WINDOW[0] * scale, WINDOW[1] * scale
                # The frame's margins are the manager's, in the server's pixels.
                client = ((screen[0] - width) // 2 + FRAME_LEFT, (screen[1] - height) // 2 + FRAME_TOP,
                          width - FRAME_LEFT - FRAME_RIGHT, height - FRAME_TOP - FRAME_BOTTOM)
                wait_equal(lambda: x.geometry(app.window), client, "the client area fitted to the frame, centred")
                asked = quiet(log, app.window)
                self.assertLessEqual(len(asked), 4, f"asked again once in place: {asked}")
                x.key("Escape")
                self.assertEqual(app.wait_exit(), 0, app.stderr())


if __name__ == "__main__":
    unittest.main()
