#!/usr/bin/env bash
# The whole program under ThreadSanitizer: builds the program's test build (the
# synthetic game) and its end-to-end tests in a build folder of their own with
# CV_SANITIZE=thread, runs the tests that start the program (RunGame*: the start
# sequence, controllers and hot-plug, menus, saves, mods) and fails when any
# started program reported a race, a lock-order inversion or a misuse of a lock.
# Reports are kept in the build folder's tsan-reports/. Slow (a separate build of
# everything the program links, and every run about ten times slower); the CI
# need not run it.
#   tools/tsan_program.sh [build folder, default build-tsan] [gtest filter, default RunGame* but one]
# The crash reporter prints from the fatal signal's handler on purpose (the
# process is ending), so calls in a signal handler are not reported.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-tsan}
# The start refused for want of address space is left out: it limits the address
# space below what the sanitizer itself reserves.
filter=${2:-RunGame*:-RunGame.RuntimeThatCannotStartEndsWithOneNotZero}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCV_SANITIZE=thread -DCV_DEBUG_INFO=OFF -DCV_BUILD_BENCH=OFF -DCV_WERROR=OFF \
  "${launcher[@]}" >/dev/null
ninja -C "$build" -j"${CV_JOBS:-3}" cv_tests_port
reports=$build/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="log_path=$reports/report suppressions=$root/tools/tsan.supp report_signal_unsafe=0 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
status=0
"$build/tests/port/cv_tests_port" --gtest_filter="$filter" || status=$?
found=$(find "$reports" -type f | wc -l)
if [ "$found" -gt 0 ]; then
  echo "ThreadSanitizer reported in $found program run(s):"
  grep -h "^WARNING: ThreadSanitizer" "$reports"/* | sort | uniq -c
  exit 1
fi
exit "$status"
