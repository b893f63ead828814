"""The AppStream metainfo passes appstreamcli's validation without a single remark, even
a pedantic one, and says what the package and the entry say: id, licence, version,
the binary, the desktop entry and its names; it points at no web address."""

import os
import unittest
import xml.etree.ElementTree as ET

import install_check
from install_check import APP_ID, DATA, LICENSE_ID, TITLE, VERSION

METAINFO = os.path.join(DATA, f"{APP_ID}.metainfo.xml")
LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class Metainfo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("appstreamcli")
        cls.root = ET.parse(METAINFO).getroot()

    def texts(self, tag):
        """{language or None: text} of the component's direct children called tag."""
        return {e.get(LANG): (e.text or "").strip() for e in self.root.findall(tag)}

    def test_validator_has_no_remark(self):
        for mode in ("--pedantic", "--strict"):
            with self.subTest(mode=mode):
                code, out, err = install_check.run("appstreamcli", "validate", "--no-net", "--pedantic", mode, METAINFO,
                                               check=False)
                self.assertEqual(code, 0, out + err)
                self.assertEqual((out + err).strip(), "✔ Validation was successful.")

    def test_identity(self):
        self.assertEqual(self.root.get("type"), "desktop-application")
        self.assertEqual(self.root.findtext("id"), APP_ID)
        self.assertEqual(self.root.findtext("project_license"), LICENSE_ID)
        self.assertEqual(self.root.findtext("metadata_license"), "CC0-1.0")
        launchable = self.root.find("launchable")
        self.assertEqual((launchable.get("type"), launchable.text), ("desktop-id", f"{APP_ID}.desktop"))
        self.assertEqual(self.root.findtext("provides/binary"), "kepler")

    def test_names_and_summaries_in_russian_and_english(self):
        self.assertEqual(self.texts("name")["ru"], TITLE)
        for tag in ("name", "summary"):
            with self.subTest(tag=tag):
                texts = self.texts(tag)
                self.assertEqual(set(texts), {None, "ru"})
                self.assertTrue(texts[None].isascii())
                self.assertFalse(texts["ru"].isascii())

    def test_offline_and_stores_nothing(self):
        self.assertEqual(self.root.findtext("supports/internet"), "offline-only")
        english = " ".join(" ".join(p.text.split()) for p in self.root.iterfind("description/p") if p.get(LANG) is None)
        self.assertIn("uses no network", english)
        self.assertIn("stores nothing", english)
        self.assertEqual(self.root.find("content_rating").get("type"), "oars-1.1")

    def test_release_is_the_project_version(self):
        releases = self.root.findall("releases/release")
        self.assertEqual(releases[0].get("version"), VERSION)
        self.assertRegex(releases[0].get("date"), r"^\d{4}-\d\d-\d\d$")

    def test_no_web_address(self):
        # The project holds no domain: a home page or screenshot address on one would
        # show whatever its holder puts there. The screenshots stay in docs/.
        self.assertEqual(self.root.findall(".//url"), [])
        self.assertEqual(self.root.findall(".//screenshot"), [])
        with open(METAINFO, encoding="utf-8") as f:
            self.assertNotRegex(f.read(), r"(?i)\b(https?|ftp)://")

    def test_menu_and_software_centre_show_one_name_in_every_locale(self):
        entry = install_check.desktop_entry(os.path.join(DATA, f"{APP_ID}.desktop"))
        names = {lang: text for lang, text in self.texts("name").items()}
        entry_names = {None: entry["Name"]}
        entry_names.update({key[5:-1]: value for key, value in entry.items() if key.startswith("Name[")})
        self.assertEqual(entry_names, names)


if __name__ == "__main__":
    install_check.main()
