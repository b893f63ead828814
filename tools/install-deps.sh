#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the trainer needs.
# Safe to run again: it asks apt-get only for what is missing.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev libgif-dev
            libxrandr-dev libx11-dev libxcb1-dev fonts-liberation2 libgtest-dev)
test_pkgs=(xvfb openbox icewm xdotool x11-utils x11-xserver-utils xclip wmctrl
           xserver-xorg-core xserver-xorg-video-dummy locales imagemagick clang libclang-rt-14-dev python3
           desktop-file-utils appstream dpkg-dev file binutils man-db groff-base librsvg2-bin
           dbus at-spi2-core python3-pyatspi libxres1
           xfwm4 metacity marco mutter kwin-x11 kwin-style-breeze fluxbox tint2 lxpanel
           mate-settings-daemon-common)
# dbus: dbus-daemon and dbus-send; libxres1: what a client holds on the X server; the
# window managers and panels of the classrooms the trainer is tried under (marco does not
# start without the MATE settings schemas; kwin_x11 draws no frame without its Breeze style)

# make deb: dpkg-shlibdeps computes the package's Depends line.
packaging_pkgs=(dpkg-dev binutils file)

want=("${build_pkgs[@]}")
if [ "${1:-}" = "--with-tests" ]; then want+=("${test_pkgs[@]}"); fi
if [ "${1:-}" = "--packaging" ]; then want+=("${packaging_pkgs[@]}"); fi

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

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  # Another apt-get (a second build, a desktop's updater) may hold the lock: wait for it.
  lock=(-o DPkg::Lock::Timeout=600)
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Russian locale makes X11 titles and the regional-settings tests meaningful.
if [ "${1:-}" = "--with-tests" ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "install-deps: generating the ru_RU.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    "${sudo[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
  else
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
fi
