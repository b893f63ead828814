"""A window manager that drops the first request to map each window and grants every
later one, as openbox drops what reaches it while it is still starting. It frames
nothing and grants every configure request as asked. It prints "ready" once it has taken
the screen, then one line per map request: "dropped" or "mapped", the window's id and
its _NET_WM_WINDOW_TYPE atoms (comma-separated, "-" for none).

    python3 forgetful_wm.py [--name NAME]      (on $DISPLAY)

With --name it names itself (the EWMH check window) only after it has dropped a request,
as a manager that was too young to be named when the window was made.
"""

import argparse
import ctypes
import sys

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
MAP_REQUEST, CONFIGURE_REQUEST = 20, 23
# The configure request's value mask: x, y, width, height, border width, sibling, stack mode.
CONFIGURE_VALUES = 0x7F
XA_ATOM, XA_WINDOW = 4, 33
PROP_MODE_REPLACE = 0


class _Request(ctypes.Structure):
    """What XMapRequestEvent and XConfigureRequestEvent have in common, and the rest of
    the configure request."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("detail", ctypes.c_int),
                ("value_mask", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", _Request), ("pad", ctypes.c_long * 24)]


class _Changes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("sibling", ctypes.c_ulong), ("stack_mode", ctypes.c_int)]


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XConfigureWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.POINTER(_Changes)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XGetAtomName.restype = ctypes.c_void_p
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                        ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_void_p)]
    return xlib


def window_types(xlib, display, window):
    """The names in a window's _NET_WM_WINDOW_TYPE, in order."""
    kind, size, count, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), \
        ctypes.c_void_p()
    prop = xlib.XInternAtom(display, b"_NET_WM_WINDOW_TYPE", 0)
    if xlib.XGetWindowProperty(display, window, prop, 0, 16, 0, XA_ATOM, ctypes.byref(kind), ctypes.byref(size),
                               ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return []
    names = []
    if data.value:
        atoms = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
        for i in range(count.value):
            name = xlib.XGetAtomName(display, atoms[i])
            names.append(ctypes.string_at(name).decode())
            xlib.XFree(name)
        xlib.XFree(data)
    return names


def name_manager(xlib, display, root, name):
    """The EWMH check window: named on the root and on itself, with the manager's name."""
    check = xlib.XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0)
    supporting = xlib.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", 0)
    for window in (root, check):
        value = ctypes.c_ulong(check)
        xlib.XChangeProperty(display, window, supporting, XA_WINDOW, 32, PROP_MODE_REPLACE, ctypes.byref(value), 1)
    text = name.encode()
    xlib.XChangeProperty(display, check, xlib.XInternAtom(display, b"_NET_WM_NAME", 0),
                         xlib.XInternAtom(display, b"UTF8_STRING", 0), 8, PROP_MODE_REPLACE, text, len(text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", help="the name it takes once it has dropped a request")
    late_name = parser.parse_args().name
    xlib = _xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = xlib.XDefaultRootWindow(display)
    xlib.XSelectInput(display, root, SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 0)  # another window manager would end this one here
    print("ready", flush=True)

    asked = set()
    event = _Event()
    while True:
        xlib.XNextEvent(display, ctypes.byref(event))
        request = event.request
        if event.type == MAP_REQUEST:
            types = ",".join(window_types(xlib, display, request.window)) or "-"
            if request.window in asked:
                xlib.XMapWindow(display, request.window)
                print(f"mapped {request.window} {types}", flush=True)
            else:
                asked.add(request.window)
                if late_name:
                    name_manager(xlib, display, root, late_name)
                    late_name = None
                print(f"dropped {request.window} {types}", flush=True)
        elif event.type == CONFIGURE_REQUEST:
            changes = _Changes(request.x, request.y, request.width, request.height, request.border_width,
                               request.above, request.detail)
            xlib.XConfigureWindow(display, request.window, request.value_mask & CONFIGURE_VALUES,
                                  ctypes.byref(changes))
        xlib.XFlush(display)


if __name__ == "__main__":
    main()
