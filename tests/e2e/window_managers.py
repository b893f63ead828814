"""The window managers of the classrooms the trainer is tried under, and how each is
started: its command and what it needs around it (a session bus of its own, settings
kept in memory), and where its close box stands. Each runs on a session's X server
through start_manager.

    with XorgSession() as x:
        start_manager(x, "mutter")                 # returns once it answers requests
        start_manager(x, "mutter", wait=False)     # a session script's `mutter &`
"""

import os
import re
import time

from xsession import TIMEOUT, wait_for

# name: (argv, needs a session bus); fluxbox has no "show the desktop" to mark its start
# by, and switches desktops instead (READY_BY_DESKTOP).
READY_BY_DESKTOP = {"fluxbox"}
MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], False),
    "icewm": (["icewm"], False),
    "xfwm4": (["xfwm4", "--compositor=off", "--sm-client-disable"], True),
    "metacity": (["metacity", "--sm-disable"], True),
    "marco": (["marco", "--sm-disable", "--no-composite"], True),
    "mutter": (["mutter", "--x11", "--sm-disable"], True),
    "kwin_x11": (["kwin_x11", "--no-kactivities"], True),
    "fluxbox": (["fluxbox"], False),
}

# Where each manager's close box stands on the trainer's frame in the manager's default
# theme, as screenshots of each frame show it: pixels left of the frame's right edge (the
# frame as drawn, by _NET_FRAME_EXTENTS), in the middle of the title bar; and whether the
# theme lights the box under the pointer.
CLOSE_BOX = {"openbox": (11, False), "icewm": (17, False), "xfwm4": (15, True), "metacity": (18, True),
             "marco": (14, True), "mutter": (18, True), "kwin_x11": (18, True), "fluxbox": (10, False)}


def session_bus(x):
    """A private session bus for the session (ended with it); its address."""
    child, log = x.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                         name="dbus-daemon")

    def address():
        with open(log, encoding="utf-8") as f:
            text = f.read()
        match = re.search(r"^(unix:\S+)$", text, re.M)
        return match.group(1) if match else None
    return wait_for(address, "the session bus")


def manager_env(x, name):
    """The environment a manager and the programs beside it run in."""
    _, bus = MANAGERS[name]
    extra = {"GSETTINGS_BACKEND": "memory", "XDG_CURRENT_DESKTOP": name, "QT_QPA_PLATFORM": "xcb"}
    if bus:
        if not getattr(x, "bus_address", None):
            x.bus_address = session_bus(x)
        extra["DBUS_SESSION_BUS_ADDRESS"] = x.bus_address
    return extra


def prepare_home(x, name):
    """What a manager's first start in an empty home needs so that it shows nothing of its
    own: fluxbox's style sets a wallpaper through fbsetbg, which reports in an xmessage
    window (that takes the focus) that no wallpaper setter is installed."""
    if name == "fluxbox":
        folder = os.path.join(x.env()["HOME"], ".fluxbox")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "overlay"), "w", encoding="utf-8") as f:
            f.write("background: none\n")


def start_manager(x, name, wait=True):
    argv, _ = MANAGERS[name]
    prepare_home(x, name)
    env = x.env(**manager_env(x, name))
    if wait:
        x.spawn_env = env
        _start_and_wait(x, argv, env, name in READY_BY_DESKTOP)
    else:
        x.spawn(argv, env=env, name=argv[0])
        x.wm = True


def _start_and_wait(x, argv, env, by_desktop):
    x.spawn(argv, env=env, name=argv[0])
    wait_for(lambda: "window id #" in (x.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""),
             f"{argv[0]} to manage the screen")
    # Named before it has finished starting: a request that only its event loop answers,
    # sent again until it is answered, marks the end of the start.
    steps = ((("-s", "1"), "_NET_CURRENT_DESKTOP", "1"), (("-s", "0"), "_NET_CURRENT_DESKTOP", "0")) if by_desktop \
        else ((("-k", "on"), "_NET_SHOWING_DESKTOP", "1"), (("-k", "off"), "_NET_SHOWING_DESKTOP", "0"))
    for request, prop, shown in steps:
        def answered():
            if x.prop(None, prop) == shown:
                return True
            x.x("wmctrl", *request)
            return False
        wait_for(answered, f"{argv[0]} to answer requests", interval=0.25)
    x.wm = True
