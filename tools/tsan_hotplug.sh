#!/usr/bin/env bash
# The controller hot-plug path under ThreadSanitizer: builds the port's input
# tests (the input library, controller discovery and the input callbacks; among
# them the main, game and menu threads around hot-plug) in a build folder of
# their own with CV_SANITIZE=thread, and runs them a few times in a shuffled
# order. A race, a lock-order inversion or a use after free fails the run.
# Slower than the test command (a separate build of the input library and what
# it links); the CI need not run it.
#   tools/tsan_hotplug.sh [build folder, default build-tsan] [extra CMake arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-tsan}
shift || true
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCV_SANITIZE=thread -DCV_DEBUG_INFO=OFF -DCV_BUILD_BENCH=OFF -DCV_WERROR=OFF \
  "${launcher[@]}" "$@" >/dev/null
ninja -C "$build" -j"${CV_JOBS:-3}" cv_tests_port_input
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export SDL_VIDEODRIVER=dummy
"$build/tests/port/cv_tests_port_input" --gtest_shuffle --gtest_repeat="${CV_TSAN_REPEAT:-3}"
