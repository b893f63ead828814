"""Every way of closing the real program ends it with exit code 0, and without a display
it says so in one line and ends with status 1."""

import os
import signal
import subprocess
import tempfile
import unittest

import xsession
from ways_out import alt_f4, close_box, close_message, escape, escape_after_start, escape_twice, exit_button, send, send_after_start
from xsession import XSession

BINARY = xsession.require("openbox", "import", "wmctrl")


class Closing(unittest.TestCase):
    def check_ways(self, session, ways):
        for way in ways:
            with self.subTest(way=way.__name__):
                app = session.start_program(BINARY)
                self.addCleanup(app.kill)
                if session.wm:
                    # The frame's close box and key bindings work once the frame is in place.
                    session.wait_frame_at(app.window, (224, 275, 1152, 650))
                way(session, app)
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                self.assertEqual(app.stderr(), "")

    def test_without_window_manager(self):
        with XSession(1600, 1200) as x:
            self.check_ways(x, [escape, escape_twice, escape_after_start, exit_button,
                                send(signal.SIGTERM), send(signal.SIGINT), send(signal.SIGHUP),
                                send_after_start(signal.SIGTERM)])

    def test_under_openbox(self):
        with XSession(1600, 1200, wm=True) as x:
            self.check_ways(x, [escape, exit_button, close_box, alt_f4, close_message,
                                send(signal.SIGTERM)])


class WithoutDisplay(unittest.TestCase):
    def run_without_display(self, **env):
        with tempfile.TemporaryDirectory() as cwd:
            base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": cwd,
                    "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", **xsession.sanitizer_env()}
            result = subprocess.run([BINARY], env={**base, **env}, cwd=cwd, capture_output=True,
                                    timeout=xsession.TIMEOUT)
            cores = [f for f in os.listdir(cwd) if f.startswith("core")]
        return result, cores

    def test_one_line_and_status_1(self):
        free = next(n for n in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        cases = {
            "DISPLAY unset": {},
            "DISPLAY names no server": {"DISPLAY": f":{free}"},
            "DISPLAY malformed": {"DISPLAY": "no-such-host-really:0"},
        }
        for name, env in cases.items():
            with self.subTest(name):
                result, cores = self.run_without_display(**env)
                self.assertEqual(result.returncode, 1, "exit status 1, not a signal")
                lines = result.stderr.decode("utf-8", "replace").splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("display", lines[0].lower())
                self.assertEqual(result.stdout, b"")
                self.assertEqual(cores, [])


if __name__ == "__main__":
    unittest.main()
