// The main segment's table: code file 8's rows joined from the folders' listings,
// sorted, sized to the next row, one registration per address across the boot
// and main tables.
#include <map>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "game/main_section.h"
#include "tests/game/game_fixture.h"

namespace {

TEST(MainSection, RowsAreSortedSizedAndInsideTheSection) {
    const auto rows = game::main_section_routines();
    std::size_t listed = 0;
    for (auto part : game::code_file_rows(game::kMainFile)) listed += part.size();
    EXPECT_EQ(rows.size(), listed);
    EXPECT_EQ(game::code_file_rows(game::kMainFile).size(), 3u) << "collision, state and shared folders";
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().offset, 0u) << "the section opens with its first start-up state";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_NE(rows[i].func, nullptr);
        const uint32_t end = i + 1 < rows.size() ? rows[i + 1].offset : game::kMainSize;
        EXPECT_LT(rows[i].offset, end);
        EXPECT_EQ(rows[i].rom_size, end - rows[i].offset) << std::hex << rows[i].offset;
    }
}

// One registration per address: no address in two listings of either table, and
// the routines the boot segment calls in the main segment are all there.
TEST(MainSection, EveryAddressIsListedOnce) {
    std::map<uint32_t, int> seen;
    for (const auto& r : game::boot_section_routines()) ++seen[game::kBootVram + r.offset];
    for (auto part : game::code_file_rows(game::kMainFile))
        for (const auto& r : part) ++seen[r.vram];
    for (const auto& [vram, n] : seen) EXPECT_EQ(n, 1) << std::hex << vram;
    std::map<uint32_t, bool> main;
    for (const auto& r : game::main_section_routines()) main[game::kMainVram + r.offset] = true;
    // The demo bytes and the encounter flag of the pad reading and the frame loop,
    // the frame pacing pair, and the first state the kernel's first object runs.
    for (uint32_t vram : {0x80151BC4u, 0x80151BFCu, 0x80126944u, 0x80133AA0u, 0x80133AACu, 0x80107830u})
        EXPECT_TRUE(main.count(vram)) << std::hex << vram;
}

// Every routine a function of its own on sixteen bytes: the event flag and idle
// routines are rows of one form each, yet each row has its own stub.
TEST(MainSection, EveryRoutineIsADistinctFunction) {
    std::map<vuderu_func*, uint32_t> funcs;
    for (const auto& r : game::main_section_routines()) {
        const auto [it, fresh] = funcs.emplace(r.func, r.offset);
        EXPECT_TRUE(fresh) << std::hex << "0x" << game::kMainVram + r.offset << " shares its function with 0x"
                           << game::kMainVram + it->second;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r.func) % 16, 0u) << std::hex << game::kMainVram + r.offset;
    }
}

}  // namespace
