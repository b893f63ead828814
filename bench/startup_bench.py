#!/usr/bin/env python3
"""Start-up, exit and memory of the trainer beside two Qt Widgets programs with the same
143 widgets, and the trainer's answer to input; measured from outside, on private X
servers: Xvfb, and Xorg with the dummy video driver, where the trainer's switch to
1152x864 really happens.

    bench/startup_bench.py --binary build/kepler --bench-dir build/bench
                           [--rounds 30] [--warmup 3] [--mode both|unpinned|pinned]
                           [--cpus 2,3:5] [--servers xvfb,xorg] [--peers fair,eager]
                           [--compare OTHER_BUILD] [--clicks 20] [--strict]

The two yardsticks (bench/):
  fair_qt     what the trainer does before its first picture and no more: the start page
              and the bar first, the section pages filled after the first paint, the
              trainer's own JPEG files decoded by libjpeg when first drawn, drawn group
              boxes (no image-format plugin loaded), no session bus launched
  minimal_qt  the same window written the obvious way: everything built before the first
              paint, QGroupBox (whose frame under Fusion is a PNG, so every image-format
              plugin is loaded), pictures made in memory, libdbus left to autolaunch a bus

The servers run with -noreset: a server that resets when its last client leaves adds tens
of milliseconds to every connection. Xorg needs root; without it (or without its dummy
driver) that part is skipped, and --strict counts it as missed.

Each round starts the programs once, one after the other, the order turning from
round to round, so that the load of a shared machine falls on all alike. The warm-up
rounds are not counted (the first starts fill the page cache and fontconfig's caches;
the first start of each program takes its reference picture). Measured by
bench/paint_probe, which reads the server's damage reports:
  final picture  process start to the moment the window came to show its finished start
                 page (equal to the reference picture) and stayed so: no later damage
                 changed it in the 0.3 s that follow
  map            process start to the MapNotify of the top-level window: a detail, for
                 no pixel is on the screen yet then
  exit           the window manager's close message (WM_DELETE_WINDOW) to the end of the
                 process, as wait4 sees it
  RSS            VmHWM from /proc right before the close message, and ru_maxrss
  CPU            user + system time of the whole process (rusage)

Two runs per server: unpinned, and pinned (as `taskset -c`) with the programs on two
CPUs (the trainer starts fontconfig on a second thread) and the X server and the probe
on a third (the idlest, unless --cpus names them). For each it prints the medians, the
spread (25th to 75th percentile; the ranges below), the ratio of the trainer's median
to each yardstick's, the median of the rounds' own ratios ("paired") with their spread,
and the goals
against the fair yardstick: final picture at most 0.85, exit at most 1.00, RSS at most
1.00. --compare starts another build of the trainer in the same rounds, for the A/B of
a change. Then the answers to input (click_bench.py). With --strict the exit status is 3 when a goal is missed. On a machine
that others load, a pinned CPU is shared with their work: read the spread before the
ratio, and the load printed first."""

import argparse
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import click_bench  # noqa: E402
import xsession  # noqa: E402
from bench_stats import median, paired_ratio, paired_spread, spread  # noqa: E402
from startup_rounds import Runner, image_plugins, interleaved  # noqa: E402
from xsession import XSession  # noqa: E402

SCREEN = (1600, 1200)

# (label, key, scale, unit, goal against the fair yardstick: the largest ratio that passes)
ROWS = [
    ("final picture of the start page", "paint", 1000, "ms", 0.85),
    ("  map (detail)", "map", 1000, "ms", None),
    ("close to end of process", "exit", 1000, "ms", 1.00),
    ("CPU time, user + system", "cpu", 1000, "ms", None),
    ("peak RSS before close (VmHWM)", "hwm", 1, "MiB", 1.00),
    ("peak RSS of the process (maxrss)", "maxrss", 1, "MiB", 1.00),
]


