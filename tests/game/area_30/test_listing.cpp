// Code file 16's rows (complete: 87), under the routines' role names: each
// address registered once, in address order, inside the file's code (its last
// routine ends at 0x80249284 + 1052 bytes), the image 0xEC00 bytes from the slot
// with the module's variables behind it.
#include <algorithm>
#include <span>
#include <vector>

#include "game/area_30/area_30.h"
#include "game/area_modules/area_kit.h"
#include "game/code_files.h"
#include "game/vram/area_30.h"
#include "tests/game/area_modules/area_listing_rows.h"
#include "tests/game/listing_check.h"
#include <gtest/gtest.h>

namespace area_30_listing_test {

namespace a30 = game::area_30::vram;
using area_listing::expect_rows;
using area_listing::Row;

// The one name gives both the constant a30::n and, through #n, its text, so the symbol and the
// string of a row cannot drift apart. The address is typed separately on purpose: the row then
// holds a literal to compare the constant with. The macro is undefined after its last use, which
// keeps so short a name inside this file.
#define ROW(n, a) Row{a30::n, a, #n}

// The rows go to expect_rows together with the file number and the end address of the code; the
// checks after that tie the image's size, its place in memory and its ROM position to literals.
TEST(AreaModuleListing, File16IsCompleteWithTheRoleNamesInAddressOrder) {
    // Keep the rows sorted by address when one is added. The first, 0x802408F0, is also the start
    // of the slot. The routine without a role name carries its address and its ROM offset in the
    // name: 0x802432CC - 0x802408F0 = 0x29DC into the image, which is 0x1142A8C in the ROM.
    const Row rows[] = {
        ROW(room_object_set_idle, 0x802408F0), ROW(room_object_idle, 0x80240918),
        ROW(ambient_controller_init_a, 0x80240924), ROW(ambient_controller_run_a, 0x80240A6C),
        ROW(ambient_controller_init_b, 0x8024101C), ROW(ambient_controller_run_b, 0x80241164),
        ROW(burst_emitter_init, 0x80241714),  ROW(burst_emitter_run, 0x8024174C),
        ROW(jet_emitter_init, 0x802419C8),    ROW(jet_emitter_run, 0x80241A00),
        ROW(spawn_burst_emitter, 0x80241F1C), ROW(spawn_jet_emitter, 0x80241FD0),
        ROW(glow_part_init, 0x80242080),      ROW(glow_part_pulse, 0x8024216C),
        ROW(glow_part_noop, 0x80242278),      ROW(flag_barrier_init, 0x80242280),
        ROW(flag_barrier_wait, 0x802423F0),   ROW(flag_barrier_fade, 0x80242440),
        ROW(flag_barrier_done, 0x802424D4),   ROW(camera_zones_a_init, 0x802424E0),
        ROW(camera_zones_a_idle, 0x80242544), ROW(camera_zones_a_entry, 0x802425EC),
        ROW(camera_zones_a_view1_move, 0x80242660), ROW(camera_zones_a_view1_hold, 0x802426E4),
        ROW(camera_zones_a_track_flagged, 0x802427D0), ROW(camera_zones_a_view2_move, 0x802428B0),
        ROW(camera_zones_a_view2_hold, 0x80242934), ROW(camera_zones_a_track, 0x802429F8),
        ROW(camera_zones_a_track_low, 0x80242B50), ROW(camera_zones_a_glance, 0x80242C5C),
        ROW(camera_zones_a_done, 0x80242CF4), ROW(camera_zones_b_init, 0x80242D00),
        ROW(camera_zones_b_start, 0x80242D64), ROW(camera_zones_b_choose, 0x80242F10),
        ROW(camera_zones_b_track_minus, 0x80242F80), ROW(camera_zones_b_track_mid, 0x80243054),
        ROW(camera_zones_b_track_plus, 0x80243124), ROW(camera_zones_b_done, 0x802431F8),
        ROW(actor_shape_object_init, 0x80243204),
        ROW(func_802432CC_1142A8C, 0x802432CC), ROW(arc_shot_setup, 0x80244CA8),
        ROW(arc_shot_update, 0x80244ED8),     ROW(straight_shot_setup, 0x802452F4),
        ROW(straight_shot_update, 0x802454C8), ROW(shot_trail_setup, 0x802456A8),
        ROW(shot_trail_update, 0x80245838),   ROW(spark_wave_setup, 0x8024587C),
        ROW(spark_wave_update, 0x802458AC),   ROW(orb_shot_setup, 0x80245B20),
        ROW(orb_shot_update, 0x80245CC0),     ROW(homing_orb_setup, 0x80245F8C),
        ROW(homing_orb_update, 0x802460E0),   ROW(play_sound_at_point, 0x802467B0),
        ROW(glow_object_setup, 0x80246830),   ROW(glow_object_pulse, 0x80246914),
        ROW(module_noop, 0x80246A20),
        ROW(conveyor_hum_init, 0x80246A30),   ROW(conveyor_hum_field, 0x80246A84),
        ROW(conveyor_hum_encounter, 0x80246ADC), ROW(direction_switch_init, 0x80246B34),
        ROW(direction_switch_wait, 0x80246C90), ROW(direction_switch_approach, 0x80246CF8),
        ROW(direction_switch_operate, 0x80246D90), ROW(direction_switch_toggle, 0x80246E00),
        ROW(direction_switch_rearm, 0x80246ED4), ROW(object_routine_noop, 0x80246F20),
        ROW(conveyor_init, 0x80246F28),       ROW(conveyor_update, 0x802470A0),
        ROW(conveyor_push_query, 0x80247294), ROW(lift_platform_init, 0x802473E0),
        ROW(lift_platform_update, 0x80247634), ROW(shaft_scenery_init, 0x802476B0),
        ROW(shaft_scenery_scroll, 0x802477BC), ROW(lift_controller_init, 0x802478F4),
        ROW(lift_controller_run, 0x80247B6C), ROW(lift_player_enter, 0x802488E8),
        ROW(lift_player_animate, 0x80248970), ROW(lift_player_walk, 0x80248C04),
        ROW(lift_player_after_encounter, 0x80248D60), ROW(lift_player_leave, 0x80248DE0),
        ROW(lift_actor_register, 0x80248ED4), ROW(lift_actor_create, 0x80248F04),
        ROW(lift_actor_start, 0x80248F3C), ROW(lift_actor_animate, 0x80248FBC),
        ROW(lift_actor_encounter, 0x802491C8), ROW(lift_camera_path_reset, 0x80249250),
        ROW(lift_camera_path_step, 0x80249284),
    };
    // A literal count, because a row left out or pasted twice would otherwise still give a
    // plausible table. Adding a row means changing this number too.
    EXPECT_EQ(std::size(rows), 87u) << "code file 16 whole";
    // No later row bounds the last routine, so the end is its start plus its length: 0x80249284 +
    // 0x41C = 0x802496A0. That leaves 0x5E50 bytes of the image behind the routines.
    expect_rows(game::area_30::kFile, 0x80249284 + 1052, rows);
    // 0xEC x 0x100 is 0xEC00, or 60416 bytes.
    EXPECT_EQ(game::area_30::kSectionBytes, 0xECu * 0x100);
    // Read backwards this also fixes the slot: 0x8024F4F0 - 0xEC00 = 0x802408F0, the address in
    // the first row.
    EXPECT_EQ(game::area_modules::kSlot + game::area_30::kSectionBytes, 0x8024F4F0u) << "the variables start behind the image";
    // One address carried through the conversion: conveyor_push_query lies 0x80247294 - 0x802408F0
    // = 0x69A4 bytes into the slot, so the expected 0x1146A54 puts the image's start at 0x11400B0
    // in the ROM.
    EXPECT_EQ(game::area_modules::rom_offset(game::area_30::kSectionRom, a30::conveyor_push_query), 0x1146A54u);
}
#undef ROW

}  // namespace area_30_listing_test
