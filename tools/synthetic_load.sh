#!/usr/bin/env bash
# Writes a synthetic load of game code of the final game's shape into a copy of the
# source tree, for tools/build_cost.sh to measure what the build will cost once
# every routine is written. Nothing it writes is ever committed: the copy lives in
# a temporary folder.
#
#   tools/synthetic_load.sh [--scale F] [--out DIR]
#
# At scale 1: 10,000 scene steps as rows of constexpr scripts over the landed step
# forms (50 scenes of 200 rows, each scene a folder with its listing, table and a
# listing test in a namespace of its own, as the scenes' tests are written), and
# 4,000 routines of hand-written size (8 to a file, 40 files to a folder, each
# folder with its listing and table; the build makes its address header), each routine
# with a test of its own on the game fixture (a fake callee, planted records) and
# each folder with a listing test. --scale 0.1 writes a tenth (1,000 rows, 400
# routines). The copy is of this checkout's files as they are (tracked files,
# changes included); --out names its folder (default: a new temporary folder).
# Prints the copy's source folder, to give to tools/build_cost.sh --source.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
scale=1
out=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "synthetic_load: unknown argument '$1' (see --help)" >&2; exit 1 ;;
  esac
done
[[ -n "$out" ]] || out=$(mktemp -d "${TMPDIR:-/tmp}/cv-synthetic-load.XXXXXX")
src="$out/src"
[[ ! -e "$src" ]] || { echo "synthetic_load: $src exists already" >&2; exit 1; }
mkdir -p "$src"
(cd "$root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$src"

rows_total=$(awk -v s="$scale" 'BEGIN { printf "%d", 10000 * s + 0.5 }')
routines_total=$(awk -v s="$scale" 'BEGIN { printf "%d", 4000 * s + 0.5 }')
rows_per_scene=200
per_file=8
files_per_folder=40

test_sources=()

# --- Scenes: scripts of rows over the step forms ------------------------------
scenes=$(( (rows_total + rows_per_scene - 1) / rows_per_scene ))
for ((s = 0; s < scenes; s++)); do
  printf -v name "synthetic_scene_%03d" "$s"
  dir="$src/game/$name"
  mkdir -p "$dir"
  rows=$rows_per_scene
  (( (s + 1) * rows_per_scene <= rows_total )) || rows=$(( rows_total - s * rows_per_scene ))
  base=$(( 0x80400000 + s * 0x10000 ))
  file=$(( 200 + s ))
  {
    echo "#pragma once"
    echo "// A synthetic scene's script: $rows steps over the step forms."
    echo "#include \"game/scene_steps/script.h\""
    echo
    echo "namespace game::$name {"
    echo
    echo "using namespace ::game::steps;  // NOLINT: the forms are the tables' words"
    echo
    echo "inline constexpr auto script_table = script("
    for ((i = 0; i < rows; i++)); do
      printf -v v "0x%08X" $(( base + i * 0x80 ))
      printf -v w "0x%08X" $(( base + 0x8000 + (i % 64) * 4 ))
      f=$(( i % 7 ))
      if (( i == rows - 1 )); then
        echo "    end_step($v, $i));"
        continue
      fi
      case $f in
        0) echo "    step($v, $i, before(near(5.0f)), at_time($(( 1000 + i * 977 ))), hold(cut(word($w), {57.5f, word($w), -32.7f}, {48.0f, word($w), -48.0f})), path_timer_start())," ;;
        1) echo "    step($v, $i, camera_path(0.0f, 2.0f, {48.0f, 6.7f, -106.0f}, {48.0f, word($w), -106.0f}, {48.0f, word($w), -48.0f}, {48.0f, word($w), -48.0f}, word($w), word($w)))," ;;
        2) echo "    step($v, $i, listed_wait(7, 0, $(( i % 50 ))))," ;;
        3) echo "    step($v, $i, step_wait(4, 2, $(( i % 40 ))))," ;;
        4) echo "    step($v, $i, at_time($(( 660000 + i ))), path_timer_start())," ;;
        5) echo "    step($v, $i, at_time($(( 4159999 + i ))), cut(word($w), {word($w), word($w), -85.5f}, {word($w), word($w), -78.3f}), shake(2, 0)),";;
        6) echo "    pass_step($v, $i)," ;;
      esac
    done
    echo
    echo "}  // namespace game::$name"
  } > "$dir/script_table.h"
  printf 'SCRIPT(0x%08X, script_table)\n' "$base" > "$dir/${name}_routines.def"
  cat > "$dir/${name}.h" <<EOF
