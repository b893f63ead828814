"""The package as a school's administrator meets it, on a fresh minimal Debian 12 root:
added from the signed local repository that make repo writes, installed with apt-get
install -y kepler, started there (through chroot, on an Xvfb of this machine) with the
start page and the error box of the check with an empty field pixel for pixel as the
build machine shows them, upgraded to a rebuilt higher version from the same repository,
then purged with its dependencies, after which no file of it remains.

KEPLER_DEB_DIR holds the packages (the install.deb_build test makes them, and its tree is
rebuilt here for the higher version); KEPLER_FRESH_ROOT_DIR is the work folder;
KEPLER_ROOT_ARCH (default: this machine's) picks the root's architecture. For a root of
another architecture (arm64, run through qemu-user-static), KEPLER_REFERENCE_DEB_DIR
holds this machine's packages, whose program gives the pictures to compare with."""

import glob
import os
import shutil
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import xsession  # noqa: E402
from xsession import START_BUTTON, XSession, centre, page, start_button_painted, wait_for  # noqa: E402

import debian_root  # noqa: E402

CHECK_E = centre((*page(5 + 720, 272 + 70), 120, 25))  # "проверить" of the numeric task's e field
REPO_IN_ROOT = "/srv/kepler"
UPGRADE_VERSION_TAG = "kepler2"

STARTED = time.monotonic()


def log(text):
    print(f"[{time.monotonic() - STARTED:6.1f} s] {text}", flush=True)


def setting(name):
    value = os.environ.get(name, "")
    if not value:
        print(f"FAIL: {name} is not set; run the test through ctest", file=sys.stderr)
        sys.exit(1)
    return value


def run(*command, env=None):
    result = subprocess.run(command, capture_output=True, text=True, env={**os.environ, **(env or {})})
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited with {result.returncode}:\n"
                             f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
    return result.stdout


def changelog_version(tree):
    return run("dpkg-parsechangelog", "-l", os.path.join(tree, "debian", "changelog"), "-S", "Version").strip()


def chroot_launcher(root, path):
    """A program file that starts the root's trainer in the root with the caller's
    display and locale: chroot and env run it in the same process, whose id the
    session looks its window up by."""
    with open(path, "w") as f:
        f.write("#!/bin/sh\n"
                "exec unshare --mount --propagation private sh -c "
                "'mount -t proc proc \"$0/proc\" && exec chroot \"$0\" /usr/bin/env -i "
                "DISPLAY=\"$DISPLAY\" LANG=\"$LANG\" LC_ALL=\"$LC_ALL\" HOME=/root "
                f"XDG_RUNTIME_DIR=/run/kepler-test /usr/bin/kepler' '{root}'\n")
    os.chmod(path, 0o755)
    return path


def settled_crop(x, geometry):
    """The pixels of a rectangle of the screen once two screenshots in a row agree."""
    last = [None]

    def same():
        crop = x.screenshot().region(*geometry)
        done = crop == last[0]
        last[0] = crop
        return done
    wait_for(same, "the pixels to settle", interval=0.3)
    return last[0]


def pictures(program, folder):
    """The start page and the error box as the program shows them on an Xvfb of its own,
    and the box's size. PNG copies go to folder for a person to look at."""
    os.makedirs(folder, exist_ok=True)
    with XSession(1152, 864) as x:
        app = x.start_program(program)
        window = app.window
        wait_for(lambda: start_button_painted(x.shot(window)), "the start page to be painted")
        geometry = x.geometry(window)
        start = settled_crop(x, geometry)
        x.save_png(os.path.join(folder, "start.png"), *geometry)
        x.click(window, *centre(START_BUTTON))
        x.click(window, *CHECK_E)
        box = wait_for(lambda: [int(v) for v in (x.run("xdotool", "search", "--onlyvisible", "--pid",
                                                       str(app.pid)) or "").split() if int(v) != window],
                       "the error box")[0]
        geometry = x.geometry(box)
        box_pixels = settled_crop(x, geometry)
        x.save_png(os.path.join(folder, "error-box.png"), *geometry)
        app.kill()
        return start, box_pixels, geometry[2:]


