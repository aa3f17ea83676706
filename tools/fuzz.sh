#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#
#   tools/fuzz.sh NAME SECONDS      (tools/fuzz.sh mod_zip 600)
#
# NAME is a target of cv_add_fuzz_target (docs/FUZZING.md lists them). The clang
# build lives in build-fuzz (made on first use; CV_FUZZ_BUILD names another
# folder, CV_JOBS the build's jobs). The corpus
# starts from the target's seeds and grows in build-fuzz/corpus/NAME; an input
# that fails is written to build-fuzz/crashes/NAME. Copy it into
# tests/fuzz/found/NAME and the test command runs it from then on. A dictionary
# of the input's keywords, tests/fuzz/dict/NAME.dict, is handed to libFuzzer
# when there is one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
name=${1:?usage: tools/fuzz.sh NAME SECONDS}
seconds=${2:?usage: tools/fuzz.sh NAME SECONDS}
build=${CV_FUZZ_BUILD:-$root/build-fuzz}
"$root/tools/setup.sh" --all

if [[ ! -f "$build/build.ninja" ]]; then
  # The compiler the build scripts choose (tools/compiler.sh), which must be a clang
  # with libFuzzer: Clang 19 and its runtime (tools/packages.d/base.txt, fuzz.txt).
  # CC and CXX in the environment name another.
  source "$root/tools/compiler.sh"
  read -ra compiler <<< "$(cv_compiler_args "$build")"
  if [[ -z "${CC:-}${CXX:-}" && ${#compiler[@]} -eq 0 ]]; then
    echo "fuzz.sh: clang-19 is not installed (tools/setup.sh installs it)" >&2
    exit 1
  fi
  launcher=()
  if [[ "${CV_CCACHE:-1}" != 0 ]] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$build" -G Ninja "${compiler[@]}" "${launcher[@]}" -DCV_FUZZ=ON \
    -DCV_SANITIZE=address,undefined -DCV_BUILD_BENCH=OFF -DCV_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"${CV_JOBS:-3}" --target "fuzz_$name" cv_fuzz_seeds
"$build/tests/fuzz/cv_fuzz_seeds" "$build/fuzz_seeds"

exe=$(find "$build/tests" -name "fuzz_$name" -type f -perm -u+x | head -n 1)
[[ -n "$exe" ]] || { echo "fuzz.sh: no target fuzz_$name" >&2; exit 1; }
corpus="$build/corpus/$name"
crashes="$build/crashes/$name"
mkdir -p "$corpus" "$crashes"
inputs=("$corpus" "$build/fuzz_seeds/$name")
[[ -d "$root/tests/fuzz/found/$name" ]] && inputs+=("$root/tests/fuzz/found/$name")
options=(-max_total_time="$seconds" -artifact_prefix="$crashes/")
[[ -f "$root/tests/fuzz/dict/$name.dict" ]] && options+=(-dict="$root/tests/fuzz/dict/$name.dict")
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$exe" "${options[@]}" "${inputs[@]}"
