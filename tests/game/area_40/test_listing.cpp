// Code file 17's rows so far, under the routines' role names: each address
// registered once, in address order, inside the file's code (its last routine
// ends at 0x80258580 + 12 bytes), the image 0x1D4B0 bytes from the slot with the
// module's variables behind it.
#include <algorithm>
#include <span>
#include <vector>

#include "game/area_40/area_40.h"
#include "game/area_modules/area_kit.h"
#include "game/code_files.h"
#include "game/vram/area_40.h"
#include "tests/game/area_modules/area_listing_rows.h"
#include "tests/game/listing_check.h"
#include <gtest/gtest.h>

namespace area_40_listing_test {

namespace a40 = game::area_40::vram;
using area_listing::expect_rows;
using area_listing::Row;

// Builds a row from the constant in a40, the address written out in the table and the constant's
// name as text. The name is typed once and serves as both symbol and string, so the text cannot
// drift from the constant, and a misspelt name does not compile. The address is a second, separate
// statement of the value that the constant should have.
#define ROW17(n, a) Row{a40::n, a, #n}

// Holds the file's registered rows against a table written out in full, then checks how the image
// sits in memory and in the ROM. The rows run from 0x802408F0 to the 12-byte routine at
// 0x80258580. Routines before 0x8024A610 are covered by this test and not by the size test below,
// which starts there.
TEST(AreaModuleListing, File17RowsCarryTheRoleNamesInAddressOrder) {
    // The rows must stay in rising address order, also where several share a source line. A new
    // routine goes where its address puts it, not beside rows with a similar name:
    // positional_voice_update at 0x80241910 stands between spawn_switch_device at 0x80241854 and
    // lift_room_setup at 0x80241A60. From 0x8024A610 on, a new routine also needs an entry in the
    // size table of the next test.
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
        ROW17(creature_event_init_a, 0x8024A610),
        ROW17(creature_event_wait_trigger_a, 0x8024ABC0),
        ROW17(creature_event_summon_a, 0x8024ACD8),
        ROW17(creature_event_place_a, 0x8024AF30),
        ROW17(creature_event_sparks_a, 0x8024B0E0),
        ROW17(creature_event_orbit_a, 0x8024B2A4),
        ROW17(creature_event_zoom_a, 0x8024B368),
        ROW17(creature_event_reveal_a, 0x8024B444),
        ROW17(creature_event_fade_in_a, 0x8024B524),
        ROW17(creature_event_advance_a, 0x8024B7A8),
        ROW17(creature_event_start_encounter_a, 0x8024B96C),
        ROW17(creature_event_enter_encounter_a, 0x8024BB18),
        ROW17(creature_event_wait_encounter_end_a, 0x8024BB68),
        ROW17(creature_event_restore_view_a, 0x8024BBD4),
        ROW17(creature_event_reward_a, 0x8024BD1C),
        ROW17(creature_event_circle_player_a, 0x8024BF7C),
        ROW17(creature_event_camera_back_a, 0x8024C3BC),
        ROW17(creature_event_wait_close_a, 0x8024C560),
        ROW17(creature_event_done_a, 0x8024C5A8),
        ROW17(flicker_model_init, 0x8024C5B4),
        ROW17(flicker_model_run, 0x8024C794),
        ROW17(attached_emitter_init, 0x8024C8F4),
        ROW17(attached_emitter_run, 0x8024CA74),
        ROW17(creature_event_colour_pulse_a, 0x8024CCC4),
        ROW17(creature_event_animate_parts_a, 0x8024CEA0),
        ROW17(spawn_actor_part_effect, 0x8024CF18),
        ROW17(spawn_point_effect, 0x8024CF9C),
        ROW17(creature_event_init_b, 0x8024D030),
        ROW17(creature_event_wait_trigger_b, 0x8024D650),
        ROW17(creature_event_summon_b, 0x8024D768),
        ROW17(creature_event_place_b, 0x8024D9B8),
        ROW17(creature_event_sparks_b, 0x8024DB60),
        ROW17(creature_event_orbit_b, 0x8024DD20),
        ROW17(creature_event_zoom_b, 0x8024DDE4),
        ROW17(creature_event_reveal_b, 0x8024DEC4),
        ROW17(creature_event_fade_in_b, 0x8024DFA8),
        ROW17(creature_event_advance_b, 0x8024E230),
        ROW17(creature_event_start_encounter_b, 0x8024E3F0),
        ROW17(creature_event_enter_encounter_b, 0x8024E598),
        ROW17(creature_event_wait_encounter_end_b, 0x8024E5E8),
        ROW17(creature_event_restore_view_b, 0x8024E654),
        ROW17(creature_event_reward_b, 0x8024E79C),
        ROW17(creature_event_circle_player_b, 0x8024EA0C),
        ROW17(creature_event_camera_back_b, 0x8024EE8C),
        ROW17(creature_event_wait_close_b, 0x8024F030),
        ROW17(creature_event_done_b, 0x8024F078),
        ROW17(creature_event_colour_pulse_b, 0x8024F0B0),
        ROW17(creature_event_animate_parts_b, 0x8024F294),
        ROW17(creature_event_init_c, 0x8024F4F0),
        ROW17(creature_event_wait_trigger_c, 0x8024FB5C),
        ROW17(creature_event_summon_c, 0x8024FC74),
        ROW17(creature_event_place_c, 0x8024FEC4),
        ROW17(creature_event_sparks_c, 0x8025006C),
        ROW17(creature_event_orbit_c, 0x8025022C),
        ROW17(creature_event_zoom_c, 0x802502F0),
        ROW17(creature_event_reveal_c, 0x802503CC),
        ROW17(creature_event_fade_in_c, 0x802504AC),
        ROW17(creature_event_advance_c, 0x80250730),
        ROW17(creature_event_start_encounter_c, 0x802508F0),
        ROW17(creature_event_enter_encounter_c, 0x80250A98),
        ROW17(creature_event_wait_encounter_end_c, 0x80250AE8),
        ROW17(creature_event_restore_view_c, 0x80250B54),
        ROW17(creature_event_reward_c, 0x80250C9C),
        ROW17(creature_event_circle_player_c, 0x80250F04),
        ROW17(creature_event_camera_back_c, 0x80251350),
        ROW17(creature_event_wait_close_c, 0x802514F4),
        ROW17(creature_event_done_c, 0x8025153C),
        ROW17(creature_event_colour_pulse_c, 0x80251574),
        ROW17(creature_event_animate_parts_c, 0x80251750),
        ROW17(creature_event_init_d, 0x80251820),
        ROW17(creature_event_wait_trigger_d, 0x80251E6C),
        ROW17(creature_event_summon_d, 0x80251F80),
        ROW17(creature_event_place_d, 0x802521D0),
        ROW17(creature_event_sparks_d, 0x80252378),
        ROW17(creature_event_orbit_d, 0x80252538),
        ROW17(creature_event_zoom_d, 0x802525FC),
        ROW17(creature_event_reveal_d, 0x802526DC),
        ROW17(creature_event_fade_in_d, 0x802527C0),
        ROW17(creature_event_advance_d, 0x80252A54),
        ROW17(creature_event_start_encounter_d, 0x80252C14),
        ROW17(creature_event_enter_encounter_d, 0x80252DBC),
        ROW17(creature_event_wait_encounter_end_d, 0x80252E0C),
        ROW17(creature_event_restore_view_d, 0x80252E78),
        ROW17(creature_event_reward_d, 0x80252FC0),
        ROW17(creature_event_circle_player_d, 0x80253220),
        ROW17(creature_event_camera_back_d, 0x80253680),
        ROW17(creature_event_wait_close_d, 0x80253824),
        ROW17(creature_event_done_d, 0x8025386C),
        ROW17(creature_event_colour_pulse_d, 0x802538A4),
        ROW17(creature_event_animate_parts_d, 0x80253A80),
        ROW17(warp_device_init, 0x80253C20),
        ROW17(warp_device_wait_flag, 0x802543F8),
        ROW17(warp_device_pulse, 0x80254470),
        ROW17(warp_device_quake, 0x80254808),
        ROW17(warp_device_glow, 0x80254B3C),
        ROW17(warp_device_depart, 0x80254BFC),
        ROW17(hover_object_init, 0x80254D48),
        ROW17(hover_object_wait_flag, 0x802550A8),
        ROW17(hover_object_wait_player, 0x80255134),
        ROW17(hover_object_wait_delay, 0x802551A0),
        ROW17(hover_object_wait_message, 0x80255204),
        ROW17(hover_object_wait_player_2, 0x80255278),
        ROW17(func_802552E4_11636A4, 0x802552E4),
        ROW17(hover_object_fade_in, 0x802556EC),
        ROW17(hover_object_sparkle, 0x8025584C),
        ROW17(hover_object_fade_out, 0x80255B30),
        ROW17(hover_object_fly_to_player, 0x80255CA0),
        ROW17(hover_object_finale, 0x80256034),
        ROW17(hover_object_done, 0x80256308),
        ROW17(effect_model_follow_init, 0x80256314),
        ROW17(effect_model_follow_fade_in, 0x802564DC),
        ROW17(effect_model_follow_wait, 0x80256590),
        ROW17(effect_model_pulse_init, 0x80256650),
        ROW17(effect_model_pulse_run, 0x802567F0),
        ROW17(effect_model_fade_out, 0x802569D0),
        ROW17(effect_model_stretch_init, 0x80256A1C),
        ROW17(effect_model_stretch_run, 0x80256BC4),
        ROW17(effect_model_flat_init, 0x80256CB0),
        ROW17(effect_model_flat_wait, 0x80256EA8),
        ROW17(effect_model_spin_init, 0x80256F0C),
        ROW17(effect_model_spin_run, 0x80257114),
        ROW17(effect_model_spin_vanish, 0x80257418),
        ROW17(effect_model_grow_init, 0x802574C8),
        ROW17(effect_model_grow_run, 0x80257684),
        ROW17(warp_device_animate, 0x802577B4),
        ROW17(hover_object_animate, 0x8025799C),
        ROW17(flag_sequence_init, 0x80257B10),
        ROW17(flag_sequence_wait_flags, 0x80257DA0),
        ROW17(flag_sequence_countdown, 0x80257E48),
        ROW17(flag_sequence_orbit, 0x80257F34),
        ROW17(flag_sequence_camera_back, 0x80258268),
        ROW17(flag_sequence_wait_spot, 0x802583FC),
        ROW17(flag_sequence_place_player, 0x80258514),
        ROW17(flag_sequence_idle, 0x80258580),
    };
    // The second argument is the end of the code: 0x80258580 + 12 = 0x8025858C. Rounded up to 16
    // bytes this gives 0x80258590, where the exit door's template stands, so the data follows
    // directly. A routine registered behind the present last one would have to move this bound,
    // and the same sum in the size test with it.
    expect_rows(game::area_40::kFile, 0x80258580 + 12, rows);
    // 0x1D4B0 is 119984 bytes, code and data together. Written out on its own, it shows a change
    // of the size apart from a change of the slot, which the sum in the next check would mix.
    EXPECT_EQ(game::area_40::kSectionBytes, 0x1D4B0u);
    // Ties the slot to the size: 0x8025DDA0 - 0x1D4B0 = 0x802408F0, the address of
    // exit_door_setup, so the first routine sits at the very start of the slot. The lift room's
    // tests use the same 0x8025DDA0 for the lift point, which therefore lies right at the start of
    // the variables.
    EXPECT_EQ(game::area_modules::kSlot + game::area_40::kSectionBytes, 0x8025DDA0u) << "the variables start behind the image";
    // Turns an address in memory into its place in the ROM. The routine lies 0x80241910 -
    // 0x802408F0 = 0x1020 bytes into the slot, so the expected offset puts the start of the
    // section at 0x114FCD0 - 0x1020 = 0x114ECB0.
    EXPECT_EQ(game::area_modules::rom_offset(game::area_40::kSectionRom, a40::positional_voice_update), 0x114FCD0u);
}

