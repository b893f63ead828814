"""The tasks on the real window: a choice task answered wrong and right, the numeric
task typed under Russian and under plain regional settings, and a pasted text that ends
in the error box, which Esc closes while the window stays."""

import unittest

import xsession
from xsession import (LIME, RED, SECTION_BUTTONS, WHITE, XSession, centre, lit_bars, page,
                      press_start, start_button_painted, wait_equal, wait_for)

BINARY = xsession.require("openbox", "import", "xclip")


def dark(rgb):
    return sum(rgb) < 3 * 128


class ChoiceTask:
    """A choice task's places, from its group box's position on the page."""

    def __init__(self, section, group, right, wrong):
        self.section, self.right, self.wrong = section, right, wrong
        self.gx, self.gy = page(*group)

    def circle(self, k):
        return self.gx + 590 + 7, self.gy + 70 + 60 * (k - 1) + 8

    def frame_edge(self, k):
        """The middle of the answer frame's top line."""
        return self.gx + 588 + 60, self.gy + 69 + 60 * (k - 1)

    def verdict_area(self, k):
        """Right of the option's circle, where the verdict text is drawn."""
        return self.gx + 590 + 18, self.gy + 70 + 60 * (k - 1), 95, 17

    def check(self):
        return self.gx + 720 + 60, self.gy + 69 + 12

    def repeat(self):
        return self.gx + 720 + 60, self.gy + 189 + 12

    def options(self):
        return sorted({self.right, self.wrong, 1, 2})


def verdict_width(picture, task, k):
    """Width in pixels of the dark text right of option k's circle; 0 when there is none."""
    left, top, width, height = task.verdict_area(k)
    columns = [x for x in range(left, left + width)
               if any(dark(picture.pixel(x, y)) for y in range(top, top + height))]
    return columns[-1] - columns[0] + 1 if columns else 0


def frames(picture, task, options):
    return {k: picture.pixel(*task.frame_edge(k)) for k in options}


class ChoiceTasks(unittest.TestCase):
    TASKS = [  # section, group box on the page, right option, a wrong option
        ChoiceTask("эллипс", (5, 40), right=2, wrong=1),
        ChoiceTask("I закон", (5, 40), right=1, wrong=2),
        ChoiceTask("I закон", (5, 280), right=2, wrong=3),
    ]

    def test_wrong_then_right_then_repeat(self):
        with XSession(1600, 1200) as x:
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            press_start(x, app)
            for task in self.TASKS:
                with self.subTest(section=task.section, group=(task.gx, task.gy)):
                    self.answer(x, app, task)
            x.focus(app.window)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0)

    def answer(self, x, app, task):
        w = app.window
        x.click(w, *centre(SECTION_BUTTONS[task.section]))
        idle = x.wait_shot(w, lambda p: lit_bars(p) == [task.section], "the task's page")
        options = task.options()
        self.assertEqual(frames(idle, task, options), {k: WHITE for k in options})
        self.assertEqual([verdict_width(idle, task, k) for k in options], [0] * len(options))
        circles = {k: idle.region(*task.circle(k), 1, 1) for k in options}

        # "проверить" with nothing chosen changes nothing.
        x.click(w, *task.check())
        x.click(w, *task.circle(task.wrong))
        chosen = x.wait_shot(w, lambda p: p.region(*task.circle(task.wrong), 1, 1) != circles[task.wrong],
                             "the wrong option to be checked")
        self.assertEqual(frames(chosen, task, options), {k: WHITE for k in options})

        x.click(w, *task.check())
        wrong = x.wait_shot(w, lambda p: p.pixel(*task.frame_edge(task.wrong)) == RED, "a red frame")
        self.assertEqual(frames(wrong, task, options), {k: RED if k == task.wrong else WHITE for k in options})
        wrong_width = verdict_width(wrong, task, task.wrong)
        self.assertGreater(wrong_width, 30, "'неверно' beside the wrong option")
        self.assertEqual(verdict_width(wrong, task, task.right), 0)

        # Choosing another option clears the verdict at once and shows none of its own.
        x.click(w, *task.circle(task.right))
        cleared = x.wait_shot(w, lambda p: p.pixel(*task.frame_edge(task.wrong)) == WHITE, "the verdict to go")
        self.assertEqual(frames(cleared, task, options), {k: WHITE for k in options})
        self.assertEqual(verdict_width(cleared, task, task.wrong), 0)
        self.assertEqual(verdict_width(cleared, task, task.right), 0)
        self.assertEqual(cleared.region(*task.circle(task.wrong), 1, 1), circles[task.wrong], "unchecked")

        x.click(w, *task.check())
        right = x.wait_shot(w, lambda p: p.pixel(*task.frame_edge(task.right)) == LIME, "a lime frame")
        self.assertEqual(frames(right, task, options), {k: LIME if k == task.right else WHITE for k in options})
        right_width = verdict_width(right, task, task.right)
        self.assertGreater(right_width, 20, "'верно' beside the right option")
        self.assertLess(right_width, wrong_width - 10, "'верно' is shorter than 'неверно'")

        # "повторить" takes the task back to idle: no frames, no texts, no checked circle.
        x.click(w, *task.repeat())
        again = x.wait_shot(w, lambda p: p.pixel(*task.frame_edge(task.right)) == WHITE, "the task to reset")
        self.assertEqual(frames(again, task, options), {k: WHITE for k in options})
        for k in options:
            self.assertEqual(verdict_width(again, task, k), 0)
            self.assertEqual(again.region(*task.circle(k), 1, 1), circles[k])


