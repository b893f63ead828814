"""A window manager that drops the first request to map each window and grants every
later one, as openbox drops what reaches it while it is still starting. It frames
nothing and grants every configure request as asked. It prints one line per map request
("dropped ID" or "mapped ID") and "ready" once it has taken the screen.

    python3 forgetful_wm.py      (on $DISPLAY)
"""

import ctypes
import sys

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
MAP_REQUEST, CONFIGURE_REQUEST = 20, 23
# The configure request's value mask: x, y, width, height, border width, sibling, stack mode.
CONFIGURE_VALUES = 0x7F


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


def main():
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

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display),
                      SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 0)  # another window manager would end this one here
    print("ready", flush=True)

    asked = set()
    event = _Event()
    while True:
        xlib.XNextEvent(display, ctypes.byref(event))
        request = event.request
        if event.type == MAP_REQUEST:
            if request.window in asked:
                xlib.XMapWindow(display, request.window)
                print(f"mapped {request.window}", flush=True)
            else:
                asked.add(request.window)
                print(f"dropped {request.window}", flush=True)
        elif event.type == CONFIGURE_REQUEST:
            changes = _Changes(request.x, request.y, request.width, request.height, request.border_width,
                               request.above, request.detail)
            xlib.XConfigureWindow(display, request.window, request.value_mask & CONFIGURE_VALUES,
                                  ctypes.byref(changes))
        xlib.XFlush(display)


if __name__ == "__main__":
    main()
