#!/usr/bin/env python3
"""Startup and shutdown of the trainer beside a minimal Qt Widgets program with the same
143 widgets, in one run on one private Xvfb, several rounds each, interleaved.

    bench/startup_bench.py --binary build/kepler --minimal build/bench/minimal_qt [--rounds 15] [--strict]

For each round it measures from outside the program:
  paint   process start to the first moment the window's pixels equal its final
          picture (paint_probe polls the screen; the picture is taken in a warm-up run)
  exit    close request (Esc through XTEST) to the end of the process
  RSS     VmHWM from /proc just before the close request, and ru_maxrss at exit
  CPU     user + system time of the whole process
and prints the medians and the trainer's ratios to the minimal program. The targets
are 1.15x for time and 1.2x for memory. Times are noisy on a shared machine: the ratio
of medians of interleaved rounds is the number to read."""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xsession  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

SCREEN = (1600, 1200)
RECT = (224, 275, 1152, 650)  # both windows are centred on the screen at this size
TIME_TARGET, MEMORY_TARGET = 1.15, 1.2


def vm_hwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Runner:
    def __init__(self, x, probe):
        self.x, self.probe = x, probe

    def start(self, path):
        return subprocess.Popen([path], env=self.x.env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def close(self, popen):
        """Esc to the program's window; (seconds from the request to the end, rusage)."""
        window = wait_for(lambda: (self.x.run("xdotool", "search", "--onlyvisible", "--pid", str(popen.pid))
                                   or "").split(), "the window")[0]
        self.x.x("xdotool", "windowfocus", "--sync", window)
        hwm = vm_hwm_kib(popen.pid)
        t_close = time.monotonic()
        subprocess.run(["xdotool", "key", "Escape"], env=self.x.env(), check=True)
        _, status, usage = os.wait4(popen.pid, 0)
        t_exit = time.monotonic()
        popen.returncode = os.waitstatus_to_exitcode(status)
        if popen.returncode != 0:
            raise RuntimeError(f"pid {popen.pid} ended with status {popen.returncode}")
        return t_exit - t_close, hwm, usage

    def reference(self, path, name):
        """A warm-up run that records the window's final picture."""
        ref = os.path.join(self.x.tmp.name, f"{name}.ref")
        settle = subprocess.Popen([self.probe, "settle", *map(str, RECT), ref], env=self.x.env())
        popen = self.start(path)
        if settle.wait(40) != 0:
            popen.kill()
            raise RuntimeError(f"{name}: its window never settled at {RECT}")
        self.close(popen)
        return ref

    def measure(self, path, ref):
        probe = subprocess.Popen([self.probe, "match", *map(str, RECT), ref], env=self.x.env(),
                                 stdout=subprocess.PIPE, text=True)
        if probe.stdout.readline().strip() != "ready":
            raise RuntimeError("paint_probe did not start")
        t_start = time.monotonic()
        popen = self.start(path)
        line = probe.stdout.readline().strip()
        if probe.wait() != 0 or not line:
            popen.kill()
            raise RuntimeError(f"{path}: the window never showed its final picture")
        paint = float(line) - t_start
        exit_time, hwm, usage = self.close(popen)
        return {"paint": paint, "exit": exit_time, "total": paint + exit_time,
                "hwm": hwm / 1024, "maxrss": usage.ru_maxrss / 1024,
                "cpu": usage.ru_utime + usage.ru_stime}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join("build", "kepler"))
    parser.add_argument("--minimal", default=os.path.join("build", "bench", "minimal_qt"))
    parser.add_argument("--probe", help="paint_probe (default: beside --minimal)")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--strict", action="store_true", help="exit with status 3 when a target is missed")
    args = parser.parse_args()
    probe = args.probe or os.path.join(os.path.dirname(args.minimal), "paint_probe")
    programs = {"trainer": os.path.abspath(args.binary), "minimal": os.path.abspath(args.minimal)}
    for path in [*programs.values(), probe]:
        if not os.access(path, os.X_OK):
            sys.exit(f"startup_bench: {path} is not an executable; build it first")
    os.environ["KEPLER_BINARY"] = programs["trainer"]
    os.environ["KEPLER_REQUIRE_E2E"] = "1"  # a missing tool is an error here, not a skip
    xsession.require()

    with XSession(*SCREEN) as x:
        x.x("xdotool", "mousemove", "--sync", "0", "0")  # no hover effects in the window
        runner = Runner(x, probe)
        refs = {name: runner.reference(path, name) for name, path in programs.items()}
        results = {name: [] for name in programs}
        for r in range(args.rounds):
            order = list(programs) if r % 2 == 0 else list(reversed(programs))
            for name in order:
                results[name].append(runner.measure(programs[name], refs[name]))

    rows = [("start to painted", "paint", 1000, "ms", TIME_TARGET),
            ("close to exit", "exit", 1000, "ms", None),
            ("start to painted + close to exit", "total", 1000, "ms", TIME_TARGET),
            ("CPU time, user + system", "cpu", 1000, "ms", None),
            ("peak RSS before close (VmHWM)", "hwm", 1, "MiB", MEMORY_TARGET),
            ("peak RSS of the process (ru_maxrss)", "maxrss", 1, "MiB", MEMORY_TARGET)]
    print(f"{args.rounds} rounds each, medians; Xvfb {SCREEN[0]}x{SCREEN[1]}, no window manager")
    print(f"{'':42} {'trainer':>10} {'minimal':>10} {'ratio':>7}  target")
    ok = True
    for label, key, scale, unit, target in rows:
        med = {name: statistics.median(v[key] for v in results[name]) for name in programs}
        ratio = med["trainer"] / med["minimal"]
        verdict = ""
        if target:
            verdict = f"<= {target:.2f}  " + ("met" if ratio <= target else "MISSED")
            ok &= ratio <= target
        print(f"{label + ' (' + unit + ')':42} {med['trainer'] * scale:10.1f} {med['minimal'] * scale:10.1f}"
              f" {ratio:7.2f}  {verdict}")
    spread = {name: (min(v["total"] for v in results[name]) * 1000, max(v["total"] for v in results[name]) * 1000)
              for name in programs}
    print("range of start+exit (ms): " + ", ".join(f"{n} {lo:.0f}..{hi:.0f}" for n, (lo, hi) in spread.items()))
    return 3 if args.strict and not ok else 0


if __name__ == "__main__":
    sys.exit(main())
