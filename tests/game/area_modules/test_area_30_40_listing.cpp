// Code file 16's rows (complete: 87) and code file 17's so far, under the
// routines' role names: each
// address registered once, in address order, inside the file's code (file 16's
// last routine ends at 0x80249284 + 1052 bytes, file 17's at 0x80258580 + 12),
// the images 0xEC00 and 0x1D4B0 bytes from the slot with the modules'
// variables behind them.
#include <span>

#include "game/area_30/area_30.h"
#include "game/area_30/area_30_vram.h"
#include "game/area_40/area_40.h"
#include "game/area_40/area_40_vram.h"
#include "game/area_modules/area_kit.h"
#include "game/code_files.h"
#include "tests/game/listing_check.h"
#include <gtest/gtest.h>

namespace area_30_listing_test {

namespace a30 = game::area_30::vram;
namespace a40 = game::area_40::vram;

// One line of a listing table. The same address is held twice, from two sources: constant comes
// from the module's header and address is typed out in the table, so a constant changed by mistake
// disagrees with its row. The name only serves failure messages. The like-named struct and check
// in area_listing_rows.h live in another namespace, so a change there does not reach these tests.
struct Row {
    uint32_t constant, address;
    const char* name;
};
// The routine's name is written once and used twice, as the constant looked up in a30 and, through
// #n, as the text of the failure message, so the two cannot drift apart. A misspelt name fails to
// compile.
#define ROW(n, a) Row{a30::n, a, #n}
// A separate macro because the constant is looked up in a40 here. Both modules occupy the same
// slot, so an address alone does not tell which file a row belongs to.
#define ROW17(n, a) Row{a40::n, a, #n}

// Checks one file's table against the rows registered for that file. The conditions work together:
// strictly rising addresses make the table's entries distinct, each must be registered once, and
// the two sizes must agree, so neither side can hold an address the other lacks. The checks are
// EXPECTs, so one run reports every bad row. code_end is exclusive.
void expect_rows(uint32_t file, uint32_t code_end, std::span<const Row> rows) {
    std::map<uint32_t, int> registered = gametest::code_file_row_counts(file);
    // Compared before the loop, because the indexing below can add entries to the map and would
    // then change its size.
    EXPECT_EQ(registered.size(), rows.size()) << "every row of the file is in the table";
    // Zero lies below every slot address, so the first row passes the order check.
    uint32_t last = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(r.constant, r.address) << r.name;
        // Indexing yields 0 for an address that was never registered and a higher count for one
        // registered twice, so both cases fail here with the routine's name.
        EXPECT_EQ(registered[r.address], 1) << r.name;
        // The slot's own address is allowed, since the first routine of each file starts exactly
        // there.
        EXPECT_GE(r.address, game::area_modules::kSlot) << r.name;
        // Only a routine's start is compared with the end of the code; its length is not known
        // here.
        EXPECT_LT(r.address, code_end) << r.name;
        // Strictly greater, so a row entered twice fails as well as one out of order.
        EXPECT_GT(r.address, last) << r.name;
        // Moves on even after a failure, so the next row is measured against this one and not
        // against the last good one.
        last = r.address;
    }
}

TEST(AreaModuleListing, File16IsCompleteWithTheRoleNamesInAddressOrder) {
    // The order of entries matters: a new row belongs at its address, not at the end.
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
    // Pins the total separately, because the size comparison in expect_rows would still pass if a
    // routine vanished from both the table and the registration.
    EXPECT_EQ(std::size(rows), 87u) << "code file 16 whole";
    // The bound comes to 0x802496A0, the last routine's start plus its 1052 (0x41C) bytes. It lies
    // well below the end of the image, so an address in the image but behind the code is refused.
    expect_rows(game::area_30::kFile, 0x80249284 + 1052, rows);
    EXPECT_EQ(game::area_30::kSectionBytes, 0xECu * 0x100);
    EXPECT_EQ(game::area_modules::kSlot + game::area_30::kSectionBytes, 0x8024F4F0u) << "the variables start behind the image";
    // Ties slot addresses to places in the ROM. The routine lies 0x69A4 bytes past the slot, so
    // with both counting up together the section begins at 0x11400B0.
    EXPECT_EQ(game::area_modules::rom_offset(game::area_30::kSectionRom, a30::conveyor_push_query), 0x1146A54u);
}

