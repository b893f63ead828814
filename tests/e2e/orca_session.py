"""A real screen reader around the trainer: Orca with speech-dispatcher on a private bus.

What a blind pupil's desktop runs, started inside one XSession and ended with it:

- a private D-Bus session bus, on which the AT-SPI bus launcher and dconf are activated;
- the desktop's accessibility setting (org.gnome.desktop.interface toolkit-accessibility)
  on, in a dconf database under the session's own home;
- speech-dispatcher with one output module, sd_generic, whose "synthesis" appends each
  text to a transcript with the time it arrived (libao's null driver as its audio output:
  without a working audio output no module loads);
- Orca, with its own settings folder and a debug file, in a PID namespace of its own:
  Orca refuses to start while any other Orca of the same user runs anywhere on the
  machine, and the one way around that, `orca --replace`, kills them all.

    with XSession(wm=True) as x:
        reader = OrcaSession(x).start()
        app = x.start_program(**reader.env())
        mark = reader.mark()
        x.key("Tab")
        reader.wait_said("радио-кнопка", since=mark)

A machine without Orca, speech-dispatcher or espeak-ng skips the test (xsession.skip).
"""

import os
import re
import shutil
import subprocess
import time

import xsession
from xsession import TIMEOUT, wait_for

ORCA_LANG = "ru_RU.UTF-8"
RECORDER = """#!/bin/sh
# One utterance from sd_generic on stdin: a line "<seconds since the epoch><TAB><text>".
text=$(tr '\\n' ' ')
printf '%s\\t%s\\n' "$(date +%s.%N)" "$text" >> "$1"
"""


def require():
    """Checks the reader's tools; skips when one is missing."""
    missing = [t for t in ("orca", "speech-dispatcher", "espeak-ng", "dbus-daemon", "gsettings", "unshare")
               if not shutil.which(t)]
    if not os.access("/usr/lib/speech-dispatcher-modules/sd_generic", os.X_OK):
        missing.append("sd_generic (speech-dispatcher)")
    if not xsession.atspi_bus_launcher():
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if missing:
        xsession.skip("missing the screen reader's tools: " + ", ".join(missing))


def isolation():
    """The command prefix that gives Orca a PID namespace of its own (see above): root may
    make one, a user through a user namespace of its own. Where neither is allowed, Orca
    runs without one if no other Orca of this user runs."""
    isolate = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.getuid() != 0:
        isolate.insert(1, "--map-root-user")
    if subprocess.run([*isolate, "true"], capture_output=True, timeout=TIMEOUT).returncode == 0:
        return isolate
    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, timeout=TIMEOUT)
    if others.stdout.strip():
        xsession.skip("another Orca of this user runs, and no PID namespace can be made for ours")
    return []


class Utterance:
    def __init__(self, at, text):
        self.at, self.text = at, text

    def __repr__(self):
        return repr(self.text)


