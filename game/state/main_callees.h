#pragma once
// Main-segment routines that the loading, random-number and main routines call
// or install but that are not written yet: reached through the address lookup
// like any other routine, so each takes its place here until its own listing row
// exists.
#include <cstdint>

namespace game::callee {
// Code file 25 (event scenes).
inline constexpr uint32_t event_scene_set_mode_cues = 0x801BF610;
inline constexpr uint32_t event_scene_set_number = 0x801BF61C;
// Code file 9's field control mode setter and code file 10's player field
// state, which the encounter hand-back returns the player to.
inline constexpr uint32_t field_mode_set = 0x801C3B10;
inline constexpr uint32_t player_field_state = 0x801E5010;
// Code file 11's start of the encounter actor, installed on both sides at the
// hand-off and by the kind actors.
inline constexpr uint32_t encounter_actor_start = 0x8021D8D0;
}  // namespace game::callee
