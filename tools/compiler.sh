# Sourced by the build scripts: the compiler a new build folder is configured
# with. Clang 19 when it is installed (tools/packages.d/base.txt lists it): it
# compiles this tree's test programs in about three fifths of GCC's time and the
# program's libraries in about nine tenths. CC or CXX set in the environment, or
# a folder already configured, keep their compiler; without Clang 19, CMake's
# default (GCC) builds the same tree.
cv_compiler_args() {
  local build_dir=$1
  [[ -f "$build_dir/CMakeCache.txt" ]] && return 0
  [[ -n "${CC:-}${CXX:-}" ]] && return 0
  if command -v clang-19 >/dev/null && command -v clang++-19 >/dev/null; then
    echo "-DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19"
  fi
}
