#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to CMake's configure step).
# When ccache is installed, compiles go through it, so that building again on the
# same machine (another branch, a clean folder) reuses what was compiled before:
# the cache lives in CCACHE_DIR (default ~/.cache/ccache). CV_CCACHE=0 turns it off;
# without ccache the build is the same, only slower to repeat.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
launcher=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
if [[ "${CV_CCACHE:-1}" != 0 ]] && command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  # Files compiled with a precompiled header are cached only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
source "$root/tools/compiler.sh"
read -ra compiler <<< "$(cv_compiler_args "$root/build")"
cmake -S "$root" -B "$root/build" -G Ninja "${compiler[@]}" "${launcher[@]}" "$@" >/dev/null
cmake --build "$root/build"
