// Code file 100's rows of the drivers, resource arrays, camera setters, paths
// and shake: joined among the file's rows, every address inside the file's code
// once, in address order, each routine under its name at its address.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/event_support/event_support.h"
#include "game/vram/event_support.h"
#include "tests/game/event_support/support_fixture.h"
#include "tests/game/listing_check.h"

namespace event_support_listing_test {

namespace es = game::event_support;
namespace v = es::vram;

using gametest::Listed;
// Compares the routine table of the event support part with a second list written out by hand, so
// that a wrong, lost or doubled row is noticed. The ROW macro makes one entry of that list from a
// constant, the address expected for it and the constant's name as text. The first test walks all
// parts joined for the code file, the second holds this part against the list row by row, and the
// third checks the arithmetic behind the names that carry an address. A routine added to the table
// needs a ROW here as well.
#define ROW(name, address) Listed{v::name, address, #name}

// An exclusive bound: the last routine listed below starts at 0x8038D804, twelve bytes before it.
constexpr uint32_t kCodeEnd = 0x8038D810;  // the data block follows the code

TEST(EventSupportListing, ThePartIsAmongTheFilesRowsEachAddressInsideTheCodeOnce) {
    // The code file's rows come as several parts, each a table of its own, and all of them are
    // checked here, not just the one for event support.
    const auto parts = game::code_file_rows(es::kFile);
    bool found = false;
    // Kept across all parts, so it catches an address that two different parts both claim.
    std::set<uint32_t> seen;
    for (auto part : parts) {
        // Compares the address of the table, not its contents. A copy of the same rows would not
        // count as found; the part itself has to be joined.
        found = found || part.data() == es::event_support_routines().data();
        // Starts again at 0 for each part, so the order is required within a part while the
        // address ranges of two parts may interleave. Zero is below any valid address and lets the
        // first row pass.
        uint32_t last = 0;
        for (const auto& row : part) {
            EXPECT_GE(row.vram, es::kLink);
            EXPECT_LT(row.vram, kCodeEnd);
            // Strictly greater, so two equal neighbours fail here as well as in the set below.
            EXPECT_GT(row.vram, last) << std::hex << row.vram << " in address order";
            // A row without a function could be found by its address but not called.
            EXPECT_NE(row.func, nullptr);
            // insert() reports false in its second member when the address is already in the set,
            // which turns the insertion itself into the check for duplicates.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram << " listed twice";
            last = row.vram;
        }
    }
    EXPECT_TRUE(found) << "the drivers' part is joined as code file 100's rows";
}

// The drivers and lifecycle, the camera setters and paths, the shake stack:
// every routine their tables list, once, in address order.
TEST(EventSupportListing, EveryRoutineAtItsAddress) {
    // The entries must stay in ascending address order, because the loop at the end compares by
    // position. Not all addresses of the code file belong here: there is a gap from 0x8038C974 to
    // 0x8038C9FC, for example, and support_fade_begin, though a routine of the same file, is not
    // in this part's table.
    const std::vector<Listed> listed = {
        ROW(support_actor2_entry_state, 0x8038B7E0),
        ROW(support_actor2_wait_state, 0x8038B838),
        ROW(support_actor2_run_state, 0x8038B87C),
        ROW(support_actor2_ready, 0x8038B8C0),
        ROW(support_actor2_release, 0x8038B8CC),
        ROW(support_actor2_record_reset, 0x8038B8FC),
        ROW(func_8038B924_1367794, 0x8038B924),
        ROW(support_actor2_rewait, 0x8038B930),
        ROW(func_8038B964_13677D4, 0x8038B964),
        ROW(support_actor3_entry_state, 0x8038B970),
        ROW(support_actor3_wait_state, 0x8038B9DC),
        ROW(support_actor3_run_state, 0x8038BA20),
        ROW(support_actor3_ready, 0x8038BA64),
        ROW(support_cast_resource_add, 0x8038BA70),
        ROW(support_file_record_add, 0x8038BA8C),
        ROW(support_resources_release_all, 0x8038BAA8),
        ROW(support_resources_register, 0x8038BB6C),
        ROW(func_8038BBB4_1367A24, 0x8038BBB4),
        ROW(support_actor3_rewait, 0x8038BBC0),
        ROW(func_8038BBF4_1367A64, 0x8038BBF4),
        ROW(support_init, 0x8038BC00),
        ROW(support_camera_frame, 0x8038BCE0),
        ROW(support_camera_ready, 0x8038BD3C),
        ROW(support_camera_done, 0x8038BD48),
        ROW(camera_set_eye, 0x8038BD50),
        ROW(camera_set_look_at, 0x8038BD88),
        ROW(camera_move_eye, 0x8038BDC0),
        ROW(camera_move_look_at, 0x8038BE10),
        ROW(camera_set_up, 0x8038BE60),
        ROW(camera_set_fovy, 0x8038BE98),
        ROW(camera_set_fovy_33, 0x8038BEAC),
        ROW(camera_set_near, 0x8038BEC8),
        ROW(camera_path_timer_start, 0x8038BED4),
        ROW(camera_path_step, 0x8038BEF8),
        ROW(camera_fovy_only_timer_start, 0x8038C068),
        ROW(camera_fovy_only_step, 0x8038C08C),
        ROW(camera_path_fovy_timer_start, 0x8038C158),
        ROW(camera_path_fovy_step, 0x8038C17C),
        ROW(camera_frame_path_start, 0x8038C30C),
        ROW(camera_frame_path_step, 0x8038C330),
        ROW(camera_shake_push, 0x8038C4D8),
        ROW(support_aux_word_set, 0x8038C53C),
        ROW(support_camera_reset_hook, 0x8038C548),
        ROW(support_camera_frame_hook, 0x8038C5D4),
        ROW(func_8038C5DC_136844C, 0x8038C5DC),
        ROW(func_8038C5E8_1368458, 0x8038C5E8),
        ROW(func_8038C5F4_1368464, 0x8038C5F4),
        ROW(camera_shake_apply, 0x8038C600),
        ROW(camera_shake_current, 0x8038C778),
        ROW(camera_shake_frame_valid, 0x8038C824),
        ROW(func_8038C8BC_136872C, 0x8038C8BC),
        ROW(func_8038C8C4_1368734, 0x8038C8C4),
        ROW(support_fade_reset, 0x8038C8D0),
        ROW(support_fade_frame, 0x8038C914),
        ROW(support_fade_ready, 0x8038C968),
        ROW(support_fade_done, 0x8038C974),
        ROW(support_fade_reset_hook, 0x8038C9FC),
        ROW(support_fade_frame_hook, 0x8038CA0C),
        ROW(func_8038CA14_1368884, 0x8038CA14),
        ROW(func_8038CA20_1368890, 0x8038CA20),
        ROW(func_8038CA2C_136889C, 0x8038CA2C),
        ROW(support_message_reset, 0x8038CA40),
        ROW(support_message_frame, 0x8038CA8C),
        ROW(support_message_ready, 0x8038CAE0),
        ROW(support_message_done, 0x8038CAEC),
        ROW(support_message_reset_hook, 0x8038D1A0),
        ROW(support_message_frame_hook, 0x8038D1B0),
        ROW(func_8038D1B8_1369028, 0x8038D1B8),
        ROW(func_8038D1C4_1369034, 0x8038D1C4),
        ROW(func_8038D1D0_1369040, 0x8038D1D0),
        ROW(support_sound_reset, 0x8038D1E0),
        ROW(support_sound_frame, 0x8038D224),
        ROW(support_sound_ready, 0x8038D278),
        ROW(support_sound_done, 0x8038D284),
        ROW(support_sound_reset_hook, 0x8038D7D4),
        ROW(support_sound_frame_hook, 0x8038D7E4),
        ROW(func_8038D7EC_136965C, 0x8038D7EC),
        ROW(func_8038D7F8_1369668, 0x8038D7F8),
        ROW(func_8038D804_1369674, 0x8038D804),
    };
    // This check works on the code file as a whole, while the comparison after it works on the
    // part's own table, so both the joined rows and their source are covered.
    gametest::expect_registered_once(es::kFile, listed);
    const auto rows = es::event_support_routines();
    // Has to be an ASSERT: with fewer rows than entries, the loop below would read past the end of
    // the table. More rows fail as well, so a new routine cannot go in unlisted.
    ASSERT_EQ(rows.size(), listed.size());
    // Addresses are compared by index, so one missing row would shift all that follow; the printed
    // name tells where the first difference lies.
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(rows[i].vram, listed[i].address) << listed[i].name;
}

// Routines without a role of their own carry their address and ROM offset in their name.
TEST(EventSupportListing, RoutinesNamedByAddressCarryTheirRomOffset) {
    // In such a name the first number is the address in memory and the second the offset in the
    // ROM, both in hexadecimal.
    EXPECT_EQ(v::func_8038B924_1367794, 0x8038B924u);
    // 0x1367650 is the ROM offset that belongs to kLink, and the distance from the start is the
    // same in both. For the first name it is 0x144, giving 0x1367650 + 0x144 = 0x1367794; for the
    // second it is 0x2024, giving 0x1369674. The two names lie near the start and the end of the
    // code, so one constant is shown to fit the whole range.
    EXPECT_EQ(0x1367650u + (0x8038B924u - es::kLink), 0x1367794u);
    EXPECT_EQ(0x1367650u + (0x8038D804u - es::kLink), 0x1369674u);
    EXPECT_EQ(v::func_8038D804_1369674, 0x8038D804u);
}

}  // namespace event_support_listing_test
