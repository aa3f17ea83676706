// Code file 9's effect and actor listings: every row at its address once, in
// address order, inside the file, and no address shared with the field
// control's rows of the same file.
#include <map>
#include <set>
#include <span>

#include "tests/game/field_effects/field_effects_fixture.h"
#include "tests/game/field_effects/field_effects_b_listed.h"
#include "tests/game/field_effects/field_effects_listed.h"
#include "tests/game/listing_check.h"

namespace field_effects_listing_test {

using gametest::Listed;

constexpr uint32_t kFileStart = 0x801BF1A0, kVariables = 0x801E4010;

void expect_span(std::span<const game::RoutineRow> rows, std::span<const Listed> listed, const char* which) {
    ASSERT_EQ(rows.size(), listed.size()) << which << ": rows against the listing";
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, listed[i].address) << which << " row " << i << " " << listed[i].name;
        EXPECT_NE(rows[i].func, nullptr) << listed[i].name;
        EXPECT_GE(rows[i].vram, kFileStart) << listed[i].name;
        EXPECT_LT(rows[i].vram, kVariables) << listed[i].name << " lies in the file's code";
        if (i > 0) {
            EXPECT_LT(rows[i - 1].vram, rows[i].vram) << which << ": in address order at " << listed[i].name;
        }
    }
    gametest::expect_registered_once(game::field_effects::kFile, listed);
}

TEST(FieldEffectsListing, BothListingsMatchTheirTablesInOrderOncePerAddress) {
    expect_span(game::field_effects::field_effects_routines(), gametest::kFieldEffectsListed, "effects");
    expect_span(game::field_effects::field_effects_b_routines(), gametest::kFieldEffectsBListed, "actors");
}

TEST(FieldEffectsListing, NoAddressIsSharedWithTheFieldControlsRowsOrTheOtherListing) {
    std::map<uint32_t, int> seen;
    for (auto rows : {game::field_control::field_control_routines(), game::field_effects::field_effects_routines(),
                      game::field_effects::field_effects_b_routines()})
        for (const auto& r : rows) ++seen[r.vram];
    for (const auto& [vram, n] : seen) EXPECT_EQ(n, 1) << std::hex << vram;
    // Every row of both listings is one of code file 9's rows.
    const auto counts = gametest::code_file_row_counts(game::field_effects::kFile);
    for (auto rows : {game::field_effects::field_effects_routines(), game::field_effects::field_effects_b_routines()})
        for (const auto& r : rows) EXPECT_EQ(counts.count(r.vram), 1u) << std::hex << r.vram;
}

}  // namespace field_effects_listing_test
