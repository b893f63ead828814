"""On a display of 256 colours the trainer works as on any other: every page is painted
with its colours, the edit field's caret shows, the error box shows its text, and Esc
restores the display mode (test_eight_bit_mode)."""

import ctypes
import unittest

import xsession
from xsession import (SECTION_BUTTONS, START_BUTTON, WHITE, XSession, centre, lit_bars, page,
                      press_start, start_button_painted, wait_for)

BINARY = xsession.require("openbox", "import")

EDIT1 = (*page(5 + 520, 272 + 72), 110, 28)   # the e field of the ellipse page
CHECK_E = centre((*page(5 + 720, 272 + 70), 120, 25))
BLACK = (0, 0, 0)


def dark(rgb):
    return sum(rgb) < 3 * 100


def caret_shown(picture):
    """A dark column in the left part of the (empty) e field, inside its frame."""
    left, top, _, height = EDIT1
    return any(all(dark(picture.pixel(x, y)) for y in range(top + 8, top + height - 8))
               for x in range(left + 1, left + 12))


def share(picture, rect, colour):
    pixels = picture.region(*rect)
    return sum(p == colour for p in pixels) / len(pixels)


class EightBitDisplay(unittest.TestCase):
    def test_every_page_the_caret_and_the_error_box(self):
        with XSession(1600, 1200, depth=8, wm=True) as x:
            self.assertIn("depth of root window:    8 planes", x.x("xdpyinfo"))
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            w = app.window
            _, _, width, height = x.geometry(w)
            # A window nobody paints stays black (start_button_painted alone takes black).
            x.wait_shot(w, lambda p: start_button_painted(p) and share(p, (0, 0, width, height), BLACK) < 0.3,
                        "the start page to be painted")
            press_start(x, app)
            for name, button in SECTION_BUTTONS.items():
                with self.subTest(section=name):
                    x.click(w, *centre(button))
                    shot = x.wait_shot(w, lambda p: lit_bars(p) == [name], f"the {name} page")
                    # The pages stand on white; nothing of them is left black.
                    self.assertGreater(share(shot, (5, 5, 1136, 520), WHITE), 0.5)

            # The caret of the numeric task's field (its painting ended the program here).
            x.click(w, *centre(SECTION_BUTTONS["эллипс"]))
            x.wait_shot(w, lambda p: lit_bars(p) == ["эллипс"], "the ellipse page")
            x.click(w, *centre(EDIT1))
            x.wait_shot(w, caret_shown, "the caret in the e field")

            # A text that does not convert: the error box, painted, and Esc closes it.
            x.type(",")
            x.click(w, *CHECK_E)
            box = wait_for(lambda: [int(v) for v in (x.run("xdotool", "search", "--onlyvisible", "--pid",
                                                           str(app.pid)) or "").split() if int(v) != w],
                           "the error box")[0]
            _, _, box_width, box_height = x.geometry(box)
            painted = x.wait_shot(box, lambda p: share(p, (0, 0, box_width, box_height), BLACK) < 0.3,
                                  "the error box to be painted")
            text = [p for p in painted.region(0, 0, box_width, box_height) if dark(p)]
            self.assertGreater(len(text), 50, "the box shows its message")
            x.focus(box)
            x.key("Escape")
            wait_for(lambda: x.map_state(box) != "IsViewable", "Esc to close the box")
            self.assertTrue(app.running())
            # The window under the box is painted again where the box stood.
            x.wait_shot(w, lambda p: lit_bars(p) == ["эллипс"], "the ellipse page again")

            x.focus(w)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())
            self.assertEqual(app.stderr(), "")


class _XResClient(ctypes.Structure):
    _fields_ = [("resource_base", ctypes.c_ulong), ("resource_mask", ctypes.c_ulong)]


class _XResType(ctypes.Structure):
    _fields_ = [("resource_type", ctypes.c_ulong), ("count", ctypes.c_uint)]


