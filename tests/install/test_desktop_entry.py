"""The desktop entry passes desktop-file-validate, names the program, its icon and its
window class by the one application id, and sits in the education menu."""

import os
import re
import unittest

import install_check
from install_check import APP_ID, DATA, TITLE

ENTRY = os.path.join(DATA, f"{APP_ID}.desktop")


class DesktopEntry(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("desktop-file-validate")
        cls.keys = install_check.desktop_entry(ENTRY)

    def test_validator_reports_no_error_and_no_warning(self):
        code, out, err = install_check.run("desktop-file-validate", "--no-hints", ENTRY, check=False)
        self.assertEqual((code, out + err), (0, ""))
        # Without --no-hints the only remark is the one about two main categories: the
        # trainer is meant for both the Education and the Science menu.
        code, out, err = install_check.run("desktop-file-validate", ENTRY, check=False)
        self.assertEqual(code, 0)
        for line in (out + err).splitlines():
            self.assertRegex(line, r": hint: .*more than one main category", line)

    def test_keys(self):
        cases = {
            "Type": "Application",
            "Name": "Laws of Planetary Motion",
            "Name[ru]": TITLE,
            "Exec": "kepler",
            "Icon": APP_ID,
            "Terminal": "false",
            "Categories": "Education;Science;Astronomy;Physics;",
            "StartupNotify": "true",
            "StartupWMClass": APP_ID,
        }
        for key, value in cases.items():
            with self.subTest(key=key):
                self.assertEqual(self.keys.get(key), value)

    def test_russian_texts_are_cyrillic(self):
        for key in ("GenericName[ru]", "Comment[ru]", "Keywords[ru]"):
            with self.subTest(key=key):
                self.assertRegex(self.keys.get(key, ""), r"^[А-Яа-яЁё][А-Яа-яЁё ;,.-]+$")
        self.assertIn("Кеплер", self.keys["Keywords[ru]"].split(";"))

    def test_installed_name_is_the_application_id(self):
        self.assertTrue(re.fullmatch(r"[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*){2,}", APP_ID), APP_ID)
        self.assertTrue(os.path.isfile(ENTRY))


if __name__ == "__main__":
    install_check.main()
