#!/usr/bin/env bash
# Sets up, builds and runs the program; all arguments go to cv.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" >&2
exec "$root/build/cv" "$@"
