#!/usr/bin/env bash
# One test program under ThreadSanitizer: builds it in a build folder of its own
# with CV_SANITIZE=thread and runs it a few times in a shuffled order. A race, a
# lock-order inversion or a use after free fails the run. Slower than the test
# command (a separate build of the libraries the program links); the CI need not run it.
#   tools/tsan_tests.sh <test program> [build folder, default build-tsan] [extra CMake arguments...]
# e.g. tools/tsan_tests.sh cv_tests_frontend_prompt_threads (the prompt overlay
# against the UI loop's thread); tools/tsan_hotplug.sh runs the controller tests,
# tools/tsan_program.sh the whole program. CV_TSAN_GTEST adds arguments for the
# test program (a filter), CV_TSAN_REPEAT sets the number of runs (3).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:?"usage: $0 <test program> [build folder] [extra CMake arguments...]"}
shift
build=${1:-$root/build-tsan}
shift || true
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCV_SANITIZE=thread -DCV_DEBUG_INFO=OFF -DCV_BUILD_BENCH=OFF -DCV_WERROR=OFF \
  "${launcher[@]}" "$@" >/dev/null
ninja -C "$build" -j"${CV_JOBS:-3}" "$target"
program=$(find "$build/tests" -type f -name "$target" -perm -u+x | head -n 1)
[[ -n "$program" ]] || { echo "no test program $target in $build/tests" >&2; exit 1; }
# The system libraries not built with the sanitizer (lavapipe, the validation
# layer, libxcb) are suppressed for every test program, as for the whole program.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp ${TSAN_OPTIONS:-}"
export SDL_VIDEODRIVER=dummy
"$program" --gtest_shuffle --gtest_repeat="${CV_TSAN_REPEAT:-3}" ${CV_TSAN_GTEST:-}