#pragma once
#include <span>

#include "game/boot_section.h"

namespace game::$name {

inline constexpr uint32_t kFile = $file;

std::span<const std::span<const RoutineRow>> ${name}_routines();

}  // namespace game::$name
EOF
  cat > "$dir/${name}_routines.cpp" <<EOF
#include "game/$name/$name.h"

#include "game/$name/script_table.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::$name {

#define GAME_LISTING "game/$name/${name}_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS ${name}_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::$name
EOF
  mkdir -p "$src/tests/game/$name"
  cat > "$src/tests/game/$name/test_${name}_listing.cpp" <<EOF
#include "game/$name/$name.h"
#include "tests/game/game_fixture.h"

namespace ${name}_listing_test {

TEST(SyntheticScene${s}Listing, HasEveryStepAsARoutineInOrder) {
    const auto parts = game::$name::${name}_routines();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].size(), 0u);
    ASSERT_EQ(parts[1].size(), ${rows}u);
    for (std::size_t i = 1; i < parts[1].size(); ++i) EXPECT_LT(parts[1][i - 1].vram, parts[1][i].vram);
}

}  // namespace ${name}_listing_test
EOF
  test_sources+=("$name/test_${name}_listing.cpp")
done

# --- Routines of hand-written size, with their tests ---------------------------
files=$(( (routines_total + per_file - 1) / per_file ))
folders=$(( (files + files_per_folder - 1) / files_per_folder ))
for ((a = 0; a < folders; a++)); do
  printf -v name "synthetic_area_%02d" "$a"
  dir="$src/game/$name"
  tdir="$src/tests/game/$name"
  mkdir -p "$dir" "$tdir"
  base=$(( 0x80800000 + a * 0x100000 ))
  def="$dir/${name}_routines.def"
  : > "$def"
  count=0
  for ((f = 0; f < files_per_folder; f++)); do
    global_file=$(( a * files_per_folder + f ))
    (( global_file < files )) || break
    printf -v stem "file_%02d" "$f"
    n=$per_file
    (( (global_file + 1) * per_file <= routines_total )) || n=$(( routines_total - global_file * per_file ))
    cpp="$dir/$stem.cpp"
    test="$tdir/test_$stem.cpp"
    printf -v fixture "SyntheticArea%02dFile%02d" "$a" "$f"
    {
      echo "// Synthetic routines of hand-written size: records walked, floats, calls."
      echo "#include \"game/support/routine.h\""
      echo "#include \"game/vram/$name.h\""
      echo
      echo "namespace game::$name {"
      echo
      echo "namespace {"
      echo "uint32_t ${stem}_entry(uint32_t record, uint32_t i) { return record + 0x10 + i * 8; }"
      echo "}  // namespace"
    } > "$cpp"
    {
      echo "#include \"game/vram/$name.h\""
      echo "#include \"runtime/rdram.h\""
      echo "#include \"tests/game/game_fixture.h\""
      echo
      echo "namespace game::$name {"
      for ((r = 0; r < n; r++)); do echo "void ${stem}_r$r(uint8_t* rdram, vuderu_context* ctx);"; done
      echo "}  // namespace game::$name"
      echo
      echo "namespace {"
      echo "class $fixture : public gametest::GameTest {"
      echo "protected:"
      echo "    static constexpr uint32_t kRecord = 0x80100000;"
      echo "    void enter(uint32_t record, uint32_t count) {"
      echo "        ctx().r4 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(record)));"
      echo "        ctx().r5 = count;"
      echo "    }"
      echo "};"
      echo "}  // namespace"
    } > "$test"
    for ((r = 0; r < n; r++)); do
      rname="${stem}_r$r"
      addr=$(( base + count * 0x100 ))
      printf 'ROUTINE(0x%08X, %s)\n' "$addr" "$rname" >> "$def"
      count=$((count + 1))
      printf -v callee "0x%08X" $(( base + 0xF0000 + r * 0x10 ))
      cat >> "$cpp" <<EOF

