#!/usr/bin/env python3
"""Start-up, exit and memory of the trainer beside a minimal Qt Widgets program with the
same 143 widgets, measured side by side in one run on one private Xvfb.

    bench/startup_bench.py --binary build/kepler --minimal build/bench/minimal_qt
                           [--rounds 30] [--warmup 3] [--mode both|unpinned|pinned]
                           [--cpus 6,7] [--strict]

The X server is started with -noreset: a server that resets when its last client leaves
adds tens of milliseconds to every connection and hides differences in start-up.

Each round starts both programs once, one after the other, the order alternating from
round to round, so that the load of a shared machine falls on both alike. The warm-up
rounds before them are not counted (the first starts fill the page cache and
fontconfig's caches; the first also takes each window's final picture). Measured from
outside the program, by bench/paint_probe:
  map     process start to the MapNotify of its top-level window
  paint   process start to the first grab of the window's rectangle that equals its
          final picture
  exit    the window manager's close message (WM_DELETE_WINDOW) to the end of the
          process, as wait4 sees it
  RSS     VmHWM from /proc right before the close message
  CPU     user + system time of the whole process (rusage)

Two runs: unpinned, and pinned (as `taskset -c`) with the program on one CPU and the X
server and the probe on another (the two idlest, unless --cpus names them). For each it
prints the medians, the spread (25th to 75th percentile, and the range), the ratio of
the trainer's median to the minimal program's (the goals are judged on it), the median
of the rounds' own ratios, and whether the goals are met: start (map and paint) below
1.00, exit below 1.00, RSS at most 1.05. With --strict the exit status is 3 when a goal
is missed. On a machine that others load, a pinned CPU is shared with their work: read
the spread before the ratio."""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xsession  # noqa: E402
from xsession import XSession  # noqa: E402

SCREEN = (1600, 1200)
RECT = (224, 275, 1152, 650)  # both windows are centred on the screen at this size

# (label, key, scale, unit, goal); a goal is the largest ratio that passes, `strict`
# meaning that the ratio has to stay below it.
ROWS = [
    ("start to mapped window", "map", 1000, "ms", (1.00, True)),
    ("start to final picture", "paint", 1000, "ms", (1.00, True)),
    ("close to end of process", "exit", 1000, "ms", (1.00, True)),
    ("CPU time, user + system", "cpu", 1000, "ms", None),
    ("peak RSS before close (VmHWM)", "hwm", 1, "MiB", (1.05, False)),
    ("peak RSS of the process (ru_maxrss)", "maxrss", 1, "MiB", (1.05, False)),
]