// From the creature events on, file 17's routines by their MIPS sizes: each
// row starts where the one before it ends, or within its alignment padding.
TEST(AreaModuleListing, File17RowsFromTheCreatureEventsFollowEachOtherByTheirSizes) {
    // One routine's start and its length in bytes. Both are unsigned, so the distance between two
    // starts compares with a length without a cast, but a difference below zero wraps to a huge
    // number. The order of the checks in the loop below takes account of that.
    struct Sized {
        uint32_t address, bytes;
    };
    // Sorted by start, because the loop looks at entry i + 1 to learn where entry i has to stop.
    // For example 0x8024A610 + 1456 = 0x8024ABC0 is exactly the next start, while 0x8024F294 + 600
    // = 0x8024F4EC leaves 4 bytes before 0x8024F4F0, and 0x80251750 + 200 = 0x80251818 leaves 8
    // before 0x80251820.
    const Sized sized[] = {
        {0x8024A610, 1456}, {0x8024ABC0, 280}, {0x8024ACD8, 600}, {0x8024AF30, 432},
        {0x8024B0E0, 452}, {0x8024B2A4, 196}, {0x8024B368, 220}, {0x8024B444, 224},
        {0x8024B524, 644}, {0x8024B7A8, 452}, {0x8024B96C, 428}, {0x8024BB18, 80},
        {0x8024BB68, 108}, {0x8024BBD4, 328}, {0x8024BD1C, 608}, {0x8024BF7C, 1088},
        {0x8024C3BC, 420}, {0x8024C560, 72}, {0x8024C5A8, 12}, {0x8024C5B4, 480},
        {0x8024C794, 352}, {0x8024C8F4, 384}, {0x8024CA74, 592}, {0x8024CCC4, 476},
        {0x8024CEA0, 120}, {0x8024CF18, 132}, {0x8024CF9C, 144}, {0x8024D030, 1568},
        {0x8024D650, 280}, {0x8024D768, 592}, {0x8024D9B8, 424}, {0x8024DB60, 448},
        {0x8024DD20, 196}, {0x8024DDE4, 224}, {0x8024DEC4, 228}, {0x8024DFA8, 648},
        {0x8024E230, 448}, {0x8024E3F0, 424}, {0x8024E598, 80}, {0x8024E5E8, 108},
        {0x8024E654, 328}, {0x8024E79C, 624}, {0x8024EA0C, 1152}, {0x8024EE8C, 420},
        {0x8024F030, 72}, {0x8024F078, 56}, {0x8024F0B0, 484}, {0x8024F294, 600},
        {0x8024F4F0, 1644}, {0x8024FB5C, 280}, {0x8024FC74, 592}, {0x8024FEC4, 424},
        {0x8025006C, 448}, {0x8025022C, 196}, {0x802502F0, 220}, {0x802503CC, 224},
        {0x802504AC, 644}, {0x80250730, 448}, {0x802508F0, 424}, {0x80250A98, 80},
        {0x80250AE8, 108}, {0x80250B54, 328}, {0x80250C9C, 616}, {0x80250F04, 1100},
        {0x80251350, 420}, {0x802514F4, 72}, {0x8025153C, 56}, {0x80251574, 476},
        {0x80251750, 200}, {0x80251820, 1612}, {0x80251E6C, 276}, {0x80251F80, 592},
        {0x802521D0, 424}, {0x80252378, 448}, {0x80252538, 196}, {0x802525FC, 224},
        {0x802526DC, 228}, {0x802527C0, 660}, {0x80252A54, 448}, {0x80252C14, 424},
        {0x80252DBC, 80}, {0x80252E0C, 108}, {0x80252E78, 328}, {0x80252FC0, 608},
        {0x80253220, 1120}, {0x80253680, 420}, {0x80253824, 72}, {0x8025386C, 56},
        {0x802538A4, 476}, {0x80253A80, 416}, {0x80253C20, 2008}, {0x802543F8, 120},
        {0x80254470, 920}, {0x80254808, 820}, {0x80254B3C, 192}, {0x80254BFC, 332},
        {0x80254D48, 864}, {0x802550A8, 140}, {0x80255134, 108}, {0x802551A0, 100},
        {0x80255204, 116}, {0x80255278, 108}, {0x802552E4, 1032}, {0x802556EC, 352},
        {0x8025584C, 740}, {0x80255B30, 368}, {0x80255CA0, 916}, {0x80256034, 724},
        {0x80256308, 12}, {0x80256314, 456}, {0x802564DC, 180}, {0x80256590, 192},
        {0x80256650, 416}, {0x802567F0, 480}, {0x802569D0, 76}, {0x80256A1C, 424},
        {0x80256BC4, 236}, {0x80256CB0, 504}, {0x80256EA8, 100}, {0x80256F0C, 520},
        {0x80257114, 772}, {0x80257418, 176}, {0x802574C8, 444}, {0x80257684, 304},
        {0x802577B4, 488}, {0x8025799C, 372}, {0x80257B10, 656}, {0x80257DA0, 168},
        {0x80257E48, 236}, {0x80257F34, 820}, {0x80258268, 404}, {0x802583FC, 280},
        {0x80258514, 108}, {0x80258580, 12},
    };
    std::vector<uint32_t> registered;
    // The listing is nested, parts holding rows, and the two loops flatten it into one list of
    // starts. The table's first entry is the lower limit, so the doors, the lift and the gates are
    // passed over. Moving the first entry moves the limit with it.
    for (auto part : game::code_file_rows(game::area_40::kFile))
        for (const auto& row : part)
            if (row.vram >= sized[0].address) registered.push_back(row.vram);
    // The match below goes by index, so the starts are sorted and the order of the parts in the
    // listing does not matter. Sorting keeps duplicates: an address registered twice stays in the
    // list twice and makes the count one too large.
    std::sort(registered.begin(), registered.end());
    // Has to stop the test, since the loop reads registered[i] for every index of the table and
    // would run past the end of a shorter list. It also catches a routine registered without a
    // size here, or a size whose routine is not registered.
    ASSERT_EQ(registered.size(), std::size(sized));
    // Checks two things per routine: it is registered at the table's address, and its length fits
    // the room up to the next start. A failure does not stop the loop, so one run shows every
    // mismatch.
    for (std::size_t i = 0; i < std::size(sized); ++i) {
        EXPECT_EQ(registered[i], sized[i].address) << i;
        // The last entry has no successor to read, so its room ends with the code at 0x8025858C.
        // That is 12 bytes for a length of 12, which leaves no padding.
        const uint32_t end = i + 1 < std::size(sized) ? sized[i + 1].address : 0x80258580u + 12;
        // The room must hold the whole routine. This comes before the padding check because the
        // subtraction there wraps when the length is too big: a room of 12 less a length of 16
        // gives 0xFFFFFFFC, not -4. The address is printed in hex to be found easily in the table.
        EXPECT_GE(end - sized[i].address, sized[i].bytes) << std::hex << sized[i].address;
        // What is left behind a routine may be padding, so it stays under 16 bytes. For 0x8024CF9C
        // the room is 0x8024D030 - 0x8024CF9C = 148, and less its 144 bytes that leaves 4. A
        // remainder of 16 or more points to a length that is too small or to a routine absent from
        // both lists.
        EXPECT_LT(end - sized[i].address - sized[i].bytes, 16u) << std::hex << sized[i].address;
    }
}
#undef ROW17

}  // namespace area_40_listing_test
