"""The trainer's answer to input, seen from outside: the time from a click's release (or
a key's press) to the end of the drawing that follows, for a verdict, a change of
section and a key typed into a field, on a screen of 96 dpi, of 192 dpi (the desktop's
Xft.dpi, which Qt turns into a device-pixel ratio of 2) and of 8 bits per pixel.

Each kind is sampled `samples` times on one start; the probe (paint_probe) sends the
input through XTEST and reads the damage reports that follow it."""

import math
import os
import subprocess

from bench_stats import median, quantile, spread
from startup_rounds import Runner
from xsession import XSession

FRAME_MS = 1000 / 60  # one frame at 60 Hz: the goal for every answer

# In the window's own coordinates at 96 dpi (the pages stand at (5, 5)).
START = (945, 449)                      # "старт"
SECTIONS = [(65, 558), (190, 558)]      # "эллипс", "I закон"
OPTIONS = [(607, 123), (607, 183)]      # the first two options of the ellipse page's first task
CHECK = (790, 126)                      # its "проверить"
FIELD = (637, 363)                      # the e field of the numeric task, right of its text
# Where each answer must draw, (left, top, right, bottom): the lit bar of the section
# chosen, the option's frame and verdict, the field.
WHERE = {"section": (5, 536, 255, 542), "verdict": (598, 110, 720, 220), "key": (530, 349, 640, 377)}

SETTINGS = [  # label, screen size, depth, Xft.dpi
    ("96 dpi", (1600, 1200), 24, None),
    ("192 dpi", (3840, 2160), 24, 192),
    ("depth 8", (1600, 1200), 8, None),
]


def device(point, scale):
    return tuple(math.floor(v * scale + 0.5) for v in point)


class ClickSession:
    def __init__(self, runner, probe, scale):
        self.runner, self.probe, self.scale = runner, probe, scale

    def send(self, kind, line):
        """One input; its answer in milliseconds, checked to have drawn where it must."""
        answer = self.runner.command(self.probe, line)
        if len(answer) != 7 or answer[0] != "input" or float(answer[1]) < 0:
            raise RuntimeError(f"no answer to {line!r} (the probe said {answer})")
        if kind in WHERE:
            left, top, right, bottom = (int(v) for v in answer[3:])
            wl, wt, wr, wb = (v * self.scale for v in WHERE[kind])
            if right <= wl or left >= wr or bottom <= wt or top >= wb:
                raise RuntimeError(f"{line!r} drew at {answer[3:]}, not where a {kind} shows")
        return float(answer[1])

    def click(self, kind, point):
        return self.send(kind, "click %d %d" % device(point, self.scale))


def sample(runner, binary, samples, scale, tmp):
    probe, program, _ = runner.start(binary, os.path.join(tmp, "clicks.ref"), record=True)
    session = ClickSession(runner, probe, scale)
    times = {"section": [], "verdict": [], "key": []}
    session.click(None, START)
    for i in range(samples):
        for point in reversed(SECTIONS):
            times["section"].append(session.click("section", point))
    for i in range(samples):
        session.click(None, OPTIONS[i % 2])
        times["verdict"].append(session.click("verdict", CHECK))
    session.click(None, FIELD)
    for i in range(samples):
        times["key"].append(session.send("key", "key 7"))
        times["key"].append(session.send("key", "key BackSpace"))
    runner.close(probe, program, binary)
    return times


def run(binary, probe, samples):
    """Prints the answers at each setting; True when each 90th percentile is within a frame."""
    print(f"\n== answers to input: the trainer, {samples} or more of each kind on one start per setting, "
          f"Xvfb -noreset, no window manager; goal: 90th percentile within one 60 Hz frame ({FRAME_MS:.1f} ms)")
    print(f"{'':28} {'median':>7} {'(p25..p75)':>14} {'p90':>6} {'max':>6}  goal")
    ok = True
    for label, (width, height), depth, dpi in SETTINGS:
        with XSession(width, height, depth) as x:
            if dpi:
                subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=x.env(), check=True)
            x.x("xdotool", "mousemove", "--sync", "0", "0")
            times = sample(Runner(x, probe), binary, samples, (dpi or 96) / 96, x.tmp.name)
        for kind, values in times.items():
            p90 = quantile(values, 0.9)
            met = p90 < FRAME_MS
            ok &= met
            print(f"{label + ', ' + kind + ' (ms)':28} {median(values):7.1f} "
                  f"{spread(values):>14} {p90:6.1f} {max(values):6.1f}  "
                  + ("met" if met else "MISSED"))
    return ok
