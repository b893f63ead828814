"""One start of a program under the benchmark's probe, and rounds of starts of several
programs interleaved on one X server."""

import os
import subprocess
import time


def vm_hwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def mapped_libraries(pid):
    """The paths of the shared objects the process has mapped."""
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[-1] for line in f if ".so" in line.split()[-1]}


def image_plugins(libraries):
    """Qt's image-format plugins among the libraries, by name (gif, ico, jpeg, ...)."""
    return sorted(os.path.basename(p)[len("libq"):].split(".so")[0] for p in libraries if "/imageformats/" in p)


class Runner:
    """Starts programs on a session's X server under paint_probe, the programs on
    `program_cpus` and the probe on `probe_cpus` (None: unpinned)."""

    def __init__(self, x, probe, program_cpus=None, probe_cpus=None):
        self.x, self.probe = x, probe
        self.program_cpus, self.probe_cpus = program_cpus, probe_cpus

    def _pinned(self, cpus):
        return (lambda: os.sched_setaffinity(0, cpus)) if cpus else None

    def _read(self, probe, what, path):
        line = probe.stdout.readline().split()
        if not line or line[0] != what:
            raise RuntimeError(f"{path}: no {what} seen (the probe said {line})")
        return line[1:]

    def start(self, path, ref, record=False, env=None):
        """Starts `path` under a probe; returns (probe, program, figures so far) once its
        picture has settled."""
        probe = subprocess.Popen([self.probe, "record" if record else "watch", ref], env=self.x.env(),
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                 preexec_fn=self._pinned(self.probe_cpus))
        try:
            if probe.stdout.readline().strip() != "ready":
                raise RuntimeError("paint_probe did not start")
            t_start = time.monotonic()
            program = subprocess.Popen([path], env=env or self.x.env(), stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       start_new_session=True, preexec_fn=self._pinned(self.program_cpus))
        except BaseException:
            probe.kill()
            probe.wait()
            raise
        try:
            t_map, screen, *rect = self._read(probe, "map", path)
            t_paint, reports = self._read(probe, "paint", path)
            figures = {"map": float(t_map) - t_start, "paint": float(t_paint) - t_start, "reports": int(reports),
                       "screen": screen, "rect": tuple(int(v) for v in rect)}
        except BaseException:
            self.stop(probe, program)
            raise
        return probe, program, figures

    def command(self, probe, line):
        probe.stdin.write(line + "\n")
        probe.stdin.flush()
        return probe.stdout.readline().split()

    def close(self, probe, program, path):
        """Sends the close message; (seconds from it to the end, rusage)."""
        try:
            line = self.command(probe, "close")
            if len(line) != 2 or line[0] != "close":
                raise RuntimeError(f"{path}: the close message was not sent (the probe said {line})")
            _, status, usage = os.wait4(program.pid, 0)
            t_exit = time.monotonic()
            program.returncode = os.waitstatus_to_exitcode(status)
        except BaseException:
            self.stop(probe, program)
            raise
        probe.wait()
        if program.returncode != 0:
            raise RuntimeError(f"{path} ended with status {program.returncode}")
        return t_exit - float(line[1]), usage

    def stop(self, probe, program):
        for p in (program, probe):
            if p.poll() is None:
                p.kill()
            p.wait()

    def once(self, path, ref, record=False):
        """One start, settled picture and close of `path`; its figures."""
        probe, program, figures = self.start(path, ref, record)
        figures["hwm"] = vm_hwm_kib(program.pid) / 1024
        figures["libraries"] = mapped_libraries(program.pid)
        exit_time, usage = self.close(probe, program, path)
        figures.update({"exit": exit_time, "maxrss": usage.ru_maxrss / 1024, "cpu": usage.ru_utime + usage.ru_stime})
        return figures


def interleaved(runner, programs, refs, rounds, warmup):
    """The figures of every counted round, by program. The order turns from round to
    round, so that each program starts first, in the middle and last equally often."""
    results = {name: [] for name in programs}
    names = list(programs)
    for r in range(warmup + rounds):
        shift = r % len(names)
        order = names[shift:] + names[:shift]
        if r % 2:
            order.reverse()
        for name in order:
            figures = runner.once(programs[name], refs[name])
            if r >= warmup:
                results[name].append(figures)
    return results
