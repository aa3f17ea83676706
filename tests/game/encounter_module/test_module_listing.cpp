// Code file 57's listing: every routine the encounter host and the module's
// displays reach, at its address and under its name, registered once in the
// file's rows, and nothing else in them.
#include <map>

#include "game/encounter_actions/encounter_actions.h"
#include "game/encounter_module/encounter_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Compares the registered rows of one code file with a table of routine, address and name. One
// test goes from the table to the rows through expect_registered_once and then back from the rows
// by counting addresses, so a missing routine and an unlisted one both fail. The other test does
// not read the table: it walks the rows themselves for range and order. The two share no state and
// can run in either order, but a routine added to the file needs its table entry and the
// written-out counts changed together.
const Listed kFile57[] = {
    {ea::vram::func_8035A3D8_13150A8, 0x8035A3D8, "func_8035A3D8_13150A8"},
    {ea::vram::hit_reaction_create, 0x8035AFEC, "hit_reaction_create"},
    {ea::vram::category12_special_step, 0x8035C048, "category12_special_step"},
    {ea::vram::projectile_hit_foe, 0x8035C638, "projectile_hit_foe"},
    {ea::vram::hit_reaction_state, 0x8035C7E8, "hit_reaction_state"},
    {ea::vram::action_category2, 0x8035C98C, "action_category2"},
    {ea::vram::side_action_reset_effect, 0x803602D4, "side_action_reset_effect"},
    {ea::vram::action_default, 0x80360818, "action_default"},
    {ea::vram::category15_turned_action, 0x803628B8, "category15_turned_action"},
    {ea::vram::action_stance_counter, 0x80365FE0, "action_stance_counter"},
    {ea::vram::recover_code1_continue, 0x803667C4, "recover_code1_continue"},
    {ea::vram::recover_code4_continue, 0x80366B30, "recover_code4_continue"},
    {ea::vram::kind285_action_takeover, 0x80366F88, "kind285_action_takeover"},
    {ea::vram::action_category2_mutual, 0x80367914, "action_category2_mutual"},
    {ea::vram::side_action_moment, 0x803697AC, "side_action_moment"},
    {ea::vram::action_categories_4_to_7, 0x80369994, "action_categories_4_to_7"},
    {ea::vram::action_category8, 0x8036C110, "action_category8"},
    {ea::vram::action_category14_counter, 0x8036D938, "action_category14_counter"},
    {ea::vram::kind285_recover_continue, 0x8036F528, "kind285_recover_continue"},
    {ea::vram::action_category19, 0x8036F9B0, "action_category19"},
    {em::vram::loop_sound_update, 0x80370500, "loop_sound_update"},
    {em::vram::loop_sound_wait_state, 0x8037073C, "loop_sound_wait_state"},
    {em::vram::loop_sound_holder_destroy, 0x803709A8, "loop_sound_holder_destroy"},
    {em::vram::encounter_spawn_effect, 0x803709D0, "encounter_spawn_effect"},
    {em::vram::effect_holder_wait_children, 0x8037118C, "effect_holder_wait_children"},
    {em::vram::effect_holder_destroy, 0x803711C8, "effect_holder_destroy"},
    {em::vram::func_803711E8_132BEB8, 0x803711E8, "func_803711E8_132BEB8"},
    {em::vram::spark_burst_state, 0x803714B4, "spark_burst_state"},
    {em::vram::spawn_holder_at_model_point, 0x80371930, "spawn_holder_at_model_point"},
    {em::vram::spawn_impact_holder, 0x80371A40, "spawn_impact_holder"},
    {em::vram::impact_sparks_state, 0x80371AF8, "impact_sparks_state"},
    {em::vram::impact_flash_state, 0x80371D04, "impact_flash_state"},
    {em::vram::spawn_ring_holder, 0x80371DF4, "spawn_ring_holder"},
    {em::vram::ring_sparks_state, 0x80371E84, "ring_sparks_state"},
    {em::vram::ring_pulse_state, 0x80372094, "ring_pulse_state"},
    {em::vram::ring_pause_state, 0x80372198, "ring_pause_state"},
    {em::vram::ring_holder_cycle_state, 0x803721E0, "ring_holder_cycle_state"},
    {em::vram::spawn_holder_below_point, 0x80372388, "spawn_holder_below_point"},
    {em::vram::aura_anchor_point, 0x80372654, "aura_anchor_point"},
    {em::vram::aura_holder_create, 0x80372708, "aura_holder_create"},
    {em::vram::projectile_launch, 0x80372A48, "projectile_launch"},
    {em::vram::projectile_first_state, 0x80372CB0, "projectile_first_state"},
    {em::vram::projectile_hit_test, 0x80372D9C, "projectile_hit_test"},
    {em::vram::projectile_flight_state, 0x80372F8C, "projectile_flight_state"},
    {em::vram::projectile_reach_state, 0x80373634, "projectile_reach_state"},
    {em::vram::kind_entry_record, 0x80373BF0, "kind_entry_record"},
    {em::vram::camera_path_length, 0x80373C24, "camera_path_length"},
    {em::vram::camera_path_offsets, 0x80373F3C, "camera_path_offsets"},
    {em::vram::reach_box_clear, 0x80374260, "reach_box_clear"},
    {em::vram::camera_path_select, 0x8037488C, "camera_path_select"},
    {em::vram::encounter_camera_first_state, 0x80374960, "encounter_camera_first_state"},
    {em::vram::encounter_camera_cue_end_state, 0x80374CE4, "encounter_camera_cue_end_state"},
    {em::vram::move_descriptor_find, 0x80374DF0, "move_descriptor_find"},
    {em::vram::reach_box_clear_at, 0x80374E48, "reach_box_clear_at"},
    {em::vram::reach_box_clear_either_side, 0x80374E88, "reach_box_clear_either_side"},
    {em::vram::encounter_move_contact, 0x80374F04, "encounter_move_contact"},
    {em::vram::encounter_camera_chain_state, 0x803753C4, "encounter_camera_chain_state"},
    {em::vram::light_part_tree_position, 0x80375634, "light_part_tree_position"},
    {em::vram::status_light_create, 0x8037573C, "status_light_create"},
    {em::vram::colour_channel_wave, 0x803757E4, "colour_channel_wave"},
    {em::vram::side_foe_facing, 0x80376300, "side_foe_facing"},
    {em::vram::action_list_fill_first, 0x803763D4, "action_list_fill_first"},
    {em::vram::action_list_fill_second, 0x803764CC, "action_list_fill_second"},
    {em::vram::action_list_fill_third, 0x803765D4, "action_list_fill_third"},
    {em::vram::action_list_fill_third_alt, 0x80376708, "action_list_fill_third_alt"},
    {em::vram::action_list_fill_second_alt, 0x803767F4, "action_list_fill_second_alt"},
    {em::vram::action_list_fill_stance, 0x80376900, "action_list_fill_stance"},
    {em::vram::action_lists_prepare, 0x80376B2C, "action_lists_prepare"},
    {em::vram::move_category_set, 0x80376BE4, "move_category_set"},
    {em::vram::move_category_set_b, 0x80376CCC, "move_category_set_b"},
    {em::vram::level_cap, 0x80376D10, "level_cap"},
    {em::vram::player_stat_growth, 0x80376D48, "player_stat_growth"},
    {em::vram::acting_region_growth, 0x8037797C, "acting_region_growth"},
    {em::vram::region_skill_growth, 0x80378020, "region_skill_growth"},
    {em::vram::encounter_close_effects, 0x8037865C, "encounter_close_effects"},
    {em::vram::move_learn_from_foe, 0x80378764, "move_learn_from_foe"},
    {em::vram::move_points_balanced, 0x803789B0, "move_points_balanced"},
    {em::vram::exchange_frame_effects, 0x80378B48, "exchange_frame_effects"},
    {em::vram::move_practice_count, 0x80378CF0, "move_practice_count"},
    {em::vram::player_stat_level, 0x80378D84, "player_stat_level"},
    {em::vram::player_stat_value, 0x80378E3C, "player_stat_value"},
    {em::vram::stat_level_from_value, 0x80378EBC, "stat_level_from_value"},
    {em::vram::exchange_special_end, 0x80379054, "exchange_special_end"},
    {em::vram::side_bytes_exchange, 0x80379410, "side_bytes_exchange"},
    {em::vram::side_scaled_amount, 0x80379490, "side_scaled_amount"},
    {em::vram::side_status4_set, 0x803795D8, "side_status4_set"},
    {em::vram::special_move_stub, 0x803796C8, "special_move_stub"},
    {em::vram::side_status_a6_clear, 0x803796D0, "side_status_a6_clear"},
    {em::vram::side_counter_9e_clear, 0x803796E4, "side_counter_9e_clear"},
    {em::vram::value_percent_at_least, 0x803796EC, "value_percent_at_least"},
    {em::vram::special_effect_dispatch, 0x80379904, "special_effect_dispatch"},
    {em::vram::special_move_apply, 0x8037A884, "special_move_apply"},
    {em::vram::create_tag_image_part, 0x8037AAC0, "create_tag_image_part"},
    {em::vram::effect_tag_start, 0x8037AC58, "effect_tag_start"},
    {em::vram::display_expire_state, 0x8037ACCC, "display_expire_state"},
    {em::vram::create_small_image_part, 0x8037AD08, "create_small_image_part"},
    {em::vram::side_stance_icon_init, 0x8037ADF8, "side_stance_icon_init"},
    {em::vram::create_gauge_image_part, 0x8037B0B0, "create_gauge_image_part"},
    {em::vram::side_gauge_display_init, 0x8037B188, "side_gauge_display_init"},
    {em::vram::side_gauge_display_state, 0x8037B23C, "side_gauge_display_state"},
    {em::vram::side_gauge_full_state, 0x8037B530, "side_gauge_full_state"},
    {em::vram::create_label_image_part, 0x8037B5A0, "create_label_image_part"},
    {em::vram::side_label_display_init, 0x8037B680, "side_label_display_init"},
    {em::vram::side_label_display_state, 0x8037B72C, "side_label_display_state"},
    {em::vram::create_marker_image_part, 0x8037B9A4, "create_marker_image_part"},
    {em::vram::target_marker_init, 0x8037BA70, "target_marker_init"},
    {em::vram::target_marker_fade_state, 0x8037BB28, "target_marker_fade_state"},
    {em::vram::create_status_row_image_part, 0x8037BBCC, "create_status_row_image_part"},
    {em::vram::status_rows_display_init, 0x8037BD64, "status_rows_display_init"},
    {em::vram::status_rows_display_state, 0x8037BEA4, "status_rows_display_state"},
    {em::vram::sides_set_flag_10, 0x8037C50C, "sides_set_flag_10"},
    {em::vram::sides_clear_flag_10, 0x8037C530, "sides_clear_flag_10"},
    {em::vram::create_message_banner_part, 0x8037D218, "create_message_banner_part"},
    {em::vram::action_message_fade_in_state, 0x8037D93C, "action_message_fade_in_state"},
    {em::vram::action_message_list_hold_state, 0x8037DC64, "action_message_list_hold_state"},
    {em::vram::image_part_set_grey, 0x8037DCEC, "image_part_set_grey"},
    {em::vram::create_panel_image_part, 0x8037E438, "create_panel_image_part"},
    {em::vram::side_panel_init, 0x8037E780, "side_panel_init"},
    {em::vram::side_panel_title_pulse_state, 0x8037E7E4, "side_panel_title_pulse_state"},
    {em::vram::side_panel_icon_pulse_state, 0x8037E9B8, "side_panel_icon_pulse_state"},
    {em::vram::side_panel_wait_state, 0x8037EB58, "side_panel_wait_state"},
    {em::vram::side_panel_count_state, 0x8037EBD0, "side_panel_count_state"},
    {em::vram::side_panel_tens_state, 0x8037EEC4, "side_panel_tens_state"},
    {em::vram::side_panel_units_state, 0x8037F170, "side_panel_units_state"},
    {em::vram::side_panel_end_state, 0x8037F3D4, "side_panel_end_state"},
    {em::vram::move_list_menu_open, 0x8037F410, "move_list_menu_open"},
    {em::vram::move_list_menu_init, 0x8037F5F0, "move_list_menu_init"},
    {em::vram::move_list_menu_confirm_state, 0x8037F8C4, "move_list_menu_confirm_state"},
    {em::vram::move_list_menu_select_state, 0x8037FAF4, "move_list_menu_select_state"},
    {em::vram::move_list_menu_close_state, 0x8037FEE4, "move_list_menu_close_state"},
    {em::vram::shatter_start, 0x8037FFF0, "shatter_start"},
    {em::vram::shatter_tint_host_parts, 0x8038005C, "shatter_tint_host_parts"},
    {em::vram::shatter_sparks, 0x803807D8, "shatter_sparks"},
    {em::vram::shatter_dust, 0x8038092C, "shatter_dust"},
    {em::vram::shatter_piece_begin, 0x80380B30, "shatter_piece_begin"},
    {em::vram::particle_alpha_run, 0x80381230, "particle_alpha_run"},
    {em::vram::create_panel_part, 0x80381310, "create_panel_part"},
    {em::vram::notice_close, 0x80381E78, "notice_close"},
    {em::vram::create_frame_image_part, 0x80381F40, "create_frame_image_part"},
    {em::vram::list_line_print, 0x80382140, "list_line_print"},
    {em::vram::create_stats_image_part, 0x803821B0, "create_stats_image_part"},
    {em::vram::create_grade_image_part, 0x803822F0, "create_grade_image_part"},
    {em::vram::stats_begin, 0x803823D8, "stats_begin"},
    {em::vram::stats_show_counts, 0x803825CC, "stats_show_counts"},
    {em::vram::stats_show_ratio, 0x80382744, "stats_show_ratio"},
    {em::vram::stats_show_grade, 0x803828F0, "stats_show_grade"},
    {em::vram::stats_hold, 0x80382A24, "stats_hold"},
    {em::vram::stats_close, 0x80382A78, "stats_close"},
    {em::vram::func_80382B2C_133D7FC, 0x80382B2C, "func_80382B2C_133D7FC"},
    {em::vram::tally_close, 0x803833A8, "tally_close"},
    {em::vram::stat_list_begin, 0x803840A4, "stat_list_begin"},
    {em::vram::stat_list_delay, 0x80384228, "stat_list_delay"},
    {em::vram::stat_list_row_show, 0x80384268, "stat_list_row_show"},
    {em::vram::stat_list_row_wait, 0x80384484, "stat_list_row_wait"},
    {em::vram::stat_list_close, 0x80384514, "stat_list_close"},
    {em::vram::learned_move_list_delay, 0x803847DC, "learned_move_list_delay"},
    {em::vram::learned_move_row_show, 0x8038481C, "learned_move_row_show"},
    {em::vram::learned_move_row_wait, 0x80384948, "learned_move_row_wait"},
    {em::vram::name_notice_load, 0x80384BB8, "name_notice_load"},
    {em::vram::name_notice_show, 0x80384BF8, "name_notice_show"},
    {em::vram::name_notice_hold, 0x80384E4C, "name_notice_hold"},
    {em::vram::name_notice_close, 0x80384ED0, "name_notice_close"},
    {em::vram::choice_menu_begin, 0x80385060, "choice_menu_begin"},
    {em::vram::choice_menu_run, 0x80385208, "choice_menu_run"},
    {em::vram::choice_menu_close, 0x8038540C, "choice_menu_close"},
};

