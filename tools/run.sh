#!/usr/bin/env bash
# Sets up, builds and runs the program; all arguments go to cv. It installs and
# builds what the game needs alone (tools/setup.sh, tools/build.sh --game): the
# program is build/cv. The tests are tools/test.sh's, in a folder of their own.
#
# Given a dump (the first argument, when it is not an option) on a build that has
# no pinned target yet, the build is pinned to that dump first: when the dump
# passes every check of the target but the CRC words (format, size, cartridge id,
# region, revision), its two header CRC words and its hash are read off it, the
# build is configured with them and built again. A dump that fails a check is
# refused with the check's message and nothing is pinned. A build that has a
# pinned target keeps it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/tools/setup.sh"
"$root/tools/build.sh" --game >&2
if [[ $# -ge 1 && -n "$1" && "$1" != -* ]] &&
   "$build/cv" --version | grep -q "^  pinned target *: none"; then
  status=0
  values=$("$build/cv_pin_values" "$1") || status=$?
  if [[ $status -ne 0 ]]; then
    echo "run.sh: nothing was pinned; the build still has no pinned target" >&2
    exit "$status"
  fi
  mapfile -t pins <<< "$values"
  echo "run.sh: the build has no pinned target; pinning it to $1 and building again" >&2
  "$root/tools/build.sh" --game "${pins[@]}" >&2
  echo "run.sh: pinned the build in $build to header CRC ${pins[0]#*=} ${pins[1]#*=}, dump hash ${pins[2]#*=}:" \
       "it runs that dump alone. To undo it, remove $build (or build into a new folder) and run tools/run.sh again." >&2
fi
exec "$build/cv" "$@"
