"""What a screen reader asks of a text, at every boundary, answered and not hung.

A reader that moves by word or line (Orca on Ctrl+Left or Ctrl+Right in a field, or
reviewing a label) asks AT-SPI for the text at, before and after an offset by a boundary
kind; at the end of a text the toolkit's default answer never returns. The test types
into the e field, asks the field and every label of the ellipse page at the end of its
text (and at its start and last character) for each boundary, checks that each answer is
a piece of the text that holds the offset, and that the program still answers afterwards.
"""

import os
import unittest

import xsession
from a11y_session import INSIDE, outside
from xsession import wait_for

if __name__ == "__main__" and os.environ.get(INSIDE) != "1":
    outside(__file__)

import gi  # noqa: E402  (only inside the session, under the system's python3)
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

import test_screen_reader as reader  # noqa: E402

EDIT1 = (*xsession.page(5 + 520, 272 + 72), 110, 28)
BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


class TextQueries(reader.ScreenReaderSession):

    def test_every_boundary_at_the_end_of_a_field_and_of_the_labels(self):
        # A call that gets no answer fails within seconds instead of waiting on the bus.
        Atspi.set_timeout(5000, -1)
        self.start(lang="ru_RU.UTF-8")
        reader.press(self.find("push button", "старт"), "press")
        page = wait_for(lambda: self.page("эллипс"), "the ellipse page")
        field = next(a for a in reader.everything(page) if a.getRoleName() in ("text", "entry") and a.name == "е =")
        self.x.click(self.program.window, *xsession.centre(EDIT1))
        self.x.type("0,8")
        wait_for(lambda: field.queryText().getText(0, -1) == "0,8", "0,8 in the e field")

        texts = [field] + [a for a in reader.readable(page) if a.getRoleName() in ("label", "paragraph")
                           and "Text" in pyatspi.listInterfaces(a)]
        self.assertGreater(len(texts), 5)
        for acc in texts:
            text = acc.queryText()
            whole = text.getText(0, -1)
            ends = sorted({0, max(len(whole) - 1, 0), len(whole)})
            # The first query left unanswered ends the test: the program is hung from then on.
            for kind, boundary in BOUNDARIES.items():
                for offset in ends:
                    self.check_pieces(text, whole, offset, boundary, f"{kind} at {offset} of {whole!r}")
        # At the caret after the last digit: the field's one line, and its one word.
        for boundary in (pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_WORD_START):
            self.assertEqual(tuple(field.queryText().getTextAtOffset(3, boundary)), ("0,8", 0, 3))
        # Still answering: the field's own text, and the window's name.
        self.assertEqual(field.queryText().getText(0, -1), "0,8")
        self.assertEqual(self.frame.name, reader.TITLE)
        self.assertTrue(self.program.running())

    def check_pieces(self, text, whole, offset, boundary, what):
        at, at_start, at_end = text.getTextAtOffset(offset, boundary)
        self.assertEqual(at, whole[at_start:at_end], what)
        if boundary == pyatspi.TEXT_BOUNDARY_CHAR and offset == len(whole):
            self.assertEqual((at, at_start, at_end), ("", offset, offset), f"{what}: no character at the end")
        else:
            # The piece at an offset holds it; at the end of the text, the last piece.
            self.assertTrue(at_start <= offset < at_end or at_end == offset == len(whole),
                            f"{what}: {at!r} [{at_start}, {at_end})")
        before, b_start, b_end = text.getTextBeforeOffset(offset, boundary)
        self.assertEqual(before, whole[b_start:b_end], what)
        self.assertLessEqual(b_end, at_start, what)
        after, a_start, a_end = text.getTextAfterOffset(offset, boundary)
        self.assertEqual(after, whole[a_start:a_end], what)
        self.assertGreaterEqual(a_start, at_end, what)


if __name__ == "__main__":
    unittest.main(defaultTest="TextQueries.test_every_boundary_at_the_end_of_a_field_and_of_the_labels")
