#pragma once
// Routines the plug-in host calls by address that are not among its own rows:
// those of the encounter module (code file 57) and the field extras (code file
// 12), which their own folders build, and host routines known so far only by
// their address.
#include <cstdint>

namespace game::encounter::callee {

// Code file 57, the encounter module.
inline constexpr uint32_t move_category_set = 0x80376BE4;
inline constexpr uint32_t encounter_close_effects = 0x8037865C;
inline constexpr uint32_t exchange_category11_prepare = 0x8037C50C;
inline constexpr uint32_t exchange_marker_value = 0x80378764;
inline constexpr uint32_t exchange_player_result = 0x8037797C;
inline constexpr uint32_t exchange_opponent_result = 0x80378020;
inline constexpr uint32_t exchange_frame_effects = 0x80378B48;
inline constexpr uint32_t exchange_special_end = 0x80379054;
inline constexpr uint32_t exchange_category9_end = 0x8037F410;
inline constexpr uint32_t encounter_side_setup = 0x80379410;
inline constexpr uint32_t move_category_set_b = 0x80376CCC;  // a0 the deciding side record: its category by its move
inline constexpr uint32_t side_step_effect = 0x80371930;  // a0 combatant, a1 part table, a2 1: a standing step's effect
inline constexpr uint32_t stat_level_from_value = 0x80378EBC;  // a0 side record: v0 the level of its +0x52
// Code file 57's object templates.
inline constexpr uint32_t kSideChildTemplate = 0x80389704;   // one per human-controlled side
inline constexpr uint32_t kSideRecordTemplate = 0x803896B4;  // one per side record
inline constexpr uint32_t kSideThirdTemplate = 0x80389718;
inline constexpr uint32_t kMarkerTemplate = 0x803896C8;
inline constexpr uint32_t kResultTemplate = 0x803896A0;
inline constexpr uint32_t kPauseTemplate = 0x80389AE8;

// Code file 12, the field extras.
inline constexpr uint32_t func_80244410_110E170 = 0x80244410;  // a0 side record: its level offset applied
inline constexpr uint32_t menu_position_to_move = 0x80243E50;  // a0..a3 the four choices: v0 the move id
inline constexpr uint32_t command_bot_create = 0x80242E58;  // a0 combatant: v0 the bot, or 0
inline constexpr uint32_t func_802408F0_110A650 = 0x802408F0;  // a0 combatant, a1 part table: the rest in scene 10

// Code file 11, known by address only.
inline constexpr uint32_t status_display_build = 0x80226AA4;  // a0 display, a1 parts, a2 byte: v0 the parts not made

}  // namespace game::encounter::callee