TEST(EncounterModuleListing, EveryRoutineAtItsAddressOnceAndNothingElse) {
    // The total is written out because the size comparison further down is relative: if a table
    // entry and its row were dropped together, both sides would shrink to 164 and still agree.
    EXPECT_EQ(std::size(kFile57), 165u);
    // This direction starts from the table, so each entry's function, address and name must belong
    // to the same routine. It cannot by itself reveal a row that the table lacks, which is why the
    // rows are counted separately afterwards.
    expect_registered_once(em::kFile, kFile57);
    // The rows are gathered again, this time keyed by address and without looking at the table.
    // Two rows at one address fall under one key with a count of 2, so the number of keys is the
    // number of distinct addresses, not the number of rows.
    const std::map<uint32_t, int> rows = code_file_row_counts(em::kFile);
    // Equal sizes close the listing from the other side: one unlisted address would make 166 keys
    // against 165 entries. This relies on the table's addresses being distinct, since an address
    // listed twice adds an entry but no key.
    EXPECT_EQ(rows.size(), std::size(kFile57));
    // The size check alone would let a doubled row through, because a second row at 0x80370500
    // raises that key's count to 2 and still leaves 165 keys. The address is printed in
    // hexadecimal so that a failure can be looked up in the table.
    for (const auto& [address, count] : rows) EXPECT_EQ(count, 1) << std::hex << address;
    // The two sources are also counted apart. A routine moved from one list to the other keeps the
    // sum at 165, but turns 20 and 145 into 19 and 146 and fails here.
    EXPECT_EQ(ea::encounter_actions_routines().size(), 20u);
    // 20 + 145 = 165, the table's size. A new em routine therefore raises this number and the
    // total in step, while a new ea routine raises the 20 and the total.
    EXPECT_EQ(em::encounter_module_routines().size(), 145u);
}

