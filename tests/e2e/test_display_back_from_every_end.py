"""The display mode comes back from the ways out that used to strand it: a signal whose
default action ends the program, sent or raised by a real fault (the program then ends
as that signal ends it), our X
connection killed while the server lives (xkill), the window destroyed or unmapped by
another program, and a hung event loop that never answers SIGTERM."""

import os
import resource
import signal
import time
import unittest

from ways_out import escape
from xorg_dummy import OneServerTestCase, last_mode_change, require_xorg, screen_millimetres, screen_size
from xsession import wait_for

BINARY = require_xorg("xkill")
DESKTOP = (1600, 1200)
SWITCHED = (1152, 864)

# Sent with kill, not raised by a fault: a sanitized build's own fault report is not wanted.
NO_SANITIZER_FAULT_HANDLERS = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"


def without_fault_handlers():
    """The environment that keeps a sanitized build's fault handlers out of the way."""
    asan = os.environ.get("ASAN_OPTIONS")
    return {"ASAN_OPTIONS": f"{asan}:{NO_SANITIZER_FAULT_HANDLERS}"} if asan else {}


def main_thread_paused(pid):
    """True once the program's main thread waits in pause(2), where the test switch
    KEPLER_TEST_STALL leaves it (system call 34 on x86-64)."""
    with open(f"/proc/{pid}/syscall") as f:
        return f.read().split()[0] == "34"


class BackFromEveryEnd(OneServerTestCase):
    @classmethod
    def setUpClass(cls):
        # The signals that dump core would leave a core file per case.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        super().setUpClass()
        cls.millimetres = screen_millimetres(cls.x)

    def setUp(self):
        # A case that failed may have left the screen switched: back, millimetres and all.
        if screen_size(self.x) != DESKTOP:
            self.x.x("xrandr", "--output", "DUMMY0", "--mode", "%dx%d" % DESKTOP, "--fbmm", "%dx%d" % self.millimetres)

    def start(self, **env):
        self.assertEqual(screen_size(self.x), DESKTOP)
        app = self.x.start_program(BINARY, **env)
        self.addCleanup(app.kill)
        self.assertEqual(screen_size(self.x), SWITCHED)
        return app

    def assert_desktop_back(self, app=None):
        # What the program said on its way out, should the mode not be back.
        said = app.stderr() if app else None
        self.assertEqual(screen_size(self.x), DESKTOP, said)
        self.assertEqual(screen_millimetres(self.x), self.millimetres, said)

    def check(self, end, status, **env):
        return self.check_end(self.start(**env), end, status)

    def check_end(self, app, end, status):
        try:
            end(app)
            self.assertEqual(app.wait_exit(), status, app.stderr())
            self.assert_desktop_back(app)
        finally:
            app.kill()
            self.setUp()
        return app

    def test_signals_that_end_the_program(self):
        env = without_fault_handlers()
        for sig in (signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGUSR1,
                    signal.SIGUSR2, signal.SIGPIPE, signal.SIGALRM, signal.SIGRTMIN):
            with self.subTest(signal=sig):
                # Ended by that signal, as without the restore.
                self.check(lambda app: app.signal(sig), -sig, **env)

    def test_real_fault(self):
        # A store to an address never mapped, at the first paint, with the display switched.
        before = last_mode_change(self.x)
        app = self.x.start_program(BINARY, wait=False, KEPLER_TEST_CRASH="1", **without_fault_handlers())
        self.addCleanup(app.kill)
        self.assertEqual(app.wait_exit(), -signal.SIGSEGV, app.stderr())
        self.assertNotEqual(last_mode_change(self.x), before, "no mode was set: the crash came before the switch")
        self.assert_desktop_back()

    def test_connection_killed_while_the_server_lives(self):
        app = self.check(lambda app: self.x.x("xkill", "-id", str(app.window)), 1)
        lines = app.stderr().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("lost the connection to the X display", lines[0])

    def test_window_destroyed_or_unmapped_by_another_program(self):
        for verb in ("windowclose", "windowunmap"):
            with self.subTest(xdotool=verb):
                app = self.check(lambda app: self.x.x("xdotool", verb, str(app.window)), 0)
                self.assertEqual(app.stderr(), "")

    def test_window_iconified_by_a_window_manager_is_not_an_end(self):
        # What a manager does to iconify a window: WM_STATE Iconic, then an unmap.
        app = self.start()
        self.x.x("xprop", "-id", str(app.window), "-f", "WM_STATE", "32c", "-set", "WM_STATE", "3,0")
        self.x.x("xdotool", "windowunmap", str(app.window))
        # Five times the moment after which an unmap is judged.
        time.sleep(1.5)
        self.assertTrue(app.running(), app.stderr())
        self.assertEqual(screen_size(self.x), SWITCHED)
        self.x.x("xdotool", "windowmap", "--sync", str(app.window))
        self.check_end(app, lambda app: escape(self.x, app), 0)

    def test_hung_event_loop_still_ends_on_sigterm(self):
        def hang_then_terminate(app):
            wait_for(lambda: main_thread_paused(app.pid), "the event loop to stall")
            self.sent = time.monotonic()
            app.signal(signal.SIGTERM)
        app = self.check(hang_then_terminate, 0, KEPLER_TEST_STALL="1")
        # The loop never answered: the end came from the 2-second rule.
        self.assertGreaterEqual(time.monotonic() - self.sent, 1.9)
        self.assertEqual(app.stderr(), "")


if __name__ == "__main__":
    unittest.main()
