"""The Debian package that CPack makes from this build: its control fields, a Depends
line that covers every shared library the program links (computed by dpkg-shlibdeps)
plus the fonts, exactly the installed files, and a stripped program."""

import glob
import os
import re
import tempfile
import unittest

import install_check
from install_check import BUILD, VERSION


def depends_names(field):
    """Package names of a Depends field; alternatives count each."""
    names = set()
    for clause in field.split(","):
        for alternative in clause.split("|"):
            names.add(re.sub(r"\(.*?\)|:\w+", "", alternative).strip())
    return names


def needed_libraries(program):
    """{soname: path} of the shared libraries the program names in its dynamic section,
    found where the dynamic linker finds them."""
    _, dynamic, _ = install_check.run("readelf", "-d", program)
    _, resolved, _ = install_check.run("ldd", program)
    paths = dict(re.findall(r"^\s*(\S+) => (/\S+)", resolved, re.MULTILINE))
    sonames = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", dynamic)
    return {soname: paths.get(soname) for soname in sonames}


def owner(path):
    """The installed package that holds path (following /lib -> /usr/lib)."""
    for candidate in (path, os.path.realpath(path), re.sub(r"^/usr/lib/", "/lib/", path),
                      re.sub(r"^/lib/", "/usr/lib/", path)):
        code, out, _ = install_check.run("dpkg", "-S", candidate, check=False)
        if code == 0:
            return out.split(":")[0]
    raise AssertionError(f"no package holds {path}")


class DebPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("cpack", "dpkg-deb", "dpkg-shlibdeps", "dpkg-parsechangelog", "readelf", "ldd", "file")
        cls.tmp = tempfile.TemporaryDirectory()
        install_check.run("cpack", "-G", "DEB", "-B", cls.tmp.name, "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                      cwd=BUILD)
        _, arch, _ = install_check.run("dpkg", "--print-architecture")
        cls.arch = arch.strip()
        debs = glob.glob(os.path.join(cls.tmp.name, "*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        _, control, _ = install_check.run("dpkg-deb", "--field", cls.deb)
        cls.fields = {}
        for line in control.splitlines():
            if line[:1] not in (" ", "") and ":" in line:
                key, value = line.split(":", 1)
                cls.fields[key] = value.strip()
        cls.root = os.path.join(cls.tmp.name, "root")
        install_check.run("dpkg-deb", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_file_name(self):
        self.assertEqual(os.path.basename(self.deb), f"kepler_{VERSION}-1_{self.arch}.deb")

    def test_control_fields(self):
        cases = {
            "Package": "kepler",
            "Version": f"{VERSION}-1",
            "Architecture": self.arch,
            "Section": "education",
            "Priority": "optional",
        }
        for key, value in cases.items():
            with self.subTest(key=key):
                self.assertEqual(self.fields.get(key), value)
        self.assertRegex(self.fields.get("Maintainer", ""), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$")
        self.assertTrue(self.fields.get("Homepage", "").startswith("https://"))
        self.assertGreater(int(self.fields["Installed-Size"]), 0)
        _, description, _ = install_check.run("dpkg-deb", "--field", self.deb, "Description")
        summary, *body = description.splitlines()
        self.assertEqual(summary, "trainer for a school lesson on Kepler's laws")
        self.assertTrue(body, description)
        for line in body:
            self.assertTrue(line.startswith(" ") and len(line) <= 80, line)
        self.assertIn("uses no network", " ".join(" ".join(body).split()))

    def test_change_log_names_this_version(self):
        _, version, _ = install_check.run("dpkg-parsechangelog", "-l", os.path.join(install_check.DATA, "changelog.Debian"),
                                      "-S", "Version")
        self.assertEqual(version.strip(), self.fields["Version"])

    def test_depends_covers_every_linked_library_and_the_fonts(self):
        depends = self.fields.get("Depends", "")
        names = depends_names(depends)
        self.assertIn("fonts-liberation2", names)
        libraries = needed_libraries(os.path.join(self.root, "usr", "bin", "kepler"))
        for soname in ("libQt6Widgets.so.6", "libjpeg.so.62", "libgif.so.7", "libXrandr.so.2", "libc.so.6"):
            self.assertIn(soname, libraries)
        for soname, path in libraries.items():
            with self.subTest(library=soname):
                self.assertIsNotNone(path, f"the dynamic linker does not find {soname}")
                self.assertIn(owner(path), names)
        # dpkg-shlibdeps gives lower bounds from the symbols used.
        self.assertRegex(depends, r"libqt6widgets6 \(>= [0-9]")

    def test_contents_are_the_installed_files(self):
        self.assertEqual(install_check.files_under(os.path.join(self.root, "usr")), install_check.expected_files())
        self.assertEqual(os.listdir(self.root), ["usr"])
        _, listing, _ = install_check.run("dpkg-deb", "--contents", self.deb)
        for line in listing.splitlines():
            perms, owner_group = line.split()[:2]
            with self.subTest(line=line):
                self.assertEqual(owner_group, "root/root")
                self.assertIn(perms, ("drwxr-xr-x", "-rw-r--r--", "-rwxr-xr-x"))

    def test_program_is_stripped(self):
        _, kind, _ = install_check.run("file", "-b", os.path.join(self.root, "usr", "bin", "kepler"))
        self.assertIn("ELF", kind)
        self.assertRegex(kind, r", stripped$")


if __name__ == "__main__":
    install_check.main()
