// The game state services of the main segment written so far, one row each.
#include "game/main_section.h"
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                                   \
    X(0x80123270, get_entry_position)                      \
    X(0x8012329C, get_entry_position_behind)               \
    X(0x801268CC, set_pending_area_flags)                  \
    X(0x801268F4, field_mode_claim)                        \
    X(0x80126930, set_encounter_flag)                      \
    X(0x80126944, get_encounter_flag)                      \
    X(0x80126968, save_sound_players)                      \
    X(0x80129F70, entry_table_reset)                       \
    X(0x8012C360, object_idle_routine_2)                   \
    X(0x8012C36C, object_idle_routine_3)                   \
    X(0x8012C378, object_destroy_self)                     \
    X(0x8012C3A0, object_list_for_class)                   \
    X(0x8012C4D0, spawn_object_in_class)                   \
    X(0x8012C52C, spawn_object_with_part)                  \
    X(0x8012C5F0, spawn_object_with_compact_part)          \
    X(0x8012C71C, set_first_part_triple)                   \
    X(0x8012F30C, tag_in_object_or_children)               \
    X(0x8012F388, select_next_tag)                         \
    X(0x8012FE50, func_8012FE50_1028620)                   \
    X(0x8012FF4C, get_transition_type)                     \
    X(0x8012FF58, get_map_area_number)                     \
    X(0x8012FFC0, get_game_byte_16)                        \
    X(0x8012FFCC, set_access_level)                        \
    X(0x80130078, transition_status)                       \
    X(0x80130264, high_resolution_active)                  \
    X(0x80130290, high_resolution_option_clear)            \
    X(0x801302CC, high_resolution_option_set)              \
    X(0x80131D00, title_prompt_routine)                    \
    X(0x80133730, object_idle_routine_4)                   \
    X(0x80133740, event_flag2_set)                         \
    X(0x80133790, event_flag2_clear)                       \
    X(0x801337E4, event_flag2_test)                        \
    X(0x80133830, clear_event_flags2)                      \
    X(0x80133860, event_flag3_set)                         \
    X(0x801338B0, event_flag3_clear)                       \
    X(0x80133904, event_flag3_test)                        \
    X(0x80133950, clear_event_flags3)                      \
    X(0x80133980, event_flag_set)                          \
    X(0x801339D0, event_flag_clear)                        \
    X(0x80133A24, event_flag_test)                         \
    X(0x80133A70, clear_event_flags)                       \
    X(0x80133AA0, frame_time_minimum_get)                  \
    X(0x80133AAC, set_frame_pacing)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> state_routines() { return kRows; }

}  // namespace game
