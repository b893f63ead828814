"""The trainer under each window manager of the classrooms, on Xorg's dummy driver: the
window appears switched to 1152x864, its frame centred, the active window (Esc works
with no click), with a close box and neither minimise nor maximise offered where the
manager lets a window say so; a minimise, maximise or full-screen request (a panel's
iconify, a manager's keys) is undone at once; closed by a click on its frame's close box,
it ends with exit status 0 and the desktop's mode back. The same under a session script
that starts the manager and the trainer together (`wm & kepler`). Under openbox, the
panels tint2 and lxpanel show a task-bar button for the window. A screenshot of each frame is kept where
KEPLER_SCREENSHOTS names a folder.
"""

import os
import time
import unittest

from window_managers import CLOSE_BOX, MANAGERS, start_manager
from xorg_dummy import XorgSession, require_xorg, screen_size, set_screen_size
from xsession import wait_equal, wait_for

PANELS = ("tint2", "lxpanel")
BINARY = require_xorg("wmctrl", *(argv[0] for argv, _ in MANAGERS.values()), "dbus-daemon", *PANELS)
DESKTOP = (1600, 1200)
SWITCHED = (1152, 864)
WINDOW = (1152, 650)

# Managers that offer minimise whatever a window says: openbox (except for a toolbar,
# which loses its task-bar button) and kwin_x11 (it ignores the Motif functions). The
# trainer comes back from it at once instead.
MINIMISE_OFFERED = {"openbox", "kwin_x11"}

# fluxbox "maximises" a window of fixed size by moving it to the work area's corner, with
# no state that would tell the window: a move like the pupil's own, which the trainer
# leaves alone; the window stays whole on the screen.
MAXIMISE_ONLY_MOVES = {"fluxbox"}

