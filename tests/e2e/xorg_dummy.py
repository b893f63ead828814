"""Xorg with the dummy video driver, for the tests of the display mode switch.

Xvfb has one fixed size and no other mode; Xorg with the dummy driver has the four modes
below and switches among them like a real card. XorgSession is an xsession.XSession on
such a server, at 1600x1200; the functions at the end read the screen of any session
through xrandr and xdpyinfo.

Xorg needs root. Where it cannot run, the test is skipped (or fails under
KEPLER_REQUIRE_E2E=1, as every end-to-end test does).
"""

import contextlib
import ctypes
import os
import re
import signal
import subprocess
import time
import unittest

import xsession
from xsession import TIMEOUT, XSession, skip, wait_for

XORG_CONFIG = """\
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection

Section "Monitor"
    Identifier "Monitor0"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1152x864" 81.62 1152 1216 1336 1520 864 865 868 895
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "1600x1200" 162.00 1600 1664 1856 2160 1200 1201 1204 1250 +hsync +vsync
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection

Section "Device"
    Identifier "Card0"
    Driver "dummy"
    VideoRam 256000
EndSection

Section "Screen"
    Identifier "Screen0"
    Device "Card0"
    Monitor "Monitor0"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1600x1200" "1920x1080" "1152x864" "1024x768"
        Virtual 1920 1200
    EndSubSection
EndSection

Section "ServerLayout"
    Identifier "Layout0"
    Screen "Screen0"
EndSection
"""

# Modelines (VESA and CVT timings) of the small screens, for only_mode.
SMALL_MODELINES = {
    (1024, 768): '"1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync',
    (1024, 600): '"1024x600" 49.00 1024 1072 1168 1312 600 603 613 624 -hsync +vsync',
    (800, 600): '"800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync',
    (1280, 1024): '"1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync',
}


def only_mode(width, height):
    """A configuration whose screen has one mode, width x height, and no other (no
    1152x864 among them): a netbook, a projector, an old monitor."""
    monitor = re.sub(r"    Modeline .*\n", "", XORG_CONFIG)
    modeline = SMALL_MODELINES[(width, height)]
    monitor = monitor.replace("EndSection\n\nSection \"Device\"",
                              f"    Modeline {modeline}\nEndSection\n\nSection \"Device\"")
    # The server adds standard modes that fit the screen, 1152x864 at 75 Hz among them
    # (67.5 kHz): a line frequency of at most that of the mode keeps them out.
    fields = modeline.split()
    line_khz = float(fields[1]) * 1000 / int(fields[5])
    monitor = monitor.replace("HorizSync 5.0-1000.0", f"HorizSync 5.0-{line_khz + 0.5:.1f}")
    monitor = re.sub(r'Modes .*\n', f'Modes "{width}x{height}"\n', monitor)
    return monitor.replace("Virtual 1920 1200", f"Virtual {width} {height}")


DRIVER_DIRS = ("/usr/lib/xorg/modules/drivers", "/usr/lib64/xorg/modules/drivers")


def require_xorg(*tools):
    """The trainer's path, once Xorg with the dummy driver and the given tools are there."""
    binary = xsession.require("Xorg", "xrandr", "xdpyinfo", *tools)
    if os.geteuid() != 0:
        skip("Xorg with the dummy video driver must run as root")
    if not any(os.path.exists(os.path.join(d, "dummy_drv.so")) for d in DRIVER_DIRS):
        skip("the Xorg dummy video driver (xserver-xorg-video-dummy) is not installed")
    return binary


_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _end_with_parent():
    # A root Xorg left behind holds its display number and lock file until reboot; if
    # this script is killed outright, the server still gets SIGTERM and cleans up.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


