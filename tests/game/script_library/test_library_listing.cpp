// Code file 25's rows: its parts joined as the file's rows, every address
// inside the file once across them, each part in address order, and every
// listed routine at its address.
#include <map>
#include <set>

#include "game/code_files.h"
#include "tests/game/listing_check.h"
#include "tests/game/script_library/library_fixture.h"

namespace library_listing_test {

namespace sl = game::script_library;
namespace v = sl::vram;

using gametest::Listed;
// Pairs the constant that calls use with an address written out by hand, and keeps the name as
// text for the failure message. The name is looked up in the library's vram namespace, so a
// routine renamed or removed there stops this file from compiling instead of dropping out of the
// check.
#define LIB(name, address) Listed{v::name, address, #name}

// One past the file's last byte: the file spans 0x1E4D0 (124112) bytes from its link address. A
// row at exactly this address is already outside, which is why the test compares with less-than.
constexpr uint32_t kFileEnd = sl::kLink + 0x1E4D0;

// Checks the joined table in two passes. The first proves that the joined parts are the four
// listings themselves, in this order; the second walks their rows for range, order and duplicates.
// A new listing has to be added both to the joined rows and to the array here, at the same
// position, or the first pass fails.
TEST(ScriptLibraryListing, EveryListingIsAPartOfTheFilesRowsEachAddressInsideTheFileOnce) {
    const auto parts = game::code_file_rows(sl::kFile);
    // The position matters, since part i is compared with listing i below. Swapping two listings
    // here without swapping them in the joined rows fails even though the set of routines is the
    // same.
    const std::span<const game::RoutineRow> listings[] = {sl::library_routines(), sl::effect_routines(),
                                                          sl::cast_routines(), sl::effect_objects_routines()};
    // An assertion that ends the test, because the loop below indexes parts by the number of
    // listings and would read past the end if there were fewer parts.
    ASSERT_EQ(parts.size(), std::size(listings));
    for (std::size_t i = 0; i < std::size(listings); ++i) {
        // Compares pointers, not contents: the part must be a view of the listing's own storage. A
        // copy with equal rows would fail, so the joined table cannot drift from the listing it
        // came from.
        EXPECT_EQ(parts[i].data(), listings[i].data());
        EXPECT_EQ(parts[i].size(), listings[i].size());
    }
    // Lives outside the loop over parts so that an address listed in two different parts is
    // caught. The order check inside a part cannot see that case.
    std::set<uint32_t> seen;
    for (auto part : parts) {
        // Starts again at 0 for each part, since address order is required within a part and not
        // from one part to the next. The first part itself jumps from 0x801C288C to 0x801CC210, so
        // a part need not be one unbroken range. Any non-zero address passes as a part's first
        // row.
        uint32_t last = 0;
        for (const auto& row : part) {
            // The lower bound is inclusive, so a routine may start at the link address itself.
            EXPECT_GE(row.vram, sl::kLink);
            EXPECT_LT(row.vram, kFileEnd);
            // Strictly greater, so a repeated address inside one part fails here as well as an
            // address out of order. After 0x801BF1F8, for example, 0x801BF1F8 again or 0x801BF1A0
            // would both fail.
            EXPECT_GT(row.vram, last) << std::hex << row.vram << " in address order";
            // A row ties an address to the function that runs for it; an address with a null
            // function would be listed but have nothing to run.
            EXPECT_NE(row.func, nullptr);
            // insert() answers false in second when the address is already in the set. The
            // insertion is part of the check itself, so removing this line would also stop the set
            // from being filled.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram << " listed twice";
            last = row.vram;
        }
    }
}

// Every routine of the file's first part, as its interface gives it, once.
TEST(ScriptLibraryListing, EveryLibraryRoutineAtItsAddress) {
    // Written out by hand instead of being built from the table, so that it can disagree with it.
    // A routine added to the library's first part needs a line here as well, or the size
    // comparison at the end fails. Routines of the other three listings do not belong here. The
    // entries run in address order for reading; the checks below look addresses up and do not
    // depend on that order.
    const std::vector<Listed> listed = {
        LIB(event_scene_start, 0x801BF1A0),
        LIB(event_scene_init_state, 0x801BF1F8),
        LIB(event_scene_wait_ready_state, 0x801BF2AC),
        LIB(event_scene_run_state, 0x801BF388),
        LIB(event_scene_fade_state, 0x801BF4A4),
        LIB(event_scene_fade_wait_state, 0x801BF500),
        LIB(event_scene_cut_end_state, 0x801BF54C),
        LIB(event_scene_next_cut_state, 0x801BF598),
        LIB(event_scene_done_state, 0x801BF604),
        LIB(event_scene_set_mode_cues, 0x801BF610),
        LIB(event_scene_set_number, 0x801BF61C),
        LIB(actor_record_copy, 0x801BF628),
        LIB(actor_record_get, 0x801BF680),
        LIB(actor_record, 0x801BF6B0),
        LIB(actor_record_init, 0x801BF6C4),
        LIB(actor_set_command, 0x801BF7A0),
        LIB(actor_run_command, 0x801BF850),
        LIB(event_scene_running, 0x801BF968),
        LIB(actor_bit, 0x801BF974),
        LIB(event_scene_set_cut, 0x801BF9A4),
        LIB(event_scene_create_base_objects, 0x801BF9B0),
        LIB(event_scene_cue_or_phase_tick, 0x801BFA58),
        LIB(cue_driver_tick, 0x801BFAA0),
        LIB(phase_driver_tick, 0x801BFD00),
        LIB(phase_run_actors, 0x801BFE60),
        LIB(event_scene_end_cut, 0x801BFF20),
        LIB(event_scene_next_cut, 0x801BFFAC),
        LIB(cut_end_callbacks, 0x801BFFCC),
        LIB(event_scene_exit, 0x801C0058),
        LIB(actor_records_init_all, 0x801C00B8),
        LIB(actor_command_get, 0x801C00FC),
        LIB(event_scene_skip_pressed, 0x801C012C),
        LIB(event_scene_skip_allowed, 0x801C0190),
        LIB(cast_skip_blocked, 0x801C01F0),
        LIB(event_scene_skip_cut, 0x801C0254),
        LIB(event_scene_from_transition_1, 0x801C02FC),
        LIB(event_scene_exit_flag, 0x801C0320),
        LIB(event_scene_has_exit_area, 0x801C0334),
        LIB(event_scene_last_of_chain, 0x801C039C),
        LIB(event_scene_leave_prepare, 0x801C0438),
        LIB(actor_run_scripts, 0x801C0464),
        LIB(actor_suspend_script, 0x801C0640),
        LIB(actor_resume_script, 0x801C06C0),
        LIB(actor_command_idle, 0x801C0740),
        LIB(actor_command_nop, 0x801C0750),
        LIB(event_scene_exit_transition_1, 0x801C0760),
        LIB(event_scene_exit_flagged, 0x801C07A8),
        LIB(event_scene_exit_to_field, 0x801C0834),
        LIB(event_scene_set_exit_area, 0x801C088C),
        LIB(event_scene_set_exit_area_skipped, 0x801C08B0),
        LIB(event_scene_set_exit_area_number, 0x801C08F0),
        LIB(event_scene_request_field_mode, 0x801C0914),
        LIB(scene_clock_reset, 0x801C0A30),
        LIB(scene_clock_accumulate_pause, 0x801C0A68),
        LIB(scene_clock_elapsed_ticks, 0x801C0AE4),
        LIB(scene_clock_elapsed_us, 0x801C0B2C),
        LIB(scene_clock_passed, 0x801C0B8C),
        LIB(scene_clock_now, 0x801C0C08),
        LIB(scene_frames_reset, 0x801C0C44),
        LIB(scene_frames_tick, 0x801C0C50),
        LIB(scene_frames_passed, 0x801C0C68),
        LIB(actor_timers_reset, 0x801C0C7C),
        LIB(actor_timer_start, 0x801C0D04),
        LIB(actor_timer_passed, 0x801C0DE4),
        LIB(actor_timer_stop, 0x801C0EB0),
        LIB(actor_timer_elapsed_us, 0x801C0F18),
        LIB(actor_frame_timers_reset, 0x801C0FA8),
        LIB(actor_frame_timer_start, 0x801C1000),
        LIB(actor_frame_timer_passed, 0x801C1088),
        LIB(actor_frame_timer_stop, 0x801C10D8),
        LIB(actor_frame_timer_elapsed, 0x801C1134),
        LIB(scene_pause_reset, 0x801C117C),
        LIB(scene_pause, 0x801C11B0),
        LIB(scene_resume, 0x801C11F4),
        LIB(scene_paused, 0x801C1228),
        LIB(scene_pause_confirmed, 0x801C1234),
        LIB(scene_pause_prompt, 0x801C1284),
        LIB(scene_pause_timed_out, 0x801C133C),
        LIB(actor_signals_reset, 0x801C13C0),
        LIB(actor_signal_set, 0x801C13F8),
        LIB(actor_signal_clear, 0x801C1410),
        LIB(actor_signal_take, 0x801C1424),
        LIB(actor_signals_take_all, 0x801C144C),
        LIB(checkpoints_reset, 0x801C1520),
        LIB(checkpoint_add, 0x801C157C),
        LIB(checkpoint_remove, 0x801C15F0),
        LIB(checkpoint_set_done, 0x801C166C),
        LIB(checkpoint_clear_done, 0x801C16B0),
        LIB(checkpoints_all_done, 0x801C16F4),
        LIB(checkpoints_any, 0x801C175C),
        LIB(checkpoint_listed, 0x801C1780),
        LIB(checkpoints_count, 0x801C1828),
        LIB(checkpoints_noop, 0x801C1834),
        LIB(step_waits_reset, 0x801C1860),
        LIB(step_wait_set, 0x801C18CC),
        LIB(step_wait_clear, 0x801C1974),
        LIB(step_wait_set_steps, 0x801C1998),
        LIB(step_wait_set_done, 0x801C1A2C),
        LIB(step_wait_clear_done, 0x801C1A70),
        LIB(step_waits_all_done, 0x801C1AB4),
        LIB(step_wait_done, 0x801C1B1C),
        LIB(step_waits_any, 0x801C1BB8),
        LIB(step_wait_listed, 0x801C1BDC),
        LIB(step_waits_count, 0x801C1C84),
        LIB(step_reached, 0x801C1C90),
        LIB(step_not_passed, 0x801C1CF0),
        LIB(step_waits_noop, 0x801C1D3C),
        LIB(prompt_reset, 0x801C1D60),
        LIB(prompt_confirmations, 0x801C1D9C),
        LIB(prompt_confirmations_reached, 0x801C1DA8),
        LIB(prompt_begin, 0x801C1DBC),
        LIB(prompt_end, 0x801C1E00),
        LIB(prompt_active, 0x801C1E20),
        LIB(prompt_confirmed, 0x801C1E2C),
        LIB(prompt_poll, 0x801C1E94),
        LIB(prompt_timed_out, 0x801C1F4C),
        LIB(phase_reset, 0x801C1FD0),
        LIB(phase_get, 0x801C1FDC),
        LIB(phase_next, 0x801C1FE8),
        LIB(cut_has_phases, 0x801C2000),
        LIB(phase_kind, 0x801C2024),
        LIB(phase_time, 0x801C2058),
        LIB(phase_actor_mask, 0x801C2090),
        LIB(phase_is_checkpoint, 0x801C20C4),
        LIB(phase_all_checkpoints_reached, 0x801C218C),
        LIB(phase_release_checkpoints, 0x801C233C),
        LIB(load_kind_files, 0x801C2420),
        LIB(release_kind_files, 0x801C250C),
        LIB(load_kind_file_first, 0x801C2570),
        LIB(load_kind_file_second, 0x801C2590),
        LIB(release_file_record, 0x801C25B0),
        LIB(cast_resource_records_init, 0x801C2608),
        LIB(file_records_init, 0x801C26C4),
        LIB(event_rumble_init, 0x801C276C),
        LIB(load_kind_file, 0x801C27BC),
        LIB(release_resource_file, 0x801C288C),
        LIB(cast_manager_start, 0x801CC210),
        LIB(cast_manager_wait_state, 0x801CC278),
        LIB(cast_manager_run_state, 0x801CC2C8),
        LIB(cast_manager_state_word, 0x801CC30C),
        LIB(cast_resource_add, 0x801CC318),
        LIB(scene_file_record_add, 0x801CC334),
        LIB(cast_release_all, 0x801CC350),
        LIB(cast_set_anim_request_slot, 0x801CC458),
        LIB(cast_request_anim, 0x801CC470),
        LIB(cast_set_transition_request_slot, 0x801CC4C0),
        LIB(cast_request_anim_transition, 0x801CC4D8),
        LIB(cast_enable_updates, 0x801CC530),
        LIB(cast_anims_enabled, 0x801CC540),
        LIB(cast_anim_two_step_reset, 0x801CC550),
        LIB(cast_anim_two_step, 0x801CC564),
        LIB(part_animator_add, 0x801CC654),
        LIB(part_animator_tick, 0x801CC6F4),
        LIB(part_animator_set_active, 0x801CC888),
        LIB(part_animator_set_variant, 0x801CC948),
        LIB(cast_resources_reset, 0x801CC9FC),
        LIB(cast_request_slots_reset, 0x801CCA44),
        LIB(part_animators_reset, 0x801CCAB0),
        LIB(cast_manager_idle_state, 0x801CCCC8),
        LIB(cast_manager_restart, 0x801CCCD4),
        LIB(scene_lights_start, 0x801CCD20),
        LIB(scene_lights_wait_state, 0x801CCD60),
        LIB(scene_lights_run_state, 0x801CCDAC),
        LIB(scene_lights_ready, 0x801CCE00),
        LIB(scene_light_count_set, 0x801CCE0C),
        LIB(scene_ambient_set, 0x801CCE50),
        LIB(scene_light_colour_set, 0x801CCE88),
        LIB(scene_light_direction_set, 0x801CCEC8),
        LIB(scene_lights_create, 0x801CCF48),
        LIB(scene_fog_clear, 0x801CD044),
        LIB(actor_timer_start_1, 0x801CD074),
        LIB(scene_light_colour_fade, 0x801CD098),
        LIB(scene_ambient_fade_start, 0x801CD354),
        LIB(scene_ambient_fade_step, 0x801CD378),
        LIB(scene_light_direction_change, 0x801CD5C8),
        LIB(light_changes_reset, 0x801CD71C),
        LIB(light_changes_step, 0x801CD804),
        LIB(scene_light_block_update, 0x801CD8D0),
        LIB(scene_lights_idle_state, 0x801CDB88),
        LIB(scene_lights_restart, 0x801CDB94),
        LIB(scene_lights_idle_state_2, 0x801CDBC8),
        LIB(lerp_float, 0x801CDBD4),
        LIB(scene_assets_start, 0x801CDBF0),
        LIB(scene_assets_wait_state, 0x801CDC8C),
        LIB(scene_assets_run_state, 0x801CDCD0),
        LIB(scene_assets_ready, 0x801CDD14),
        LIB(scene_asset_record_add, 0x801CDD20),
        LIB(scene_assets_release_all, 0x801CDD3C),
        LIB(scene_asset_records_reset, 0x801CDDF8),
        LIB(scene_assets_idle_state, 0x801CDE28),
        LIB(scene_assets_restart, 0x801CDE34),
        LIB(scene_assets_idle_state_2, 0x801CDE68),
    };
    // Counts rows per address instead of just noting their presence, so a missing routine (0) and
    // one listed twice (2) both differ from the expected 1.
    std::map<uint32_t, int> rows;
    for (const auto& r : sl::library_routines()) rows[r.vram] += 1;
    for (const Listed& l : listed) {
        // Two separate checks: the named constant must equal the hand-written address, and the
        // table must hold a row there. A constant changed by mistake fails the first while the
        // table may still pass the second.
        EXPECT_EQ(l.constant, l.address) << l.name;
        // The map's subscript adds a zero entry for an unknown address, so an absent routine shows
        // up as 0 against 1 with its name, and the loop goes on to report the rest.
        EXPECT_EQ(rows[l.address], 1) << l.name;
    }
    // The loop goes from the hand-written list to the table and cannot notice a row that the list
    // lacks. Comparing the sizes covers that direction: one extra row in the table makes it one
    // longer than the list.
    EXPECT_EQ(sl::library_routines().size(), listed.size());
}

}  // namespace library_listing_test