# The context menu's Paste under ru_RU: its Russian entry "В&ставить" is picked by "с".
PASTE_IN_RUSSIAN_MENU = "Cyrillic_es"

# The numeric task, in the window's client coordinates.
EDIT1 = (*page(5 + 520, 272 + 72), 110, 28)
EDIT2 = (*page(5 + 520, 272 + 112), 110, 28)
CHECK_E = centre((*page(5 + 720, 272 + 70), 120, 25))
CHECK_A = centre((*page(5 + 720, 272 + 110), 120, 25))
REPEAT = centre((*page(5 + 720, 272 + 189), 120, 25))
FRAME_E = page(5 + 518 + 60, 272 + 70)   # middle of the top line of the e field's frame
FRAME_A = page(5 + 518 + 60, 272 + 110)


def expect_field_text(x, window, field, expected):
    """Waits until the field holds expected, read back as the PRIMARY selection after
    selecting all of it. The keys that select reach the program in order but are handled
    some time later; a marker put on PRIMARY first tells when the field has taken the
    selection over. An empty field selects nothing, so a digit typed into it stands in
    for its text (an empty field takes any digit) and is taken back afterwards."""
    if expected == "":
        x.click(window, field[0] + field[2] - 3, centre(field)[1])
        x.key("End")
        x.type("7")
        expect_field_text(x, window, field, "7")
        x.key("BackSpace")
        return
    marker = "<nothing selected>"
    x.set_selection(marker, "primary")
    x.click(window, field[0] + field[2] - 3, centre(field)[1])
    x.key("End", "shift+Home")
    wait_equal(lambda: x.selection(), expected, "the field's text as the PRIMARY selection")


def open_field_menu(x, app, field):
    """Opens a field's context menu and waits until it is shown: a key sent before the
    menu has the keyboard goes to the field instead."""
    x.click(app.window, *centre(field), button=3)
    wait_for(lambda: [v for v in (x.run("xdotool", "search", "--onlyvisible", "--pid", str(app.pid)) or "").split()
                      if int(v) != app.window], "the field's context menu")


