"""Started where there is no X display: one line on standard error that says why, exit
status 1, no window and no core dump. On a Wayland desktop without XWayland the line
points to XWayland instead of Qt's advice to reinstall."""

import os
import subprocess
import unittest

import xsession

BINARY = xsession.binary()


def run(env_changes):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(env_changes)
    return subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=xsession.TIMEOUT)


class WithoutXDisplay(unittest.TestCase):
    def test_one_line_that_says_why(self):
        cases = [  # environment -> words the line must hold, words it must not
            ({}, ["DISPLAY is not set", "no X server"], ["Wayland"]),
            ({"DISPLAY": ""}, ["DISPLAY is not set"], ["Wayland"]),
            ({"WAYLAND_DISPLAY": "wayland-0"}, ["needs an X display", "Wayland", "XWayland"], ["einstall"]),
            ({"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland"}, ["needs an X display", "XWayland"], ["einstall"]),
            ({"WAYLAND_DISPLAY": "wayland-0", "QT_QPA_PLATFORM": "xcb"}, ["needs an X display", "XWayland"], ["einstall"]),
            # The platform that a Wayland session names is not taken: the program needs X.
            ({"WAYLAND_DISPLAY": "wayland-0", "QT_QPA_PLATFORM": "wayland"}, ["needs an X display", "XWayland"], ["einstall"]),
            ({"QT_QPA_PLATFORM": "offscreen"}, ["DISPLAY is not set"], ["einstall"]),
        ]
        for env, present, absent in cases:
            with self.subTest(env=env):
                result = run(env)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("kepler: "), lines[0])
                for word in present:
                    self.assertIn(word, lines[0])
                for word in absent:
                    self.assertNotIn(word, lines[0])


if __name__ == "__main__":
    unittest.main()
