"""The trainer as a screen reader meets it over AT-SPI, on a private session bus.

The test starts its own D-Bus session (dbus-run-session), turns the accessibility
status on the way a desktop does (org.a11y.Status IsEnabled), and walks the window's
tree as a screen-reader client: only what is SHOWING, as Orca reads it. It checks each
page's title, each task's question, the options with their statements, the buttons by
their captions, the verdict after a check and its announcement, presses every button
through the action interface, finds nothing of the hidden pages, and finally does a
task and a section change with keys alone (xdotool), reading the focus over AT-SPI.

pyatspi is Debian's (python3-pyatspi), so the walk runs under the system's python3.
"""

import os
import shutil
import time
import unittest
import warnings

import xsession
from a11y_session import INSIDE, outside
from xsession import XSession, wait_for

TITLE = "Законы движения планет"
# The section buttons and page titles by the names a Russian voice reads well; their
# captions show Roman numerals.
PAGE_TITLES = ["эллипс", "первый закон", "второй закон", "третий закон"]
SECTION_BUTTONS = PAGE_TITLES
# Texts whose captions show Latin letters (Roman numerals, names) carry what a Russian
# voice should say in their names, and offer no text of their own to review.
SPOKEN_ONLY = ("первый закон", "второй закон", "третий закон", "Зозароа", "Ф1 и Ф2")


if __name__ == "__main__" and os.environ.get(INSIDE) != "1":
    outside(__file__)

import gi  # noqa: E402  (only inside the session, under the system's python3)
gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402


def set_status(name, value):
    """Sets org.a11y.Status.<name>, as the desktop's settings or a screen reader do."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", value))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def pump(seconds=0.0):
    """Lets AT-SPI events arrive."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def visible(acc):
    return acc.getState().contains(pyatspi.STATE_VISIBLE)


def children(acc):
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def everything(acc):
    yield acc
    for child in children(acc):
        yield from everything(child)


def readable(acc):
    """What a reader reads: the showing objects, not descending into the others."""
    if not showing(acc):
        return
    yield acc
    for child in children(acc):
        yield from readable(child)


def line(acc):
    text = f"{acc.getRoleName()}: {acc.name}"
    if acc.description:
        text += f" — {acc.description}"
    return text


def press(acc, *names):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            return action.doAction(i)
    raise AssertionError(f"{line(acc)} has no action {names}")


