"""The Debian packages that dpkg-buildpackage makes from debian/ (the install.deb_build
test builds them): the control fields, a Depends line that covers every shared library
the program links (computed by dpkg-shlibdeps) plus the fonts and Qt's translations,
exactly the installed files, a stripped and hardened program whose debugging symbols are
in kepler-dbgsym, and a lintian run without errors or warnings."""

import glob
import os
import re
import tempfile
import unittest

import install_check
from install_check import DEBIAN, VERSION

DEB_DIR = install_check.setting("KEPLER_DEB_DIR")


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


def control_fields(deb):
    """{field: value} of a package's control file (the first line of each)."""
    _, control, _ = install_check.run("dpkg-deb", "--field", deb)
    fields = {}
    for line in control.splitlines():
        if line[:1] not in (" ", "") and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def build_id(elf):
    _, notes, _ = install_check.run("readelf", "-n", elf)
    return re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)


class DebPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        install_check.require_tools("dpkg-deb", "dpkg-parsechangelog", "readelf", "ldd", "file", "lintian",
                                    "hardening-check")
        _, version, _ = install_check.run("dpkg-parsechangelog", "-l", os.path.join(DEBIAN, "changelog"), "-S", "Version")
        cls.version = version.strip()
        _, arch, _ = install_check.run("dpkg", "--print-architecture")
        cls.arch = arch.strip()
        cls.deb = os.path.join(DEB_DIR, f"kepler_{cls.version}_{cls.arch}.deb")
        cls.dbgsym = os.path.join(DEB_DIR, f"kepler-dbgsym_{cls.version}_{cls.arch}.deb")
        assert os.path.exists(cls.deb), f"{cls.deb} was not built; see the install.deb_build test"
        cls.fields = control_fields(cls.deb)
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "root")
        install_check.run("dpkg-deb", "-x", cls.deb, cls.root)
        cls.program = os.path.join(cls.root, "usr", "bin", "kepler")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_version_is_the_upstream_one_with_a_local_revision(self):
        # Revision 0 sorts below the 1 an archive package would start at, and the tag
        # keeps the string apart from any version the archive can give.
        self.assertRegex(self.version, rf"^{re.escape(VERSION)}-0kepler[0-9]+$")

    def test_source_package_and_upload_files(self):
        for name in (f"kepler_{self.version}.dsc", f"kepler_{VERSION}.orig.tar.xz", f"kepler_{self.version}.debian.tar.xz",
                     f"kepler_{self.version}_{self.arch}.changes", f"kepler_{self.version}_{self.arch}.buildinfo"):
            with self.subTest(name=name):
                self.assertTrue(os.path.exists(os.path.join(DEB_DIR, name)))

    def test_control_fields(self):
        cases = {
            "Package": "kepler",
            "Source": None,
            "Version": self.version,
            "Architecture": self.arch,
            "Section": "education",
            "Priority": "optional",
            # No home on a domain the project does not hold.
            "Homepage": None,
        }
        for key, value in cases.items():
            with self.subTest(key=key):
                self.assertEqual(self.fields.get(key), value)
        self.assertRegex(self.fields.get("Maintainer", ""), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$")
        self.assertGreater(int(self.fields["Installed-Size"]), 0)
        _, description, _ = install_check.run("dpkg-deb", "--field", self.deb, "Description")
        summary, *body = description.splitlines()
        self.assertEqual(summary, "trainer for a school lesson on Kepler's laws")
        self.assertTrue(body, description)
        for line in body:
            self.assertTrue(line.startswith(" ") and len(line) <= 80, line)
        self.assertIn("uses no network", " ".join(" ".join(body).split()))

    def test_depends_covers_every_linked_library_the_fonts_and_the_translations(self):
        depends = self.fields.get("Depends", "")
        names = depends_names(depends)
        for package in ("fonts-liberation2", "qt6-translations-l10n"):
            self.assertIn(package, names)
        libraries = needed_libraries(self.program)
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

    def test_program_is_stripped_and_its_symbols_are_in_the_dbgsym_package(self):
        _, kind, _ = install_check.run("file", "-b", self.program)
        self.assertIn("ELF", kind)
        self.assertRegex(kind, r", stripped$")
        self.assertEqual(control_fields(self.dbgsym).get("Depends"), f"kepler (= {self.version})")
        identity = build_id(self.program)
        _, listing, _ = install_check.run("dpkg-deb", "--contents", self.dbgsym)
        self.assertIn(f"./usr/lib/debug/.build-id/{identity[:2]}/{identity[2:]}.debug", listing)

    def test_program_has_no_test_only_switches(self):
        # The switches that stall, crash or leak for the end-to-end tests are read from the
        # environment by name; the packaged program must not know those names.
        with open(self.program, "rb") as program:
            image = program.read()
        for name in (b"KEPLER_TEST_STALL", b"KEPLER_TEST_CRASH", b"KEPLER_TEST_LEAK"):
            with self.subTest(name=name):
                self.assertNotIn(name, image)

    def test_program_is_hardened(self):
        # Stack protector, _FORTIFY_SOURCE, RELRO with immediate binding, PIE. Control-flow
        # protection is not among Debian 12's hardening flags.
        code, report, _ = install_check.run("hardening-check", "--nocfprotection", self.program, check=False)
        self.assertEqual(code, 0, report)
        for line in ("Position Independent Executable: yes", "Stack protected: yes", "Fortify Source functions: yes",
                     "Read-only relocations: yes", "Immediate binding: yes"):
            self.assertIn(line, report)

    def test_lintian_finds_no_error_or_warning(self):
        changes = os.path.join(DEB_DIR, f"kepler_{self.version}_{self.arch}.changes")
        _, report, _ = install_check.run("lintian", "--pedantic", "--display-info", "--fail-on", "none", changes)
        tags = [line for line in report.splitlines() if re.match(r"^[EW]: ", line)]
        # A first upload that closes no bug report is what a local package is.
        tags = [line for line in tags if not line.endswith(" initial-upload-closes-no-bugs")]
        self.assertEqual(tags, [], report)


if __name__ == "__main__":
    install_check.main()
