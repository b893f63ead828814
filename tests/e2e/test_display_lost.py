"""When the X server goes away under it, the trainer ends with status 1 and says so in
one line."""

import unittest

import xsession
from xsession import XSession, press_start

BINARY = xsession.require("import")


class DisplayLost(unittest.TestCase):
    def test_one_line_and_status_1(self):
        # At 8 bits the window's pixels go through the trainer's own buffer.
        for depth, started in ((24, False), (24, True), (8, True)):
            with self.subTest(depth=depth, after_start=started), XSession(1600, 1200, depth) as x:
                app = x.start_program(BINARY)
                self.addCleanup(app.kill)
                if started:
                    press_start(x, app)
                server = x.children[0]
                server.kill()
                server.wait()
                self.assertEqual(app.wait_exit(), 1)
                lines = app.stderr().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("lost the connection to the X display", lines[0])
                self.assertIn(x.display, lines[0])


if __name__ == "__main__":
    unittest.main()
