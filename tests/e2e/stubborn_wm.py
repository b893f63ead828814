"""A reparenting window manager that answers configure requests in one of three ways:

    grant        every request as asked;
    refuse       every request of a framed window by putting it elsewhere, a new place
                 each time (its size as asked), as a manager that keeps windows off its
                 panel would answer every move;
    drop-resize  the first request of a framed window for another size not at all, as a
                 manager busy adopting the window drops it (fluxbox under load), the rest
                 as asked.

It frames each window it maps (FRAME pixels to the left, right, top and bottom of the
client; the frame where the client stood), gives it WM_STATE and the keyboard focus,
and tells it its place with the synthetic ConfigureNotify that ICCCM asks for when it
frames it and when it answers its configure requests. It prints "ready" once it has
taken the screen, then "framed WINDOW" for each window it maps and "configure WINDOW X Y
WIDTH HEIGHT MASK" for each configure request, as asked.

    python3 stubborn_wm.py grant|refuse|drop-resize      (on $DISPLAY)
"""

import argparse
import ctypes
import sys

from forgetful_wm import (CONFIGURE_REQUEST, CONFIGURE_VALUES, MAP_REQUEST, PROP_MODE_REPLACE,
                          SUBSTRUCTURE_NOTIFY_MASK, SUBSTRUCTURE_REDIRECT_MASK, _Changes, _Event, _xlib)

FRAME = (4, 4, 22, 4)  # left, right, top, bottom
CW_X, CW_Y, CW_WIDTH, CW_HEIGHT = 1, 2, 4, 8
STRUCTURE_NOTIFY_MASK = 1 << 17
CONFIGURE_NOTIFY = 22
REVERT_TO_PARENT, CURRENT_TIME = 2, 0
NORMAL_STATE = 1


class _ConfigureNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _Notify(ctypes.Union):
    _fields_ = [("configure", _ConfigureNotify), ("pad", ctypes.c_long * 24)]


def _more(xlib):
    xlib.XReparentWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    xlib.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint]
    xlib.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    return xlib


class Manager:
    def __init__(self, mode):
        self.mode = mode
        self.xlib = _more(_xlib())
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the display")
        self.root = self.xlib.XDefaultRootWindow(self.display)
        self.frames = {}   # client: [frame, left, top, width, height] (the client in the root)
        self.refused = 0
        self.dropped = set()

    def run(self):
        xlib = self.xlib
        xlib.XSelectInput(self.display, self.root, SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XSync(self.display, 0)  # another window manager would end this one here
        print("ready", flush=True)
        event = _Event()
        while True:
            xlib.XNextEvent(self.display, ctypes.byref(event))
            if event.type == MAP_REQUEST:
                self.frame(event.request.window)
            elif event.type == CONFIGURE_REQUEST:
                self.configure(event.request)
            xlib.XFlush(self.display)

    def frame(self, client):
        xlib, display = self.xlib, self.display
        if client in self.frames:
            xlib.XMapWindow(display, client)
            return
        left, right, top, bottom = FRAME
        x, y, width, height = self.geometry(client)
        # The frame where the client stood, the client shifted by the frame's margins, as
        # most managers frame a new window.
        frame = xlib.XCreateSimpleWindow(display, self.root, x, y, width + left + right,
                                         height + top + bottom, 0, 0, 0x808080)
        xlib.XSelectInput(display, frame, SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XReparentWindow(display, client, frame, left, top)
        state = (ctypes.c_long * 2)(NORMAL_STATE, 0)
        wm_state = xlib.XInternAtom(display, b"WM_STATE", 0)
        xlib.XChangeProperty(display, client, wm_state, wm_state, 32, PROP_MODE_REPLACE, state, 2)
        xlib.XMapWindow(display, client)
        xlib.XMapWindow(display, frame)
        xlib.XSync(display, 0)
        xlib.XSetInputFocus(display, client, REVERT_TO_PARENT, CURRENT_TIME)
        self.frames[client] = [frame, x + left, y + top, width, height]
        self.notify(client)
        print(f"framed {client}", flush=True)

    def geometry(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.xlib.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                               ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        return x.value, y.value, width.value, height.value

    def configure(self, request):
        mask = request.value_mask
        print(f"configure {request.window} {request.x} {request.y} {request.width} {request.height} {mask}",
              flush=True)
        if request.window not in self.frames:
            changes = _Changes(request.x, request.y, request.width, request.height, request.border_width,
                               request.above, request.detail)
            self.xlib.XConfigureWindow(self.display, request.window, mask & CONFIGURE_VALUES, ctypes.byref(changes))
            return
        frame, x, y, width, height = self.frames[request.window]
        want = (request.x if mask & CW_X else x, request.y if mask & CW_Y else y,
                request.width if mask & CW_WIDTH else width, request.height if mask & CW_HEIGHT else height)
        if self.mode == "drop-resize" and request.window not in self.dropped and want[2:] != (width, height):
            self.dropped.add(request.window)
            return
        if self.mode == "refuse":
            self.refused += 1
            want = (30 + 10 * self.refused, 40 + 10 * self.refused, *want[2:])
        self.place(request.window, *want)

    def place(self, client, x, y, width, height):
        xlib = self.xlib
        frame = self.frames[client][0]
        left, right, top, bottom = FRAME
        xlib.XMoveResizeWindow(self.display, frame, x - left, y - top, width + left + right, height + top + bottom)
        xlib.XResizeWindow(self.display, client, width, height)
        self.frames[client][1:] = [x, y, width, height]
        self.notify(client)

    def notify(self, client):
        """Where the client now stands in the root window, as ICCCM has a manager tell it
        after it has framed, moved or refused to move it."""
        _, x, y, width, height = self.frames[client]
        notify = _Notify()
        notify.configure = _ConfigureNotify(CONFIGURE_NOTIFY, 0, 1, self.display, client, client, x, y, width,
                                            height, 0, 0, 0)
        self.xlib.XSendEvent(self.display, client, 0, STRUCTURE_NOTIFY_MASK, ctypes.byref(notify))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=("grant", "refuse", "drop-resize"))
    Manager(parser.parse_args().mode).run()


if __name__ == "__main__":
    main()
