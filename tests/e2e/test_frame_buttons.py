"""The window's frame offers the close box and no maximise button, under openbox and
under icewm. icewm allows no minimising, and a click where "_" stands on other windows'
frames leaves the window shown; openbox offers minimise on every window with a task-bar
button (only a toolbar loses it, and its task-bar button with it), and the window comes
back from it at once. The error box cannot be minimised under either. A control window (xmessage),
which can be minimised, shows that the click lands on the minimise button where there is
one."""

import unittest

import xsession
from close_messages import raise_error_box
from window_managers import CLOSE_BOX
from xsession import XSession, wait_for

BINARY = xsession.require("openbox", "icewm", "wmctrl", "xmessage")

# How each window manager is started, and where its minimise button stands on a normal
# window: offsets to the left of the frame's right edge, in the middle of the title bar
# (the close box's in window_managers.CLOSE_BOX).
WINDOW_MANAGERS = {
    "openbox": {"argv": ["openbox", "--sm-disable"], "minimise": 44, "offers_minimise": True},
    "icewm": {"argv": ["icewm"], "minimise": 58, "offers_minimise": False},
}
PLACED = (224, 275, 1152, 650)  # the frame, centred on the 1600x1200 screen


def framed(x, window):
    wait_for(lambda: x.prop_ints(window, "_NET_FRAME_EXTENTS"), "the window manager's frame")
    x.sync_with_wm(window)


def click_title(x, window, offset):
    """A click on the window's title bar, `offset` pixels left of the frame's right edge."""
    left, top, width, _ = x.geometry(x.frame(window))
    _, _, title, _ = x.prop_ints(window, "_NET_FRAME_EXTENTS")
    x.x("xdotool", "mousemove", "--sync", str(left + width - offset), str(top + title // 2))
    x.x("xdotool", "click", "1")


def minimised(x, window):
    return "Iconic" in (x.prop(window, "WM_STATE") or "") or \
        "_NET_WM_STATE_HIDDEN" in x.prop_atoms(window, "_NET_WM_STATE")


class FrameButtons(unittest.TestCase):
    def check(self, name):
        wm = WINDOW_MANAGERS[name]
        with XSession(1600, 1200) as x:
            x.start_window_manager(wm["argv"])

            control, _ = x.spawn(["xmessage", "-geometry", "400x100+100+100", "control"], name="xmessage")
            window = int(wait_for(lambda: (x.run("xdotool", "search", "--onlyvisible", "--class", "xmessage")
                                           or "").split(), "the control window")[0])
            framed(x, window)
            self.assertIn("_NET_WM_ACTION_MINIMIZE", x.prop_atoms(window, "_NET_WM_ALLOWED_ACTIONS"))
            click_title(x, window, wm["minimise"])
            wait_for(lambda: minimised(x, window), "the control window to be minimised")

            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            w = app.window
            framed(x, w)
            wait_for(lambda: x.geometry(x.frame(w)) == PLACED, "the frame at its place")
            actions = x.prop_atoms(w, "_NET_WM_ALLOWED_ACTIONS")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            self.assertIn("_NET_WM_ACTION_MOVE", actions)
            for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
                self.assertNotIn("_NET_WM_ACTION_" + action, actions)
            self.assertEqual("_NET_WM_ACTION_MINIMIZE" in actions, wm["offers_minimise"])
            _, _, title, _ = x.prop_ints(w, "_NET_FRAME_EXTENTS")
            self.assertGreater(title, 10, "a title bar")

            click_title(x, w, wm["minimise"])
            wait_for(lambda: not minimised(x, w) and x.map_state(w) == "IsViewable", "the window shown")
            wait_for(lambda: x.geometry(x.frame(w)) == PLACED, "the frame back at its place")
            self.assertTrue(app.running())

            # The error box, modal over a window that takes no input, cannot be minimised
            # either; Esc closes it as ever.
            box = raise_error_box(x, app)
            framed(x, box)
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", x.prop_atoms(box, "_NET_WM_ALLOWED_ACTIONS"))
            self.assertIn("_NET_WM_ACTION_CLOSE", x.prop_atoms(box, "_NET_WM_ALLOWED_ACTIONS"))
            click_title(x, box, wm["minimise"])
            x.sync_with_wm(box)
            self.assertFalse(minimised(x, box))
            self.assertEqual(x.map_state(box), "IsViewable")
            x.focus(box)
            x.key("Escape")
            wait_for(lambda: x.map_state(box) != "IsViewable", "Esc to close the box")

            # The close box is there, and ends the program as ever.
            click_title(x, w, CLOSE_BOX[name][0])
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertEqual(app.stderr(), "")

    def test_openbox(self):
        self.check("openbox")

    def test_icewm(self):
        self.check("icewm")


if __name__ == "__main__":
    unittest.main()