class ScreenReaderSession(unittest.TestCase):

    def setUp(self):
        # pyatspi still calls the older names of libatspi's functions (set here, since the
        # test runner sets its own warning filters).
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

    def start(self, enabled=True, **env):
        """The trainer in a fresh X session, with the accessibility status as given."""
        set_status("IsEnabled", enabled)
        set_status("ScreenReaderEnabled", False)
        self.x = XSession(wm=True).__enter__()
        self.addCleanup(self.x.close)
        self.program = self.x.start_program(DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
                                             GSETTINGS_BACKEND="memory", **env)
        self.addCleanup(lambda: self.program.kill() if self.program.running() else None)
        if not enabled and not env:
            return
        self.app = wait_for(self.find_app, "the trainer on the accessibility bus")
        self.frame = wait_for(lambda: next((c for c in children(self.app) if c.name == TITLE), None),
                              "the trainer's window in the tree")

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.program.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def read(self):
        return [line(a) for a in readable(self.frame)]

    def find(self, role, name, root=None):
        for acc in readable(root or self.frame):
            if acc.getRoleName() == role and acc.name == name:
                return acc
        return None

    def wait_find(self, role, name, what=None):
        return wait_for(lambda: self.find(role, name), what or f"{role} {name!r} to be showing")

    def page(self, title):
        """The showing page whose name is its title."""
        return next((c for c in children(self.frame) if c.getRoleName() == "panel" and c.name == title
                     and showing(c)), None)

    def assert_hidden_pages_unread(self, shown):
        for page in children(self.frame):
            if page.getRoleName() != "panel" or page.name == shown:
                continue
            for acc in everything(page):
                self.assertFalse(showing(acc) or visible(acc), f"{line(acc)} on the hidden page {page.name!r}")

    def test_walk_read_and_press_every_button(self):
        self.start()
        self.assertEqual(self.frame.getRoleName(), "frame")
        start = self.read()
        print("\n-- start page, as read --\n" + "\n".join(start))
        self.assertIn("push button: старт", start)
        self.assertIn(f"label: {TITLE}", start)
        self.assertTrue(any(l.startswith("image: Портрет") for l in start), start)
        self.assertFalse(any("проверить" in l or "эллипс" in l for l in start), start)
        self.assert_hidden_pages_unread(TITLE)

        press(self.find("push button", "старт"), "press")
        wait_for(lambda: self.page("эллипс"), "the ellipse page")
        for title, button in zip(PAGE_TITLES, SECTION_BUTTONS):
            press(self.wait_find("push button", button), "press")
            page = wait_for(lambda: self.page(title), f"the page {title!r}")
            reading = [line(a) for a in readable(page)]
            print(f"\n-- page {title!r}, as read --\n" + "\n".join(reading))
            self.assert_hidden_pages_unread(title)
            self.assertIn(f"label: {title}", reading)
            for text in (a for a in readable(page) if a.getRoleName() in ("label", "paragraph")):
                self.check_label_text(text)
            tasks = [c for c in children(page) if c.getRoleName() == "panel" and c.name.startswith("задание")]
            self.assertEqual(len(tasks), 2, reading)
            for task in tasks:
                texts = [c.name for c in children(task) if c.getRoleName() == "paragraph"]
                # The task is named by its caption and its question, the first text read in it.
                caption, question = task.name.split(". ", 1)
                self.assertTrue(caption.startswith("задание "), task.name)
                self.assertEqual(question[:25], texts[0][:25])
                buttons = [c.name for c in children(task) if c.getRoleName() == "push button"]
                self.assertIn("повторить", buttons)
                self.assertIn("проверить", buttons)
                for option in (c for c in children(task) if c.getRoleName() == "radio button"):
                    self.assertIn(option.name, ("1", "2", "3", "да", "нет"))
                    # Named by its number, with no tie to the number's text (a reader would
                    # say it once more as the label of the group).
                    self.assertFalse([r for r in option.getRelationSet()
                                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY], line(option))
                    statements = [t for t in texts if t.startswith(option.name + ". ")]
                    if statements:
                        # The statement of that number, without the number.
                        self.assertEqual(option.description[:25], statements[0][len(option.name) + 2:][:25])
            self.assertEqual([a.name for a in readable(self.frame) if a.getRoleName() == "push button"
                              and a.getIndexInParent() >= 0 and a.parent == self.frame],
                             SECTION_BUTTONS + ["выход"])
        self.check_choice_and_announcement()
        self.press_every_button()

    def check_label_text(self, label):
        """A label's text, read through the text interface as a reader reviews it, is its
        name; its first character stands inside the label. A text named by its spoken form
        has no text interface, so that a reader reviews it by that name."""
        self.assertNotRegex(label.name, "[A-Za-z]", line(label))
        if "Text" not in pyatspi.listInterfaces(label):
            self.assertTrue(any(spoken in label.name for spoken in SPOKEN_ONLY), line(label))
            return
        text = label.queryText()
        shown = label.name
        self.assertEqual(text.getText(0, -1), shown)
        self.assertEqual(text.characterCount, len(shown))
        if shown.strip():
            box = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            x, y, width, height = text.getCharacterExtents(len(shown) - len(shown.lstrip()),
                                                           pyatspi.DESKTOP_COORDS)
            self.assertGreater(width * height, 0, line(label))
            self.assertTrue(box.x <= x < box.x + box.width and box.y <= y < box.y + box.height,
                            f"{line(label)}: ({x}, {y}) outside {box.x}, {box.y}, {box.width}x{box.height}")

    def check_choice_and_announcement(self):
        """Ellipse task 1 through actions: the verdict in the option's name, announced."""
        names = []
        listener = lambda event: names.append((event.source.name, event.type))  # noqa: E731
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener,
                        "object:property-change:accessible-name")
        press(self.wait_find("push button", "эллипс"), "press")
        page = wait_for(lambda: self.page("эллипс"), "the ellipse page")
        task = next(c for c in children(page) if c.name.startswith("задание 1."))
        option = next(c for c in children(task) if c.getRoleName() == "radio button" and c.name == "2")
        press(option, "press", "toggle")
        wait_for(lambda: option.getState().contains(pyatspi.STATE_CHECKED), "option 2 to be checked")
        press(next(c for c in children(task) if c.name == "проверить"), "press")
        wait_for(lambda: option.name == "2, верно", "the verdict in the option's name")
        print("\n-- after проверить --\n" + line(option))
        wait_for(lambda: pump(0.1) or any(n == "2, верно" for n, _ in names), "the verdict's announcement")
        # The numeric task: the fields by their labels, and their verdicts once checked.
        numeric = next(c for c in children(page) if c.name.startswith("задание 2."))
        fields = {c.name: c for c in children(numeric) if c.getRoleName() in ("text", "entry")}
        self.assertEqual(sorted(fields), ["а =", "е ="])
        press(next(c for c in children(numeric) if c.name == "повторить"), "press")

    def press_every_button(self):
        """Every button once through its action; "выход" last ends the program. A check
        of an empty field opens the error box, which is read and closed through its own
        button, as a reader would."""
        boxes = []
        for title, button in zip(PAGE_TITLES, SECTION_BUTTONS):
            press(self.wait_find("push button", button), "press")
            page = wait_for(lambda: self.page(title), f"the page {title!r}")
            for task in (c for c in children(page) if c.name.startswith("задание")):
                for b in [c for c in children(task) if c.getRoleName() == "push button"]:
                    press(b, "press")
                    pump(0.2)
                    box = self.error_box()
                    if box:
                        boxes.append([line(a) for a in readable(box)])
                        press(next(a for a in readable(box) if a.getRoleName() == "push button"), "press")
                        wait_for(lambda: not self.error_box(), "the error box to close")
            self.assertTrue(self.program.running(), f"the trainer ended on {title!r}")
        # The two checks of the empty fields, and only they, opened the box.
        self.assertEqual(len(boxes), 2, boxes)
        print("\n-- the error box, as read --\n" + "\n".join(boxes[0]))
        self.assertTrue(any("is not a valid floating point value" in l for l in boxes[0]), boxes[0])
        # "выход" ends the program, which may leave the bus before it answers the press.
        try:
            press(self.wait_find("push button", "выход"), "press")
        except GLib.GError as error:
            if "disconnected" not in str(error):
                raise
        self.assertEqual(self.program.wait_exit(), 0)

    def error_box(self):
        return next((w for w in children(self.app) if w.name != TITLE and showing(w)), None)

    def test_keyboard_only(self):
        """Start, choose, check and change the section with keys alone."""
        self.start()
        window = self.program.window
        self.x.focus(window)

        def focused():
            return next((a for a in readable(self.frame) if a.getState().contains(pyatspi.STATE_FOCUSED)), None)

        wait_for(lambda: (f := focused()) is not None and f.name == "старт", "the focus on старт")
        self.x.x("xdotool", "key", "--window", str(window), "Return")
        wait_for(lambda: (f := focused()) is not None and f.name == "1", "the focus on option 1")
        for key in ("Tab", "space", "Tab", "Tab"):
            self.x.x("xdotool", "key", "--window", str(window), key)
        wait_for(lambda: (f := focused()) is not None and f.name == "проверить", "the focus on проверить")
        self.x.x("xdotool", "key", "--window", str(window), "Return")
        # The verdict is told by the focus moving to the option that carries it.
        wait_for(lambda: (f := focused()) is not None and f.name == "2, верно", "the focus on the verdict")
        def place(acc):
            extents = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return acc.name, extents.x, extents.y

        for _ in range(20):
            f = focused()
            if f is not None and f.name == "второй закон":
                break
            before = None if f is None else place(f)
            self.x.x("xdotool", "key", "--window", str(window), "Tab")
            # The next Tab only once this one has moved the focus, so none is lost or
            # overtakes the focus on its way.
            wait_for(lambda: (g := focused()) is not None and place(g) != before, "the focus to move on")
        self.x.x("xdotool", "key", "--window", str(window), "space")
        page = wait_for(lambda: self.page("второй закон"), "the second-law page")
        # The page is told by the focus moving to its first option.
        option = wait_for(lambda: (f := focused()) is not None and f.name == "1" and f, "the focus on the page")
        self.assertTrue(option.parent.name.startswith("задание 1."), line(option.parent))
        self.assertEqual(option.parent.parent, page)
        self.assert_hidden_pages_unread("второй закон")


    def test_keyboard_access_follows_the_status(self):
        """Off at start: Enter does not reach "старт", as without assistive technology.
        Turned on while the trainer runs: the focus goes to "старт" and Enter presses it."""
        self.start(enabled=False)
        window = self.program.window
        self.x.wait_shot(window, xsession.start_button_painted, "the start page")
        self.x.focus(window)
        self.x.key("Return")
        time.sleep(0.5)
        self.assertTrue(xsession.start_button_painted(self.x.shot(window)), "Enter left the start page")
        set_status("ScreenReaderEnabled", True)
        self.x.focus(window)
        # The status arrives over the bus; press until the page has changed.
        wait_for(lambda: self.x.key("Return") or xsession.lit_bars(self.x.shot(window)) == ["эллипс"],
                 "Enter on старт once the status is on", interval=0.3)
        self.assertTrue(self.program.running())


    def test_always_on_in_the_environment(self):
        """QT_LINUX_ACCESSIBILITY_ALWAYS_ON, which turns Qt's bridge on, turns keyboard
        access on too, with the desktop's status off."""
        self.start(enabled=False, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        window = self.program.window
        self.x.focus(window)
        wait_for(lambda: self.x.key("Return") or xsession.lit_bars(self.x.shot(window)) == ["эллипс"],
                 "Enter on старт", interval=0.3)
        self.assertIsNotNone(self.page("эллипс"))


if __name__ == "__main__":
    unittest.main()
