"""The trainer on a screen that has no 1152x864 mode and cannot hold the 1152x650 window:
a 1024x768 projector, a 1024x600 netbook, an 800x600 monitor, on Xorg's dummy driver with
that one mode, under openbox, mutter and kwin_x11. The window is scaled down to the
screen: its frame with the close box, the section bar and "выход" are on the screen, and
clicks at their scaled places work; the screen's mode is the same at the end. A screen
larger than the window without the mode (1280x1024) keeps the window as it is. A
screenshot of each case is kept where KEPLER_SCREENSHOTS names a folder.
"""

import os
import unittest

from window_managers import start_manager
from xorg_dummy import XorgSession, only_mode, require_xorg, screen_size
from xsession import (BARS, EXIT_BUTTON, LIME, SECTION_BUTTONS, START_BUTTON, WHITE, centre, wait_equal,
                      wait_for)

MANAGERS = ("openbox", "mutter", "kwin_x11")
BINARY = require_xorg("wmctrl", *MANAGERS, "dbus-daemon", "tint2")
SMALL_SCREENS = ((1024, 768), (1024, 600), (800, 600))
WINDOW = (1152, 650)


def frame_extents(x, window):
    return wait_for(lambda: x.prop_ints(window, "_NET_FRAME_EXTENTS"), "the manager's frame")


def work_area(x, screen):
    area = x.prop_ints(None, "_NET_WORKAREA")
    return tuple(area[:4]) if area else (0, 0, *screen)


def inside(rect, area):
    left, top, width, height = rect
    a_left, a_top, a_width, a_height = area
    return left >= a_left and top >= a_top and left + width <= a_left + a_width and top + height <= a_top + a_height


class Scaled:
    """Where the window's controls are once it is scaled: the client area is scaled, the
    frame is not, so the factor is the client's width over the unscaled one."""

    def __init__(self, client_width, frame_width):
        self.factor = client_width / (WINDOW[0] - frame_width)

    def rect(self, rect):
        return tuple(round(v * self.factor) for v in rect)

    def centre(self, rect):
        return centre(self.rect(rect))

    def lit(self, picture, bar):
        """Whether the bar shows lime: its scaled rectangle, a pixel around for the
        rounding of a bar only a few pixels high, holds some."""
        left, top, width, height = self.rect(BARS[bar])
        return LIME in picture.colours(left - 1, top - 1, width + 2, height + 2)


class SmallScreen(unittest.TestCase):
    def settled_frame(self, x, app):
        """The frame as the manager draws it once it stands still, and its extents."""
        extents = frame_extents(x, app.window)

        def frame():
            left, right, top, bottom = x.prop_ints(app.window, "_NET_FRAME_EXTENTS")
            cx, cy, cw, ch = x.geometry(app.window)
            return (cx - left, cy - top, cw + left + right, ch + top + bottom)
        last = [None]

        def still():
            now = frame()
            same = now == last[0]
            last[0] = now
            return now if same else None
        return wait_for(still, "the frame to stand still", interval=0.3), extents

    def keep_screenshot(self, x, screen, name):
        folder = os.environ.get("KEPLER_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            x.save_png(os.path.join(folder, f"small-screen-{name}.png"), 0, 0, *screen)

    def check_small(self, screen, manager, panel=None):
        with XorgSession(config=only_mode(*screen)) as x:
            self.assertEqual(screen_size(x), screen)
            self.assertNotIn("1152x864", x.x("xrandr"))
            start_manager(x, manager)
            if panel:
                x.spawn([panel], name=panel)
                wait_for(lambda: x.prop_ints(None, "_NET_WORKAREA")[3] < screen[1], "the panel's strut")
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            frame, (left, right, top, bottom) = self.settled_frame(x, app)
            area = work_area(x, screen)
            # No mode to switch to: the screen stays as it is.
            self.assertEqual(screen_size(x), screen)

            # The whole frame, the close box at its top right included, on the screen and
            # off the panels; the window as large as that allows, give or take the frame
            # that the fit had to assume before the manager framed it.
            self.assertTrue(inside(frame, area), f"frame {frame} outside the work area {area}")
            self.assertTrue(frame[2] >= area[2] - 16 or frame[3] >= area[3] - 16,
                            f"frame {frame} far smaller than the work area {area} both ways")

            cx, cy, cw, ch = x.geometry(app.window)
            scaled = Scaled(cw, left + right)
            self.assertLess(scaled.factor, 1.0)
            # The section bar and "выход" inside the client area, and so on the screen.
            client = (0, 0, cw, ch)
            for name, rect in list(SECTION_BUTTONS.items()) + [("выход", EXIT_BUTTON)]:
                self.assertTrue(inside(scaled.rect(rect), client), f"{name} at {scaled.rect(rect)} outside {client}")

            # Clicks at the scaled places: "старт", a section button, then "выход".
            x.wait_shot(app.window, lambda p: p.pixel(*scaled.centre(START_BUTTON)) != WHITE,
                        "the start page to be painted")
            x.click(app.window, *scaled.centre(START_BUTTON))
            x.wait_shot(app.window, lambda p: scaled.lit(p, "эллипс"), "the ellipse page")
            x.click(app.window, *scaled.centre(SECTION_BUTTONS["II закон"]))
            x.wait_shot(app.window, lambda p: scaled.lit(p, "II закон") and not scaled.lit(p, "эллипс"),
                        "the second-law page")
            self.keep_screenshot(x, screen, f"{screen[0]}x{screen[1]}-{manager}{'-' + panel if panel else ''}")
            x.click(app.window, *scaled.centre(EXIT_BUTTON))
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            wait_equal(lambda: screen_size(x), screen, "the screen's mode as it was")

    def test_the_window_is_scaled_to_a_small_screen(self):
        for screen in SMALL_SCREENS:
            for manager in MANAGERS:
                with self.subTest(screen=f"{screen[0]}x{screen[1]}", manager=manager):
                    self.check_small(screen, manager)

    def test_a_panel_takes_its_share_of_the_screen(self):
        # tint2's bottom panel leaves 1024x570 or so: the height decides the fit, and the
        # window stays clear of the panel.
        self.check_small((1024, 600), "openbox", panel="tint2")

    def test_a_larger_screen_without_the_mode_keeps_the_window_as_it_is(self):
        screen = (1280, 1024)
        with XorgSession(config=only_mode(*screen)) as x:
            self.assertNotIn("1152x864", x.x("xrandr"))
            start_manager(x, "openbox")
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            centred = ((screen[0] - WINDOW[0]) // 2, (screen[1] - WINDOW[1]) // 2, *WINDOW)
            wait_equal(lambda: self.settled_frame(x, app)[0], centred, "the unscaled frame centred")
            left, right, top, bottom = frame_extents(x, app.window)
            self.assertEqual(x.geometry(app.window)[2:], (WINDOW[0] - left - right, WINDOW[1] - top - bottom))
            x.focus(app.window)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertEqual(screen_size(x), screen)


if __name__ == "__main__":
    unittest.main()
