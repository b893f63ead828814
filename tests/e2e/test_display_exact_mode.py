"""The end gives back exactly the mode found at the start, not just its size: the same
refresh rate after the pupil chose another meanwhile, a mode that was removed during the
run made again from its timings, and with two outputs both as they were; every time with
the screen's millimetres (its dots per inch) unchanged."""

import re
import unittest

from ways_out import escape
from xorg_dummy import OneServerTestCase, require_xorg, screen_millimetres, screen_size
from xsession import wait_for

BINARY = require_xorg()
DESKTOP = (1600, 1200)
# A mode of the pupil's own, 1280x1024 at 69.3 Hz, which no built-in mode has.
OWN_MODE = ("kepler_test_1280", "126.50", "1280", "1368", "1504", "1728", "1024", "1027", "1034", "1057",
            "-hsync", "+vsync")


def shown(x):
    """What a person would compare: the screen in pixels and millimetres, and for each
    active output (the dummy driver calls an added one disconnected) its geometry and the refresh rate of its mode."""
    text = x.x("xrandr", "--current")
    outputs = []
    for match in re.finditer(r"^(\S+) (?:dis)?connected (?:primary )?(\d+x\d+\+\d+\+\d+)(.*?)(?=^\S)", text + "\nEND",
                             re.M | re.S):
        rate = re.search(r"(\d+\.\d+)\*", match.group(3))
        outputs.append((match.group(1), match.group(2), rate.group(1) if rate else None))
    return screen_size(x), screen_millimetres(x), outputs


class ExactMode(OneServerTestCase):
    def xrandr(self, *args):
        return self.x.x("xrandr", *args)

    def tearDown(self):
        # Back to one output at 1600x1200 and the server's own modes.
        self.xrandr("--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1600x1200", "--pos", "0x0")
        self.xrandr("-s", "1600x1200")
        if OWN_MODE[0] in self.xrandr():
            self.x.run("xrandr", "--delmode", "DUMMY0", OWN_MODE[0])
            self.x.run("xrandr", "--rmmode", OWN_MODE[0])

    def run_trainer(self, meanwhile=lambda: None):
        """Starts the trainer on the screen as it is, lets `meanwhile` change it, closes the
        trainer and returns what was shown before and after."""
        before = shown(self.x)
        app = self.x.start_program(BINARY)
        self.addCleanup(app.kill)
        self.assertEqual(shown(self.x)[2][0][1], "1152x864+0+0")
        meanwhile()
        escape(self.x, app)
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        return before, shown(self.x)

    def test_rate_changed_meanwhile(self):
        self.xrandr("--output", "DUMMY0", "--mode", "1280x1024", "--rate", "85.02")
        before, after = self.run_trainer(
            lambda: self.xrandr("--output", "DUMMY0", "--mode", "1280x1024", "--rate", "60.02"))
        self.assertEqual(before[2], [("DUMMY0", "1280x1024+0+0", "85.02")])
        self.assertEqual(after, before)

    def test_mode_removed_meanwhile(self):
        self.xrandr("--newmode", *OWN_MODE)
        self.xrandr("--addmode", "DUMMY0", OWN_MODE[0])
        self.xrandr("--output", "DUMMY0", "--mode", OWN_MODE[0])

        def remove_it():
            self.xrandr("--delmode", "DUMMY0", OWN_MODE[0])
            self.xrandr("--rmmode", OWN_MODE[0])
            self.assertNotIn(OWN_MODE[0], self.xrandr())
        before, after = self.run_trainer(remove_it)
        self.assertEqual(before[2], [("DUMMY0", "1280x1024+0+0", "69.26")])
        self.assertEqual(after, before)
        # Made again, with its name, on its output.
        self.assertRegex(self.xrandr(), rf"(?s)DUMMY0 connected.*\n\s+{OWN_MODE[0]}\s+69\.26\*")

    def test_two_outputs(self):
        self.xrandr("--addmode", "DUMMY1", "1024x768")
        self.xrandr()  # a plain probe marks the output connected
        self.xrandr("--output", "DUMMY1", "--mode", "1024x768", "--right-of", "DUMMY0")
        wait_for(lambda: screen_size(self.x) == (2624, 1200), "the screen to hold both outputs")
        before, after = self.run_trainer()
        self.assertEqual([o[:2] for o in before[2]], [("DUMMY0", "1600x1200+0+0"), ("DUMMY1", "1024x768+1600+0")])
        self.assertEqual(after, before)


if __name__ == "__main__":
    unittest.main()
