// Code sections loading at their addresses, replacing each other, unloading, and
// the lookup of routines by N64 address.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/runtime/section_fixture.h"

using namespace vuderu::overlays;
using cvtest::who_is_at;

namespace {

class Overlays : public testing::Test, protected cvtest::SectionFixture {};

// A death test's child is a fresh start of the test program, not a fork of this
// one: earlier tests of the program may have left threads running (a fork
// beside them can stop for ever on a lock one of them held), and the child then
// prepares its sections the same way.
class OverlaysDeathTest : public Overlays {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

constexpr int32_t s32(uint32_t v) { return static_cast<int32_t>(v); }

}  // namespace

TEST_F(Overlays, PreparationSortsRowsAndPutsSectionsAtTheirLinkAddresses) {
    EXPECT_EQ(rows[0].rom_addr, 0x1000u);
    EXPECT_EQ(rows[1].rom_addr, 0x100F80u);
    EXPECT_EQ(rows[2].rom_addr, 0x300000u);
    ASSERT_EQ(current_section_addresses().size(), 10u);
    EXPECT_EQ(current_section_addresses()[3], s32(0x80000400));
    EXPECT_EQ(current_section_addresses()[6], s32(0x80200000));
    EXPECT_EQ(current_section_addresses()[8], s32(0x80200000));
    EXPECT_EQ(current_section_addresses()[0], 0);
    EXPECT_EQ(::section_addresses, current_section_addresses().data());  // what mod libraries read
    EXPECT_EQ(section_rows_by_rom().at(0x100F80), 1);
    EXPECT_TRUE(loaded_sections().empty());
    EXPECT_EQ(who_is_at(0x80000400), -1);
}

TEST_F(Overlays, RomRangeLoadsOnlyTheSectionsWhollyInside) {
    load_sections_in_rom_range(0x1000, s32(0x80000400), 0x100000);
    ASSERT_EQ(loaded_sections().size(), 1u);
    EXPECT_EQ(loaded_sections()[0].section_table_index, 0u);
    EXPECT_EQ(who_is_at(0x80000400), 1);
    EXPECT_EQ(who_is_at(0x80000450), 2);
    EXPECT_EQ(who_is_at(0x8002C0B0), 3);
    EXPECT_EQ(who_is_at(0x80200000), -1);  // overlay A ends past the range

    // A section's place in RAM mirrors its place in ROM from the range start.
    load_sections_in_rom_range(0x100000, s32(0x80300000), 0x2000);
    EXPECT_EQ(who_is_at(0x80300F80), 10);
    EXPECT_EQ(who_is_at(0x80300FC0), 11);
    EXPECT_EQ(current_section_addresses()[6], s32(0x80300F80));
}

TEST_F(Overlays, OverlaysAtOneAddressReplaceEachOther) {
    load_section_by_overlay_number(0, s32(0x80200000));
    EXPECT_EQ(who_is_at(0x80200000), 10);
    EXPECT_EQ(who_is_at(0x80200040), 11);

    // The file loader unloads what the new file covers, then loads it.
    unload_sections_in_ram_range(s32(0x80200000), 0x200);
    load_section_by_overlay_number(1, s32(0x80200000));
    EXPECT_EQ(who_is_at(0x80200000), 20);
    EXPECT_EQ(who_is_at(0x80200040), -1);
    EXPECT_EQ(who_is_at(0x80200180), 21);
    ASSERT_EQ(loaded_sections().size(), 1u);
    EXPECT_EQ(loaded_sections()[0].section_table_index, 2u);

    // Without the unload the later section wins address by address.
    load_section_by_overlay_number(0, s32(0x80200000));
    EXPECT_EQ(who_is_at(0x80200000), 10);
    EXPECT_EQ(who_is_at(0x80200180), 21);
}

TEST_F(Overlays, RelocatedSectionIsUnloadedBeforeItLoadsElsewhere) {
    load_section_by_overlay_number(0, s32(0x80400000));
    EXPECT_EQ(current_section_addresses()[6], s32(0x80400000));
    EXPECT_EQ(who_is_at(0x80400040), 11);
    load_section_by_overlay_number(0, s32(0x80500000));
    EXPECT_EQ(who_is_at(0x80400040), -1);
    EXPECT_EQ(who_is_at(0x80500040), 11);
    ASSERT_EQ(loaded_sections().size(), 1u);
    EXPECT_EQ(loaded_sections()[0].loaded_ram_addr, s32(0x80500000));
    unload_section_by_overlay_number(0);
    EXPECT_EQ(current_section_addresses()[6], s32(0x80200000));
    EXPECT_TRUE(loaded_sections().empty());
}

TEST_F(Overlays, RuntimeFunctionSurvivesUnloadByNumberButNotByRange) {
    load_section_by_overlay_number(0, s32(0x80200000));
    add_runtime_function(s32(0x80200040), cvtest::routine<99>);
    EXPECT_EQ(who_is_at(0x80200040), 99);
    unload_section_by_overlay_number(0);
    EXPECT_EQ(who_is_at(0x80200000), -1);
    EXPECT_EQ(who_is_at(0x80200040), 99);

    load_section_by_overlay_number(0, s32(0x80200000));
    add_runtime_function(s32(0x80200040), cvtest::routine<99>);
    unload_sections_in_ram_range(s32(0x80200000), 0x100);
    EXPECT_EQ(who_is_at(0x80200040), -1);
}

TEST_F(Overlays, SectionLoadedTwiceKeepsTwoRecords) {
    load_section_by_overlay_number(0, s32(0x80200000));
    load_section_by_overlay_number(0, s32(0x80200000));
    EXPECT_EQ(loaded_sections().size(), 2u);
    // Unloading by number removes one record and the routines it mapped.
    unload_section_by_overlay_number(0);
    EXPECT_EQ(loaded_sections().size(), 1u);
    EXPECT_EQ(who_is_at(0x80200000), -1);
    // The range unload clears the rest.
    unload_sections_in_ram_range(s32(0x80200000), 0x100);
    EXPECT_TRUE(loaded_sections().empty());
}

TEST_F(Overlays, UnloadOfASectionThatIsNotLoadedDoesNothing) {
    load_section_by_overlay_number(0, s32(0x80200000));
    unload_section_by_overlay_number(1);
    EXPECT_EQ(loaded_sections().size(), 1u);
    EXPECT_EQ(who_is_at(0x80200000), 10);
    unload_sections_in_ram_range(s32(0x80600000), 0x1000);
    EXPECT_EQ(loaded_sections().size(), 1u);
}

TEST_F(Overlays, RangesThatOnlyTouchASectionLeaveIt) {
    load_section_by_overlay_number(0, s32(0x80200000));  // [0x80200000, 0x80200100)
    unload_sections_in_ram_range(s32(0x801FFF00), 0x100);  // ends at the section's start
    unload_sections_in_ram_range(s32(0x80200100), 0x100);  // starts at its end
    EXPECT_EQ(loaded_sections().size(), 1u);
    unload_sections_in_ram_range(s32(0x801FFF00), 0x300);  // wholly around it
    EXPECT_TRUE(loaded_sections().empty());
}

TEST_F(OverlaysDeathTest, PartialUnloadEndsTheProcess) {
    load_section_by_overlay_number(0, s32(0x80200000));
    EXPECT_EXIT(unload_sections_in_ram_range(s32(0x80200080), 0x1000), testing::ExitedWithCode(1),
                "^Cannot partially unload section\n"
                "  rom: 0x00100F80 size: 0x00000100 loaded_addr: 0x80200000\n"
                "  unloaded_ram: 0x80200080 unloaded_size : 0x00001000\n$");
}

TEST_F(OverlaysDeathTest, OverlayNumberPastTheTableIsReported) {
    EXPECT_EXIT(load_section_by_overlay_number(2, s32(0x80200000)), testing::ExitedWithCode(1),
                "Overlay number 2 is out of range \\(2 overlays\\)");
    EXPECT_EXIT(unload_section_by_overlay_number(0xFFFFFFFFu), testing::ExitedWithCode(1),
                "Overlay number 4294967295 is out of range");
}

TEST(OverlaysUnpreparedDeathTest, LoadingBeforePreparationIsReported) {
    EXPECT_EXIT(
        {
            cvtest::SectionFixture fixture;
            register_section_table(section_table(fixture.rows, 10), overlay_table(fixture.overlay_rows));
            // A table registered anew after an earlier preparation with fewer sections.
            CodeSection more[1] = {code_section(0x1000, 0x80000400, 0x4D7D0, 40, cvtest::sections::kBoot)};
            register_section_table(section_table(more, 41), {});
            load_section(0, s32(0x80000400));
        },
        testing::ExitedWithCode(1), "used before the sections were prepared");
}

TEST_F(Overlays, LookupHitsRecordRecentAddresses) {
    load_sections_in_rom_range(0x1000, s32(0x80000400), 0x100000);
    const uint64_t before = recent_lookup_total();
    RecentLookupEntry entries[64];
    vuderu_context ctx{};
    get_function(s32(0x80000400))(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 1u);
    get_function(s32(0x80000400));
    EXPECT_EQ(recent_lookup_total(), before + 1);
    ASSERT_EQ(copy_recent_lookups(entries, 1), 1u);
    EXPECT_EQ(entries[0].vram, 0x80000400u);
    EXPECT_EQ(entries[0].repeat_count, 2u);

    // 40 distinct lookups keep the last 32, oldest first.
    for (int i = 0; i < 40; ++i) {
        add_runtime_function(s32(0x80700000 + 4 * i), cvtest::routine<5>);
        get_function(s32(0x80700000 + 4 * i));
    }
    ASSERT_EQ(copy_recent_lookups(entries, 64), 32u);
    EXPECT_EQ(entries[0].vram, 0x80700000u + 4 * 8);
    EXPECT_EQ(entries[31].vram, 0x80700000u + 4 * 39);
    EXPECT_EQ(entries[31].repeat_count, 1u);
    ASSERT_EQ(copy_recent_lookups(entries, 3), 3u);
    EXPECT_EQ(entries[2].vram, 0x80700000u + 4 * 39);
}

TEST(RecentLookups, AThreadThatResolvedNothingHasNone) {
    RecentLookupEntry entries[4];
    uint64_t copied = 99;
    std::thread([&] { copied = copy_recent_lookups(entries, 4); }).join();
    EXPECT_EQ(copied, 0u);
}

TEST_F(Overlays, UnalignedRuntimeFunctionsResolve) {
    add_runtime_function(s32(0x80001002), cvtest::routine<7>);
    EXPECT_EQ(who_is_at(0x80001002), 7);
    EXPECT_EQ(who_is_at(0x80001000), -1);
    prepare_sections();  // forgets every mapping, runtime functions included
    EXPECT_EQ(who_is_at(0x80001002), -1);
}

// Addresses on both sides of the edges of KSEG0's first 8 MiB, held apart from
// their neighbours, replaced, forgotten one by one and all at once.
TEST_F(Overlays, RuntimeFunctionsResolveOnBothSidesOfTheCodeRangeEdges) {
    const uint32_t addrs[] = {0x7FFFFFFC, 0x80000000, 0x80000004, 0x807FFFFC,
                              0x80800000, 0x80800004, 0xFFFFFFFC, 0x00000000};
    for (uint32_t a : addrs) EXPECT_EQ(who_is_at(a), -1) << std::hex << a;
    for (uint32_t a : addrs) add_runtime_function(s32(a), cvtest::routine<1>);
    add_runtime_function(s32(0x80000004), cvtest::routine<2>);
    add_runtime_function(s32(0x80800000), cvtest::routine<3>);
    EXPECT_EQ(who_is_at(0x80000000), 1);
    EXPECT_EQ(who_is_at(0x80000004), 2);
    EXPECT_EQ(who_is_at(0x807FFFFC), 1);
    EXPECT_EQ(who_is_at(0x80800000), 3);
    EXPECT_EQ(who_is_at(0x80800004), 1);
    EXPECT_EQ(who_is_at(0x7FFFFFFC), 1);
    EXPECT_EQ(who_is_at(0x80000008), -1);
    EXPECT_EQ(who_is_at(0x807FFFF8), -1);
    EXPECT_EQ(who_is_at(0x80800008), -1);
    remove_runtime_function(s32(0x807FFFFC));
    remove_runtime_function(s32(0x80800000));
    EXPECT_EQ(who_is_at(0x807FFFFC), -1);
    EXPECT_EQ(who_is_at(0x80800000), -1);
    EXPECT_EQ(who_is_at(0x80000000), 1);
    EXPECT_EQ(who_is_at(0x80800004), 1);
    prepare_sections();  // forgets every mapping
    for (uint32_t a : addrs) EXPECT_EQ(who_is_at(a), -1) << std::hex << a;
}

namespace {
void announcing_hook(uint32_t vram) { std::fprintf(stderr, "miss hook saw %08X\n", vram); }
[[noreturn]] void reporting_hook(uint32_t) { std::exit(3); }
}  // namespace

TEST_F(OverlaysDeathTest, LookupMissWithoutHookEndsWithStatusOne) {
    EXPECT_EXIT(get_function(s32(0x80123450)), testing::ExitedWithCode(1),
                "^Failed to find function at 0x80123450\n$");
}

TEST_F(OverlaysDeathTest, LookupMissCallsTheHookFirst) {
    set_lookup_miss_hook(announcing_hook);
    EXPECT_EXIT(get_function(s32(0x80000404)), testing::ExitedWithCode(1),
                "^miss hook saw 80000404\nFailed to find function at 0x80000404\n$");
    set_lookup_miss_hook(reporting_hook);
    EXPECT_EXIT(get_function(s32(0x80000404)), testing::ExitedWithCode(3), "");
}

TEST_F(Overlays, ModLoaderQueries) {
    EXPECT_EQ(section_link_address(1), 0x80200000u);
    EXPECT_EQ(section_relocations(3).relocs, nullptr);
    EXPECT_EQ(section_relocations(3).count, 0u);
    auto fn = find_section_function(2, 0x180);
    ASSERT_TRUE(fn.has_value());
    EXPECT_EQ(fn->func, &cvtest::routine<21>);
    EXPECT_FALSE(find_section_function(2, 0x100).has_value());   // no routine there
    EXPECT_FALSE(find_section_function(2, 0x200).has_value());   // past the section
    EXPECT_FALSE(find_section_function(3, 0).has_value());       // no such row
}

TEST(OverlaysEmpty, RangeLoadWithoutSectionsDoesNothing) {
    register_section_table({}, {});
    prepare_sections();
    load_sections_in_rom_range(0x1000, s32(0x80000400), 0x100000);
    EXPECT_TRUE(loaded_sections().empty());
    EXPECT_TRUE(current_section_addresses().empty());
}
