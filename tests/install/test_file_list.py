"""An install into a temporary DESTDIR puts exactly the expected files in place, each one
what it should be: the program, the desktop entry and metainfo as committed, the icons
at the size their folder names, the manual page and change log compressed."""

import filecmp
import gzip
import os
import stat
import tempfile
import unittest

import install_check
from install_check import APP_ID, DATA, ICON_SIZES


class InstallIntoDestdir(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = install_check.install_into(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_exactly_the_expected_files_and_nothing_outside_the_prefix(self):
        self.assertEqual(install_check.files_under(self.prefix), install_check.expected_files())
        self.assertEqual(os.listdir(self.tmp.name), ["usr"])

    def test_the_program_is_an_executable_elf_file(self):
        program = self.path("bin/kepler")
        mode = os.stat(program).st_mode
        self.assertTrue(mode & stat.S_IXOTH, oct(mode))
        with open(program, "rb") as f:
            self.assertEqual(f.read(4), b"\x7fELF")

    def test_data_files_are_the_committed_ones(self):
        cases = [
            (f"share/applications/{APP_ID}.desktop", f"{APP_ID}.desktop"),
            (f"share/metainfo/{APP_ID}.metainfo.xml", f"{APP_ID}.metainfo.xml"),
            ("share/doc/kepler/copyright", "../debian/copyright"),
            (f"share/icons/hicolor/scalable/apps/{APP_ID}.svg", f"icons/hicolor/scalable/apps/{APP_ID}.svg"),
        ]
        for installed, committed in cases:
            with self.subTest(installed):
                self.assertTrue(filecmp.cmp(self.path(installed), os.path.join(DATA, committed), shallow=False))
        for mode_of in [installed for installed, _ in cases]:
            self.assertEqual(stat.S_IMODE(os.stat(self.path(mode_of)).st_mode), 0o644, mode_of)

    def test_icons_have_the_size_their_folder_names(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                self.assertEqual(install_check.png_size(self.path(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")),
                                 (size, size))

    def test_compressed_files_are_the_committed_ones_without_a_time_stamp(self):
        for installed, committed in [("share/man/man1/kepler.1.gz", "kepler.1"),
                                     ("share/doc/kepler/changelog.Debian.gz", "../debian/changelog")]:
            with self.subTest(installed):
                with open(self.path(installed), "rb") as f:
                    header = f.read(10)
                self.assertEqual(header[:2], b"\x1f\x8b")
                self.assertEqual(header[4:8], b"\0\0\0\0", "gzip -n leaves the time stamp out")
                with gzip.open(self.path(installed), "rb") as f, open(os.path.join(DATA, committed), "rb") as original:
                    self.assertEqual(f.read(), original.read())

if __name__ == "__main__":
    install_check.main()
