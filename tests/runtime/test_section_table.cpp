// Registration of the section table: written by hand, so its mistakes are
// reported at start-up instead of corrupting the section state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/section_fixture.h"

using namespace vuderu::overlays;

TEST(SectionTable, RoutineTablesCountThemselves) {
    static_assert(cvtest::sections::kBoot.size() == 3);
    // Offsets count from the section's link address: 0x8002C0B0 - 0x80000400 = 0x2BCB0. Being
    // static assertions, these checks need the table to be a compile-time constant.
    static_assert(cvtest::sections::kBoot[2].offset == 0x8002C0B0 - 0x80000400);
    static_assert(cvtest::sections::kBoot[2].rom_size == 0);
    CodeSection row = code_section(0x1000, 0x80000400, 0x4D7D0, 3, cvtest::sections::kBoot);
    EXPECT_EQ(row.num_funcs, 3u);
    // The row points at the table itself rather than a copy, so the table has to outlive the row.
    EXPECT_EQ(row.funcs, cvtest::sections::kBoot.data());
    EXPECT_EQ(row.num_relocs, 0u);
}

namespace {

// One way to damage a good table. The message is matched as a regular expression, hence the
// escaped parentheses in the cases.
struct BadTable {
    const char* name;
    void (*spoil)(CodeSection* rows, uint32_t* overlays);
    const char* message;
};

const CodeSectionFunction kNullRoutine[] = {{nullptr, 0, 4}};
// The section holds 0x100 bytes, so 0xFF is the last offset inside it and 0x100 the first outside.
const CodeSectionFunction kOutside[] = {{cvtest::routine<1>, 0x100, 4}};
const CodeSectionFunction kTwice[] = {{cvtest::routine<1>, 0x40, 4}, {cvtest::routine<2>, 0x40, 4}};

// Each case sits just past a rule: index 10 where 0 to 9 are valid, row 3 where 0 to 2 exist. The
// lambdas capture nothing, as the plain function pointer requires.
const BadTable kBadTables[] = {
    {"IndexRegisteredTwice", [](CodeSection* r, uint32_t*) { r[2].index = 6; },
     "section index 6 registered twice \\(rom 0x00100F80 and rom 0x00300000\\)"},
    {"IndexPastTheSections", [](CodeSection* r, uint32_t*) { r[0].index = 10; },
     "section at rom 0x00001000 has index 10, past the 10 sections of the game"},
    {"RoutineWithoutFunction",
     [](CodeSection* r, uint32_t*) { r[2].funcs = kNullRoutine; r[2].num_funcs = 1; },
     "routine at 0x80200000 has no function"},
    {"RoutineOutsideItsSection",
     [](CodeSection* r, uint32_t*) { r[1].funcs = kOutside; r[1].num_funcs = 1; },
     "routine at offset 0x100 lies outside its section \\(rom 0x00100F80, 0x100 bytes\\)"},
    {"RoutineRegisteredTwice",
     [](CodeSection* r, uint32_t*) { r[2].funcs = kTwice; r[2].num_funcs = 2; },
     "routine at 0x80200040 registered twice"},
    {"OverlayNamesNoRow", [](CodeSection*, uint32_t* o) { o[1] = 3; },
     "overlay 1 names row 3 of 3 code sections"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadTable.
void PrintTo(const BadTable& bad, std::ostream* os) { *os << bad.name; }

class BadSectionTableDeathTest : public testing::TestWithParam<BadTable> {};

}  // namespace

TEST_P(BadSectionTableDeathTest, IsReportedAtRegistration) {
    const BadTable& bad = GetParam();
    cvtest::SectionFixture fixture;  // a good table first, sorted: boot, overlay A, overlay B
    // The statement runs in a child process, so the spoiled rows and the exit do not reach the
    // parent's fixture.
    EXPECT_EXIT(
        {
            bad.spoil(fixture.rows, fixture.overlay_rows);
            register_section_table(section_table(fixture.rows, 10), overlay_table(fixture.overlay_rows));
        },
        testing::ExitedWithCode(1), std::string("Bad section table: ") + bad.message);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, BadSectionTableDeathTest, testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });
