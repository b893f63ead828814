"""A private X session for one end-to-end test: Xvfb, optionally openbox, the trainer.

Everything here drives and observes the real program from outside, the way a pupil
and a window manager meet it: X11 input through XTEST (xdotool), window properties
through xprop and xwininfo, pixels through a screenshot of the root window.

    with XSession(wm=True) as x:
        app = x.start_program()
        x.click(app.window, *centre(START_BUTTON))   # client coordinates of the window
        x.focus(app.window)
        x.key("Escape")
        assert app.wait_exit() == 0

A test that cannot run here (no Xvfb, no xdotool, no binary) is skipped with exit
code 77, or fails when KEPLER_REQUIRE_E2E=1 says that skipping is not allowed.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP_EXIT = 77
TITLE = "Законы движения планет"
# Seconds for any awaited condition. Every wait is for an event, so the bound costs time
# only when the event never comes: it is generous enough for a loaded 2-core machine
# running the sanitized build.
TIMEOUT = 60.0
# The sanitizers' settings, which a sanitized program under test must see.
SANITIZER_VARIABLES = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH")

# Where things are, in the window's client coordinates (the pages stand at (5, 5)).
PAGE = (5, 5)
START_BUTTON = (885, 437, 120, 25)           # "старт" on the start page
SECTION_BUTTONS = {                          # caption: (left, top, width, height)
    "эллипс": (5, 546, 120, 25),
    "I закон": (130, 546, 120, 25),
    "II закон": (255, 546, 120, 25),
    "III закон": (380, 546, 120, 25),
}
BARS = {name: (left, 536, 120, 6) for name, (left, *_rest) in SECTION_BUTTONS.items()}
EXIT_BUTTON = (885, 546, 113, 25)            # "выход"

WHITE, LIME, SILVER, RED = (255, 255, 255), (0, 255, 0), (192, 192, 192), (255, 0, 0)


def page(x, y):
    """Client coordinates of a point given in the pages' own coordinates."""
    return x + PAGE[0], y + PAGE[1]


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


def bar_fill(picture, name):
    """The fill colour of an indicator bar (inside its 1-pixel outline)."""
    left, top, width, height = BARS[name]
    return picture.pixel(left + width // 2, top + height // 2)


def lit_bars(picture):
    return [name for name in BARS if bar_fill(picture, name) == LIME]


def start_button_painted(picture):
    return picture.pixel(*centre(START_BUTTON)) != WHITE


def press_start(session, app):
    """Waits for the start page, presses "старт" and waits for the ellipse page."""
    session.wait_shot(app.window, start_button_painted, "the start page to be painted")
    session.click(app.window, *centre(START_BUTTON))
    session.wait_shot(app.window, lambda p: lit_bars(p) == ["эллипс"], "the ellipse page")


# ---- skip or fail --------------------------------------------------------------------

def skip(reason):
    """End the test run as skipped, or as failed where skipping is not allowed."""
    if os.environ.get("KEPLER_REQUIRE_E2E") == "1":
        print(f"FAIL (end-to-end tests are required): {reason}", file=sys.stderr)
        sys.exit(1)
    print(f"SKIP: {reason}", file=sys.stderr)
    sys.exit(SKIP_EXIT)


def require(*tools):
    """Checks the binary and the given command-line tools; skips when one is missing."""
    # A window manager's start is awaited through wmctrl.
    wm_tools = ("wmctrl",) if {"openbox", "icewm"} & set(tools) else ()
    missing = [t for t in dict.fromkeys(("Xvfb", "xdotool", "xprop", "xwininfo", *tools, *wm_tools))
               if not shutil.which(t)]
    if missing:
        skip("missing tools: " + ", ".join(missing))
    return binary()


def atspi_bus_launcher():
    """The AT-SPI bus launcher (at-spi2-core), or None."""
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    return None


def binary():
    path = os.environ.get("KEPLER_BINARY", "")
    if not path or not os.access(path, os.X_OK):
        skip(f"KEPLER_BINARY does not name an executable program ({path!r})")
    return path


def wait_for(condition, what, timeout=TIMEOUT, interval=0.05):
    """Polls condition() until it returns something truthy; returns that or raises."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def wait_equal(observe, expected, what, timeout=TIMEOUT):
    """Polls observe() until it returns expected; fails with every distinct value seen."""
    seen = []

    def arrived():
        seen.append(observe())
        return seen[-1] == expected
    try:
        wait_for(arrived, what, timeout)
    except TimeoutError:
        raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}: expected {expected!r}, "
                             f"saw {list(dict.fromkeys(seen))!r}") from None
    return expected


def sanitizer_env():
    """The sanitizers' settings of this process, to hand on to the program under test."""
    return {k: os.environ[k] for k in SANITIZER_VARIABLES if k in os.environ}


# ---- pixels --------------------------------------------------------------------------

class Picture:
    """An RGB picture read from a binary PPM (P6, 8 bits per sample)."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(?:#.*\s+)*(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not match or match.group(3) != b"255":
            raise ValueError("not an 8-bit binary PPM")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.data = ppm[match.end():match.end() + self.width * self.height * 3]
        self.origin = (0, 0)  # where coordinates start: a window's client area, say

    def pixel(self, x, y):
        x, y = x + self.origin[0], y + self.origin[1]
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel ({x}, {y}) outside {self.width}x{self.height}")
        at = (y * self.width + x) * 3
        return tuple(self.data[at:at + 3])

    def region(self, left, top, width, height):
        """All pixels of a rectangle, row by row."""
        return [self.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]

    def colours(self, left, top, width, height):
        return set(self.region(left, top, width, height))


# ---- processes -----------------------------------------------------------------------

def _die_with_parent():
    """In a child before exec: end it when the test process dies, even by SIGKILL."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def popen(argv, **kw):
    """A child in its own process group that does not outlive the test process."""
    return subprocess.Popen(argv, start_new_session=True, preexec_fn=_die_with_parent, **kw)


class Program:
    """The trainer (or another client) as a child process, with its top-level window."""

    def __init__(self, popen, stderr_path):
        self.popen = popen
        self.pid = popen.pid
        self.stderr_path = stderr_path
        self.window = None

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def running(self):
        return self.popen.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        """The exit status; a process killed by a signal gives the negative signal number."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program (pid {self.pid}) did not end within {timeout:.0f} s") from None

    def signal(self, sig):
        self.popen.send_signal(sig)

    def wait_catching(self, sig):
        """Waits until the program has installed its handler for sig (its SigCgt mask in
        /proc), so that the signal no longer meets the default action."""
        def catching():
            if not self.running():
                raise AssertionError(f"the program ended with status {self.popen.returncode}: {self.stderr()}")
            with open(f"/proc/{self.pid}/status") as f:
                mask = int(re.search(r"^SigCgt:\s*([0-9a-f]+)", f.read(), re.M).group(1), 16)
            return mask & (1 << (sig - 1))
        wait_for(catching, f"pid {self.pid} to catch signal {sig}")

    def kill(self):
        if self.running():
            self.popen.kill()
        self.popen.wait()


class XSession:
    """Xvfb at a given size and depth on a free display, optionally with openbox."""

    def __init__(self, width=1600, height=1200, depth=24, wm=False, server_args=()):
        self.width, self.height, self.depth, self.wm = width, height, depth, wm
        self.server_args = list(server_args)  # more Xvfb options, such as -cc (the visual class)
        # A daemon that a session bus started (xfconfd) may still write there as it ends.
        self.tmp = tempfile.TemporaryDirectory(prefix="kepler-e2e-", ignore_cleanup_errors=True)
        self.children = []
        self.display = None

    def __enter__(self):
        try:
            self._start_server()
            if self.wm:
                self._start_openbox()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Ends every process of the session, newest first, and removes its files."""
        for popen in reversed(self.children):
            if popen.poll() is None:
                try:
                    os.killpg(popen.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    popen.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(popen.pid, signal.SIGKILL)
                    popen.wait()
        self.children.clear()
        self.tmp.cleanup()

    # -- starting --

    def env(self, lang="C.UTF-8", **extra):
        """A clean environment: the display, a locale, private home and runtime folders."""
        home = os.path.join(self.tmp.name, "home")
        runtime = os.path.join(self.tmp.name, "runtime")
        for d in (home, runtime):
            os.makedirs(d, mode=0o700, exist_ok=True)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "LANG": lang,
            "LC_ALL": lang,
            **sanitizer_env(),
        }
        if self.display:
            env["DISPLAY"] = self.display
        env.update({k: v for k, v in extra.items() if v is not None})
        return env

    def spawn(self, argv, env=None, name="child", stdin=None):
        """Starts a process in its own process group, output into the session's folder;
        stdin, when given, is written to it and closed."""
        out = open(os.path.join(self.tmp.name, f"{name}.{len(self.children)}.log"), "wb")
        with out:
            child = popen(argv, env=env or self.env(), stdout=out, stderr=out,
                          stdin=subprocess.DEVNULL if stdin is None else subprocess.PIPE)
        self.children.append(child)
        if stdin is not None:
            child.stdin.write(stdin)
            child.stdin.close()
        return child, out.name

    def _start_server(self):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                f"{self.width}x{self.height}x{self.depth}", "-nolisten", "tcp", "-noreset", *self.server_args]
        log = open(os.path.join(self.tmp.name, "xvfb.log"), "wb")
        with log:
            self.children.append(popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       pass_fds=(write_end,)))
        os.close(write_end)
        # Xvfb picks a free display number itself and writes it to the pipe when ready.
        number = b""
        deadline = time.monotonic() + TIMEOUT
        with os.fdopen(read_end, "rb", buffering=0) as r:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([r], [], [], left)[0]:
                    break
                chunk = r.read(16)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            with open(log.name, "rb") as f:
                raise RuntimeError("Xvfb did not start: " + f.read().decode("utf-8", "replace")[-500:])
        self.display = ":" + number.strip().decode()
        wait_for(lambda: self.run("xprop", "-root", "-len", "0") is not None, "the X server to answer")

    def _start_openbox(self):
        self.start_window_manager(["openbox", "--sm-disable"])

    def start_window_manager(self, argv):
        """Starts a window manager and returns once it runs its event loop."""
        self.spawn(argv, name=argv[0])
        # It has taken the screen once the root window names its check window ...
        wait_for(lambda: "window id #" in (self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""),
                 f"{argv[0]} to manage the screen")
        # ... but names it before it has finished starting, and drops what reaches it in
        # between: a window mapped then is never managed (openbox leaves it unmapped). A
        # request that only the event loop answers, sent again until it is answered, marks
        # the end of the start: showing the desktop on and off, harmless on an empty screen.
        for state, shown in (("on", "1"), ("off", "0")):
            def answered():
                if self.prop(None, "_NET_SHOWING_DESKTOP") == shown:
                    return True
                self.x("wmctrl", "-k", state)
                return False
            wait_for(answered, f"{argv[0]} to answer requests", interval=0.25)
        self.wm = True

    def start_program(self, path=None, lang="C.UTF-8", wait=True, **env):
        """Starts the trainer under the given locale; with wait, returns once its window
        is mapped (and sets program.window)."""
        child, log = self.spawn([path or binary()], env=self.env(lang, **env), name="kepler")
        program = Program(child, log)
        if wait:
            program.window = self.wait_window(program)
        return program

    def wait_window(self, program, search=None, timeout=TIMEOUT):
        """The program's mapped top-level window (the client window, not a WM frame),
        found by its _NET_WM_PID unless other xdotool search options are given."""
        search = search or ["--pid", str(program.pid)]

        def find():
            if not program.running():
                raise AssertionError(f"the program ended with status {program.popen.returncode} "
                                     f"before showing a window: {program.stderr()}")
            out = self.run("xdotool", "search", "--onlyvisible", *search)
            ids = [int(w) for w in (out or "").split()]
            return ids[0] if ids else None
        return wait_for(find, f"a window of pid {program.pid}", timeout)

    # -- X tools --

    def run(self, *argv):
        """Runs an X client on this display; its output, or None when it failed."""
        result = subprocess.run(argv, env=self.env(), capture_output=True, timeout=TIMEOUT)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

    def x(self, *argv):
        """Runs an X client that must succeed; its output."""
        result = subprocess.run(argv, env=self.env(), capture_output=True, timeout=TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(map(str, argv))} failed: "
                               + result.stderr.decode("utf-8", "replace"))
        return result.stdout.decode("utf-8", "replace")

    # -- observing windows --

    def geometry(self, window):
        """(left, top, width, height) of a window, left and top in root coordinates."""
        out = self.x("xwininfo", "-id", str(window))
        keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        return tuple(int(re.search(rf"{key}:\s+(-?\d+)", out).group(1)) for key in keys)

    def map_state(self, window):
        out = self.run("xwininfo", "-id", str(window)) or ""
        match = re.search(r"Map State:\s+(\w+)", out)
        return match.group(1) if match else None

    def parent(self, window):
        out = self.x("xwininfo", "-tree", "-id", str(window))
        return int(re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1), 16)

    def root(self):
        out = self.x("xwininfo", "-root")
        return int(re.search(r"Window id: (0x[0-9a-f]+)", out).group(1), 16)

    def sync_with_wm(self, window):
        """Waits until the window manager has handled every request sent before: it handles
        client messages in order, so a harmless state change that shows marks the point."""
        for verb, present in (("add", True), ("remove", False)):
            self.x("wmctrl", "-i", "-r", str(window), "-b", f"{verb},skip_pager")
            wait_for(lambda: ("_NET_WM_STATE_SKIP_PAGER" in self.prop_atoms(window, "_NET_WM_STATE")) == present,
                     "the window manager to catch up")

    def wait_frame_at(self, window, geometry):
        """Waits until the window manager has framed the window and the frame stands at
        geometry (left, top, width, height), then until it has caught up with all else: its
        key bindings and frame buttons work from then on."""
        wait_equal(lambda: self.geometry(self.frame(window)), geometry, "the window's frame in its place")
        self.sync_with_wm(window)

    def frame(self, window):
        """The top-level ancestor of a client window: the WM's frame, or the window itself."""
        root = self.root()
        while True:
            parent = self.parent(window)
            if parent == root:
                return window
            window = parent

    def prop(self, window, name):
        """A property as xprop prints its value (window None: the root), or None if unset."""
        target = ["-root"] if window is None else ["-id", str(window)]
        out = (self.run("xprop", *target, name) or "").strip()
        match = re.match(rf"{re.escape(name)}(?:\(\w+\))?(?: = |:)(.*)", out, re.S)
        return match.group(1).strip() if match else None

    def prop_ints(self, window, name):
        """A CARDINAL or WINDOW list property as integers, or None if unset."""
        value = self.prop(window, name)
        return None if value is None else [int(v, 0) for v in re.findall(r"0x[0-9a-f]+|-?\d+", value)]

    def prop_atoms(self, window, name):
        return set(re.findall(r"[A-Z_][A-Z0-9_]+", self.prop(window, name) or ""))

    def prop_utf8(self, window, name):
        """(X type, text) of a text property, its raw bytes decoded as UTF-8."""
        out = (self.run("xprop", "-id", str(window), "-f", name, "8x", name) or "").strip()
        match = re.match(rf"{re.escape(name)}\((\w+)\) = (.*)", out)
        if not match:
            return None, None
        raw = bytes(int(b, 16) for b in re.findall(r"0x([0-9a-f]+)", match.group(2)))
        return match.group(1), raw.decode("utf-8", "replace")

    def stacking(self):
        """Managed client windows from bottom to top, as the window manager stacks them."""
        return self.prop_ints(None, "_NET_CLIENT_LIST_STACKING") or []

    # -- input --

    def focus(self, window):
        """Gives the window the keyboard focus and waits until it has it."""
        verb = "windowactivate" if self.wm else "windowfocus"
        self.x("xdotool", verb, "--sync", str(window))

    def click(self, window, x, y, button=1):
        """A real press and release at client coordinates of the window."""
        # mousemove --sync waits for the pointer to move, which it never does when it is
        # there already.
        left, top, _, _ = self.geometry(window)
        if self.pointer() != (left + x, top + y):
            self.x("xdotool", "mousemove", "--sync", "--window", str(window), str(x), str(y))
        self.x("xdotool", "click", str(button))

    def pointer(self):
        """The pointer's position in root coordinates."""
        out = self.x("xdotool", "getmouselocation", "--shell")
        return tuple(int(re.search(rf"^{axis}=(-?\d+)", out, re.M).group(1)) for axis in "XY")

    def key(self, *keys):
        """Key strokes through XTEST to whatever window has the keyboard focus."""
        self.x("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "40", text)

    def set_selection(self, text, name="clipboard"):
        """Puts text on an X selection, owned by an xclip of this session until another
        client takes the selection over."""
        self.spawn(["xclip", "-quiet", "-selection", name, "-i"], name="xclip", stdin=text.encode())
        wait_for(lambda: self.selection(name) == text, f"xclip to own the {name} selection")

    def selection(self, name="primary"):
        """The text of an X selection; on X11 selected text in a field is PRIMARY."""
        return self.run("xclip", "-o", "-selection", name)

    # -- pixels --

    def screenshot(self):
        """The whole screen as it is shown now."""
        result = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                env=self.env(), capture_output=True, timeout=TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError("import failed: " + result.stderr.decode("utf-8", "replace"))
        return Picture(result.stdout)

    def shot(self, window):
        """A screenshot whose coordinates are those of the window's client area."""
        left, top, _, _ = self.geometry(window)
        picture = self.screenshot()
        picture.origin = (left, top)
        return picture

    def wait_shot(self, window, probe, what, timeout=TIMEOUT):
        """Screenshots of the window until probe(picture) holds; the last one."""
        return wait_for(lambda: (lambda p: p if probe(p) else None)(self.shot(window)),
                        what, timeout, interval=0.1)

    def save_png(self, path, left, top, width, height):
        self.x("import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
               "+repage", path)
