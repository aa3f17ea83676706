#!/usr/bin/env bash
# Builds and runs the benchmarks (all, or those whose executable names are given).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh" --all
"$root/tools/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCV_BUILD_BENCH=ON
cd "$root/build/bench"
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || mapfile -t targets < <(find . -maxdepth 1 -type f -executable -name 'bench_*' -printf '%f\n' | sort)
for t in "${targets[@]}"; do
  echo "== $t"
  "./$t"
done