class OrcaSession:
    def __init__(self, x):
        self.x = x
        self.root = os.path.join(x.tmp.name, "reader")
        self.transcript_path = os.path.join(self.root, "spoken.tsv")
        self.debug_path = os.path.join(self.root, "orca-debug.out")
        self.bus = None

    # -- the environment of every process of the session --

    def env(self, **extra):
        """The variables a client of this desktop needs: the bus, dconf, the home folders.
        The trainer gets them too (it reads the accessibility status on this bus)."""
        home = os.path.join(self.x.tmp.name, "home")
        return {
            "DBUS_SESSION_BUS_ADDRESS": self.bus,
            "GSETTINGS_BACKEND": "dconf",
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            **extra,
        }

    def _env(self, **extra):
        return self.x.env(**self.env(**extra))

    # -- starting --

    def start(self, orca=True):
        """The desktop and, unless told otherwise, Orca (start_orca starts it later)."""
        os.makedirs(self.root, exist_ok=True)
        self._start_bus()
        self._turn_accessibility_on()
        self._start_speech()
        if orca:
            self.start_orca()
        return self

    def _start_bus(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.root, "dbus.log"), "wb")
        with log:
            self.x.children.append(xsession.popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
                env=self.x.env(), stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(write_end,)))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as r:
            self.bus = r.readline().decode().strip()
        if not self.bus:
            raise RuntimeError("dbus-daemon gave no address")

    def _turn_accessibility_on(self):
        result = subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"],
                                env=self._env(), capture_output=True, timeout=TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError("gsettings failed: " + result.stderr.decode("utf-8", "replace"))

    def _start_speech(self):
        config = os.path.join(self.root, "speechd")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        recorder = os.path.join(self.root, "record.sh")
        with open(recorder, "w") as f:
            f.write(RECORDER)
        os.chmod(recorder, 0o755)
        open(self.transcript_path, "w").close()
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('CommunicationMethod "unix_socket"\nSocketPath "default"\n'
                    'AudioOutputMethod "libao"\nDefaultLanguage "ru"\nLogLevel 3\n'
                    'AddModule "recorder" "sd_generic" "recorder.conf"\nDefaultModule recorder\n')
        with open(os.path.join(config, "modules", "recorder.conf"), "w") as f:
            # Whole messages: no chunks split at punctuation.
            f.write(f'GenericExecuteSynth "printf %s \\\'$DATA\\\' | {recorder} {self.transcript_path}"\n'
                    'GenericMaxChunkLength 100000\nGenericDelimiters ""\n'
                    'GenericLanguage "ru" "ru" "utf-8"\nGenericLanguage "en" "en" "utf-8"\n'
                    'AddVoice "ru" "MALE1" "ru"\nAddVoice "en" "MALE1" "en"\n')
        # libao's null driver: it plays nothing and never fails.
        home = self._env()["HOME"]
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        logs = os.path.join(self.root, "speechd-logs")
        os.makedirs(logs, exist_ok=True)
        self.x.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                      "--log-dir", logs], env=self._env(), name="speech-dispatcher")
        socket = os.path.join(self._env()["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")

    def start_orca(self):
        prefs = os.path.join(self.root, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.orca, _ = self.x.spawn([*isolation(), "orca", "--user-prefs", prefs, "--debug-file", self.debug_path],
                                    env=self._env(LANG=ORCA_LANG, LC_ALL=ORCA_LANG), name="orca")
        # Orca greets the pupil once it listens to the desktop.
        self.wait_said(lambda t: True, since=0, what="Orca's greeting (\"Чтение с экрана включено\")")

    # -- what was said --

    def transcript(self):
        with open(self.transcript_path, encoding="utf-8", errors="replace") as f:
            rows = [line.rstrip("\n").split("\t", 1) for line in f if "\t" in line]
        return [Utterance(float(at), text.strip()) for at, text in rows]

    def mark(self):
        """A point in the transcript: what is said after it."""
        return len(self.transcript())

    def said(self, since=0):
        return [u.text for u in self.transcript()[since:]]

    def wait_said(self, match, since, what=None, timeout=TIMEOUT):
        """Waits until an utterance after `since` matches (a text it contains, or a
        predicate); returns the index after it."""
        test = match if callable(match) else (lambda t: match in t)

        def arrived():
            if self.orca.poll() is not None:
                raise AssertionError(f"Orca ended with status {self.orca.returncode}: {self.debug_tail()}")
            for i, u in enumerate(self.transcript()[since:]):
                if test(u.text):
                    return since + i + 1
            return None
        try:
            return wait_for(arrived, what or f"Orca to say {match!r}", timeout, interval=0.1)
        except TimeoutError as error:
            raise AssertionError(f"{error}; said since: {self.said(since)}") from None

    def wait_quiet(self, seconds=1.5, timeout=TIMEOUT):
        """Waits until nothing has been said for `seconds`, counted from now at the
        earliest: Orca has finished speaking about what happened before. Returns the
        mark at that point."""
        start = time.time()

        def quiet():
            spoken = self.transcript()
            last = max(start, spoken[-1].at if spoken else 0)
            return len(spoken) if time.time() - last >= seconds else None
        return wait_for(quiet, "Orca to fall silent", timeout, interval=0.1)

    def debug_tail(self, lines=40):
        try:
            with open(self.debug_path, encoding="utf-8", errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""


def speech_seconds(texts):
    """How long espeak-ng's Russian voice takes to say the texts, at its default rate (the
    one Orca's default rate gives), from the length of the audio it writes."""
    text = ". ".join(t for t in texts if t)
    if not text:
        return 0.0
    wav = subprocess.run(["espeak-ng", "-v", "ru", "--stdout", text], capture_output=True, timeout=TIMEOUT).stdout
    # A 44-byte header, then 16-bit mono samples at 22050 Hz.
    return max(0, len(wav) - 44) / (2 * 22050)


def english_in(text):
    """The words that espeak-ng's Russian voice switches to English for, if any."""
    phonemes = subprocess.run(["espeak-ng", "-v", "ru", "-q", "-x", text], capture_output=True,
                              timeout=TIMEOUT).stdout.decode("utf-8", "replace")
    return re.findall(r"\(en\)([^(]*)", phonemes)
