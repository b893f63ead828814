"""SIGQUIT (Ctrl+\\ in the terminal the trainer runs in) ends it like SIGTERM: exit code
0, nothing printed, and the desktop's mode back."""

import fcntl
import os
import select
import signal
import subprocess
import termios
import unittest

import xsession
from ways_out import send, send_after_start
from xorg_dummy import XorgSession, require_xorg, screen_size

BINARY = require_xorg()


class SignalQuit(unittest.TestCase):
    def test_restores_the_mode(self):
        with XorgSession() as x:
            for way in (send(signal.SIGQUIT), send_after_start(signal.SIGQUIT)):
                with self.subTest(way=way.__name__):
                    app = x.start_program(BINARY)
                    self.addCleanup(app.kill)
                    self.assertEqual(screen_size(x), (1152, 864))
                    way(x, app)
                    self.assertEqual(app.wait_exit(), 0, app.stderr())
                    self.assertEqual(app.stderr(), "")
                    self.assertEqual(screen_size(x), (1600, 1200))

    def test_ctrl_backslash_in_its_terminal(self):
        # The terminal's line discipline turns Ctrl+\ into SIGQUIT for its foreground
        # process group, as in the terminal that runs "make run".
        with XorgSession() as x:
            master, slave = os.openpty()
            self.addCleanup(os.close, master)

            def own_terminal():
                os.setsid()
                fcntl.ioctl(0, termios.TIOCSCTTY, 0)

            child = subprocess.Popen([BINARY], env=x.env(), stdin=slave, stdout=slave, stderr=slave,
                                     preexec_fn=own_terminal)
            os.close(slave)
            log = os.path.join(x.tmp.name, "terminal.log")
            open(log, "w").close()
            app = xsession.Program(child, log)
            self.addCleanup(app.kill)
            app.window = x.wait_window(app)
            self.assertEqual(screen_size(x), (1152, 864))
            os.write(master, b"\x1c")
            self.assertEqual(app.wait_exit(), 0)
            self.assertEqual(screen_size(x), (1600, 1200))
            output = b""
            while select.select([master], [], [], 0)[0]:
                try:
                    chunk = os.read(master, 4096)
                except OSError:  # the terminal's last user is gone
                    break
                if not chunk:
                    break
                output += chunk
            # The terminal echoes the key as ^\; the program itself prints nothing.
            self.assertEqual(output.replace(b"^\\", b"").strip(), b"")


if __name__ == "__main__":
    unittest.main()
