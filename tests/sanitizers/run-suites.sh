#!/usr/bin/env bash
# Runs every suite of a KEPLER_SANITIZE build (address, undefined-behaviour and leak
# sanitizers), the end-to-end tests on the sanitized program included.
#   tests/sanitizers/run-suites.sh BUILD_DIR JOBS
# Each sanitized process writes its reports to a file of its own, so that a report from a
# program that an end-to-end test starts, ends or kills is not lost in a test's output;
# any report fails the run, whatever the tests said.
set -uo pipefail
build=$(cd "$1" && pwd)
jobs=$2
here=$(cd "$(dirname "$0")" && pwd)
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:suppressions=$here/ubsan.supp"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

(cd "$build" && ctest --output-on-failure -j"$jobs")
status=$?

found=("$reports"/*)
if [ -e "${found[0]}" ]; then
  for report in "${found[@]}"; do
    echo "==== sanitizer report $(basename "$report")"
    cat "$report"
  done
  echo "sanitize: ${#found[@]} sanitizer report(s), see above" >&2
  status=1
fi
exit $status
