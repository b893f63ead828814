#!/usr/bin/env bash
# Runs every libFuzzer target of a KEPLER_FUZZ build: first a replay of its corpora, then
# a bounded run of mutations. Any sanitizer or libFuzzer report ends this with a failure.
#   tests/fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET
# The corpora of a target: its own seeds (written by the target), the inputs that earlier
# runs found (kept in BUILD_DIR/fuzz-corpus/NAME), and for the picture readers the files
# in assets/.
set -euo pipefail
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="suppressions=$source_dir/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

targets=("$build"/tests/*_fuzz)
[ -x "${targets[0]}" ] || { echo "fuzz: no fuzz targets in $build/tests" >&2; exit 1; }
for target in "${targets[@]}"; do
  name=$(basename "$target")
  found="$build/fuzz-corpus/$name"
  seeds="$build/fuzz-seeds/$name"
  rm -rf "$seeds"
  mkdir -p "$found" "$seeds"
  "$target" --write-seeds "$seeds" >/dev/null
  corpora=("$found" "$seeds")
  case "$name" in picture_*) corpora+=("$source_dir/assets") ;; esac
  # Crash and leak reproducers go to the build folder, not to where make was started.
  options=(-artifact_prefix="$build/fuzz-" -timeout=60 -print_final_stats=1)

  log="$build/fuzz-$name.log"
  echo "== $name: replaying $(find "${corpora[@]}" -type f | wc -l) inputs"
  "$target" "${options[@]}" -runs=0 "${corpora[@]}" >"$log" 2>&1 \
    || { tail -n 60 "$log" >&2; echo "fuzz: $name failed on its corpora" >&2; exit 1; }
  grep -E 'INITED' "$log"
  echo "== $name: fuzzing for $seconds s"
  "$target" "${options[@]}" -max_total_time="$seconds" "${corpora[@]}" >"$log" 2>&1 \
    || { tail -n 60 "$log" >&2; echo "fuzz: $name found a fault" >&2; exit 1; }
  grep -E 'DONE|stat::number_of_executed_units|stat::new_units_added' "$log"
done