// No fixed total is asserted here, as the table still grows. The size comparison keeps it in step
// all the same: registering another routine of file 17 without adding its row fails, and so does
// the reverse.
TEST(AreaModuleListing, File17RowsCarryTheRoleNamesInAddressOrder) {
    const Row rows[] = {
        ROW17(exit_door_setup, 0x802408F0),           ROW17(exit_door_wait_enable, 0x80240AA8),
        ROW17(exit_door_show, 0x80240B10),            ROW17(exit_door_spin, 0x80240C00),
        ROW17(exit_door_return_camera, 0x80240C58),   ROW17(exit_door_wait_player, 0x80240DEC),
        ROW17(exit_door_walk_up, 0x80240F50),         ROW17(exit_door_action3, 0x8024102C),
        ROW17(exit_door_face, 0x80241094),            ROW17(exit_door_leave, 0x80241144),
        ROW17(exit_door_idle, 0x802411EC),            ROW17(switch_device_setup, 0x802411F8),
        ROW17(switch_device_wait_player, 0x80241358), ROW17(switch_device_walk_up, 0x802414B0),
        ROW17(switch_device_action3, 0x80241574),     ROW17(switch_device_face, 0x802415DC),
        ROW17(switch_device_finish, 0x8024168C),      ROW17(switch_device_idle, 0x80241784),
        ROW17(spawn_exit_door, 0x80241790),           ROW17(spawn_switch_device, 0x80241854),
        ROW17(positional_voice_update, 0x80241910),   ROW17(lift_room_setup, 0x80241A60),
        ROW17(lift_idle_setup, 0x80241BC4),           ROW17(lift_idle, 0x80241C28),
        ROW17(lift_ride_setup, 0x80241C34),           ROW17(lift_ride_intro, 0x8024245C),
        ROW17(lift_ride_first_glide, 0x802425DC),     ROW17(lift_ride_wait_low, 0x8024278C),
        ROW17(lift_ride_first_rise, 0x802428B8),      ROW17(lift_ride_second_glide, 0x80242A5C),
        ROW17(lift_ride_second_rise, 0x80242C3C),     ROW17(lift_ride_final_rise, 0x80242D80),
        ROW17(lift_ride_arrive, 0x80242EEC),          ROW17(lift_ride_fade_panel, 0x80242F50),
        ROW17(lift_ride_slide_in, 0x80242FD8),        ROW17(lift_ride_walk_out, 0x80243290),
        ROW17(lift_ride_exit, 0x80243588),            ROW17(lift_block_setup, 0x802436EC),
        ROW17(lift_block_wait, 0x80243828),           ROW17(lift_block_fly, 0x80243988),
        ROW17(spawn_lift_block, 0x80243C30),          ROW17(lift_parts_update, 0x80243CC0),
        ROW17(lift_glow_light_update, 0x80243E48),    ROW17(lift_environment_reset, 0x802441AC),
        ROW17(token_stand_a_init, 0x80244250),        ROW17(token_stand_a_mark, 0x80244D1C),
        ROW17(token_stand_a_idle, 0x80244DF8),        ROW17(token_stand_a_depart, 0x80244E2C),
        ROW17(token_stand_a_pulse, 0x80245040),
        ROW17(gate_a1_init, 0x802450B0), ROW17(gate_a2_init, 0x802453F0), ROW17(gate_a3_init, 0x8024573C), ROW17(gate_a4_init, 0x80245A80), ROW17(gate_a_wait_crossing, 0x80245DCC), ROW17(gate_a_close, 0x80245F8C), ROW17(gate_a_wait_action, 0x802461CC), ROW17(gate_a_wait_flag, 0x80246214), ROW17(gate_a_done, 0x80246284),       ROW17(token_stand_b_init, 0x80246290),
        ROW17(token_stand_b_mark, 0x80246B40),        ROW17(token_stand_b_idle, 0x80246BD4),
        ROW17(token_stand_b_depart, 0x80246C0C),      ROW17(token_stand_b_pulse, 0x80246DE0),
        ROW17(gate_b1_init, 0x80246EC0), ROW17(gate_b2_init, 0x802471F4), ROW17(gate_b_wait_crossing, 0x80247530), ROW17(gate_b_close, 0x802476F0), ROW17(gate_b_wait_action, 0x80247930), ROW17(gate_b_wait_flag, 0x80247978), ROW17(gate_b_done, 0x802479E8),
        ROW17(token_stand_c_init, 0x80247A00),        ROW17(token_stand_c_mark, 0x802482A0),
        ROW17(token_stand_c_idle, 0x80248334),        ROW17(token_stand_c_depart, 0x8024836C),
        ROW17(token_stand_c_pulse, 0x80248538),
        ROW17(gate_c1_init, 0x80248620), ROW17(gate_c2_init, 0x80248964), ROW17(gate_c_wait_crossing, 0x80248CAC), ROW17(gate_c_close, 0x80248E64), ROW17(gate_c_wait_action, 0x802490A4), ROW17(gate_c_wait_flag, 0x802490EC), ROW17(gate_c_done, 0x8024915C),       ROW17(spinner_init, 0x80249170),
        ROW17(spinner_animate, 0x80249960),           ROW17(descent_view_wait_player, 0x80249EC4),
        ROW17(descent_view_wait_entry, 0x80249EF8),   ROW17(descent_view_pan, 0x80249FF4),
        ROW17(descent_view_hold, 0x8024A0D4),         ROW17(descent_view_split, 0x8024A1B4),
        ROW17(descent_view_return, 0x8024A33C),       ROW17(descent_view_wait_low, 0x8024A418),
        ROW17(descent_view_wait_lower, 0x8024A4FC),   ROW17(descent_view_track, 0x8024A54C),
    };
    // The bound is 0x8025858C, the end of the whole file's code and not of the last row listed, so
    // rows added later at higher addresses fit without changing it.
    expect_rows(game::area_40::kFile, 0x80258580 + 12, rows);
    EXPECT_EQ(game::area_40::kSectionBytes, 0x1D4B0u);
    // 0x802408F0 + 0x1D4B0 = 0x8025DDA0. A changed section size moves this address too.
    EXPECT_EQ(game::area_modules::kSlot + game::area_40::kSectionBytes, 0x8025DDA0u) << "the variables start behind the image";
    // The routine is 0x1020 bytes past the slot, which puts this section's start at 0x114ECB0.
    // That is where file 16's section ends by the figures in the test above: 0x11400B0 + 0xEC00.
    EXPECT_EQ(game::area_modules::rom_offset(game::area_40::kSectionRom, a40::positional_voice_update), 0x114FCD0u);
}
#undef ROW
#undef ROW17

}  // namespace area_30_listing_test
