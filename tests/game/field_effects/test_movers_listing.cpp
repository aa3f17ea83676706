// Code file 9's mover and hook listings: every row at its address once, in
// address order, inside the file's code, and the hook families' sizes.
#include <map>
#include <string>

#include "game/field/field.h"
#include "game/field_effects/movers.h"
#include "game/vram/field.h"
#include "tests/game/field_effects/field_effects_fixture.h"
#include "tests/game/field_effects/movers_listed.h"

namespace movers_listing_test {

using gametest::Listed;

// Checks the registered mover and hook rows against separately kept listings, by address, order,
// range and family size. One helper compares a table with its listing row by row, then hands the
// listing to the shared registration check; the tests around it look for addresses repeated across
// the whole code file and count names by prefix. Adding or removing a routine means changing the
// table, its listing and any family count together.
constexpr uint32_t kFileStart = 0x801BF1A0, kVariables = 0x801E4010;

void expect_listing(std::span<const game::RoutineRow> rows, const std::vector<Listed>& listed, const char* which) {
    // Stops before the loop indexes listed past its end; the caller still goes on to its next
    // listing.
    ASSERT_EQ(rows.size(), listed.size()) << which;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, listed[i].address) << which << " row " << i << " " << listed[i].name;
        EXPECT_GE(rows[i].vram, kFileStart) << listed[i].name;
        EXPECT_LT(rows[i].vram, kVariables) << listed[i].name;
        // Strictly ascending order also rules out a repeated address within one table.
        if (i > 0) {
            EXPECT_LT(rows[i - 1].vram, rows[i].vram) << which << " in address order at " << listed[i].name;
        }
    }
    gametest::expect_registered_once(game::field_effects::kFile, listed);
}

TEST(MoversListing, BothListingsMatchTheirTablesOncePerAddress) {
    expect_listing(game::field_effects::movers_routines(), gametest::kMoversListed, "movers");
    expect_listing(game::field_effects::hooks_routines(), gametest::kHooksListed, "hooks");
    // No address shared with the rest of code file 9.
    std::map<uint32_t, int> seen;
    // Counts over all the parts of the file, so a clash between two tables shows even when each is
    // in order by itself.
    for (const auto& part : game::code_file_rows(game::field_effects::kFile))
        for (const auto& r : part) ++seen[r.vram];
    for (const auto& [vram, n] : seen) EXPECT_EQ(n, 1) << std::hex << vram;
}

TEST(MoversListing, TheHookFamiliesHaveTheirSizes) {
    std::map<std::string, int> families;
    for (const Listed& l : gametest::kHooksListed) {
        const std::string name = l.name;
        // Cuts at the last underscore: side_cue_seq_801D7078 counts under side_cue_seq, not under
        // side_cue.
        families[name.substr(0, name.rfind('_'))]++;
    }
    EXPECT_EQ(families["side_cue"], 27);
    EXPECT_EQ(families["side_choice_cue"], 24);
    EXPECT_EQ(families["side_cue_seq"], 12);
    EXPECT_EQ(families["fixed_cue"], 12);
    EXPECT_EQ(families["hold_cue"], 3);
    EXPECT_EQ(families["flag_step"], 2);
    int flag40 = 0, holds = 0;
    for (const Listed& l : gametest::kMoversListed) {
        // Adds 1 for a matching prefix and 0 otherwise.
        flag40 += std::string(l.name).starts_with("mover_flag40_clear_");
        holds += std::string(l.name).starts_with("mover_camera_hold_");
    }
    EXPECT_EQ(flag40, 4);
    EXPECT_EQ(holds, 2);
}

TEST(MoversListing, TheFieldCodesSoundRequestsAreRegisteredInFile10) {
    const std::vector<Listed> listed = {
        {game::field::vram::field_sound_request, 0x801FC720, "field_sound_request"},
        {game::field::vram::sound_start_if_stopped, 0x801FCBA8, "sound_start_if_stopped"}};
    gametest::expect_registered_once(game::field::kFile, listed);
}

}  // namespace movers_listing_test
