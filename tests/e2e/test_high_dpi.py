"""The window on scaled and high-DPI screens: the desktop's text scale (the Xft.dpi
resource, which an Xvfb started with -noreset keeps) and Qt's QT_SCALE_FACTOR.

The window works in its own 96-dpi pixels and is drawn larger: at a scale s (Xft.dpi / 96
times QT_SCALE_FACTOR) it is 1152 s x 650 s device pixels, centred on the screen by the
screen-centre rule in the same units, and "старт", the section bar and "выход" stand where
the layout puts them, s times as far from the window's corner. A screen that is smaller
than the window in the window's pixels gets it fitted: scaled down by the screen fit as
well, whole on the screen."""

import math
from fractions import Fraction
import subprocess
import unittest

import xsession
from xsession import (EXIT_BUTTON, LIME, SECTION_BUTTONS, START_BUTTON, WHITE, XSession, Picture,
                      wait_for)

BINARY = xsession.require("openbox", "import", "xrdb")

CASES = [  # Xft.dpi, QT_SCALE_FACTOR, screen size in device pixels, window manager
    (96, 1, (1600, 1200), False),
    (120, 1, (3840, 2160), False),
    (144, 1, (3840, 2160), False),
    (192, 1, (3840, 2160), False),
    (96, 2, (3840, 2160), False),
    (120, 2, (3840, 2160), False),
    (144, 2, (3840, 2160), False),
    (192, 2, (5120, 2880), False),
    (120, 1, (3840, 2160), True),
    (192, 1, (3840, 2160), True),
    (96, 2, (3840, 2160), True),
    (96, 2, (1600, 1200), False),   # 800x600 of the window's pixels: the window is fitted
]

OUTER = (1152, 650)  # the window's outer size in its own pixels
BAR = (5, 536, 120, 6)  # the indicator bar above "эллипс", lime on the ellipse page


def device(value, scale):
    """A length in the window's pixels as device pixels, rounded as Qt rounds."""
    return math.floor(value * scale + 0.5)


# The frame that the screen fit keeps room for (ScreenFit.h): 12 pixels across, 46 down.
FIT_FRAME = (12, 46)


def screen_fit(screen, scale):
    """The fit of the 1152x650 window to a screen of the given device pixels: 1 where it
    fits, else the smaller of the ratios with room kept for the frame."""
    logical = [math.floor(v / scale + 0.5) for v in screen]
    if logical[0] >= OUTER[0] and logical[1] >= OUTER[1]:
        return Fraction(1)
    return min(Fraction(area - frame, outer - frame) for area, frame, outer in zip(logical, FIT_FRAME, OUTER))


def fitted(value, fit):
    """A length of the layout in the window's pixels once fitted, rounded as the layout
    rounds (halves away from zero)."""
    return value if fit == 1 else math.floor(value * fit + Fraction(1, 2))


def scaled(rect, scale, fit=Fraction(1)):
    return tuple(device(fitted(v, fit), scale) for v in rect)


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


