#pragma once
// Game addresses of code file 25 (the script library): the routines of its three
// listings, then the file's routines that are not written yet, which the
// written ones and the scene steps call through the lookup.
#include "game/support/listing.h"

namespace game::script_library::vram {
#define GAME_LISTING "game/script_library/library_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/effect_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/effect_objects.def"
#include "game/support/listing_vram.inc"

// ---- the file's routines not written yet ------------------------------------------
// The director, its cuts and exits.
// Actor records and commands.
// Clock, timers and pause.
// Hand-over: signals, checkpoints, step waits, phases.
// The light manager.
// Cast controllers' queries and switches the scene steps call.
inline constexpr uint32_t cast_k41_transition_pending = 0x801CE274;
inline constexpr uint32_t cast_k41_anim_done = 0x801CE284;
inline constexpr uint32_t cast_k41_current_anim_is = 0x801CE2D0;
inline constexpr uint32_t cast_k45_set_anim_loop = 0x801CED5C;
inline constexpr uint32_t cast_k45_transition_pending = 0x801CEDD4;
inline constexpr uint32_t cast_k45_anim_done = 0x801CEDE4;
inline constexpr uint32_t cast_k49_set_anim_loop = 0x801D2034;
inline constexpr uint32_t cast_k49_transition_pending = 0x801D20AC;
inline constexpr uint32_t cast_k49_anim_done = 0x801D20BC;
inline constexpr uint32_t cast_k47_transition_pending = 0x801D2C00;
inline constexpr uint32_t cast_k47_anim_done = 0x801D2C10;
inline constexpr uint32_t cast_k47b_transition_pending = 0x801D2F30;
inline constexpr uint32_t cast_k47b_anim_done = 0x801D2F40;
inline constexpr uint32_t cast_k328_transition_pending = 0x801D3620;
inline constexpr uint32_t cast_k328_anim_done = 0x801D3630;
// Cast controllers' pending-action words, read by the skip test.
inline constexpr uint32_t cast_k87b_action_pending = 0x801D0AF8;
inline constexpr uint32_t cast_k43_action_pending = 0x801D1B04;
inline constexpr uint32_t cast_k44_action_pending = 0x801D6A1C;
}  // namespace game::script_library::vram
