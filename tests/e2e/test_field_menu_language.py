"""Qt's own texts in the language of the locale, the lesson's as they are: under
ru_RU.UTF-8 the number field's context menu is Russian (Qt's translation), under
C.UTF-8 English as ever; in both the error box keeps its text and its OK button. Read
over AT-SPI, as a screen reader reads the menu the pupil sees."""

import os
import unittest

import xsession
from a11y_session import INSIDE, outside
from xsession import wait_for

if __name__ == "__main__" and os.environ.get(INSIDE) != "1":
    outside(__file__)

import pyatspi  # noqa: E402  (only inside the session, under the system's python3)

import test_screen_reader as reader  # noqa: E402

EDIT1 = (*xsession.page(5 + 520, 272 + 72), 110, 28)
CHECK_E = xsession.centre((*xsession.page(5 + 720, 272 + 70), 120, 25))
MENUS = {
    "ru_RU.UTF-8": ["Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить", "Удалить",
                    "Выделить всё"],
    "C.UTF-8": ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"],
}


class FieldMenuLanguage(reader.ScreenReaderSession):

    def test_the_context_menu_follows_the_locale_the_error_box_does_not(self):
        for lang, entries in MENUS.items():
            with self.subTest(lang=lang):
                self.start(lang=lang)
                reader.press(self.find("push button", "старт"), "press")
                wait_for(lambda: self.page("эллипс"), "the ellipse page")
                window = self.program.window
                # A popup menu is no child of the application in Qt's tree: a reader meets
                # it through the focus of its first entry, and reads it from there.
                focused = []
                listener = lambda event: focused.append(event.source) if event.detail1 else None  # noqa: E731
                pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
                self.addCleanup(pyatspi.Registry.deregisterEventListener, listener, "object:state-changed:focused")
                # A digit in the field: the menu's entries are not all greyed out, and Down
                # reaches the first.
                self.x.click(window, *xsession.centre(EDIT1))
                self.x.type("5")
                field = next(a for a in reader.everything(self.page("эллипс"))
                             if a.getRoleName() in ("text", "entry") and a.name == "е =")
                wait_for(lambda: field.queryText().getText(0, -1) == "5", "5 in the e field")
                self.x.click(window, *xsession.centre(EDIT1), button=3)
                self.x.key("Down")
                item = wait_for(lambda: reader.pump(0.1) or next((a for a in focused if a.getRoleName() == "menu item"),
                                                                   None), "an entry of the field's context menu")
                names = [entry.name.split("\t")[0] for entry in reader.children(item.parent)
                         if entry.getRoleName() == "menu item" and entry.name]
                self.assertEqual(names, entries)
                self.x.key("Escape", "BackSpace")
                wait_for(lambda: field.queryText().getText(0, -1) == "", "the e field empty again")
                # The empty field's check: the error box, its texts as ever.
                self.x.click(window, *CHECK_E)
                box = wait_for(self.error_box, "the error box")
                reading = [(a.getRoleName(), a.name) for a in reader.readable(box)]
                self.assertIn(("label", "'' is not a valid floating point value."), reading)
                self.assertIn(("push button", "OK"), reading)
                self.program.kill()


if __name__ == "__main__":
    unittest.main(defaultTest="FieldMenuLanguage.test_the_context_menu_follows_the_locale_the_error_box_does_not")
