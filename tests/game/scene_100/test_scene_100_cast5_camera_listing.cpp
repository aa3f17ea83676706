// The five-member cast's camera and light scripts in code file 26's rows: 45
// routines from 0x801E6F20 to 0x801EB458, each registered once, contiguous,
// a constant step exactly where a routine is 16 bytes, step numbers as the
// tables give them.
#include <map>
#include <set>

#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_100/scene_100.h"
#include "tests/game/listing_check.h"

namespace scene_100_cast5_camera_listing_test {

using namespace game::scene_100;  // NOLINT

// vram and the step the table gives (-1: a constant step the script never reaches).
constexpr std::pair<uint32_t, int32_t> kTables[] = {
    {0x801E6F20, 0},  {0x801E6FDC, 1},  {0x801E70C4, 2},  {0x801E7200, 3},  {0x801E7324, 4},  {0x801E755C, 5},
    {0x801E7630, 6},  {0x801E7980, 7},  {0x801E7BB8, 8},  {0x801E7CD0, 9},  {0x801E7DF8, 10}, {0x801E7ECC, 11},
    {0x801E7F9C, 12}, {0x801E8044, 13}, {0x801E8324, 14}, {0x801E8718, 15}, {0x801E87E0, 16}, {0x801E8910, 17},
    {0x801E8A08, 18}, {0x801E8A7C, 19}, {0x801E8BE4, 20}, {0x801E8D6C, 21}, {0x801E8EE0, 22}, {0x801E9078, 23},
    {0x801E91C8, 24}, {0x801E931C, 25}, {0x801E9470, 26}, {0x801E95F8, 27}, {0x801E975C, 28}, {0x801E97EC, 29},
    {0x801E9958, 30}, {0x801E99CC, 31}, {0x801E9B40, 32}, {0x801E9B50, -1}, {0x801E9B60, 0},  {0x801E9B9C, 1},
    {0x801EA004, 2},  {0x801EA4BC, 3},  {0x801EA4DC, 4},  {0x801EA6F0, 5},  {0x801EA988, 6},  {0x801EAE10, 7},
    {0x801EB2C8, 8},  {0x801EB2E8, 9},  {0x801EB458, -1}};
constexpr uint32_t kNext = 0x801EB468;  // the next routine of the cut (actor 2's set-up)

TEST(Scene100Cast5CameraListing, The45RoutinesAreRegisteredOnceContiguousWithTheTablesSteps) {
    const auto rows = gametest::code_file_row_counts(kFile);
    ASSERT_EQ(std::size(kTables), 45u);
    std::set<vuderu_func*> funcs;
    for (auto part : game::code_file_rows(kFile))
        for (const auto& r : part)
            if (r.vram >= kTables[0].first && r.vram < kNext) funcs.insert(r.func);
    EXPECT_EQ(funcs.size(), 45u) << "a routine of its own per address";
    int in_range = 0;
    for (const auto& [vram, count] : rows) in_range += vram >= kTables[0].first && vram < kNext;
    EXPECT_EQ(in_range, 45) << "no row between the listed ones";
    std::map<uint32_t, std::pair<int32_t, bool>> scripts;
    const auto add = [&](const auto& table) {
        for (const auto& r : table.info())
            for (uint32_t k = 0; k < r.count; ++k) scripts[r.vram + 16 * k] = {r.index + static_cast<int32_t>(k), r.constant};
    };
    add(cast5_camera_script);
    add(cast5_light_script);
    ASSERT_EQ(scripts.size(), 45u);
    int constants = 0;
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const auto [vram, step] = kTables[i];
        const uint32_t next = i + 1 < std::size(kTables) ? kTables[i + 1].first : kNext;
        EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram;
        ASSERT_TRUE(scripts.count(vram)) << std::hex << vram;
        if (step >= 0) {
            EXPECT_EQ(scripts.at(vram).first, step) << std::hex << vram;
        }
        EXPECT_EQ(scripts.at(vram).second, next - vram == 16) << std::hex << vram << ": a constant step is 16 bytes, any other longer";
        constants += scripts.at(vram).second;
    }
    EXPECT_EQ(constants, 3);
}

}  // namespace scene_100_cast5_camera_listing_test