// a0 record, a1 count: the sum of the entries' amounts (kinds below 0 skipped),
// entries of kind $r flagged; the record's scale halved plus the sum at +8; the
// callee's answer for (record, sum) at +0xC when nonzero. v0 the sum.
void $rname(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx), count = arg1(ctx);
    uint32_t total = 0;
    for (uint32_t i = 0; i < count && i < 16; ++i) {
        const uint32_t entry = ${stem}_entry(record, i);
        const int16_t kind = load_s16(rdram, entry);
        if (kind < 0) continue;
        total += load_u16(rdram, entry + 2);
        if (kind == $r) store_u8(rdram, entry + 4, 1);
    }
    const float scale = load_f32(rdram, record + 4);
    store_f32(rdram, record + 8, scale * 0.5f + static_cast<float>(total));
    ctx->f12.fl = scale;
    const uint32_t answer = call(rdram, ctx, $callee, record, total);
    if (answer != 0) store_u32(rdram, record + 0xC, answer);
    set_v0(ctx, total);
}
EOF
      cat >> "$test" <<EOF

TEST_F($fixture, R${r}SumsItsEntriesFlagsItsKindAndKeepsTheAnswer) {
    mem().f32(kRecord + 4, 3.0f).u16(kRecord + 0x10, $r).u16(kRecord + 0x12, 7).u16(kRecord + 0x18, 0xFFFF).u16(kRecord + 0x20, 9).u16(kRecord + 0x22, 5);
    auto& callee = fake($callee).returns({0x1234});
    enter(kRecord, 3);
    game::$name::$rname(rdram(), &ctx());
    EXPECT_EQ(static_cast<uint32_t>(ctx().r2), 12u);
    EXPECT_EQ(vuderu::load_u8(rdram(), kRecord + 0x14), 1u);
    EXPECT_EQ(vuderu::load_f32(rdram(), kRecord + 8), 13.5f);
    ASSERT_EQ(callee.count(), 1u);
    EXPECT_EQ(callee.calls()[0].a[1], 12u);
    EXPECT_EQ(vuderu::load_u32(rdram(), kRecord + 0xC), 0x1234u);
}
EOF
    done
    echo "" >> "$cpp"
    echo "}  // namespace game::$name" >> "$cpp"
    test_sources+=("$name/test_$stem.cpp")
  done
  file=$(( 300 + a ))
  cat > "$dir/${name}.h" <<EOF
#pragma once
#include <span>

#include "game/boot_section.h"

namespace game::$name {

inline constexpr uint32_t kFile = $file;

std::span<const RoutineRow> ${name}_routines();

}  // namespace game::$name
EOF
  cat > "$dir/${name}_routines.cpp" <<EOF
#include "game/$name/$name.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::$name {

#define GAME_LISTING "game/$name/${name}_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS ${name}_routines
#include "game/support/listing_rows.inc"

}  // namespace game::$name
EOF
  cat > "$tdir/test_${name}_listing.cpp" <<EOF
#include "game/$name/$name.h"
#include "tests/game/game_fixture.h"

TEST(SyntheticArea${a}Listing, HasEveryRoutineInAddressOrder) {
    const auto rows = game::$name::${name}_routines();
    ASSERT_EQ(rows.size(), ${count}u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].vram, rows[i].vram);
}
EOF
  test_sources+=("$name/test_${name}_listing.cpp")
done

# --- Into the build: the game library takes every folder's sources as they are
# (game/CMakeLists.txt), the tests go into one test program ----------------------
{
  echo
  echo "# Synthetic load (tools/synthetic_load.sh)."
  echo "cv_add_test(cv_tests_synthetic_load"
  echo "  SOURCES"
  printf '    %s\n' "${test_sources[@]}"
  echo "  LIBS cv_game_test_support cv_test_support"
  echo "  PCH_FROM cv_test_pch_game)"
} >> "$src/tests/game/CMakeLists.txt"

echo "synthetic_load: $rows_total scene rows in $scenes scenes, $routines_total routines in $files files ($folders folders), ${#test_sources[@]} test files" >&2
echo "$src"