OTHER_STATES = ("_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                "_NET_WM_STATE_FULLSCREEN")


def centred(screen):
    return ((screen[0] - WINDOW[0]) // 2, (screen[1] - WINDOW[1]) // 2, *WINDOW)


def visible_frame(x, window):
    """The frame as the manager draws it: the client grown by _NET_FRAME_EXTENTS (a frame
    window may be larger, with invisible borders to grab)."""
    extents = x.prop_ints(window, "_NET_FRAME_EXTENTS")
    if not extents:
        return None
    left, right, top, bottom = extents
    cx, cy, cw, ch = x.geometry(window)
    return (cx - left, cy - top, cw + left + right, ch + top + bottom)


def normal(x, window):
    state = x.prop_atoms(window, "_NET_WM_STATE")
    return "Normal" in (x.prop(window, "WM_STATE") or "") and not state & set(OTHER_STATES)


def active(x):
    ids = x.prop_ints(None, "_NET_ACTIVE_WINDOW")
    return ids[0] if ids else None


def settled(look, reads=4, pause=0.25):
    """What `look` sees when it has stayed the same over a second (a panel that loads its
    icons late draws again after its first picture), or None."""
    first = look()
    for _ in range(reads - 1):
        time.sleep(pause)
        if look() != first:
            return None
    return first


class WindowManagers(unittest.TestCase):
    def settled(self, x, app, screen):
        """The window in its normal state, its frame centred on the screen (to a pixel: a
        manager's frame may grow by its border after it has been placed), active."""
        def near(frame):
            return frame and all(abs(a - b) <= 1 for a, b in zip(frame, centred(screen)))
        wait_equal(lambda: near(visible_frame(x, app.window)) or visible_frame(x, app.window), True,
                   f"the frame centred on the screen at {centred(screen)}")
        wait_for(lambda: normal(x, app.window), "the window in its normal state")
        wait_equal(lambda: active(x), app.window, "the window to be the active one")

    def close(self, x, app, name):
        """A click on the frame's close box: the program ends, the desktop's mode back."""
        offset, lights = CLOSE_BOX[name]
        left, top, width, _ = visible_frame(x, app.window)
        _, _, title, _ = x.prop_ints(app.window, "_NET_FRAME_EXTENTS")
        point = (left + width - offset, top + title // 2)

        def box():
            return x.screenshot().region(point[0] - 8, point[1] - 8, 16, 16)
        unlit = box() if lights else None
        x.x("xdotool", "mousemove", "--sync", *map(str, point))
        if lights:
            # Lit, the box has seen the pointer come: mutter ignores a press on the box
            # that comes before that.
            wait_for(lambda: box() != unlit, f"{name}'s close box lit under the pointer")
        x.x("xdotool", "click", "1")
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        wait_equal(lambda: screen_size(x), DESKTOP, "the desktop's mode back")

    def check_started_before(self, name):
        with XorgSession() as x:
            start_manager(x, name)
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            self.assertEqual(screen_size(x), SWITCHED)
            self.settled(x, app, SWITCHED)
            w = app.window

            _, _, title, _ = x.prop_ints(w, "_NET_FRAME_EXTENTS")
            self.assertGreater(title, 10, "a title bar")
            actions = x.prop_atoms(w, "_NET_WM_ALLOWED_ACTIONS")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
                self.assertNotIn("_NET_WM_ACTION_" + action, actions)
            self.assertEqual("_NET_WM_ACTION_MINIMIZE" in actions, name in MINIMISE_OFFERED, actions)
            # A task-bar button: a normal window that no panel is told to skip.
            self.assertEqual(x.prop_atoms(w, "_NET_WM_WINDOW_TYPE"), {"_NET_WM_WINDOW_TYPE_NORMAL"})
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", x.prop_atoms(w, "_NET_WM_STATE"))
            self.keep_screenshot(x, w, name)

            # What a panel, a manager's button or its keys ask for, undone at once.
            requests = {
                "minimise": ["xdotool", "windowminimize", str(w)],
                "maximise": ["wmctrl", "-i", "-r", str(w), "-b", "add,maximized_vert,maximized_horz"],
                "full screen": ["wmctrl", "-i", "-r", str(w), "-b", "add,fullscreen"],
            }
            for what, argv in requests.items():
                with self.subTest(request=what):
                    x.x(*argv)
                    if what == "maximise" and name in MAXIMISE_ONLY_MOVES:
                        def whole_and_normal():
                            left, top, width, height = visible_frame(x, w)
                            whole = (width, height) == WINDOW and left >= 0 and top >= 0 and \
                                left + width <= SWITCHED[0] and top + height <= SWITCHED[1]
                            return whole and normal(x, w), (left, top, width, height), x.prop(w, "_NET_WM_STATE")
                        wait_equal(lambda: whole_and_normal()[0], True,
                                   f"the window whole on the screen and in its normal state {whole_and_normal()[1:]}")
                        continue
                    self.settled(x, app, SWITCHED)
            self.close(x, app, name)

    def check_started_together(self, name):
        with XorgSession() as x:
            start_manager(x, name, wait=False)
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            # Centred on the screen as it is once the manager has settled: mutter undoes
            # the mode set while it starts.
            wait_for(lambda: visible_frame(x, app.window), "the manager's frame")
            self.settled(x, app, screen_size(x))
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            wait_equal(lambda: screen_size(x), DESKTOP, "the desktop's mode back")

    def keep_screenshot(self, x, window, name):
        folder = os.environ.get("KEPLER_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            x.save_png(os.path.join(folder, f"frame-{name}.png"), *visible_frame(x, window))

    def test_task_bar_button_under_openbox_panels(self):
        # The desktop at 1152x864 already, so that the panel stays where it is: the strip
        # it draws at the bottom changes when the window comes and is as before once it
        # has gone (the clock at its right end aside).
        for panel in PANELS:
            with self.subTest(panel=panel), XorgSession() as x:
                set_screen_size(x, *SWITCHED)
                start_manager(x, "openbox")
                x.spawn([panel], name=panel)
                wait_for(lambda: x.run("xdotool", "search", "--onlyvisible", "--class", panel), f"{panel}'s panel")

                def strip():
                    picture = x.screenshot()
                    return picture.region(0, SWITCHED[1] - 24, SWITCHED[0] - 200, 16)
                wait_for(lambda: x.prop_ints(None, "_NET_WORKAREA")[3] < SWITCHED[1], "the panel's strut")
                before = wait_for(lambda: settled(strip), "the panel drawn and still")
                app = x.start_program(BINARY)
                self.addCleanup(app.kill)
                wait_for(lambda: strip() != before, "a task-bar button for the window")
                x.key("Escape")
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                wait_for(lambda: strip() == before, "the task-bar button gone with the window")

    def test_each_manager(self):
        for name in MANAGERS:
            with self.subTest(manager=name, start="manager first"):
                self.check_started_before(name)
            with self.subTest(manager=name, start="together"):
                self.check_started_together(name)


if __name__ == "__main__":
    unittest.main()
