#!/usr/bin/env bash
# Checks random programs through the whole mod code path: csmith's random C
# programs, or with --asm random assembly programs (tests/modcompiler/asm_program.h).
# Each is built with the mod flags and run under qemu-mips (the reference), packed,
# loaded through the mod registry and run by the live generator, and translated to
# C text built for the host; the three results must agree.
#
#   tools/mod_programs.sh [--asm] SEED COUNT      (tools/mod_programs.sh 1 2000)
#
# Programs SEED to SEED+COUNT-1 run; one that disagrees is reduced by creduce
# (CV_MOD_PROGRAMS_REDUCE=0 keeps it whole) and written to
# tests/modcompiler/programs/csmith_SEED.c (asm_SEED.c), which the test command runs
# from then on. The test program comes from the build folder (CV_BUILD, default build).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=csmith
if [[ "${1:-}" == --asm ]]; then
  kind=asm
  shift
fi
seed=${1:?usage: tools/mod_programs.sh [--asm] SEED COUNT}
count=${2:?usage: tools/mod_programs.sh [--asm] SEED COUNT}
build=${CV_BUILD:-$root/build}
kept="$root/tests/modcompiler/programs"
cmake --build "$build" -j"${CV_JOBS:-4}" --target cv_tests_modcompiler_programs
exe="$build/tests/modcompiler/cv_tests_modcompiler_programs"
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT

status=0
if [[ $kind == asm ]]; then
  CV_MOD_PROGRAMS_ASM_SEED=$seed CV_MOD_PROGRAMS_ASM_COUNT=$count CV_MOD_PROGRAMS_KEEP=$found \
    "$exe" --gtest_filter=ModPrograms.AssemblyProgramsFromAFixedSeedGiveTheirReferenceResult \
    | grep -E '^(seed [0-9]+: (refused|slow|fault|deviates|disagree)|[0-9]+ programs:|[0-9]+ loops laid out|shapes made)' \
    || status=$?
else
  CV_MOD_PROGRAMS_SEED=$seed CV_MOD_PROGRAMS_COUNT=$count CV_MOD_PROGRAMS_KEEP=$found \
    "$exe" --gtest_filter=ModPrograms.CsmithProgramsFromAFixedSeedGiveTheirReferenceResult \
    | grep -E '^(seed [0-9]+: (refused|slow|fault|deviates|disagree)|[0-9]+ programs:|[0-9]+ loops laid out)' || status=$?
fi

for program in "$found"/*.c; do
  [[ -e "$program" ]] || continue
  name=$(basename "$program")
  if [[ "${CV_MOD_PROGRAMS_REDUCE:-1}" != 0 ]] && command -v creduce > /dev/null; then
    work=$(mktemp -d)
    cp "$program" "$work/$name"
    # Interesting while it still compiles cleanly (no read of an unset variable,
    # whose value differs between the three runs; no missing return value) and still
    # disagrees the same way: the C text with the reference and the live run not, or
    # the other way round, or both against the reference.
    line=$(head -n 1 "$program")
    ref=$(sed -n 's/.*reference \(0x[0-9a-f]*\).*/\1/p' <<< "$line")
    mode=both
    grep -q "C text $ref" <<< "$line" && mode=live
    grep -q "live $ref" <<< "$line" && mode=c
    cat > "$work/interesting.sh" <<SCRIPT
#!/bin/bash
mips-linux-gnu-gcc -march=vr4300 -mabi=32 -O2 -c -o /dev/null -Winit-self -Werror=uninitialized \
  -Werror=maybe-uninitialized -Werror=implicit-int -Werror=implicit-function-declaration -Werror=return-type -Werror=int-conversion \
  -Werror=incompatible-pointer-types -Werror=aggressive-loop-optimizations -Werror=array-bounds $name || exit 1
out=\$(CV_MOD_PROGRAM=\$PWD/$name timeout 300 "$exe" --gtest_also_run_disabled_tests \
  --gtest_filter=ModPrograms.DISABLED_OneProgram 2> /dev/null | grep '^disagree: reference 0x')
[[ -n "\$out" ]] || exit 1
r=\$(sed -n 's/^disagree: reference \(0x[0-9a-f]*\).*/\1/p' <<< "\$out")
c_same=0; live_same=0
grep -q "C text \$r" <<< "\$out" && c_same=1
grep -q "live \$r" <<< "\$out" && live_same=1
case $mode in
  live) [[ \$c_same == 1 && \$live_same == 0 ]] ;;
  c) [[ \$c_same == 0 && \$live_same == 1 ]] ;;
  *) [[ \$c_same == 0 && \$live_same == 0 ]] ;;
esac
SCRIPT
    chmod +x "$work/interesting.sh"
    echo "reducing $name"
    if (cd "$work" && creduce --n "${CV_JOBS:-4}" ./interesting.sh "$name" > "$work/creduce.log" 2>&1); then
      { head -n 1 "$program"; grep '^// cv-cflags:' "$program"; grep -v '^// cv-cflags:' "$work/$name"; } \
        > "$kept/$name"
    else
      cp "$program" "$kept/$name"
    fi
    rm -rf "$work"
  else
    cp "$program" "$kept/$name"
  fi
  echo "kept tests/modcompiler/programs/$name"
done
exit $status
