// The game's code sections as the port registers them: the boot segment's
// table, and each code file's table served by the file map as the file loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "port/code_file_sections.h"
#include "port/file_loader_hooks.h"
#include "runtime/mods/function_entry_patch.h"
#include "runtime/overlays.h"
#include "tests/port/kept_code_file_rows.h"
#include "tests/runtime/section_fixture.h"

namespace {

using vuderu::overlays::RoutineRow;

using cvtest::routine;
using cvtest::who_is_at;

class CodeFileSections : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        game_rows_.put_back();
        reset();
    }
    static void reset() {
        cv::register_code_sections();
        vuderu::overlays::prepare_sections();
        std::lock_guard lock(cv::loaded_overlays_mutex());
        cv::loaded_overlays().fill(0);
    }
    porttest::KeptCodeFileRows game_rows_{9, 25, 45};
};

// Files 9 and 25 are both linked at 0x801BF1A0: each has a table of its own, and
// loading one maps its routines in place of the other's.
TEST_F(CodeFileSections, TwoFilesAtOneLinkAddressEachHaveTheirTableAndALoadReplacesTheOther) {
    static const RoutineRow file9[] = {{0x801BF1A0, routine<90>, 0}, {0x801BF1F0, routine<91>, 0},
                                       {0x801C0000, routine<92>, 0}};
    static const RoutineRow file25_a[] = {{0x801BF1A0, routine<250>, 0}};
    static const RoutineRow file25_b[] = {{0x801BF300, routine<251>, 0}};
    game::set_code_file_rows(9, {file9});
    game::set_code_file_rows(25, {file25_b, file25_a});  // two parts, in any order
    reset();

    cv::on_code_file_loaded(9, 0x801BF1A0);
    EXPECT_EQ(who_is_at(0x801BF1A0), 90);
    EXPECT_EQ(who_is_at(0x801BF1F0), 91);
    EXPECT_EQ(who_is_at(0x801C0000), 92);
    EXPECT_EQ(who_is_at(0x801BF300), -1);

    cv::on_code_file_loaded(25, 0x801BF1A0);
    EXPECT_EQ(who_is_at(0x801BF1A0), 250);
    EXPECT_EQ(who_is_at(0x801BF300), 251);
    EXPECT_EQ(who_is_at(0x801BF1F0), -1);  // file 9's own routines are gone
    EXPECT_EQ(who_is_at(0x801C0000), -1);

    cv::on_code_file_loaded(9, 0x801BF1A0);
    EXPECT_EQ(who_is_at(0x801BF1A0), 90);
    EXPECT_EQ(who_is_at(0x801BF300), -1);
}

// The main segment's table holds the routines written for it, sized like every
// other table, and loading code file 8 maps them.
TEST_F(CodeFileSections, TheMainSegmentsRoutinesAreMappedWhenFile8Loads) {
    const auto rows = game::code_file_rows(8);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(who_is_at(0x80107830), -1);
    cv::on_code_file_loaded(8, 0x80107830);
    std::size_t n = 0;
    for (const auto part : rows)
        for (const RoutineRow& row : part) {
            EXPECT_EQ(vuderu::overlays::find_function(row.vram), row.func) << std::hex << row.vram;
            ++n;
        }
    EXPECT_GE(n, 2u);
    const auto first = vuderu::overlays::base_section_function(1, 0);  // row 1: code file 8
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->offset, 0u);  // boot_state_sound_init opens the segment
    EXPECT_EQ(first->rom_size, 0x80107864u - 0x80107830u);
}