class NumericTask(unittest.TestCase):
    CASES = {  # regional settings: [(keys typed into the e field, text shown, frame)]
        "ru_RU.UTF-8": [("0.8", "0,8", LIME), ("0,81", "0,81", RED), ("05", "0", RED),
                        (",8", "8", RED), ("0,8,", "0,8", LIME)],
        "C.UTF-8": [("0.8", "0.8", LIME), ("0,8", "0.8", LIME), ("0.81", "0.81", RED)],
    }

    def test_typing_under_regional_settings(self):
        with XSession(1600, 1200) as x:
            for lang, cases in self.CASES.items():
                app = x.start_program(BINARY, lang=lang)
                self.addCleanup(app.kill)
                press_start(x, app)
                grey = x.shot(app.window).pixel(*FRAME_E)
                for typed, shown, frame in cases:
                    with self.subTest(lang=lang, typed=typed):
                        x.click(app.window, *REPEAT)  # empty fields, caret in the e field
                        expect_field_text(x, app.window, EDIT1, "")
                        x.click(app.window, *centre(EDIT1))
                        x.type(typed)
                        expect_field_text(x, app.window, EDIT1, shown)
                        if frame is None:
                            continue
                        x.click(app.window, *CHECK_E)
                        x.wait_shot(app.window, lambda p: p.pixel(*FRAME_E) == frame, f"the frame {frame}")
                        self.assertEqual(x.shot(app.window).pixel(*FRAME_A), grey, "the a field is not judged")
                app.kill()

    def test_typed_on_the_start_page_it_reaches_the_e_field(self):
        # The first tab stop has the focus from the first activation on, although its
        # page is narrowed to nothing.
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY, lang="ru_RU.UTF-8")
            self.addCleanup(app.kill)
            x.wait_shot(app.window, start_button_painted, "the start page")
            x.focus(app.window)
            x.type("0.8")
            press_start(x, app)
            expect_field_text(x, app.window, EDIT1, "0,8")

    def test_typed_as_soon_as_the_window_is_mapped_it_reaches_the_e_field(self):
        # The section pages are built after the start page's first paint; keys that come
        # earlier find them built all the same.
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY, lang="ru_RU.UTF-8")
            self.addCleanup(app.kill)
            x.focus(app.window)
            x.type("0.8")
            press_start(x, app)
            expect_field_text(x, app.window, EDIT1, "0,8")

    def test_pasted_text_ends_in_the_error_box_which_esc_closes(self):
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY, lang="ru_RU.UTF-8")
            self.addCleanup(app.kill)
            press_start(x, app)
            w = app.window
            grey = x.shot(w).pixel(*FRAME_E)
            # Ctrl+V is a typed character that the filter swallows; the menu's Paste is not.
            x.set_selection("abc", "clipboard")
            x.click(w, *centre(EDIT1))
            x.key("ctrl+v")
            expect_field_text(x, w, EDIT1, "")
            open_field_menu(x, app, EDIT1)
            x.key(PASTE_IN_RUSSIAN_MENU)
            expect_field_text(x, w, EDIT1, "abc")

            x.click(w, *CHECK_E)
            box = wait_for(lambda: [int(v) for v in (x.run("xdotool", "search", "--onlyvisible", "--pid",
                                                           str(app.pid)) or "").split() if int(v) != w],
                           "the error box")[0]
            self.assertEqual(x.prop(box, "WM_NAME"), f'"{BINARY.rsplit("/", 1)[-1]}"', "the application's title")
            self.assertIn("_NET_WM_STATE_MODAL", x.prop_atoms(box, "_NET_WM_STATE"))
            self.assertEqual(x.prop_ints(box, "WM_TRANSIENT_FOR"), [w])
            stack = x.stacking()
            self.assertLess(stack.index(w), stack.index(box), "the box is above the stay-on-top window")
            # The window is disabled meanwhile: its "повторить" does not clear the field
            # (the field still holds "abc" once the box is closed, below).
            x.click(w, *REPEAT)

            x.focus(box)
            x.key("Escape")
            wait_for(lambda: x.map_state(box) != "IsViewable", "Esc to close the box")
            self.assertTrue(app.running(), "Esc closed the box only")
            shot = x.shot(w)
            self.assertEqual(shot.pixel(*FRAME_E), grey, "a failed check leaves the frame as it was")
            expect_field_text(x, w, EDIT1, "abc")  # "повторить" did not reach the window
            # The pupil goes on at once: the same field, typed into and checked.
            x.key("BackSpace", "BackSpace", "BackSpace")
            x.type("0,8")
            x.click(w, *CHECK_E)
            x.wait_shot(w, lambda p: p.pixel(*FRAME_E) == LIME, "a lime frame")
            x.focus(w)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0)

    def test_pasted_text_is_fitted_to_the_field(self):
        """A paste that ends in a line break loses it; one longer than the room left is cut
        between characters, not inside an emoji's surrogate pair."""
        with XSession(1600, 1200, wm=True) as x:
            app = x.start_program(BINARY, lang="ru_RU.UTF-8")
            self.addCleanup(app.kill)
            press_start(x, app)
            w = app.window
            x.set_selection("0,8\n", "clipboard")
            open_field_menu(x, app, EDIT1)
            x.key(PASTE_IN_RUSSIAN_MENU)
            expect_field_text(x, w, EDIT1, "0,8")
            x.click(w, *CHECK_E)
            x.wait_shot(w, lambda p: p.pixel(*FRAME_E) == LIME, "a lime frame")
            # The middle button pastes the PRIMARY selection.
            x.set_selection("1234\U0001F600", "primary")
            x.click(w, *centre(EDIT2), button=2)
            expect_field_text(x, w, EDIT2, "1234")
            x.focus(w)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
