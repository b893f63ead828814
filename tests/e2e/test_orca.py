"""The lesson as a blind pupil hears it: a real Orca, started before the trainer, and
keys alone (xdotool). Every assertion is on what Orca said (speech-dispatcher's
transcript): each page's title, task and first option when the page is entered, once
each and in at most 20 s of speech; each verdict right after "проверить"; the reset after
"повторить"; the error box and where the focus is after it; the ellipse picture's
description in flat review, with Orca started before the trainer and after it; Russian
words for every caption (no "ай закон"), at the focus, in each page's flat review from top
to bottom and in say-all; and the trainer still answering after word-wise caret moves in
both fields."""

import re
import unittest

import orca_session
import xsession
from orca_session import OrcaSession, english_in, speech_seconds
from xsession import XSession

BINARY = xsession.require("openbox")
orca_session.require()

# What Orca says of a key itself (key echo), before what the key did.
KEY_ECHOES = {"табуляция", "return", "пробел", "тире"}
# Speech allowed on entering a page before the focused option has been said in full.
ENTRY_SECONDS = 20.0
PAGES = {  # page title as spoken: the first task's caption and question, its first option and statement
    "эллипс": ("задание 1. Эллипсом называют", "1.", "сумма расстояний от каждой ее точки"),
    "первый закон": ("задание 1. Выбери правильную формулировку первого закона Зозароа", "1.",
                     "орбита каждой планеты есть эллипс"),
    "второй закон": ("задание 1. Выберите правильную формулировку второго закона Зозароа", "1.",
                     "Радиус-вектор каждой планеты описывает за равное время разные"),
    "третий закон": ("задание 1. Выберите правильную формулировку третьего закона Зозароа", "1.",
                     "формула: Т1 в квадрате"),
}
NAVIGATION_BAR = "эллипс первый закон второй закон третий закон выход"
# Each page in flat review, from the window's top line to its last: the top line, the
# first two words said by word review there (where the top line has two), what a Russian
# voice must say where the drawn caption has Latin letters (Roman numerals, F1, names), and
# the last line. Pages in the order the walk takes them.
FLAT_REVIEW = {
    "старт": ("Портрет учёного на тёмном фоне", None, ["Ровизу Водово", "Законы движения планет"], "старт"),
    "эллипс": ("эллипс", None, ["точек Ф1 и Ф2, называемых фокусами", "между фокусами Ф1 и Ф2"], NAVIGATION_BAR),
    "первый закон": ("первый закон", ["первый", "закон"], ["формулировку первого закона Зозароа"], NAVIGATION_BAR),
    "второй закон": ("второй закон", ["второй", "закон"],
                     ["формулировку второго закона Зозароа:", "иллюстрацию второго закона Зозароа"], NAVIGATION_BAR),
    "третий закон": ("третий закон", ["третий", "закон"], ["формулировку третьего закона Зозароа:"], NAVIGATION_BAR),
}


