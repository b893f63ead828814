"""Close messages as other programs send them, and the error box they may find up."""

import ctypes

from test_tasks import CHECK_E, EDIT1
from xsession import centre, press_start, wait_for

_CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def delete_window(x, app):
    """WM_DELETE_WINDOW sent straight to the window, as a session manager sends it."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(x.display.encode())
    if not display:
        raise RuntimeError(f"cannot open display {x.display}")
    try:
        event = _Event()
        message = event.xclient
        message.type = _CLIENT_MESSAGE
        message.window = app.window
        message.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(display, app.window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def other_windows(x, app):
    """The program's mapped windows besides its main window."""
    out = x.run("xdotool", "search", "--onlyvisible", "--pid", str(app.pid)) or ""
    return [int(w) for w in out.split() if int(w) != app.window]


def raise_error_box(x, app):
    """The error box of a failed conversion: "," typed into the empty e field is swallowed
    (or refused), so "проверить" converts an empty text. Returns the box's window."""
    press_start(x, app)
    x.click(app.window, *centre(EDIT1))
    x.type(",")
    x.click(app.window, *CHECK_E)
    return wait_for(lambda: other_windows(x, app), "the error box")[0]


def during_error_box(way):
    """A way out taken while the error box is up."""
    def action(x, app):
        raise_error_box(x, app)
        way(x, app)
    action.__name__ = way.__name__ + " during the error box"
    return action
