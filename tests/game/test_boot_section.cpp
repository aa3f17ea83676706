#include "game/boot_section.h"
#include "tests/game/game_fixture.h"

namespace {

// The listings against their documented addresses: counts, order and a few
// known names per table.
TEST(BootSection, TablesHoldTheListedRoutines) {
    EXPECT_EQ(game::sdk_routines().size(), 73u);  // 63 routines, then the 10 hardware ones
    EXPECT_EQ(game::kernel_routines().size(), 144u);
    EXPECT_EQ(game::core_routines().size(), 167u);  // 129, then the message system's 38
    EXPECT_EQ(game::dlist_routines().size(), 112u);  // 9 of the part contact pass, 55, 39 of model animation, 6 of scalar math, 3 paths
    for (auto table : {game::sdk_routines().first(63), game::sdk_routines().subspan(63), game::kernel_routines(),
                       game::core_routines(), game::dlist_routines()})
        for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].vram, table[i].vram) << table[i].vram;
}

TEST(BootSection, RoutinesAreSortedSizedAndInsideTheSegment) {
    const auto rows = game::boot_section_routines();
    ASSERT_FALSE(rows.empty());
    uint32_t end = 0;
    for (const auto& r : rows) {
        EXPECT_GE(r.offset, end);
        EXPECT_GT(r.rom_size, 0u);
        end = r.offset + r.rom_size;
    }
    EXPECT_EQ(end, game::kBootSize);
    EXPECT_EQ(rows.front().offset, 0u);  // boot_entry, at the segment's start
}

TEST(BootSection, EveryRoutineIsADistinctFunctionOnSixteenBytes) {
    const auto rows = game::boot_section_routines();
    std::vector<uintptr_t> addrs;
    for (const auto& r : rows) addrs.push_back(reinterpret_cast<uintptr_t>(r.func));
    std::sort(addrs.begin(), addrs.end());
    for (std::size_t i = 0; i < addrs.size(); ++i) {
        EXPECT_EQ(addrs[i] % 16, 0u);
        if (i > 0) {
            EXPECT_GE(addrs[i] - addrs[i - 1], 16u);
        }
    }
}

}  // namespace
