#!/usr/bin/env bash
# The whole program under ThreadSanitizer: the end-to-end tests that start the
# program's test build (the synthetic game) — the start sequence, controllers and
# hot-plug, menus, saves, mods — built and run once by tools/tsan_tests.sh. Every
# started program writes its reports to the build folder's tsan-reports/; the
# run fails when there is any (a race, a lock-order inversion, a misuse of a
# lock). Suppressions (tools/tsan.supp) cover the system libraries that are not
# built with the sanitizer. The crash reporter prints from the fatal signal's
# handler on purpose (the process is ending), so such calls are not reported.
#   tools/tsan_program.sh [build folder, default build-tsan] [gtest filter]
# CV_TSAN_REPORTS names another folder for the reports (runs side by side).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-tsan}
# The start refused for want of address space is left out: it limits the address
# space below what the sanitizer itself reserves.
filter=${2:-RunGame*:-RunGame.RuntimeThatCannotStartEndsWithOneNotZero}
reports=${CV_TSAN_REPORTS:-$build/tsan-reports}
rm -rf "$reports"
mkdir -p "$reports"
status=0
TSAN_OPTIONS="log_path=$reports/report suppressions=$root/tools/tsan.supp report_signal_unsafe=0 ${TSAN_OPTIONS:-}" \
  CV_TSAN_REPEAT=1 CV_TSAN_GTEST="--gtest_filter=$filter" "$root/tools/tsan_tests.sh" cv_tests_port "$build" || status=$?
found=$(grep -l "^WARNING: ThreadSanitizer" -r "$reports" | wc -l || true)
if [ "$found" -gt 0 ]; then
  echo "ThreadSanitizer reported in $found program run(s) (see $reports):"
  grep -h "^WARNING: ThreadSanitizer" -r "$reports" | sed 's/ (pid=[0-9]*)//' | sort | uniq -c
  exit 1
fi
exit "$status"