def window_shot(x, window):
    """A screenshot of the window's client area only (a whole 5120x2880 screen is slow)."""
    left, top, width, height = x.geometry(window)
    result = subprocess.run(["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                             "+repage", "-depth", "8", "ppm:-"], env=x.env(), capture_output=True,
                            timeout=xsession.TIMEOUT)
    if result.returncode != 0:
        raise RuntimeError("import failed: " + result.stderr.decode("utf-8", "replace"))
    return Picture(result.stdout)


def painted_box(picture, rect, margin):
    """The bounding box (left, top, right, bottom) of the pixels that are not white in a
    rectangle grown by margin on every side; None when all of it is white."""
    left, top, width, height = rect
    xs, ys = [], []
    for y in range(max(0, top - margin), min(picture.height, top + height + margin)):
        for x in range(max(0, left - margin), min(picture.width, left + width + margin)):
            if picture.pixel(x, y) != WHITE:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class ScaledScreens(unittest.TestCase):

    def test_window_and_controls_at_every_scale(self):
        for dpi, factor, (width, height), wm in CASES:
            with self.subTest(dpi=dpi, QT_SCALE_FACTOR=factor, screen=f"{width}x{height}", wm=wm):
                with XSession(width, height, wm=wm) as x:
                    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=x.env(),
                                   check=True, timeout=xsession.TIMEOUT)
                    app = x.start_program(BINARY, QT_SCALE_FACTOR=str(factor))
                    self.addCleanup(app.kill)
                    self.check(x, app, dpi / 96 * factor, (width, height), wm)
                    app.kill()

    def check(self, x, app, scale, screen, wm):
        width, height = screen
        fit = screen_fit(screen, scale)
        window = [fitted(v, fit) for v in OUTER]
        outer_w, outer_h = (device(v, scale) for v in window)
        # The screen-centre rule in the window's pixels, then drawn at the scale.
        left = max(0, (math.floor(width / scale + 0.5) - window[0]) // 2)
        top = max(0, (math.floor(height / scale + 0.5) - window[1]) // 2)
        expected = (device(left, scale), device(top, scale))
        outer = app.window
        if wm:
            outer = wait_for(lambda: (lambda f: f if f != app.window else None)(x.frame(app.window)),
                             "openbox to frame the window")

        def placed():
            g = x.geometry(outer)
            near = all(abs(a - b) <= 2 for a, b in zip(g, (*expected, outer_w, outer_h)))
            return g if near else None
        try:
            geometry = wait_for(placed, "the window to be placed")
        except TimeoutError:
            geometry = x.geometry(outer)
        print(f"scale {scale:g}: screen {width}x{height}, window {geometry}", flush=True)
        self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(geometry, (*expected, outer_w, outer_h))),
                        f"window {geometry}, expected about {(*expected, outer_w, outer_h)}")
        gl, gt, gw, gh = geometry
        self.assertTrue(gl >= 0 and gt >= 0 and gl + gw <= width and gt + gh <= height,
                        f"window {geometry} inside the {width}x{height} screen")

        # "старт" stands where the layout puts it, scaled, and inside the window.
        start = scaled(START_BUTTON, scale, fit)
        blank = (device(600, scale), device(100, scale))  # white page above the title

        def start_page(p):
            return p.pixel(*centre(start)) != WHITE and p.pixel(*blank) == WHITE
        shot = wait_for(lambda: (lambda p: p if start_page(p) else None)(window_shot(x, app.window)),
                        "the start page to be painted")
        self.assert_control(shot, start, scale, "старт")
        x.click(app.window, *centre(start))

        # The ellipse page: the lime bar, the section buttons and "выход", all inside.
        bar = scaled(BAR, scale, fit)
        shot = wait_for(lambda: (lambda p: p if p.pixel(*centre(bar)) == LIME else None)(window_shot(x, app.window)),
                        "the ellipse page with its lime bar")
        # Its lime fill lies inside the one-pixel outline, which is drawn s pixels wide.
        bar_left, bar_top, bar_width, bar_height = (fitted(v, fit) for v in BAR)
        fill = scaled((bar_left + 1, bar_top + 1, bar_width - 2, bar_height - 2), scale)
        lime = [(px, py) for py in range(bar[1] - 4, bar[1] + bar[3] + 4)
                for px in range(bar[0] - 4, bar[0] + bar[2] + 4) if shot.pixel(px, py) == LIME]
        found = (min(p[0] for p in lime), min(p[1] for p in lime), max(p[0] for p in lime), max(p[1] for p in lime))
        laid_out = (fill[0], fill[1], fill[0] + fill[2] - 1, fill[1] + fill[3] - 1)
        self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(found, laid_out)),
                        f"lime bar at {found}, laid out at {laid_out}")
        for name, rect in [*SECTION_BUTTONS.items(), ("выход", EXIT_BUTTON)]:
            self.assert_control(shot, scaled(rect, scale, fit), scale, name)

    def assert_control(self, shot, rect, scale, name):
        left, top, width, height = rect
        self.assertLessEqual(left + width, shot.width, f"{name} inside the window's width")
        self.assertLessEqual(top + height, shot.height, f"{name} inside the window's height")
        box = painted_box(shot, rect, margin=device(3, scale))
        self.assertIsNotNone(box, f"{name} is painted")
        slack = math.ceil(scale) + 1
        for got, want in zip(box, (left, top, left + width - 1, top + height - 1)):
            self.assertLessEqual(abs(got - want), slack, f"{name}: painted at {box}, laid out at {rect}")
        self.assertGreater(len(shot.colours(*rect)), 3, f"{name} is drawn as a button")


if __name__ == "__main__":
    unittest.main()
