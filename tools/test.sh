#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" -DCV_WERROR=ON -DCV_DEBUG_INFO=OFF
cd "$root/build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
