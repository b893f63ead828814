#!/usr/bin/env bash
# Redraws the pictures and the icon into assets/, and the icon for the desktop's icon
# theme into data/icons/hicolor/. Run it after changing a picture's code, look at the
# result, and commit the new files together with the code.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-assets}"
# A fresh folder needs no tests; an existing one keeps its own settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target draw_pictures -j"$(nproc)"
"$build/tools/draw_pictures/draw_pictures" "$root/assets" "$root/data/icons/hicolor"
echo "regenerate-assets: pictures written to $root/assets, theme icons to $root/data/icons/hicolor"
