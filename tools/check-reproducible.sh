#!/usr/bin/env bash
# Builds the packages twice from the same tree, in two folders of different names and
# depths, one after the other, under different time zones, locales and umasks, and
# fails unless every .deb of the second build is byte for byte the one of the first.
#   tools/check-reproducible.sh [--jobs N] FOLDER
# Each build is tools/build-deb.sh without the test suites.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ "${1:-}" = "--jobs" ]; then jobs="$2"; shift 2; fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--jobs N] FOLDER" >&2
  exit 2
fi
mkdir -p "$1"
top="$(cd "$1" && pwd)"
first="$top/first"
second="$top/second/a/longer/path"
rm -rf "$first" "$top/second"

export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
(umask 022; TZ=UTC LC_ALL=C.UTF-8 bash "$here/build-deb.sh" --jobs "$jobs" "$first") >"$top/first.log" 2>&1 ||
  { tail -30 "$top/first.log"; exit 1; }
(umask 002; TZ=Asia/Vladivostok LC_ALL=ru_RU.UTF-8 bash "$here/build-deb.sh" --jobs "$jobs" "$second") \
  >"$top/second.log" 2>&1 || { tail -30 "$top/second.log"; exit 1; }

status=0
count=0
for deb in "$first"/*.deb; do
  name="$(basename "$deb")"
  count=$((count + 1))
  if cmp -s "$deb" "$second/$name"; then
    echo "same: $name ($(sha256sum < "$deb" | cut -c1-16))"
    continue
  fi
  status=1
  echo "DIFFERENT: $name"
  if command -v diffoscope >/dev/null; then
    diffoscope "$deb" "$second/$name" | head -60 || true
  else
    # Which members differ, for a first look.
    for dir in "$first" "$second"; do mkdir -p "$dir/x-$name" && dpkg-deb -R "$dir/$name" "$dir/x-$name"; done
    diff -r "$first/x-$name" "$second/x-$name" | head -20 || true
  fi
done
if [ "$count" -lt 2 ]; then
  echo "expected kepler and kepler-dbgsym, found $count package(s)" >&2
  exit 1
fi
exit $status
