"""The real window on a real X server: title, frame, placement, stay-on-top, the start
page as painted, "старт" and the section buttons with their indicator bars."""

import os
import unittest

import xsession
from xsession import (BARS, EXIT_BUTTON, LIME, SECTION_BUTTONS, SILVER, START_BUTTON, TITLE, WHITE,
                      XSession, bar_fill, centre, lit_bars, page, press_start, wait_equal, wait_for)

BINARY = xsession.require("openbox", "import", "wmctrl", "xmessage")
# The desktop entry's name, which is the window's class.
APP_ID = "org.keplerlesson.trainer"


def luminance(rgb):
    r, g, b = rgb
    return (299 * r + 587 * g + 114 * b) // 1000


def start_page_painted(picture):
    """The start page is fully painted: panorama, portrait frame and "старт" are there."""
    return (luminance(picture.pixel(*page(300, 300))) < 80
            and picture.pixel(*page(70, 110)) == (0, 0, 0)
            and picture.pixel(*page(600, 100)) == WHITE)


class WithoutWindowManager(unittest.TestCase):
    """Xvfb alone: the window's own X window is its outer rectangle."""

    @classmethod
    def setUpClass(cls):
        cls.x = XSession(1600, 1200).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def start(self, **kw):
        app = self.x.start_program(BINARY, **kw)
        self.addCleanup(app.kill)
        return app

    def test_title_class_and_size_hints(self):
        for lang in ("C.UTF-8", "ru_RU.UTF-8"):
            with self.subTest(lang=lang):
                app = self.start(lang=lang)
                kind, title = self.x.prop_utf8(app.window, "_NET_WM_NAME")
                self.assertEqual((kind, title), ("UTF8_STRING", TITLE))
                # WM_NAME is in the locale's encoding; xprop decodes it for us.
                self.assertEqual(self.x.prop(app.window, "WM_NAME"), f'"{TITLE}"')
                name = os.path.basename(BINARY)
                self.assertEqual(self.x.prop(app.window, "WM_CLASS"), f'"{name}", "{APP_ID}"')
                hints = self.x.prop(app.window, "WM_NORMAL_HINTS")
                self.assertIn("program specified minimum size: 1152 by 650", hints)
                self.assertIn("program specified maximum size: 1152 by 650", hints)
                app.kill()

    def test_placement_by_the_screen_centre_rule(self):
        # Xvfb cannot switch modes, so the rule meets the screen size as found.
        cases = [  # screen width, height, depth -> expected outer rectangle
            (1600, 1200, 24, (224, 275, 1152, 650)),
            (1920, 1080, 24, (384, 215, 1152, 650)),
            (1152, 864, 24, (0, 107, 1152, 650)),
            # Too narrow for the window: scaled to fit with room for a frame, then centred.
            (1024, 768, 24, (0, 95, 1023, 577)),
            (1600, 1200, 16, (224, 275, 1152, 650)),
        ]
        for width, height, depth, window in cases:
            with self.subTest(screen=f"{width}x{height}x{depth}"):
                with XSession(width, height, depth) as x:
                    app = x.start_program(BINARY)
                    # The window is placed once it is mapped.
                    wait_equal(lambda: x.geometry(app.window), window, "the window to be placed")
                    self.assertEqual(x.frame(app.window), app.window)
                    app.kill()

    def test_start_page_pixels(self):
        app = self.start()
        shot = self.x.wait_shot(app.window, start_page_painted, "the start page to be painted")
        # White page around its pictures and texts.
        for point in [(600, 100), (600, 500), (1100, 150), (30, 30), (500, 560)]:
            self.assertEqual(shot.pixel(*page(*point)), WHITE, point)
        # The dark panorama fills page rows 232..423 from the page's left edge and is cut
        # at the page's right edge (column 1136): nothing of it beyond.
        for x in (0, 300, 390, 700):
            for y in (232, 300, 423):
                self.assertLess(luminance(shot.pixel(*page(x, y))), 130, (x, y))
        self.assertNotIn(WHITE, shot.colours(*page(1135, 232), 1, 192), "the panorama reaches the page's edge")
        for x in (300, 390, 1050):
            self.assertEqual(shot.pixel(*page(x, 230)), WHITE, (x, 230))
            self.assertEqual(shot.pixel(*page(x, 425)), WHITE, (x, 425))
        for y in (232, 300, 423):
            self.assertEqual(shot.colours(*page(1137, y), 8, 1), {WHITE}, y)
        # Portrait frame: a black line, a white gap, then the portrait.
        self.assertEqual(shot.pixel(*page(70, 200)), (0, 0, 0))
        self.assertEqual(shot.pixel(*page(273, 200)), (0, 0, 0))
        self.assertEqual(shot.pixel(*page(71, 200)), WHITE)
        self.assertNotEqual(shot.pixel(*page(72, 200)), WHITE)
        # The title: a large grey text above the panorama, in one grey.
        title = [p for p in shot.region(*page(396, 178), 608, 52) if p != WHITE]
        self.assertGreater(len(title), 3000)
        self.assertTrue(all(r == g == b for r, g, b in title), "the title is grey text")
        dominant = max(set(title), key=title.count)
        self.assertLess(luminance(dominant), 200)
        # Nothing of the title left of its rectangle.
        self.assertEqual(shot.colours(*page(330, 178), 60, 52), {WHITE})
        # "Rovizu Vodovo" under the portrait: bright text strokes on the dark panorama.
        caption = [p for p in shot.region(*page(72, 392), 130, 22) if luminance(p) > 120]
        behind = [p for p in shot.region(*page(300, 392), 130, 22) if luminance(p) > 120]
        self.assertGreater(len(caption), 100)
        self.assertGreater(len(caption), 4 * len(behind) + 50)
        # "старт" is a raised button (not plain page white), the navigation bar is covered.
        button = shot.colours(*START_BUTTON)
        self.assertGreater(len(button), 3)
        for name in BARS:
            self.assertEqual(bar_fill(shot, name), WHITE, name)
        self.assertEqual(shot.colours(*EXIT_BUTTON), {WHITE})

    def test_start_shows_the_ellipse_page_and_its_lime_bar(self):
        app = self.start()
        press_start(self.x, app)
        shot = self.x.shot(app.window)
        # The bars: silver outline on their outermost pixels, white fill but the first.
        for name, (left, top, width, height) in BARS.items():
            for edge in [(left, top), (left + width - 1, top), (left, top + height - 1),
                         (left + width // 2, top + height - 1)]:
                self.assertEqual(shot.pixel(*edge), SILVER, (name, edge))
            expected = LIME if name == "эллипс" else WHITE
            self.assertEqual(shot.colours(left + 1, top + 1, width - 2, height - 2), {expected}, name)
        # The section page is 524 high and ends above the bars; the buttons show below.
        self.assertEqual(shot.colours(5, 530, 600, 5), {WHITE})
        for name, rect in [*SECTION_BUTTONS.items(), ("выход", EXIT_BUTTON)]:
            self.assertGreater(len(shot.colours(*rect)), 3, f"the {name} button is painted")
        # The start page has gone: no panorama.
        self.assertGreater(luminance(shot.pixel(*page(1000, 300))), 200)
        self.assertTrue(app.running())

    def test_each_section_button_lights_exactly_its_own_bar(self):
        app = self.start()
        press_start(self.x, app)
        for name in ["III закон", "I закон", "II закон", "эллипс", "II закон", "II закон", "III закон"]:
            with self.subTest(button=name):
                self.x.click(app.window, *centre(SECTION_BUTTONS[name]))
                self.x.wait_shot(app.window, lambda p: lit_bars(p) == [name], f"only the {name} bar lime")


class UnderOpenbox(unittest.TestCase):
    """A window manager that honours EWMH: frame, fixed size, stay-on-top."""

    @classmethod
    def setUpClass(cls):
        cls.x = XSession(1600, 1200, wm=True).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def setUp(self):
        self.app = self.x.start_program(BINARY)
        self.addCleanup(self.app.kill)
        self.frame = wait_for(lambda: (lambda f: f if f != self.app.window else None)(
            self.x.frame(self.app.window)), "openbox to frame the window")

    def sync_with_wm(self):
        self.x.sync_with_wm(self.app.window)

    def test_outer_frame_is_1152_by_650_and_centred(self):
        # The program learns the frame's size only once openbox has framed the window, so
        # the frame may take a moment to reach its place; it must get there.
        wait_equal(lambda: self.x.geometry(self.frame), (224, 275, 1152, 650), "the frame to settle")
        left, right, top, bottom = self.x.prop_ints(self.app.window, "_NET_FRAME_EXTENTS")
        client = self.x.geometry(self.app.window)
        self.assertEqual(client, (224 + left, 275 + top, 1152 - left - right, 650 - top - bottom))

    def test_fixed_dialog_frame(self):
        # The client asks for no minimise or maximise, neither as function nor as box.
        flags, functions, decorations, *_ = self.x.prop_ints(self.app.window, "_MOTIF_WM_HINTS")
        self.assertTrue(flags & 1 and flags & 2)
        self.assertFalse(functions & (1 | 8 | 16), "functions: no 'all', minimise or maximise")
        self.assertTrue(functions & 32, "functions: close")
        self.assertFalse(decorations & (1 | 32 | 64), "decorations: no 'all', minimise or maximise box")
        actions = self.x.prop_atoms(self.app.window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        for forbidden in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(forbidden, actions)
        # Asking for a maximised or a resized window changes nothing. On a loaded machine
        # the frame may still be on its way to the centre (test_outer_frame_is_1152_by_650_and_centred):
        # compare with where it settles.
        centred = (224, 275, 1152, 650)
        wait_for(lambda: self.x.geometry(self.frame) == centred, "the frame to settle")
        before = self.x.geometry(self.frame)
        self.x.x("wmctrl", "-i", "-r", str(self.app.window), "-b", "add,maximized_vert,maximized_horz")
        self.x.x("xdotool", "windowsize", str(self.app.window), "600", "400")
        self.sync_with_wm()
        state = self.x.prop_atoms(self.app.window, "_NET_WM_STATE")
        self.assertNotIn("_NET_WM_STATE_MAXIMIZED_VERT", state)
        self.assertEqual(self.x.geometry(self.frame), before)

    def test_stays_above_a_normal_window_that_is_activated(self):
        self.assertIn("_NET_WM_STATE_ABOVE", self.x.prop_atoms(self.app.window, "_NET_WM_STATE"))
        before = self.x.wait_shot(self.app.window, start_page_painted, "the start page to be painted")
        # A normal window right over the panorama, then given the focus and raised.
        other, log = self.x.spawn(["xmessage", "-geometry", "400x120+500+500", "-name", "intruder",
                                   "a normal window"], name="xmessage")
        self.addCleanup(lambda: other.poll() is None and other.kill())
        intruder = self.x.wait_window(xsession.Program(other, log), ["--classname", "intruder"])
        self.x.x("xdotool", "windowactivate", "--sync", str(intruder))
        self.x.x("xdotool", "windowraise", str(intruder))
        self.sync_with_wm()
        self.assertEqual(int(self.x.prop_ints(None, "_NET_ACTIVE_WINDOW")[0]), intruder)
        stack = self.x.stacking()
        self.assertLess(stack.index(intruder), stack.index(self.app.window), "bottom-to-top stacking order")
        # What shows where the two overlap is the trainer's panorama, as before, once the
        # trainer has repainted what the intruder covered for a moment.
        left, top, width, height = self.x.geometry(intruder)
        client_left, client_top = before.origin
        overlap = [(rx - client_left, ry - client_top)
                   for rx in range(left, left + width, 37) for ry in range(top, top + height, 23)]
        self.assertTrue(overlap)
        wait_equal(lambda: (lambda shot: [shot.pixel(*p) for p in overlap])(self.x.shot(self.app.window)),
                   [before.pixel(*p) for p in overlap], "the panorama where the windows overlap")


if __name__ == "__main__":
    unittest.main()