// Membership says nothing about order: the map in the test above sorts by address, so shuffled
// rows would pass there. This test reads the rows in the sequence in which they are stored.
TEST(EncounterModuleListing, RowsLieInTheFileInAddressOrder) {
    // A file's rows come back in parts, and each part is walked by itself with the index starting
    // again at 0. The loop does not compare the end of one part with the start of the next, so the
    // join between the two lists is left to the last check. An empty part passes, as its inner
    // loop does not run.
    for (auto part : game::code_file_rows(em::kFile)) {
        for (std::size_t i = 0; i < part.size(); ++i) {
            // The range is half-open: 0x80358820 itself is allowed, and 0x80358820 + 0x343A0 =
            // 0x8038CBC0 is the first address past it. The listed routines run from 0x8035A3D8 to
            // 0x8038540C, so both ends of the table fit.
            EXPECT_GE(part[i].vram, 0x80358820u);
            // Strictly below, because a routine starting at the end address would lie wholly
            // outside the range.
            EXPECT_LT(part[i].vram, 0x80358820u + 0x343A0u);
            // The first row of a part has no predecessor, and i is unsigned: without the guard, i
            // - 1 at 0 would wrap to the largest size_t and index far outside the part.
            if (i > 0) {
                // The strict comparison rejects a repeated address as well as a step back:
                // 0x80370500 followed by 0x8037073C passes, 0x80370500 followed by itself fails.
                EXPECT_LT(part[i - 1].vram, part[i].vram);
            }
        }
    }
    // Joins the two lists: the last ea routine, 0x8036F9B0 in the table, has to lie before the
    // first em routine, 0x80370500. When each list ascends on its own, this one comparison puts
    // all 20 before all 145. Both lists must hold at least one routine, since back and front have
    // no element to give on an empty one.
    EXPECT_LT(ea::encounter_actions_routines().back().vram, em::encounter_module_routines().front().vram);
}

}  // namespace
