#!/usr/bin/env bash
# Pictures of every page of the trainer, for the README and for review.
#   tools/screenshots.sh [BINARY [FOLDER]]    defaults: build/kepler, out/screenshots
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec python3 "$here/screenshots.py" --binary "${1:-build/kepler}" "${2:-out/screenshots}"
