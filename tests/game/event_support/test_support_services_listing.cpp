// Code file 100's fades, messages, value sequences and sounds: their rows, in
// address order, each routine under its name at its address, registered once
// among the file's rows; with the drivers' part, the file's 112 routines.
#include <vector>

#include "game/code_files.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_services.h"
#include "game/vram/event_support.h"
#include "tests/game/listing_check.h"

namespace support_services_listing_test {

namespace es = game::event_support;
namespace v = es::vram;
using gametest::Listed;
// Takes the constant and the printed name from one token, while the address is written out by
// hand, so the table does not depend on the header's value.
#define ROW(name, address) Listed{v::name, address, #name}

TEST(SupportServicesListing, EveryRoutineAtItsAddressOnceAmongTheFilesRows) {
    // The order matters, since the rows are compared index by index: a new routine must be entered
    // at its place by address.
    const std::vector<Listed> listed = {
        ROW(support_fade_begin, 0x8038C97C),
        ROW(support_fade_running, 0x8038C9D8),
        ROW(support_copy_bytes, 0x8038CAF4),
        ROW(message_sequence_start, 0x8038CB60),
        ROW(message_sequence_step, 0x8038CBF0),
        ROW(message_sequence_delay_step, 0x8038CC28),
        ROW(message_sequence_idle_step, 0x8038CCC4),
        ROW(message_sequence_end_step, 0x8038CD0C),
        ROW(support_message_start, 0x8038CD1C),
        ROW(support_message_open, 0x8038CD3C),
        ROW(message_value_set, 0x8038CD6C),
        ROW(value_ramp_start, 0x8038CD78),
        ROW(value_ramp_step, 0x8038CE20),
        ROW(value_ramp_begin_step, 0x8038CE58),
        ROW(value_ramp_count_step, 0x8038CE74),
        ROW(value_ramp_end_step, 0x8038CF10),
        ROW(value_hold_start, 0x8038CF3C),
        ROW(value_hold_step, 0x8038CF94),
        ROW(value_hold_begin_step, 0x8038CFCC),
        ROW(value_hold_count_step, 0x8038CFE8),
        ROW(value_hold_end_step, 0x8038D020),
        ROW(value_count_start, 0x8038D044),
        ROW(value_count_step, 0x8038D0A4),
        ROW(value_count_show_step, 0x8038D0DC),
        ROW(value_count_match_step, 0x8038D10C),
        ROW(value_count_end_step, 0x8038D174),
        ROW(support_sound_play, 0x8038D28C),
        ROW(support_sound_ring_add, 0x8038D2B0),
        ROW(support_sound_playing, 0x8038D2D4),
        ROW(support_sound_ring_busy, 0x8038D308),
        ROW(scene_sound_at_point, 0x8038D33C),
        ROW(moving_sound_setup, 0x8038D5F4),
        ROW(moving_sound_step, 0x8038D660),
    };
    const auto rows = es::support_services_routines();
    // Stops the test on a length mismatch, as the loop below indexes rows by the length of listed.
    ASSERT_EQ(rows.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(rows[i].vram, listed[i].address) << listed[i].name;
    gametest::expect_registered_once(es::kFile, listed);

    // The file's rows come in several parts. The loop adds up their sizes and looks for this part
    // among them.
    std::size_t total = 0;
    bool joined = false;
    for (auto part : game::code_file_rows(es::kFile)) {
        total += part.size();
        // Compares the address of the data, not the contents, so only the very table returned by
        // support_services_routines() counts as joined; an equal copy would not.
        joined = joined || part.data() == rows.data();
    }
    EXPECT_TRUE(joined) << "the services' part is joined as code file 100's rows";
    // 33 of these are listed above, which leaves 79 for the file's other parts. Adding or removing
    // a routine in any part changes this total, so it has to be updated along with the rows.
    EXPECT_EQ(total, 112u) << "code file 100's routines";
}

}  // namespace support_services_listing_test
