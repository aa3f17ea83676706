#pragma once
// Game addresses of the game state services' routines that game code calls, and
// of the neighbours they call.
#include <cstdint>

namespace game::vram {
// Game state record and event flags
inline constexpr uint32_t get_entry_position = 0x80123270;
inline constexpr uint32_t get_entry_position_behind = 0x8012329C;
inline constexpr uint32_t set_pending_area_flags = 0x801268CC;
inline constexpr uint32_t field_mode_claim = 0x801268F4;
inline constexpr uint32_t set_encounter_flag = 0x80126930;
inline constexpr uint32_t save_sound_players = 0x80126968;
inline constexpr uint32_t event_flag2_set = 0x80133740;
inline constexpr uint32_t event_flag2_clear = 0x80133790;
inline constexpr uint32_t event_flag2_test = 0x801337E4;
inline constexpr uint32_t clear_event_flags2 = 0x80133830;
inline constexpr uint32_t event_flag3_set = 0x80133860;
inline constexpr uint32_t event_flag3_clear = 0x801338B0;
inline constexpr uint32_t event_flag3_test = 0x80133904;
inline constexpr uint32_t clear_event_flags3 = 0x80133950;
inline constexpr uint32_t event_flag_set = 0x80133980;
inline constexpr uint32_t event_flag_clear = 0x801339D0;
inline constexpr uint32_t event_flag_test = 0x80133A24;
inline constexpr uint32_t clear_event_flags = 0x80133A70;
inline constexpr uint32_t frame_time_minimum_get = 0x80133AA0;
inline constexpr uint32_t set_frame_pacing = 0x80133AAC;
inline constexpr uint32_t set_access_level = 0x8012FFCC;
inline constexpr uint32_t get_transition_type = 0x8012FF4C;
inline constexpr uint32_t high_resolution_active = 0x80130264;
// Class parents and spawning
inline constexpr uint32_t object_idle_routine_2 = 0x8012C360;
inline constexpr uint32_t object_idle_routine_3 = 0x8012C36C;
inline constexpr uint32_t object_destroy_self = 0x8012C378;
inline constexpr uint32_t object_list_for_class = 0x8012C3A0;
inline constexpr uint32_t spawn_object_in_class = 0x8012C4D0;
inline constexpr uint32_t spawn_object_with_part = 0x8012C52C;
inline constexpr uint32_t spawn_object_with_compact_part = 0x8012C5F0;
inline constexpr uint32_t set_first_part_triple = 0x8012C71C;
inline constexpr uint32_t object_idle_routine_4 = 0x80133730;
// Small game-state services
inline constexpr uint32_t entry_table_reset = 0x80129F70;
inline constexpr uint32_t tag_in_object_or_children = 0x8012F30C;
inline constexpr uint32_t select_next_tag = 0x8012F388;
inline constexpr uint32_t get_map_area_number = 0x8012FF58;
inline constexpr uint32_t get_game_byte_16 = 0x8012FFC0;
inline constexpr uint32_t transition_status = 0x80130078;
inline constexpr uint32_t high_resolution_option_clear = 0x80130290;
inline constexpr uint32_t high_resolution_option_set = 0x801302CC;
inline constexpr uint32_t title_prompt_routine = 0x80131D00;
// Shared services
inline constexpr uint32_t get_demo_number = 0x80151C34;
// Neighbours in the boot segment not named elsewhere yet.
inline constexpr uint32_t object_replace = 0x800057DC;
inline constexpr uint32_t object_set_state = 0x800058DC;
inline constexpr uint32_t part_create_b = 0x80005F6C;
inline constexpr uint32_t pending_loads_add = 0x80004310;
inline constexpr uint32_t message_is_idle = 0x800178E8;
inline constexpr uint32_t text_print = 0x8001B204;
}  // namespace game::vram
