// The joiner of a code section's rows: sorted, sized to the next row or the
// section's end, and refused (the process ends) for a duplicate, a row outside
// the section, a row without a function, or a size running into the next row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/code_sections.h"

namespace {

using vuderu::overlays::CodeSectionFunction;
using vuderu::overlays::join_section_routines;
using vuderu::overlays::RoutineRow;

void a(uint8_t*, vuderu_context*) {}
void b(uint8_t*, vuderu_context*) {}
void c(uint8_t*, vuderu_context*) {}

constexpr uint32_t kLink = 0x801BF1A0, kSize = 0x1000;

std::vector<CodeSectionFunction> join(std::vector<std::vector<RoutineRow>> parts) {
    static std::vector<std::vector<RoutineRow>> kept;  // the spans below point into it
    kept = std::move(parts);
    std::vector<std::span<const RoutineRow>> spans(kept.begin(), kept.end());
    return join_section_routines("code file 9", kLink, kSize, spans);
}

TEST(SectionJoin, RowsFromSeveralPartsInAnyOrderAreSortedAndSized) {
    const auto table = join({{{kLink + 0x40, b, 0}, {kLink + 0x800, c, 0}}, {{kLink, a, 0}}});
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].func, a);
    EXPECT_EQ(table[0].offset, 0u);
    EXPECT_EQ(table[0].rom_size, 0x40u);
    EXPECT_EQ(table[1].func, b);
    EXPECT_EQ(table[1].offset, 0x40u);
    EXPECT_EQ(table[1].rom_size, 0x7C0u);
    EXPECT_EQ(table[2].func, c);
    EXPECT_EQ(table[2].rom_size, kSize - 0x800);  // the last one to the section's end
}

TEST(SectionJoin, ARowsOwnSizeIsKeptWhenItFits) {
    const auto table = join({{{kLink, a, 0x10}, {kLink + 0x40, b, 0x40}, {kLink + kSize - 8, c, 8}}});
    EXPECT_EQ(table[0].rom_size, 0x10u);
    EXPECT_EQ(table[1].rom_size, 0x40u);
    EXPECT_EQ(table[2].rom_size, 8u);
}

TEST(SectionJoin, NoRowsMakeAnEmptyTable) { EXPECT_TRUE(join({}).empty()); }

struct BadCase {
    const char* what;
    std::vector<std::vector<RoutineRow>> parts;
    const char* message;
};

TEST(SectionJoinDeathTest, RefusedRowsEndTheProcessNamingSectionAndAddress) {
    const BadCase cases[] = {
        {"two rows at one address, in two parts",
         {{{kLink, a, 0}, {kLink + 0x40, b, 0}}, {{kLink + 0x40, c, 0}}},
         "code file 9: routine at 0x801BF1E0 is listed twice"},
        {"below the link address", {{{kLink - 4, a, 0}}}, "code file 9: routine at 0x801BF19C lies outside"},
        {"at the section's end", {{{kLink, a, 0}, {kLink + kSize, b, 0}}}, "routine at 0x801C01A0 lies outside"},
        {"no function", {{{kLink + 8, nullptr, 0}}}, "routine at 0x801BF1A8 has no function"},
        {"a size into the next row", {{{kLink, a, 0x44}, {kLink + 0x40, b, 0}}}, "0x801BF1A0 runs into the next"},
        {"a size past the section's end", {{{kLink + kSize - 8, a, 12}}}, "past the section's end"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        EXPECT_EXIT(join(bad.parts), testing::ExitedWithCode(1), bad.message);
    }
}

}  // namespace
