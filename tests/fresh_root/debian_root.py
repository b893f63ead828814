"""A fresh minimal Debian 12 root for one test run: debootstrap --variant=minbase from the
Debian mirror this machine's apt is configured with, kept as a tar file in a cache
folder (KEPLER_ROOT_CACHE, else $XDG_CACHE_HOME/kepler or ~/.cache/kepler) and unpacked
anew for each run; commands run in it through chroot in a mount namespace of their own,
so the /proc mounted there goes away with them."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import time

SUITE = "bookworm"


def debian_sources(paths=None):
    """[(uri, suites, components)] of the apt sources for Debian 12 that this machine
    uses: one-line entries in sources.list files and deb822 stanzas in .sources files."""
    paths = paths or ["/etc/apt/sources.list", *sorted(glob.glob("/etc/apt/sources.list.d/*.list")),
                      *sorted(glob.glob("/etc/apt/sources.list.d/*.sources"))]
    found = []
    for path in paths:
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if path.endswith(".sources"):
            for stanza in re.split(r"\n\s*\n", text):
                fields = {}
                for line in stanza.splitlines():
                    if line.strip().startswith("#") or ":" not in line:
                        continue
                    key, value = line.split(":", 1)
                    fields[key.strip().lower()] = value.split()
                if "deb" in fields.get("types", []) and fields.get("enabled", ["yes"]) != ["no"]:
                    for uri in fields.get("uris", []):
                        found.append((uri, fields.get("suites", []), fields.get("components", [])))
        else:
            for line in text.splitlines():
                line = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
                if len(line) >= 3 and line[0] == "deb":
                    found.append((line[1], [line[2]], line[3:]))
    return [(uri, [s for s in suites if s.startswith(SUITE)], components)
            for uri, suites, components in found if any(s.startswith(SUITE) for s in suites)]


def mirror():
    """The URI that carries the suite itself (not only its updates or security fixes)."""
    for uri, suites, components in debian_sources():
        if SUITE in suites and "main" in components:
            return uri
    raise RuntimeError(f"no apt source for {SUITE} main in /etc/apt/sources.list*")


def cache_folder():
    folder = os.environ.get("KEPLER_ROOT_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "kepler")
    os.makedirs(folder, exist_ok=True)
    return folder


def cached_root_tar(arch, log):
    """The tar file of a minbase root for arch, made by debootstrap when the cache has
    none. An arm64 root is made on an amd64 machine in two stages, the second run
    under qemu-user-static through binfmt_misc."""
    tar = os.path.join(cache_folder(), f"{SUITE}-minbase-{arch}.tar")
    if os.path.exists(tar):
        log(f"root: cached {tar}")
        return tar
    start = time.monotonic()
    with tempfile.TemporaryDirectory(dir=cache_folder()) as tmp:
        root = os.path.join(tmp, "root")
        native = arch == host_arch()
        command = ["debootstrap", "--variant=minbase", f"--arch={arch}"]
        if not native:
            command.append("--foreign")
        subprocess.run([*command, SUITE, root, mirror()], check=True, capture_output=True)
        if not native:
            subprocess.run(["chroot", root, "/debootstrap/debootstrap", "--second-stage"], check=True,
                           capture_output=True)
        subprocess.run(["tar", "-C", root, "-cf", tar + ".part", "."], check=True)
        os.replace(tar + ".part", tar)
    log(f"root: debootstrap of {SUITE} {arch} took {time.monotonic() - start:.0f} s")
    return tar


def host_arch():
    return subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()


class DebianRoot:
    """A fresh copy of the cached root in folder/root, its apt sources those of this
    machine for the suite, its name server this machine's."""

    def __init__(self, folder, arch, log=print):
        self.log = log
        self.path = os.path.join(folder, "root")
        if os.path.exists(self.path):
            shutil.rmtree(self.path)
        os.makedirs(self.path)
        tar = cached_root_tar(arch, log)
        start = time.monotonic()
        subprocess.run(["tar", "-C", self.path, "-xf", tar], check=True)
        log(f"root: unpacked in {time.monotonic() - start:.0f} s")
        stanzas = [f"Types: deb\nURIs: {uri}\nSuites: {' '.join(suites)}\nComponents: main\n"
                   f"Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
                   for uri, suites, components in debian_sources() if "main" in components]
        self.write("etc/apt/sources.list.d/debian.sources", "\n".join(stanzas))
        os.remove(self.inside("etc/apt/sources.list"))
        shutil.copy("/etc/resolv.conf", self.inside("etc/resolv.conf"))

    def inside(self, relative):
        return os.path.join(self.path, relative.lstrip("/"))

    def write(self, relative, text, mode=0o644):
        path = self.inside(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(path, mode)

    def run(self, *command, check=True):
        """Runs a command in the root as root, with /proc mounted; returns its output."""
        script = 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"'
        environment = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "LANG": "C.UTF-8",
                       "DEBIAN_FRONTEND": "noninteractive", "HOME": "/root"}
        result = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", script, self.path,
                                 *command], env=environment, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} in the root exited with {result.returncode}:\n"
                                 f"{result.stdout[-3000:]}{result.stderr[-3000:]}")
        return result.stdout

    def packages(self):
        """{name: version} of the installed packages."""
        out = self.run("dpkg-query", "-W", "-f", "${db:Status-Abbrev} ${Package} ${Version}\n")
        return {p: v for status, p, v in (line.split() for line in out.splitlines()) if status == "ii"}
