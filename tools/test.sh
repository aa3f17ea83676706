#!/usr/bin/env bash
# Sets up, builds and runs every test (the benchmarks are left out of the build:
# tools/bench.sh builds and runs them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" -DCV_WERROR=ON -DCV_DEBUG_INFO=OFF -DCV_BUILD_BENCH=OFF
cd "$root/build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