def server(kind):
    if kind == "xvfb":
        return XSession(*SCREEN)
    import xorg_dummy
    return xorg_dummy.XorgSession()


def server_pid(x):
    return x.server.pid if getattr(x, "server", None) else x.children[0].pid


def run(args, programs, probe, kind, label, program_cpus=None, server_cpus=None):
    """One run of interleaved rounds on a fresh X server; True when the goals are met."""
    with server(kind) as x:
        if server_cpus:
            os.sched_setaffinity(server_pid(x), server_cpus)
        x.x("xdotool", "mousemove", "--sync", "0", "0")  # no hover effects in the windows
        runner = Runner(x, probe, program_cpus, server_cpus)
        refs = {name: os.path.join(x.tmp.name, f"{name}.ref") for name in programs}
        for name, path in programs.items():
            runner.once(path, refs[name], record=True)
        results = interleaved(runner, programs, refs, args.rounds, args.warmup)
    return report(args, results, f"{'Xorg, dummy driver' if kind == 'xorg' else 'Xvfb'}, {label}")


def report(args, results, label):
    peers = [n for n in results if n != "trainer"]
    print(f"\n== {label}: {args.rounds} rounds of the {len(results)} after {args.warmup} warm-up rounds, "
          f"interleaved; {SCREEN[0]}x{SCREEN[1]}, -noreset, no window manager")
    head = "".join(f" {n:>8} {'(p25..p75)':>15}" for n in results)
    ratios = "".join(f" {'/' + n:>7} {'paired':>6} {'(p25..p75)':>15}" for n in peers)
    print(f"{'':36}{head} {ratios}  goal (/fair)")
    ok = True
    for name, key, scale, unit, goal in ROWS:
        values = {n: [v[key] * scale for v in results[n]] for n in results}
        med = {n: median(v) for n, v in values.items()}
        ratio = {p: med["trainer"] / med[p] for p in peers}
        verdict = ""
        if goal and "fair" in ratio:
            met = ratio["fair"] <= goal
            verdict = f"<= {goal:.2f} " + ("met" if met else "MISSED")
            ok &= met
        columns = "".join(f" {med[n]:8.1f} {spread(values[n]):>15}" for n in results)
        # Memory differs by fractions of a per cent, which two decimals would hide.
        digits = 3 if unit == "MiB" else 2
        ratios = "".join(f" {ratio[p]:7.{digits}f} {paired_ratio(values['trainer'], values[p]):6.{digits}f}"
                         f" {paired_spread(values['trainer'], values[p], digits):>15}" for p in peers)
        print(f"{name + ' (' + unit + ')':36}{columns} {ratios}  {verdict}")
    for key in ("paint", "map", "exit"):
        ranges = ", ".join(f"{n} {min(v[key] for v in results[n]) * 1000:.0f}..{max(v[key] for v in results[n]) * 1000:.0f}"
                           for n in results)
        print(f"range of {key} (ms): {ranges}")
    reports = ", ".join(f"{n} {median([v['reports'] for v in results[n]]):.0f}" for n in results)
    print(f"damage reports until the final picture (median): {reports}")
    libraries = ", ".join(f"{n} {len(results[n][-1]['libraries'])} "
                          f"(image-format plugins: {' '.join(image_plugins(results[n][-1]['libraries'])) or 'none'})"
                          for n in results)
    print(f"shared objects mapped: {libraries}")
    places = ", ".join(f"{n} {results[n][-1]['screen']} at {results[n][-1]['rect'][0]},{results[n][-1]['rect'][1]}"
                       for n in results)
    print(f"screen and window when mapped: {places}")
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
    """(CPUs of the programs, CPU of the X server and the probe) for the pinned run: as
    given ("2,3:5"), else the three allowed CPUs that were idle longest over half a
    second, on a shared machine: two for the programs (the trainer runs a second thread
    at start-up) and one for the server and the probe."""
    if chosen:
        programs, servers = chosen.split(":")
        return {int(c) for c in programs.split(",")}, {int(c) for c in servers.split(",")}
    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) < 3:
        return set(allowed), set(allowed)
    before = idle_ticks()
    time.sleep(0.5)
    after = idle_ticks()
    idlest = sorted(allowed, key=lambda c: after.get(c, 0) - before.get(c, 0), reverse=True)
    return set(idlest[:2]), {idlest[2]}