def vm_hwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def quantile(values, q):
    ordered = sorted(values)
    at = (len(ordered) - 1) * q
    low = int(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


class Runner:
    def __init__(self, x, probe, program_cpus=None, probe_cpus=None):
        self.x, self.probe = x, probe
        self.program_cpus, self.probe_cpus = program_cpus, probe_cpus

    def _pinned(self, cpus):
        return (lambda: os.sched_setaffinity(0, cpus)) if cpus else None

    def once(self, path, ref, record=False):
        """One start, paint and close of `path`; its figures."""
        probe = subprocess.Popen([self.probe, "record" if record else "watch", *map(str, RECT), ref],
                                 env=self.x.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                 preexec_fn=self._pinned(self.probe_cpus))
        try:
            if probe.stdout.readline().strip() != "ready":
                raise RuntimeError("paint_probe did not start")
            t_start = time.monotonic()
            popen = subprocess.Popen([path], env=self.x.env(), stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True, preexec_fn=self._pinned(self.program_cpus))
            try:
                seen = {}
                for what in ("map", "paint"):
                    line = probe.stdout.readline().split()
                    if len(line) != 2 or line[0] != what:
                        raise RuntimeError(f"{path}: no {what} seen (the probe said {line})")
                    seen[what] = float(line[1]) - t_start
                hwm = vm_hwm_kib(popen.pid)
                probe.stdin.write("close\n")
                probe.stdin.flush()
                line = probe.stdout.readline().split()
                if len(line) != 2 or line[0] != "close":
                    raise RuntimeError(f"{path}: the close message was not sent")
                _, status, usage = os.wait4(popen.pid, 0)
                t_exit = time.monotonic()
                popen.returncode = os.waitstatus_to_exitcode(status)
            except BaseException:
                popen.kill()
                popen.wait()
                raise
            if popen.returncode != 0:
                raise RuntimeError(f"{path} ended with status {popen.returncode}")
            return {"map": seen["map"], "paint": seen["paint"], "exit": t_exit - float(line[1]),
                    "hwm": hwm / 1024, "maxrss": usage.ru_maxrss / 1024,
                    "cpu": usage.ru_utime + usage.ru_stime}
        finally:
            if probe.poll() is None:
                probe.kill()
            probe.wait()


def run(args, programs, probe, label, program_cpus=None, server_cpus=None):
    """One run of interleaved rounds on a fresh X server; the figures of every round."""
    with XSession(*SCREEN) as x:
        if server_cpus:
            os.sched_setaffinity(x.children[0].pid, server_cpus)
        x.x("xdotool", "mousemove", "--sync", "0", "0")  # no hover effects in the windows
        runner = Runner(x, probe, program_cpus, server_cpus)
        refs = {name: os.path.join(x.tmp.name, f"{name}.ref") for name in programs}
        for name, path in programs.items():
            runner.once(path, refs[name], record=True)
        results = {name: [] for name in programs}
        for r in range(args.warmup + args.rounds):
            order = list(programs) if r % 2 == 0 else list(reversed(programs))
            for name in order:
                figures = runner.once(programs[name], refs[name])
                if r >= args.warmup:
                    results[name].append(figures)
    return report(args, results, label)


def report(args, results, label):
    print(f"\n== {label}: {args.rounds} rounds each after {args.warmup} warm-up rounds, interleaved; "
          f"Xvfb -noreset {SCREEN[0]}x{SCREEN[1]}, no window manager")
    print(f"{'':40} {'trainer':>8} {'(p25..p75)':>14} {'minimal':>8} {'(p25..p75)':>14} {'ratio':>6} {'paired':>6}  goal")
    ok = True
    for name, key, scale, unit, goal in ROWS:
        values = {n: [v[key] * scale for v in results[n]] for n in results}
        med = {n: statistics.median(v) for n, v in values.items()}
        ratio = med["trainer"] / med["minimal"]
        # The same round's two starts met the same load: the median of their ratios.
        paired = statistics.median(t / m for t, m in zip(values["trainer"], values["minimal"]) if m > 0)
        verdict = ""
        if goal:
            limit, strict = goal
            met = ratio < limit if strict else ratio <= limit
            verdict = f"{'<' if strict else '<='} {limit:.2f}  " + ("met" if met else "MISSED")
            ok &= met
        spread = {n: f"({quantile(v, 0.25):.1f}..{quantile(v, 0.75):.1f})" for n, v in values.items()}
        print(f"{name + ' (' + unit + ')':40} {med['trainer']:8.1f} {spread['trainer']:>14} "
              f"{med['minimal']:8.1f} {spread['minimal']:>14} {ratio:6.2f} {paired:6.2f}  {verdict}")
    for key in ("map", "paint", "exit"):
        ranges = ", ".join(f"{n} {min(v[key] for v in results[n]) * 1000:.0f}..{max(v[key] for v in results[n]) * 1000:.0f}"
                           for n in results)
        print(f"range of {key} (ms): {ranges}")
    return ok


def idle_ticks():
    """Idle time of each CPU so far, from /proc/stat."""
    ticks = {}
    with open("/proc/stat") as f:
        for line in f:
            name, *fields = line.split()
            if name.startswith("cpu") and name != "cpu":
                ticks[int(name[3:])] = int(fields[3]) + int(fields[4])  # idle + iowait
    return ticks


def pick_cpus(chosen):
    """(CPU of the programs, CPU of the X server and the probe) for the pinned run: the
    two CPUs given as "A,B", else the two allowed CPUs that were idle longest over half a
    second, on a shared machine."""
    if chosen:
        first, second = (int(c) for c in chosen.split(","))
        return {first}, {second}
    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) < 2:
        return {allowed[0]}, {allowed[0]}
    before = idle_ticks()
    time.sleep(0.5)
    after = idle_ticks()
    idlest = sorted(allowed, key=lambda c: after.get(c, 0) - before.get(c, 0), reverse=True)
    return {idlest[0]}, {idlest[1]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join("build", "kepler"))
    parser.add_argument("--minimal", default=os.path.join("build", "bench", "minimal_qt"))
    parser.add_argument("--probe", help="paint_probe (default: beside --minimal)")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--warmup", type=int, default=3)
    parser.add_argument("--mode", choices=("both", "unpinned", "pinned"), default="both")
    parser.add_argument("--cpus", help="pinned run: PROGRAM_CPU,SERVER_CPU (default: the last two allowed)")
    parser.add_argument("--strict", action="store_true", help="exit with status 3 when a goal is missed")
    args = parser.parse_args()
    probe = args.probe or os.path.join(os.path.dirname(args.minimal), "paint_probe")
    programs = {"trainer": os.path.abspath(args.binary), "minimal": os.path.abspath(args.minimal)}
    for path in [*programs.values(), probe]:
        if not os.access(path, os.X_OK):
            sys.exit(f"startup_bench: {path} is not an executable; build it first")
    os.environ["KEPLER_BINARY"] = programs["trainer"]
    os.environ["KEPLER_REQUIRE_E2E"] = "1"  # a missing tool is an error here, not a skip
    xsession.require()

    ok = True
    if args.mode in ("both", "unpinned"):
        ok &= run(args, programs, probe, "unpinned")
    if args.mode in ("both", "pinned"):
        program_cpus, server_cpus = pick_cpus(args.cpus)
        ok &= run(args, programs, probe, f"pinned: programs on CPU {min(program_cpus)}, "
                  f"X server and probe on CPU {min(server_cpus)}", program_cpus, server_cpus)
    return 3 if args.strict and not ok else 0


if __name__ == "__main__":
    sys.exit(main())
