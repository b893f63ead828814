"""A private D-Bus session with the accessibility bus, for the tests that read the
trainer as a screen-reader client does: a test script checks the tools, then runs itself
again inside the session under the system's python3 (pyatspi is Debian's)."""

import os
import subprocess
import sys
import tempfile

import xsession

SYSTEM_PYTHON = "/usr/bin/python3"
INSIDE = "KEPLER_SCREEN_READER_SESSION"


def outside(script):
    """Checks the tools and runs the script again inside a private D-Bus session."""
    xsession.require("openbox", "dbus-run-session", "import")
    if not xsession.atspi_bus_launcher():
        xsession.skip("missing the AT-SPI bus launcher (at-spi2-core)")
    probe = subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True)
    if probe.returncode != 0:
        xsession.skip("missing pyatspi for the system's python3 (python3-pyatspi)")
    # Settings in memory only: turning the status on must not reach the user's settings.
    # A runtime folder of the session's own: the accessibility bus puts its socket there
    # (without one, in the home folder, where another session's bus would replace it).
    with tempfile.TemporaryDirectory(prefix="kepler-a11y-") as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, **{INSIDE: "1", "GSETTINGS_BACKEND": "memory", "XDG_RUNTIME_DIR": runtime})
        result = subprocess.run(["dbus-run-session", "--", SYSTEM_PYTHON, os.path.abspath(script)], env=env)
    sys.exit(result.returncode)