def graphics_contexts(display, window):
    """How many graphics contexts the client that made `window` holds on the server, read
    through the X-Resource extension."""
    xlib = ctypes.CDLL("libX11.so.6")
    xres = ctypes.CDLL("libXRes.so.1")
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xres.XResQueryClients.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.POINTER(_XResClient))]
    xres.XResQueryClientResources.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.POINTER(_XResType))]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        gc = xlib.XInternAtom(dpy, b"GC", 0)
        count, clients = ctypes.c_int(), ctypes.POINTER(_XResClient)()
        if not xres.XResQueryClients(dpy, ctypes.byref(count), ctypes.byref(clients)):
            raise RuntimeError("the X server has no X-Resource extension")
        try:
            for client in clients[:count.value]:
                if window & ~client.resource_mask != client.resource_base:
                    continue
                kinds, types = ctypes.c_int(), ctypes.POINTER(_XResType)()
                xres.XResQueryClientResources(dpy, client.resource_base, ctypes.byref(kinds), ctypes.byref(types))
                try:
                    return sum(t.count for t in types[:kinds.value] if t.resource_type == gc)
                finally:
                    xlib.XFree(types)
        finally:
            xlib.XFree(clients)
        raise RuntimeError(f"no client owns window {window:#x}")
    finally:
        xlib.XCloseDisplay(dpy)


class ErrorBoxesComeAndGo(unittest.TestCase):
    def test_a_closed_box_leaves_nothing_on_the_server(self):
        # Each error is a box of its own, painted through a buffer of the program's; its
        # server side must go with it, however often a pupil gets it wrong.
        with XSession(1600, 1200, depth=8) as x:
            app = x.start_program(BINARY)
            self.addCleanup(app.kill)
            w = app.window
            press_start(x, app)

            def boxes():
                return [int(v) for v in (x.run("xdotool", "search", "--onlyvisible", "--pid",
                                                str(app.pid)) or "").split() if int(v) != w]
            # The window's own buffer holds one; a box shown holds one more, until it goes.
            held = graphics_contexts(x.display, w)
            for _ in range(3):
                # The empty field fails its check. Into it first: a pointer already where
                # the click goes never reports the move that xdotool waits for.
                x.click(w, *centre(EDIT1))
                x.click(w, *CHECK_E)
                box = wait_for(boxes, "the error box")[0]
                wait_for(lambda: graphics_contexts(x.display, w) == held + 1, "the box to be painted")
                x.focus(box)
                x.key("Escape")
                wait_for(lambda: not boxes(), "Esc to close the box")
                wait_for(lambda: graphics_contexts(x.display, w) == held,
                         "the closed box's graphics context to be freed")

            x.focus(w)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())


class VisualClasses(unittest.TestCase):
    # Xvfb's -cc: the class of the root window's visual, whose colormap the trainer's
    # windows share.
    CLASSES = {"GrayScale": 1, "StaticColor": 2, "PseudoColor": 3, "TrueColor": 4, "DirectColor": 5}

    def test_painted_on_every_class(self):
        for name, number in self.CLASSES.items():
            with self.subTest(visual=name), XSession(1600, 1200, depth=8, server_args=["-cc", str(number)]) as x:
                self.assertRegex(x.x("xdpyinfo"), rf"default visual id:\s+(0x[0-9a-f]+)[\s\S]*visual id:\s+\1\s+class:\s+{name}")
                app = x.start_program(BINARY)
                self.addCleanup(app.kill)
                w = app.window
                _, _, width, height = x.geometry(w)
                x.wait_shot(w, lambda p: share(p, (0, 0, width, height), BLACK) < 0.3 and
                            share(p, (300, 5, 800, 150), WHITE) > 0.9, "the start page, white above the title")
                if name != "GrayScale":
                    # press_start() waits for a button face that is not white, which a
                    # visual of 3 bits of red and green has no colour for.
                    x.click(w, *centre(START_BUTTON))
                    x.wait_shot(w, lambda p: lit_bars(p) == ["эллипс"], "the ellipse page's bar, lime exactly")
                x.focus(w)
                x.key("Escape")
                self.assertEqual(app.wait_exit(), 0, app.stderr())


class Scaled(unittest.TestCase):
    def test_the_whole_window_is_painted_at_one_and_a_half(self):
        # Qt scales the window by 1.5: its widgets count in logical pixels, the window in
        # 1.5 times as many of its own.
        with XSession(2600, 1400, depth=8) as x:
            app = x.start_program(BINARY, QT_SCALE_FACTOR="1.5")
            self.addCleanup(app.kill)
            _, _, width, height = x.geometry(app.window)
            self.assertEqual((width, height), (1728, 975))
            x.wait_shot(app.window, lambda p: share(p, (0, 0, width, height), BLACK) < 0.3 and
                        share(p, (width // 2, height * 2 // 3, width // 2, height // 3), WHITE) > 0.9,
                        "the window painted to its bottom right corner")
            x.focus(app.window)
            x.key("Escape")
            self.assertEqual(app.wait_exit(), 0, app.stderr())


if __name__ == "__main__":
    unittest.main()
