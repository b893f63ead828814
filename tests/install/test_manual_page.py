"""The manual page renders without a warning from man and groff, and tells what a user
needs: no options, the display switch and how to set the mode back, the exit status, the
installed files."""

import os
import unittest

import install_check
from install_check import DATA, VERSION

PAGE = os.path.join(DATA, "kepler.1")


class ManualPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("man", "groff")
        _, cls.text, cls.warnings = install_check.run("man", "--warnings", "-E", "UTF-8", "-l", PAGE,
                                                  env={"MANWIDTH": "80", "MAN_KEEP_FORMATTING": "",
                                                       "MANROFFSEQ": ""})
        cls.text = " ".join(cls.text.replace("\u2010\n", "").split())

    def test_renders_without_warnings(self):
        self.assertEqual(self.warnings, "")
        self.assertIn("KEPLER(1)", self.text)

    def test_sections(self):
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "DISPLAY MODE", "FILES", "SEE ALSO"):
            with self.subTest(section=section):
                self.assertIn(f" {section} ", f" {self.text} ")

    def test_says_what_matters(self):
        for words in ("takes no options", "1152×864", "xrandr --output", "SIGKILL", "XWayland", f"kepler {VERSION}",
                      "SIGQUIT", "1440×1080", "starts no other program",
                      "connection to the X display is lost", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            with self.subTest(words=words):
                self.assertIn(words, self.text)

    def test_lists_every_installed_file(self):
        # The icons are listed by pattern, one line for the PNG sizes and one for the SVG.
        for path in sorted(install_check.expected_files()):
            if path.endswith(".png"):
                path = "share/icons/hicolor/*/apps/" + os.path.basename(path)
            with self.subTest(path=path):
                self.assertIn("/usr/" + path, self.text)


if __name__ == "__main__":
    install_check.main()
