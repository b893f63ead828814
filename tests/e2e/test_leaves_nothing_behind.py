"""The trainer starts no other process and creates no folder, even where the session
gives it no bus and no runtime folder; where a session bus exists it still uses it (the
accessibility bridge lives there)."""

import os
import subprocess
import tempfile
import unittest

import xsession
from xsession import EXIT_BUTTON, XSession, centre, press_start, wait_for

BINARY = xsession.require("dbus-daemon", "dbus-send")

# Stands in for the launcher libdbus runs when it finds no bus: it records its call.
FAKE_DBUS_LAUNCH = """#!/bin/sh
echo "$0 $*" >> "{log}"
exit 1
"""


def children_of(pid):
    """Processes whose parent is pid, read from /proc."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def everything_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, dirs, files in os.walk(folder) for name in dirs + files)


class NoBusNoRuntimeFolder(unittest.TestCase):
    # What XDG_RUNTIME_DIR says, given the test's folder: Qt creates a folder for each.
    RUNTIME = {
        "unset": lambda bare: None,
        "a folder that does not exist": lambda bare: os.path.join(bare, "tmp", "runtime"),
        "a folder others may enter": lambda bare: os.path.join(bare, "open"),
    }

    def test_no_process_started_and_nothing_written(self):
        with XSession(1600, 1200) as x:
            for case, runtime in self.RUNTIME.items():
                with self.subTest(XDG_RUNTIME_DIR=case), tempfile.TemporaryDirectory(prefix="kepler-bare-") as bare:
                    self.run_bare(x, bare, runtime(bare))

    def run_bare(self, x, bare, runtime):
        home, tmp, tools, open_folder = (os.path.join(bare, name) for name in ("home", "tmp", "bin", "open"))
        for folder in (home, tmp, tools, open_folder):
            os.mkdir(folder)
        os.chmod(open_folder, 0o755)
        log = os.path.join(bare, "dbus-launch.log")
        launcher = os.path.join(tools, "dbus-launch")
        with open(launcher, "w") as f:
            f.write(FAKE_DBUS_LAUNCH.format(log=log))
        os.chmod(launcher, 0o755)
        env = x.env(HOME=home, TMPDIR=tmp, PATH=tools + ":" + os.environ.get("PATH", "/usr/bin:/bin"))
        del env["XDG_RUNTIME_DIR"]
        if runtime:
            env["XDG_RUNTIME_DIR"] = runtime
        self.assertNotIn("DBUS_SESSION_BUS_ADDRESS", env)

        child, stderr_path = x.spawn([BINARY], env=env, name="kepler")
        app = xsession.Program(child, stderr_path)
        self.addCleanup(app.kill)
        app.window = x.wait_window(app)
        press_start(x, app)
        self.assertEqual(children_of(app.pid), [], "child processes")
        x.click(app.window, *centre(EXIT_BUTTON))
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        self.assertEqual(app.stderr(), "")

        self.assertFalse(os.path.exists(log), "dbus-launch was run")
        self.assertEqual(everything_under(home), [], "written to HOME")
        self.assertEqual(everything_under(tmp), [], "written to TMPDIR")
        self.assertEqual(everything_under(open_folder), [], "written to the open folder")
        self.assertEqual(os.stat(open_folder).st_mode & 0o777, 0o755)


def bus_peer_pids(address):
    """The process ids of every connection to the bus at address."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DBUS_SESSION_BUS_ADDRESS": address}

    def call(*args):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", *args], env=env, capture_output=True, text=True,
                              timeout=xsession.TIMEOUT).stdout

    pids = set()
    for name in (w.strip('"') for w in call("org.freedesktop.DBus.ListNames").split() if w.startswith('":')):
        reply = call("org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}").split()
        if reply and reply[-1].isdigit():
            pids.add(int(reply[-1]))
    return pids


class WithSessionBus(unittest.TestCase):
    def check_connects(self, x, socket, **env):
        daemon = x.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={socket}"],
                         name="dbus-daemon")[0]
        wait_for(lambda: os.path.exists(socket), "the bus's socket")
        app = x.start_program(BINARY, **env)
        self.addCleanup(app.kill)
        wait_for(lambda: app.pid in bus_peer_pids(f"unix:path={socket}"), "the trainer on the session bus")
        self.assertEqual(children_of(app.pid), [])
        x.focus(app.window)
        x.key("Escape")
        self.assertEqual(app.wait_exit(), 0, app.stderr())
        daemon.terminate()

    def test_the_standard_socket_in_the_runtime_folder(self):
        with XSession(1600, 1200) as x:
            self.check_connects(x, os.path.join(x.env()["XDG_RUNTIME_DIR"], "bus"))

    def test_the_address_in_the_environment(self):
        with XSession(1600, 1200) as x:
            socket = os.path.join(x.tmp.name, "elsewhere-bus")
            self.check_connects(x, socket, DBUS_SESSION_BUS_ADDRESS=f"unix:path={socket}")


if __name__ == "__main__":
    unittest.main()
