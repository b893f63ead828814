#!/usr/bin/env bash
# Builds the source and binary packages with dpkg-buildpackage from a copy of the tree,
# so that everything it writes next to the source (.dsc, .changes, .buildinfo, the
# orig tarball) lands in the output folder and nothing in the checkout.
#   tools/build-deb.sh [--arch ARCH] [--jobs N] OUTPUT_FOLDER
#   tools/build-deb.sh --rebuild --version VERSION [--arch ARCH] [--jobs N] OUTPUT_FOLDER
# --arch cross-builds for a Debian architecture (arm64): dpkg-buildpackage -a ARCH.
# --rebuild builds the copy a former run left in OUTPUT_FOLDER again as a higher VERSION
# (a change-log entry on top), binary packages only and without a clean, so only what
# changed is compiled.
# DEB_BUILD_OPTIONS=nocheck leaves the tests out.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"

arch="" version="" rebuild="" jobs="$(nproc 2>/dev/null || echo 2)"
while [ $# -gt 1 ]; do
  case "$1" in
    --rebuild) rebuild=1; shift ;;
    --arch) arch="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: $0 [--rebuild --version VERSION] [--arch ARCH] [--jobs N] OUTPUT_FOLDER" >&2
  exit 2
fi
mkdir -p "$1"
out="$(cd "$1" && pwd)"

changelog="$source_dir/debian/changelog"
upstream="$(dpkg-parsechangelog -l "$changelog" -S Version | sed 's/-[^-]*$//')"
epoch="$(dpkg-parsechangelog -l "$changelog" -S Timestamp)"
tree="$out/kepler-$upstream"
args=(-us -uc "-j$jobs")
# A cross build cannot run the test programs: it needs none of their build dependencies.
if [ -n "$arch" ]; then
  args+=(-a "$arch" -Pcross,nocheck)
  export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
fi

if [ -n "$rebuild" ]; then
  if [ ! -d "$tree/debian" ] || [ -z "$version" ]; then
    echo "build-deb: --rebuild needs --version and the tree of a former run in $out" >&2
    exit 2
  fi
  changelog="$tree/debian/changelog"
  { printf 'kepler (%s) bookworm; urgency=medium\n\n  * Rebuilt.\n\n' "$version"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
      "$(date -u -R -d "@$(($(dpkg-parsechangelog -l "$changelog" -S Timestamp) + 86400))")"
    cat "$changelog"; } > "$changelog.new"
  mv "$changelog.new" "$changelog"
  cd "$tree"
  dpkg-buildpackage "${args[@]}" -b -nc
  ls -l "$out"/*.deb
  exit 0
fi

rm -rf "$tree" "$out"/kepler_* "$out"/kepler-dbgsym_*
mkdir -p "$tree"

# The files git knows of (new ones not yet added included), as they are in the work tree.
(
  cd "$source_dir"
  if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done
  else
    find . -path ./.git -prune -o -path './build*' -prune -o -path ./out -prune -o -type f -print0
  fi
) | tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -

# The upstream tarball, the same bytes for the same files.
tar -C "$out" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --exclude="kepler-$upstream/debian" -cf - "kepler-$upstream" | xz -9 -T1 > "$out/kepler_$upstream.orig.tar.xz"

cd "$tree"
dpkg-buildpackage "${args[@]}"
ls -l "$out"/*.deb
