#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the trainer needs.
# Safe to run again: it asks apt-get only for what is missing.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev libgif-dev
            libxrandr-dev libx11-dev libxcb1-dev libxcb-randr0-dev fonts-dejavu-core fonts-liberation2
            libgtest-dev
            qt6-translations-l10n libxext-dev libxdamage-dev libxfixes-dev libxtst-dev)
# qt6-translations-l10n: Qt's own texts (a field's context menu, standard buttons) in the
# user's language. libxext-dev, libxdamage-dev, libxfixes-dev, libxtst-dev: the
# benchmark's probe (bench/). fonts-dejavu-core: fontconfig's sans-serif, which the
# package depends on, so that the build machine's pictures are those its users see (the
# fresh-root test compares them).
test_pkgs=(xvfb openbox icewm xdotool x11-utils x11-xserver-utils xclip wmctrl
           xserver-xorg-core xserver-xorg-video-dummy locales imagemagick clang libclang-rt-14-dev python3
           desktop-file-utils appstream dpkg-dev file binutils man-db groff-base librsvg2-bin
           dbus at-spi2-core python3-pyatspi libxres1
           orca speech-dispatcher speech-dispatcher-audio-plugins espeak-ng dconf-gsettings-backend
           gsettings-desktop-schemas libglib2.0-bin util-linux
           xfwm4 metacity marco mutter kwin-x11 kwin-style-breeze fluxbox tint2 lxpanel
           mate-settings-daemon-common)
# dbus: dbus-daemon and dbus-send; libxres1: what a client holds on the X server.
# The real screen reader: Orca, speech-dispatcher (its libao output plays through libao's
# built-in null driver), espeak-ng to time what was said, dconf and the desktop schemas
# for the accessibility setting (gsettings, from libglib2.0-bin), unshare (util-linux).
# The window managers and panels of the classrooms the trainer is tried under (marco does
# not start without the MATE settings schemas; kwin_x11 draws no frame without its Breeze
# style).

# make deb: dpkg-buildpackage with debhelper, the checks lintian and hardening-check
# (devscripts) make of the result, and the suites dh_auto_test runs.
packaging_pkgs=(dpkg-dev debhelper fakeroot lintian devscripts binutils file xz-utils python3 libgtest-dev)
# make repo and the fresh-root test: the repository's indexes and signature, a minimal
# Debian root to install into.
repo_pkgs=(apt-utils gnupg debootstrap util-linux)

# --cross ARCH (arm64): the cross compiler, qemu to run that architecture's programs, and
# the build dependencies of debian/control for ARCH, through Debian's multiarch.
cross_pkgs=(qemu-user-static binfmt-support)

want=("${build_pkgs[@]}")
with_tests="" cross=""
while [ $# -gt 0 ]; do
  case "$1" in
    # The install tests build the packages and check them as make deb does.
    --with-tests) with_tests=1; want+=("${test_pkgs[@]}" "${packaging_pkgs[@]}" "${repo_pkgs[@]}") ;;
    --packaging) want+=("${packaging_pkgs[@]}" "${repo_pkgs[@]}") ;;
    --cross) cross="$2"; shift; want+=("${packaging_pkgs[@]}" "${cross_pkgs[@]}" "crossbuild-essential-$cross") ;;
    *) echo "install-deps: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: this system has no apt-get; install these packages by hand: ${want[*]}" >&2
  exit 1
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

# Another apt-get (a second build, a desktop's updater) may hold the lock: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
if [ -n "$cross" ] && ! dpkg --print-foreign-architectures | grep -qx "$cross"; then
  echo "install-deps: adding the $cross architecture"
  "${sudo[@]}" dpkg --add-architecture "$cross"
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ -n "$cross" ]; then
  source_dir="$(cd "$(dirname "$0")/.." && pwd)"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" build-dep -y -qq --no-install-recommends \
    -a "$cross" -P cross,nocheck "$source_dir" >/dev/null
  # The arm64 root's programs run through qemu: the kernel's binfmt_misc hands them over.
  if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  fi
  qemu="qemu-$(dpkg-architecture -a "$cross" -q DEB_HOST_GNU_CPU 2>/dev/null)"
  "${sudo[@]}" update-binfmts --enable "$qemu" 2>/dev/null || true
fi

# The Russian locale makes X11 titles and the regional-settings tests meaningful.
if [ -n "$with_tests" ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "install-deps: generating the ru_RU.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    "${sudo[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
  else
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
fi
