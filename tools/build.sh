#!/usr/bin/env bash
# Configures and builds; the arguments after the mode go to CMake's configure step.
#
#   tools/build.sh [CMake arguments]          build/ with the options it has (a new
#                                             one gets CMake's defaults): every target
#   tools/build.sh --game [CMake arguments]   build/, the player's program alone (cv and
#                                             cv_pin_values): what tools/run.sh builds
#   tools/build.sh --tests [CMake arguments]  build-tests/, everything the tests need:
#                                             what tools/test.sh builds
#
# The player's build and the test command's build live in folders of their own and
# each sets every option it relies on, so that neither changes the other: the
# player's program keeps its debug information (crash reports with source lines)
# whatever the tests were built with. A new build/ made by --game leaves out the
# tests and the benchmarks (their packages are not installed for a player); one
# made before keeps them, and --game builds only the program in it.
#
# When ccache is installed, compiles go through it, so that building again on the
# same machine (another branch, a clean folder) reuses what was compiled before:
# the cache lives in CCACHE_DIR (default ~/.cache/ccache). CV_CCACHE=0 turns it off;
# without ccache the build is the same, only slower to repeat.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$root/build"
options=()
targets=()
case "${1:-}" in
  --game)
    shift
    options=(-DCV_DEBUG_INFO=ON -DCV_WERROR=OFF)
    [[ -f "$dir/CMakeCache.txt" ]] || options+=(-DCV_BUILD_TESTS=OFF -DCV_BUILD_BENCH=OFF)
    targets=(--target cv cv_pin_values)
    ;;
  --tests)
    shift
    dir="$root/build-tests"
    options=(-DCV_BUILD_TESTS=ON -DCV_BUILD_BENCH=OFF -DCV_WERROR=ON -DCV_DEBUG_INFO=OFF)
    ;;
esac
launcher=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
if [[ "${CV_CCACHE:-1}" != 0 ]] && command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  # Files compiled with a precompiled header are cached only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
source "$root/tools/compiler.sh"
read -ra compiler <<< "$(cv_compiler_args "$dir")"
cmake -S "$root" -B "$dir" -G Ninja "${compiler[@]}" "${launcher[@]}" "${options[@]}" "$@" >/dev/null
cmake --build "$dir" "${targets[@]}"
