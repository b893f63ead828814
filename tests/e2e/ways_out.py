"""The ways a user or another program closes the trainer, shared by the tests that close it."""

import signal

from xsession import EXIT_BUTTON, centre, press_start


def escape(x, app):
    x.focus(app.window)
    x.key("Escape")


def escape_twice(x, app):
    x.focus(app.window)
    x.key("Escape", "Escape")


def escape_after_start(x, app):
    press_start(x, app)
    escape(x, app)


def exit_button(x, app):
    press_start(x, app)
    x.click(app.window, *centre(EXIT_BUTTON))


def close_box(x, app):
    # The close box is the rightmost button of openbox's title bar.
    frame = x.frame(app.window)
    left, top, width, _ = x.geometry(frame)
    _, _, title_height, _ = x.prop_ints(app.window, "_NET_FRAME_EXTENTS")
    x.x("xdotool", "mousemove", "--sync", str(left + width - 11), str(top + title_height // 2))
    x.x("xdotool", "click", "1")


def alt_f4(x, app):
    x.focus(app.window)
    x.key("alt+F4")


def close_message(x, app):
    # wmctrl asks the window manager, which sends WM_DELETE_WINDOW.
    x.x("wmctrl", "-i", "-c", str(app.window))


def send(sig):
    def action(x, app):
        app.signal(sig)
    action.__name__ = signal.Signals(sig).name
    return action


def send_after_start(sig):
    def action(x, app):
        press_start(x, app)
        app.signal(sig)
    action.__name__ = signal.Signals(sig).name + " after старт"
    return action
