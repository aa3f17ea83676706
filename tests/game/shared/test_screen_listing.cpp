// The screens' and displays' rows of the shared listing against their interface
// tables: every address registered once in the main segment, in order, each
// routine ending before the next; and the projection routines in the state listing.
#include <map>
#include <set>

#include "game/main_section.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/listing_check.h"
#include "tests/game/shared/screen_listing.h"

namespace {

using namespace gametest;

TEST(ScreenListing, EveryRoutineRegisteredOnceInAddressOrder) {
    // 105 routines of the shared listing (the two projections are the state listing's).
    EXPECT_EQ(std::size(kScreenRoutines), 105u);
    const std::map<uint32_t, int> rows = code_file_row_counts(8);
    std::set<uint32_t> shared;
    for (const auto& r : game::shared_routines()) shared.insert(r.vram);
    for (std::size_t i = 0; i < std::size(kScreenRoutines); ++i) {
        const auto [vram, size] = kScreenRoutines[i];
        EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram;
        EXPECT_TRUE(shared.count(vram)) << std::hex << vram << " in the shared listing";
        if (i + 1 < std::size(kScreenRoutines)) {
            EXPECT_LT(vram, kScreenRoutines[i + 1].first);
            EXPECT_LE(vram + size, kScreenRoutines[i + 1].first) << std::hex << vram;
        }
    }
    const Listed named[] = {
        LISTED(set_part_color1, 0x801451C0),        LISTED(pulse_part_colors, 0x801453CC),
        LISTED(create_kind_part, 0x80146208),       LISTED(create_number_display, 0x801465A0),
        LISTED(shape_gauge_diamond, 0x80146CD4),    LISTED(fade_out_part_chain, 0x80147174),
        LISTED(set_part_state_color2, 0x801472C0),  LISTED(bracket_object_setup, 0x80147C7C),
        LISTED(create_two_digit_display, 0x8014813C), LISTED(files_request_pending, 0x80148E80),
        LISTED(project_point_to_view, 0x80130CBC),  LISTED(project_point_to_screen, 0x80130E34),
    };
    expect_registered_once(8, named);
    expect_in_main_section(named);
}

}  // namespace
