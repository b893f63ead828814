"""Started on an X server that refuses the connection: one line of the program's own on
standard error and exit status 1, none of the X libraries' messages (the server's reason,
which libxcb prints, and the blank line after it). Refused because the cookie in
XAUTHORITY is wrong or missing, and because access control is on and local clients are
not let in (`xhost -`, `xhost -local:`)."""

import os
import struct
import tempfile
import unittest

import xsession
from xsession import XSession

BINARY = xsession.require("xhost")
FAMILY_WILD = 0xFFFF  # an entry for any host and, with no number, any display
RIGHT_COOKIE = bytes(range(16))
WRONG_COOKIE = bytes(range(16, 32))


def write_authority(path, cookie):
    """An Xauthority file with one MIT-MAGIC-COOKIE-1 entry for every display."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    with open(path, "wb") as f:
        f.write(struct.pack(">H", FAMILY_WILD) + counted(b"") + counted(b"")
                + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))


class CookieSession(XSession):
    """Xvfb that takes only the right cookie; the harness's own clients present it."""

    def __init__(self, folder):
        self.right = os.path.join(folder, "right")
        write_authority(self.right, RIGHT_COOKIE)
        super().__init__(server_args=["-auth", self.right])

    def env(self, lang="C.UTF-8", **extra):
        extra.setdefault("XAUTHORITY", self.right)
        return super().env(lang, **extra)


class RefusedConnection(unittest.TestCase):

    def assert_only_our_line(self, x, **env):
        child, log = x.spawn([BINARY], env=x.env(**env), name="kepler")
        self.assertEqual(child.wait(xsession.TIMEOUT), 1)
        with open(log, "rb") as f:
            output = f.read().decode("utf-8", "replace")
        self.assertEqual(output, f'kepler: cannot open the X display "{x.display}"\n')

    def test_wrong_cookie(self):
        with CookieSession(self.folder()) as x:
            self.assertIsNotNone(x.run("xprop", "-root", "-len", "0"), "the right cookie is taken")
            wrong = os.path.join(x.tmp.name, "wrong")
            write_authority(wrong, WRONG_COOKIE)
            self.assert_only_our_line(x, XAUTHORITY=wrong)
            empty = os.path.join(x.tmp.name, "empty")
            open(empty, "wb").close()
            self.assert_only_our_line(x, XAUTHORITY=empty)

    def test_access_control_on_without_a_cookie(self):
        with XSession() as x:
            x.x("xhost", "-")
            x.x("xhost", "-local:")
            self.assertIsNone(x.run("xprop", "-root", "-len", "0"), "access control is on")
            self.assert_only_our_line(x)

    def folder(self):
        folder = tempfile.TemporaryDirectory(prefix="kepler-auth-")
        self.addCleanup(folder.cleanup)
        return folder.name


if __name__ == "__main__":
    unittest.main()