// Scene modules share 0x801E1BE0: loading file 44 maps scene 118's script
// steps, loading file 45 puts its own rows there and file 44's are gone.
TEST_F(CodeFileSections, SceneModulesShareTheirAddressAndALoadOfFile45ReplacesFile44sSteps) {
    static const RoutineRow file45[] = {{0x801E1BE0, routine<450>, 0}, {0x801E2000, routine<451>, 0}};
    game::set_code_file_rows(45, {file45});
    reset();
    cv::on_code_file_loaded(44, 0x801E1BE0);
    vuderu_func* camera_step_0 = vuderu::overlays::find_function(0x801E1BE0);
    ASSERT_NE(camera_step_0, nullptr);
    ASSERT_NE(vuderu::overlays::find_function(0x801E2DE8), nullptr);  // the camera script's end step
    ASSERT_NE(vuderu::overlays::find_function(0x801EC008), nullptr);  // the dialogue's
    for (const auto part : game::code_file_rows(44))
        for (const RoutineRow& row : part) EXPECT_EQ(vuderu::overlays::find_function(row.vram), row.func);

    cv::on_code_file_loaded(45, 0x801E1BE0);
    EXPECT_EQ(who_is_at(0x801E1BE0), 450);
    EXPECT_EQ(who_is_at(0x801E2000), 451);
    EXPECT_EQ(vuderu::overlays::find_function(0x801E2DE8), nullptr);
    EXPECT_EQ(vuderu::overlays::find_function(0x801EC008), nullptr);

    cv::on_code_file_loaded(44, 0x801E1BE0);
    EXPECT_EQ(vuderu::overlays::find_function(0x801E1BE0), camera_step_0);
    EXPECT_EQ(vuderu::overlays::find_function(0x801E2000), nullptr);
}

// Every row of every section table is a function of its own, at least 16 bytes
// from any other, found at its own address once its section is loaded.
TEST_F(CodeFileSections, EveryRowOfEverySectionTableIsADistinctFunctionAtItsOwnAddress) {
    std::map<uintptr_t, uint32_t> where;  // host function -> the one game address it serves
    const uint64_t sections = vuderu::overlays::code_section_count();
    ASSERT_EQ(sections, 1 + cv::kCodeFileRows);
    std::size_t rows = 0;
    for (uint16_t s = 0; s < sections; ++s) {
        const uint32_t link = vuderu::overlays::section_link_address(s);
        if (s == 0)
            vuderu::overlays::load_section(0, static_cast<int32_t>(link));
        else
            cv::on_code_file_loaded(cv::code_file_map[s - 1].file, link);
        for (uint64_t n = 0;; ++n) {
            const auto f = vuderu::overlays::base_section_function(s, n);
            if (!f) break;
            ++rows;
            const uintptr_t host = reinterpret_cast<uintptr_t>(f->func);
            const uint32_t vram = link + f->offset;
            EXPECT_TRUE(where.emplace(host, vram).second)
                << std::hex << "0x" << vram << " shares its function with 0x" << where[host];
            EXPECT_EQ(vuderu::overlays::find_function(vram), f->func) << std::hex << vram;
        }
    }
    EXPECT_EQ(rows, where.size());
    std::size_t listed = game::boot_section_routines().size();
    for (const cv::CodeFileRow& file : cv::code_file_map)
        for (const auto part : game::code_file_rows(file.file)) listed += part.size();
    EXPECT_EQ(rows, listed);
    EXPECT_GE(rows, 555u);  // the routines written so far
    uintptr_t previous = 0;
    for (const auto& [host, vram] : where) {
        EXPECT_EQ(host % 16, 0u) << std::hex << vram;
        if (previous != 0) {
            EXPECT_GE(host - previous, 16u) << std::hex << vram;
        }
        previous = host;
    }
}

}  // namespace

namespace {

// Every game routine a mod can replace or hook (ROM size not 0) can have its entry
// patched: its host function serves only its own address, starts on 16 bytes
// (game code is built with -falign-functions=16 -fno-ipa-icf) and leaves 12 bytes
// before the next registered host function.
TEST_F(CodeFileSections, EveryReplaceableRoutineHasAnEntryThatCanBePatched) {
    const vuderu::mods::PatchableEntries entries;
    size_t checked = 0;
    for (uint64_t row = 0; row < vuderu::overlays::code_section_count(); ++row) {
        for (uint64_t n = 0;; ++n) {
            const auto function = vuderu::overlays::base_section_function(static_cast<uint16_t>(row), n);
            if (!function) break;
            if (function->rom_size == 0) continue;
            const uint32_t vram = vuderu::overlays::section_link_address(static_cast<uint16_t>(row)) + function->offset;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(function->func) % 16, 0u) << std::hex << vram;
            EXPECT_EQ(entries.refusal(function->func), "") << std::hex << vram;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100u);
}

}  // namespace
