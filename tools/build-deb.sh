#!/usr/bin/env bash
# Builds the source and binary packages with dpkg-buildpackage from a copy of the tree,
# so that everything it writes next to the source (.dsc, .changes, .buildinfo, the
# orig tarball) lands in the output folder and nothing in the checkout.
#   tools/build-deb.sh [--arch ARCH] [--version VERSION] [--jobs N] OUTPUT_FOLDER
# --arch cross-builds for a Debian architecture (arm64): dpkg-buildpackage -a ARCH.
# --version puts a change-log entry for VERSION on top in the copy, for a rebuilt
# higher version. DEB_BUILD_OPTIONS=nocheck leaves the tests out.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"

arch="" version="" jobs="$(nproc 2>/dev/null || echo 2)"
while [ $# -gt 1 ]; do
  case "$1" in
    --arch) arch="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: $0 [--arch ARCH] [--version VERSION] [--jobs N] OUTPUT_FOLDER" >&2
  exit 2
fi
mkdir -p "$1"
out="$(cd "$1" && pwd)"

changelog="$source_dir/debian/changelog"
upstream="$(dpkg-parsechangelog -l "$changelog" -S Version | sed 's/-[^-]*$//')"
epoch="$(dpkg-parsechangelog -l "$changelog" -S Timestamp)"
tree="$out/kepler-$upstream"
rm -rf "$tree" "$out"/kepler_*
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

if [ -n "$version" ]; then
  {
    printf 'kepler (%s) bookworm; urgency=medium\n\n  * Rebuilt.\n\n' "$version"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
      "$(date -u -R -d "@$((epoch + 86400))")"
    cat "$changelog"
  } > "$tree/debian/changelog"
fi

args=(-us -uc "-j$jobs")
if [ -n "$arch" ]; then args+=(-a "$arch"); fi
cd "$tree"
dpkg-buildpackage "${args[@]}"
ls -l "$out"/*.deb