class FreshRoot(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for tool in ("Xvfb", "xdotool", "xprop", "xwininfo", "import", "debootstrap", "unshare", "chroot",
                     "apt-ftparchive", "gpg", "dpkg-buildpackage"):
            if not shutil.which(tool):
                xsession.skip(f"{tool} is missing")
        if os.geteuid() != 0:
            xsession.skip("a chroot needs root")
        cls.arch = os.environ.get("KEPLER_ROOT_ARCH") or debian_root.host_arch()
        cls.debs = setting("KEPLER_DEB_DIR")
        cls.work = setting("KEPLER_FRESH_ROOT_DIR")
        os.makedirs(cls.work, exist_ok=True)
        cls.tree = glob.glob(os.path.join(cls.debs, "kepler-*[0-9]"))[0]
        cls.version = changelog_version(cls.tree)
        cls.reference_debs = os.environ.get("KEPLER_REFERENCE_DEB_DIR") or cls.debs
        cls.host_arch = debian_root.host_arch()
        cls.root = debian_root.DebianRoot(cls.work, cls.arch, log)
        log(f"root: {len(cls.root.packages())} packages")

    def publish(self, version):
        """The repository of the packages of version, copied into the root."""
        debs = glob.glob(os.path.join(self.debs, f"kepler*_{version}_{self.arch}.deb"))
        self.assertEqual(len(debs), 2, debs)
        repo = os.path.join(self.work, "repo")
        run("bash", os.path.join(SOURCE, "tools", "make-repo.sh"), "--uri", f"file:{REPO_IN_ROOT}", repo, *debs)
        inside = self.root.inside(REPO_IN_ROOT)
        shutil.rmtree(inside, ignore_errors=True)
        shutil.copytree(repo, inside)
        return repo

    def test_install_look_upgrade_purge(self):
        # What the README tells the administrator to do on each machine.
        repo = self.publish(self.version)
        shutil.copy(os.path.join(repo, "kepler-archive-keyring.gpg"),
                    self.root.inside("usr/share/keyrings/kepler-archive-keyring.gpg"))
        shutil.copy(os.path.join(repo, "kepler.sources"), self.root.inside("etc/apt/sources.list.d/kepler.sources"))
        self.root.run("apt-get", "update")
        # A machine that has the metric-compatible fonts already, for an office suite
        # say: they satisfy fontconfig's own need of a font, so only the package's
        # dependencies decide what sans-serif is.
        self.root.run("apt-get", "install", "-y", "--no-install-recommends", "fonts-liberation2")
        baseline = self.root.packages()
        start = time.monotonic()
        self.root.run("apt-get", "install", "-y", "kepler")
        installed = self.root.packages()
        log(f"install: {len(installed) - len(baseline)} packages in {time.monotonic() - start:.0f} s")
        self.assertEqual(installed.get("kepler"), self.version)
        os.makedirs(self.root.inside("run/kepler-test"), mode=0o700, exist_ok=True)

        # The same pictures as the packaged program gives on this machine: the fonts
        # the package brings make the root's texts those of a full desktop.
        host_program = os.path.join(self.work, "host")
        shutil.rmtree(host_program, ignore_errors=True)
        run("dpkg-deb", "-x", os.path.join(self.reference_debs, f"kepler_{self.version}_{self.host_arch}.deb"),
            host_program)
        here = pictures(os.path.join(host_program, "usr", "bin", "kepler"), os.path.join(self.work, "pictures-host"))
        launcher = chroot_launcher(self.root.path, os.path.join(self.work, "kepler-in-root"))
        there = pictures(launcher, os.path.join(self.work, "pictures-root"))
        log("pictures taken")
        self.assertEqual(there[2], here[2], "the error box's size")
        self.assertTrue(there[0] == here[0], "the start page differs; see the PNG files in " + self.work)
        self.assertTrue(there[1] == here[1], "the error box differs; see the PNG files in " + self.work)

        # A rebuilt higher version, from the same repository.
        higher = f"{self.version.rsplit('kepler', 1)[0]}{UPGRADE_VERSION_TAG}"
        start = time.monotonic()
        cross = ["--arch", self.arch] if self.arch != self.host_arch else []
        run("bash", os.path.join(SOURCE, "tools", "build-deb.sh"), "--rebuild", "--version", higher, *cross, self.debs,
            env={"DEB_BUILD_OPTIONS": "nocheck"})
        log(f"rebuild as {higher}: {time.monotonic() - start:.0f} s")
        self.publish(higher)
        self.root.run("apt-get", "update")
        self.root.run("apt-get", "upgrade", "-y")
        self.assertEqual(self.root.packages().get("kepler"), higher)
        pictures(launcher, os.path.join(self.work, "pictures-upgraded"))

        # Away again, with everything it brought.
        files = [line.split()[-1].lstrip(".") for line in
                 run("dpkg-deb", "--contents", os.path.join(self.debs, f"kepler_{higher}_{self.arch}.deb")).splitlines()]
        self.root.run("apt-get", "purge", "-y", "kepler")
        self.root.run("apt-get", "autoremove", "--purge", "-y")
        self.assertEqual(set(self.root.packages()), set(baseline), "autoremove takes the dependencies away")
        left = [f for f in files if f.rstrip("/") and os.path.lexists(self.root.inside(f))
                and (not f.endswith("/") or "kepler" in f)]
        self.assertEqual(left, [])
        self.assertEqual(glob.glob(self.root.inside("var/lib/dpkg/info/kepler*")), [])
        log("purged")


if __name__ == "__main__":
    unittest.main()