class XorgSession(XSession):
    """An XSession whose server is Xorg with the dummy driver, starting at 1600x1200, at
    24 bits per pixel or another depth the driver offers (8, 16); or with a configuration
    of its own (see only_mode)."""

    def __init__(self, wm=False, depth=24, config=XORG_CONFIG):
        super().__init__(1600, 1200, depth, wm)
        self.server = None
        self.config = config

    def _start_server(self):
        workdir = self.tmp.name
        config = os.path.join(workdir, "xorg.conf")
        with open(config, "w") as f:
            f.write(self.config.replace("Depth 24", f"Depth {self.depth}"))
        # A directory of our own keeps the system's config snippets out.
        confd = os.path.join(workdir, "xorg.conf.d")
        os.mkdir(confd)
        with open(os.path.join(confd, "00-none.conf"), "w") as f:
            f.write("# no snippets\n")

        read_end, write_end = os.pipe()
        argv = ["Xorg", "-displayfd", str(write_end), "-config", config, "-configdir", confd,
                "-logfile", os.path.join(workdir, "xorg.log"),
                "-noreset", "-nolisten", "tcp", "-keeptty", "-novtswitch"]
        with open(os.path.join(workdir, "xorg.out"), "wb") as log:
            self.server = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                           pass_fds=(write_end,), start_new_session=True,
                                           preexec_fn=_end_with_parent)
        self.children.append(self.server)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as r:
            number = self._display_number(r)
        if number is None:
            with open(os.path.join(workdir, "xorg.log"), "rb") as f:
                raise RuntimeError("Xorg did not start: " + f.read().decode("utf-8", "replace")[-1500:])
        self.display = f":{number}"

    def _display_number(self, pipe):
        # Xorg writes the number it took once it accepts clients.
        deadline = time.monotonic() + TIMEOUT
        text = b""
        while not text.endswith(b"\n") and time.monotonic() < deadline and self.server.poll() is None:
            chunk = pipe.read(1)
            if not chunk:
                break
            text += chunk
        return int(text) if text.strip().isdigit() else None

    def close(self):
        number = self.display[1:] if self.display else None
        super().close()
        # A server that had to be killed leaves its lock file and socket behind.
        if number and self.server and self.server.returncode == -signal.SIGKILL:
            for path in (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"):
                with contextlib.suppress(FileNotFoundError):
                    os.unlink(path)


class OneServerTestCase(unittest.TestCase):
    """Test cases that share one XorgSession (self.x), started for the class; each test
    leaves the screen as it found it."""

    @classmethod
    def setUpClass(cls):
        cls.x = XorgSession().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()


# ---- The screen, as other programs see it ------------------------------------------


def screen_size(x):
    """The screen's size in pixels as RandR reports it now."""
    match = re.search(r"current (\d+) x (\d+)", x.x("xrandr", "--current"))
    return int(match.group(1)), int(match.group(2))


def screen_millimetres(x):
    match = re.search(r"dimensions:\s+\d+x\d+ pixels \((\d+)x(\d+) millimeters\)", x.x("xdpyinfo"))
    return int(match.group(1)), int(match.group(2))


def last_mode_change(x):
    """The server's time of its last CRTC change. It moves with every mode set, even one to
    the mode already shown, so an unchanged value means that nobody set a mode."""
    return re.search(r"Timestamp:\s+(\d+)", x.x("xrandr", "--verbose", "--current")).group(1)


def set_screen_size(x, width, height):
    """Switches the mode the way a user would, from another program."""
    x.x("xrandr", "-s", f"{width}x{height}")
    wait_for(lambda: screen_size(x) == (width, height), f"the screen to be {width}x{height}")


def refresh_rate(x):
    """The refresh rate of the mode shown now, as xrandr prints it (marked with *)."""
    return re.search(r"\s(\d+\.\d+)\*", x.x("xrandr", "--current")).group(1)


def set_mode(x, width, height, rate):
    """Switches the primary output to one of several modes of the same size."""
    output = re.search(r"^(\S+) connected primary", x.x("xrandr", "--current"), re.M).group(1)
    x.x("xrandr", "--output", output, "--mode", f"{width}x{height}", "--rate", rate)
    wait_for(lambda: refresh_rate(x) == rate, f"the {width}x{height} mode at {rate} Hz")

