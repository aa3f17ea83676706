#pragma once
// The player's control in the field (code file 10, linked at 0x801E4AA0): the
// player's main state, its action handlers and service routines. Each share of
// the folder keeps its own listing; their rows are joined with the field code's
// rows as code file 10's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::field_player {

inline constexpr uint32_t kFile = 10;

// player_main_routines.def: the collision-bit routines and the main state.
std::span<const RoutineRow> player_main_routines();
// player_handlers_b_routines.def: the stand, gait, jump, fall, ledge-hang and drop handlers.
std::span<const RoutineRow> player_handlers_b_routines();
// player_handlers_c_routines.def: the low posture, climb-onto, slide, halt and turn-about,
// pose and entry sequences, wind-down and the player's field services.
std::span<const RoutineRow> player_handlers_c_routines();
// player_stance_lift_routines.def: the surface actions, the aiming stance and the lift.
std::span<const RoutineRow> player_stance_lift_routines();

}  // namespace game::field_player