class Lesson(unittest.TestCase):

    def setUp(self):
        self.x = XSession(wm=True).__enter__()
        self.addCleanup(self.x.close)
        orca_first = getattr(getattr(self, self._testMethodName), "orca_first", True)
        self.reader = OrcaSession(self.x).start(orca=orca_first)
        self.program = self.x.start_program(lang="ru_RU.UTF-8", **self.reader.env())
        self.addCleanup(lambda: self.program.kill() if self.program.running() else None)
        self.addCleanup(self.keep_transcript)
        if not orca_first:
            xsession.wait_for(lambda: xsession.start_button_painted(self.x.shot(self.program.window)),
                              "the start page")
            self.reader.start_orca()
        self.x.focus(self.program.window)
        # The start page: the window, then the focus on "старт".
        self.reader.wait_said("старт", since=0, what="the focus on старт")

    def keep_transcript(self):
        """On failure, the transcript is printed with the error (the session's files go)."""
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = [test for test, _ in getattr(result, "failures", []) + getattr(result, "errors", [])]
        if any(test is self for test in failed):
            print("\n-- what Orca said --\n" + "\n".join(self.reader.said()))

    # -- keys and what they make Orca say --

    def key(self, *keys):
        mark = self.reader.mark()
        self.x.key(*keys)
        return mark

    def press_until(self, key, match, what, limit=25):
        """Presses key until Orca says what matches (each press is awaited till Orca has
        spoken about it); the index after the utterance."""
        for _ in range(limit):
            mark = self.key(key)
            # What the key did, then the rest of it: only then the next press, so that
            # none overtakes the speech of the one before.
            self.reader.wait_said(lambda t: t not in KEY_ECHOES, since=mark, what=f"Orca on {key}")
            self.reader.wait_quiet(0.6)
            for i, text in enumerate(self.reader.said(mark)):
                if re.search(match, text):
                    return mark + i + 1
        self.fail(f"{what}: not said after {limit} × {key}; last: {self.reader.said(mark)}")

    def enter_page(self, key, title):
        """Presses the key that shows a page; checks what Orca says of it."""
        caption_and_question, number, statement = PAGES[title]
        mark = self.key(key)
        end = self.reader.wait_said(statement, since=mark, what=f"the first option of {title!r}")
        heard = [t for t in self.reader.said(mark)[:end - mark] if t not in ("return", "пробел")]
        joined = " ".join(heard)
        self.assertIn(f"{title} панель", joined, heard)
        self.assertEqual(joined.count(caption_and_question), 1, heard)
        self.assertEqual(sum(1 for t in heard if t.startswith(number)), 1, heard)
        self.assertEqual(joined.count(statement), 1, heard)
        self.assertIn("не выбрано радио-кнопка", joined, heard)
        seconds = speech_seconds(heard)
        print(f"entering {title!r}: {seconds:.1f} s of speech to the first option")
        self.assertLessEqual(seconds, ENTRY_SECONDS, heard)
        return heard

    def type(self, text):
        """Types into the field with the focus; waits till Orca has echoed the last key."""
        mark = self.reader.mark()
        self.x.type(text)
        self.reader.wait_said(text[-1], since=mark, what=f"the echo of {text!r}")
        self.reader.wait_quiet(0.6)

    def check(self, verdict):
        """Tabs to this task's "проверить", presses it, expects the verdict."""
        self.press_until("Tab", r"^проверить", "the task's проверить")
        mark = self.key("Return")
        self.reader.wait_said(verdict, since=mark, what=f"the verdict {verdict!r}")

    def choose_first_and_check(self, verdict):
        mark = self.key("space")
        self.reader.wait_said("выбрано", since=mark, what="the option chosen")
        self.check(verdict)

    def review_window(self, last, words=False):
        """Flat review from the window's top line (Orca+KP_7) down, line by line (KP_9),
        to the line `last`; the lines Orca said, and, if asked for, the first two words of
        the top line as word review (KP_5, then KP_6) says them."""
        mark = self.key("KP_Subtract")
        self.reader.wait_said("осмотра", since=mark, what="flat review on")
        self.reader.wait_quiet(0.6)
        top = self.key("KP_Insert+KP_Home")
        self.reader.wait_said(lambda t: True, since=top, what="the window's top line")
        self.reader.wait_quiet(0.6)
        lines = self.reader.said(top)
        said_words = []
        for key in ("KP_Begin", "KP_Right") if words else ():
            mark = self.key(key)
            self.reader.wait_said(lambda t: True, since=mark, what=f"the word at {key}")
            self.reader.wait_quiet(0.6)
            said_words += self.reader.said(mark)
        mark = self.reader.mark()
        self.press_until("KP_Page_Up", rf"^{re.escape(last)}$", f"the last line {last!r}", limit=40)
        lines += self.reader.said(mark)
        mark = self.key("KP_Subtract")
        self.reader.wait_said("осмотра", since=mark, what="flat review off")
        self.reader.wait_quiet(0.6)
        return lines, said_words

    def assert_russian(self, unchanged=range(0)):
        """Nothing the trainer gave Orca is read as English, but for what stays as it is:
        Orca's own name for the Enter key ("return") and what was said while the error box
        was up (its title is the program's name, its message the conversion's, its button
        "OK"), the utterances `unchanged`."""
        for i, text in enumerate(self.reader.said()):
            if text != "return" and i not in unchanged:
                self.assertEqual(english_in(text), [], f"read as English: {text!r}")

    # -- the walk --

    def test_a_whole_lesson_by_keyboard(self):
        self.enter_page("Return", "эллипс")
        # Ellipse, task 1: option 2 is right; option 1 chosen instead first.
        self.choose_first_and_check("1, неверно")
        self.press_until("Tab", r"^2\.", "option 2")
        self.choose_first_and_check("2, верно")
        # "повторить": the first option is told, chosen no more.
        self.press_until("Tab", r"^повторить", "the task's повторить")
        mark = self.key("Return")
        self.reader.wait_said(lambda t: t.startswith("1."), since=mark, what="the reset task's first option")
        self.reader.wait_said("не выбрано", since=mark, what="the option not chosen")
        # The numeric task: each field's verdict with its name.
        self.press_until("Tab", r"^е = ", "the field е")
        self.type("0,8")
        self.check("верно")
        self.assertTrue(any("е =" in t for t in self.reader.said(self.reader.mark() - 3)), self.reader.said())
        self.press_until("Tab", r"^а = ", "the field а")
        self.type("7")
        self.check("неверно")
        # An empty field: the error box, then back where the focus was, without the page.
        self.press_until("Tab", r"^повторить", "the numeric task's повторить")
        mark = self.key("Return")
        self.reader.wait_said("е = ", since=mark, what="the focus back in the field е")
        self.press_until("Tab", r"^проверить", "the field's проверить")
        box_opened = self.key("Return")
        self.reader.wait_said("is not a valid floating point value", since=box_opened, what="the error box")
        # The box's button is read after its message: wait for it before closing the box.
        self.reader.wait_said(lambda t: t.startswith("OK "), since=box_opened, what="the error box's button")
        mark = self.key("Return")
        end = self.reader.wait_said(lambda t: "проверить" in t or "е = " in t, since=mark,
                                    what="the focus after the box")
        # The box's own texts may still come while it closes (its button, "OK").
        error_box = range(box_opened, end)
        after = self.reader.said(mark)[:end - mark]
        self.assertFalse(any("Эллипсом называют" in t or "сумма расстояний" in t for t in after), after)
        print(f"closing the error box: {speech_seconds(after):.1f} s of speech to the focus")
        self.assertLessEqual(speech_seconds(after), ENTRY_SECONDS, after)
        # Every other page: entered through its button, both choice tasks checked.
        verdicts = {"первый закон": ("1, верно", "1, неверно"), "второй закон": ("1, неверно", "1, верно"),
                    "третий закон": ("1, неверно", "да, верно")}
        for title, (first, second) in verdicts.items():
            self.press_until("Tab", rf"^{title} нажимаемая кнопка", f"the button {title!r}")
            self.enter_page("Return", title)
            self.choose_first_and_check(first)
            self.press_until("Tab", r"^задание 2", "the second task")
            self.choose_first_and_check(second)
        # Back to the ellipse page through its button.
        self.press_until("Tab", r"^эллипс нажимаемая кнопка", "the button эллипс")
        self.enter_page("Return", "эллипс")
        self.assert_russian(unchanged=error_box)
        self.assertTrue(self.program.running())

    def test_flat_review_reads_the_page_shown(self):
        """The ellipse page with the graph-paper ellipse's description (the numeric task's
        data), then, after a switch, the second-law page without anything of the first."""
        self.enter_page("Return", "эллипс")
        mark = self.key("KP_Subtract")  # into flat review, at the focus
        self.reader.wait_said("осмотра", since=mark, what="flat review on")
        seen = self.press_until("KP_Page_Up", r"Эллипс на клетчатой бумаге", "the graph-paper ellipse's description")
        # The rest of the description and the fields come on the lines after it.
        self.reader.wait_said("16 клеток", since=seen - 1, what="the ellipse's measures")
        self.press_until("KP_Page_Up", r"^е = ", "the field е in review")
        # And up to the page's title.
        self.press_until("KP_Home", r"^эллипс$", "the page's title in review", limit=40)
        # After a switch the new page is reviewed, and nothing of the page left.
        mark = self.key("KP_Subtract")
        self.reader.wait_said("осмотра", since=mark, what="flat review off")
        self.press_until("Tab", r"^второй закон нажимаемая кнопка", "the button второй закон")
        self.enter_page("Return", "второй закон")
        mark = self.key("KP_Subtract")
        self.reader.wait_said("осмотра", since=mark, what="flat review on again")
        self.press_until("KP_Page_Up", r"Два рисунка с номерами 1 и 2", "the second-law drawings of areas")
        self.assertFalse(any("клетчатой" in t for t in self.reader.said(mark)), self.reader.said(mark))

    def test_flat_review_and_say_all_read_every_page_in_russian(self):
        for title, (first, first_words, spoken, last) in FLAT_REVIEW.items():
            if title == "эллипс":
                self.enter_page("Return", title)
            elif title != "старт":
                self.press_until("Tab", rf"^{title} нажимаемая кнопка", f"the button {title!r}")
                self.enter_page("Return", title)
            lines, words = self.review_window(last, words=bool(first_words))
            print(f"flat review of {title!r}: {len(lines)} lines")
            # The top line is where the page's title is drawn: a title named by its spoken
            # form is reviewed at its own place, word by word too.
            self.assertEqual(lines[0], first, lines)
            if first_words:
                self.assertEqual(words, first_words, words)
            heard = " ".join(lines)
            for text in spoken:
                self.assertIn(text, heard, lines)
            self.assertNotRegex(heard, r"\bI+ закон", lines)
            for line in lines + words:
                self.assertEqual(english_in(line), [], f"read as English in the review of {title!r}: {line!r}")
            # Say-all from the focus: the focused control, its statement included.
            mark = self.key("KP_Add")
            focused = "старт" if title == "старт" else PAGES[title][2]
            end = self.reader.wait_said(focused, since=mark, what=f"say-all on {title!r}")
            for text in self.reader.said(mark)[:end - mark]:
                self.assertEqual(english_in(text), [], f"read as English in say-all on {title!r}: {text!r}")
            self.reader.wait_quiet(0.6)
        self.assertTrue(self.program.running())

    def test_flat_review_with_orca_started_after_the_trainer(self):
        self.test_flat_review_reads_the_page_shown()
    test_flat_review_with_orca_started_after_the_trainer.orca_first = False

    def test_a_field_is_read_with_its_whole_value(self):
        # Orca splits the line into runs of attributes: runs that ended where they started
        # left "0," of a field that holds "0,8".
        self.enter_page("Return", "эллипс")
        self.press_until("Tab", r"^е = ", "the field е")
        self.type("0,8")
        self.check("верно")
        self.assertIn("0,8", " ".join(self.reader.said(self.reader.mark() - 4)))

    def test_no_hang_after_word_moves_in_both_fields(self):
        self.enter_page("Return", "эллипс")
        for field, text in (("е", "0,8"), ("а", "5")):
            self.press_until("Tab", rf"^{field} = ", f"the field {field}")
            self.type(text)
            self.key("Home", "End", "ctrl+Left", "ctrl+Right", "ctrl+Left")
            self.reader.wait_quiet(0.6)
            mark = self.key("Tab")
            self.reader.wait_said(r"проверить", since=mark, what=f"the trainer answering after word moves in {field}")
        self.assertTrue(self.program.running())


if __name__ == "__main__":
    unittest.main()
