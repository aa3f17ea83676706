#!/usr/bin/env bash
# Sets up, builds and runs every test, in build-tests/ (the player's build/ is left
# as it is; the benchmarks are left out: tools/bench.sh builds and runs them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" --all
"$root/tools/build.sh" --tests
cd "$root/build-tests"
# The tests that start the whole program and time it on a virtual screen take a
# slot of "program_runs" each (cmake/CvTargets.cmake): a third of the cores, at
# least two, so that the others' load does not starve them.
cores=$(nproc)
slots=$(( cores / 3 > 2 ? cores / 3 : 2 ))
printf '{"version": {"major": 1, "minor": 0}, "local": [{"program_runs": [{"id": "0", "slots": %d}]}]}\n' "$slots" \
  > ctest_resources.json
# One slot more than the cores: the compile-alone check (Unity.EveryFileCompilesAlone)
# runs beside the tests in a slot of its own.
ctest --output-on-failure --timeout 600 -j "$(( cores + 1 ))" --resource-spec-file ctest_resources.json