def xorg_missing():
    """Why Xorg with the dummy driver cannot run here, or None."""
    import shutil
    import xorg_dummy
    if os.geteuid() != 0:
        return "Xorg with the dummy driver must run as root"
    if not shutil.which("Xorg") or not any(os.path.exists(os.path.join(d, "dummy_drv.so"))
                                           for d in xorg_dummy.DRIVER_DIRS):
        return "Xorg or its dummy driver (xserver-xorg-video-dummy) is not installed"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join("build", "kepler"))
    parser.add_argument("--bench-dir", default=os.path.join("build", "bench"),
                        help="where fair_qt, minimal_qt and paint_probe are")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--warmup", type=int, default=3)
    parser.add_argument("--mode", choices=("both", "unpinned", "pinned"), default="both")
    parser.add_argument("--cpus", help="pinned run: PROGRAM_CPUS:SERVER_CPUS, such as 2,3:5 (default: the idlest)")
    parser.add_argument("--servers", default="xvfb,xorg", help="xvfb, xorg or both (comma-separated)")
    parser.add_argument("--clicks", type=int, default=20, help="samples of each kind of input; 0: none")
    parser.add_argument("--compare", metavar="BINARY",
                        help="another build of the trainer, started in the same rounds (an A/B of a change)")
    parser.add_argument("--peers", default="fair,eager", help="the yardsticks to start (fair, eager or both)")
    parser.add_argument("--strict", action="store_true", help="exit with status 3 when a goal is missed")
    args = parser.parse_args()
    probe = os.path.join(args.bench_dir, "paint_probe")
    yardsticks = {"fair": "fair_qt", "eager": "minimal_qt"}
    programs = {"trainer": os.path.abspath(args.binary)}
    for name in filter(None, args.peers.split(",")):
        programs[name] = os.path.abspath(os.path.join(args.bench_dir, yardsticks[name]))
    if args.compare:
        programs["before"] = os.path.abspath(args.compare)
    for path in [*programs.values(), probe]:
        if not os.access(path, os.X_OK):
            sys.exit(f"startup_bench: {path} is not an executable; build it first")
    os.environ["KEPLER_BINARY"] = programs["trainer"]
    os.environ["KEPLER_REQUIRE_E2E"] = "1"  # a missing tool is an error here, not a skip
    xsession.require("Xvfb", "xdotool", *(["xrdb"] if args.clicks else []))
    with open("/proc/loadavg") as f:
        print(f"machine: {os.cpu_count()} CPUs, load average {' '.join(f.read().split()[:3])} at the start")

    ok = True
    for kind in args.servers.split(","):
        if kind == "xorg" and (why := xorg_missing()):
            print(f"\n== Xorg, dummy driver: skipped: {why}")
            ok = False
            continue
        if args.mode in ("both", "unpinned"):
            ok &= run(args, programs, probe, kind, "unpinned")
        if args.mode in ("both", "pinned"):
            program_cpus, server_cpus = pick_cpus(args.cpus)
            ok &= run(args, programs, probe, kind, f"pinned: programs on CPUs {','.join(map(str, sorted(program_cpus)))}, "
                      f"X server and probe on CPU {','.join(map(str, sorted(server_cpus)))}", program_cpus, server_cpus)
    if args.clicks:
        ok &= click_bench.run(programs["trainer"], probe, args.clicks)
    with open("/proc/loadavg") as f:
        print(f"\nload average {' '.join(f.read().split()[:3])} at the end")
    return 3 if args.strict and not ok else 0


if __name__ == "__main__":
    sys.exit(main())
