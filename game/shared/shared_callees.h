#pragma once
// Routines that the shared services call or install but that are not written
// yet (calls reach them through the lookup; tests fake them). A routine moves
// into a listing when it is written. The pak menu block is named in pak_menu.h.
#include <cstdint>

#include "game/shared/pak_menu.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"

namespace game::shared_callee {
// Kind actors: the collision probes of code file 9 (the encounter actor's start
// of code file 11 is named in state/main_callees.h).
inline constexpr uint32_t object_build_collision_probes = field_control::vram::object_build_collision_probes;
// A sound at a point (x, y, z bits, sound id, float range) and the surface
// type under an object (code file 9).
inline constexpr uint32_t field_sound_at_point = field_effects::vram::field_sound_at_point;
inline constexpr uint32_t surface_type_at_object = field_effects::vram::surface_type_at_object;
// The acting actor's facing within half its side's tolerance (code file 11).
inline constexpr uint32_t side_facing_within_half_tolerance = 0x802242D0;
// Code file 11's encounter: a game-state flag, the panel handed back, the
// item result of a side record.
inline constexpr uint32_t get_state_flag_bc0a = 0x80236C9C;
inline constexpr uint32_t encounter_panel_done = 0x80236C60;
inline constexpr uint32_t side_item_result = 0x80232128;
// Code file 56: an item's effect on the field (a0 the player's actor, a1 item).
inline constexpr uint32_t field_item_effect = 0x80387A20;
// The place code of the save point (map << 8 | sub-place), collision and camera core.
inline constexpr uint32_t save_point_place_code = 0x80108280;
}  // namespace game::shared_callee
