"""In the sanitized build, the trainer's end is leak-checked: a leak planted in the
program's own code (the test switch KEPLER_TEST_LEAK) is reported and fails the run with
the sanitizer's exit code, and the same run without it ends with status 0 and no
report. Registered for the sanitized build only (tests/CMakeLists.txt)."""

import glob
import os
import tempfile
import unittest

from ways_out import escape
from xsession import XSession, require

BINARY = require()


class LeakCheckAtTheEnd(unittest.TestCase):
    def run_trainer(self, **env):
        """Starts and closes the trainer; its exit status and its leak reports."""
        with tempfile.TemporaryDirectory(prefix="kepler-lsan-") as reports, XSession() as x:
            # Reports of this program go to a folder of the test's, not to the suite's,
            # where any report fails the whole run.
            options = os.environ.get("ASAN_OPTIONS", "").split(":")
            options = [o for o in options if o and not o.startswith("log_path=")]
            options.append("log_path=" + os.path.join(reports, "asan"))
            app = x.start_program(BINARY, ASAN_OPTIONS=":".join(options), **env)
            self.addCleanup(app.kill)
            escape(x, app)
            status = app.wait_exit()
            text = "".join(open(p, encoding="utf-8", errors="replace").read() for p in glob.glob(reports + "/*"))
            return status, text

    def test_planted_leak_fails_the_run(self):
        status, report = self.run_trainer(KEPLER_TEST_LEAK="1")
        self.assertNotEqual(status, 0)
        self.assertIn("LeakSanitizer: detected memory leaks", report)
        self.assertIn("4242 byte(s)", report)
        self.assertIn("RunTestSwitches", report)

    def test_without_it_the_end_is_clean(self):
        self.assertEqual(self.run_trainer(), (0, ""))


if __name__ == "__main__":
    unittest.main()
