"""What the install checks share: the build's settings (from the environment the test
command sets), the files an install must put in place, and small helpers to run tools."""

import os
import shutil
import struct
import subprocess
import sys
import unittest

SKIP_EXIT = 77


def setting(name):
    value = os.environ.get(name, "")
    if not value:
        print(f"FAIL: {name} is not set; run the check through ctest", file=sys.stderr)
        sys.exit(1)
    return value


BUILD = setting("KEPLER_BUILD_DIR")
SOURCE = setting("KEPLER_SOURCE_DIR")
APP_ID = setting("KEPLER_APP_ID")
VERSION = setting("KEPLER_VERSION")
DATA = os.path.join(SOURCE, "data")
DEBIAN = os.path.join(SOURCE, "debian")
LICENSE_ID = "GPL-3.0-or-later"
TITLE = "Законы движения планет"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def expected_files():
    """Every file an install puts under its prefix, relative to that prefix."""
    files = {
        "bin/kepler",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "share/man/man1/kepler.1.gz",
        "share/doc/kepler/copyright",
        "share/doc/kepler/changelog.Debian.gz",
    }
    files.update(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES)
    return files


def files_under(root):
    """Relative paths of the regular files and links below root."""
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def require_tools(*tools):
    """Every tool is needed: a missing one fails the check (tools/install-deps.sh
    --with-tests installs them all)."""
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print(f"FAIL: missing tools: {', '.join(missing)}; run tools/install-deps.sh --with-tests",
              file=sys.stderr)
        sys.exit(1)


def run(*command, env=None, cwd=None, check=True):
    """Runs a command with the C locale's messages; returns (exit code, stdout, stderr)."""
    environment = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    environment.update(env or {})
    result = subprocess.run(command, env=environment, cwd=cwd, capture_output=True, text=True, timeout=240)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited with {result.returncode}:\n"
                             f"{result.stdout}{result.stderr}")
    return result.returncode, result.stdout, result.stderr


def install_into(destdir):
    """Installs the build tree as a package would, into destdir with the prefix /usr."""
    run("cmake", "--install", BUILD, "--prefix", "/usr", env={"DESTDIR": destdir})
    return os.path.join(destdir, "usr")


def png_size(path):
    """(width, height) from a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    """The keys of a desktop file's [Desktop Entry] group."""
    keys = {}
    group = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key] = value
    return keys


main = unittest.main
