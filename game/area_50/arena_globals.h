#pragma once
// The arena encounter's words behind code file 18's image (from 0x8025C6E0):
// RDRAM addresses, read and written where the routines read and write them.
// The beast's set-up resets its own list; the others start at 0 after the load.
#include <cstdint>

namespace game::area_50::arena {

// Reset by the beast's set-up.
inline constexpr uint32_t beast_launch_word = 0x8025C6E0;   // s32: 40, 80, 160 by the level
inline constexpr uint32_t beast_launch_value = 0x8025C6E2;  // its low halfword: the launches' fourth argument
inline constexpr uint32_t beast_rage_limit = 0x8025C6E4;    // s32: 3, 6, 12 by the level
inline constexpr uint32_t beast_object = 0x8025C6EC;
inline constexpr uint32_t beast_defeated_flag = 0x8025C6F8;  // u8
inline constexpr uint32_t second_actor_engaged = 0x8025C6F9; // u8
inline constexpr uint32_t beast_raging = 0x8025C6FA;         // u8
inline constexpr uint32_t stage = 0x8025C6FB;                // u8: 1-4 the floor's stages, 100 the end
inline constexpr uint32_t beast_rage_count = 0x8025C6FC;     // u8
inline constexpr uint32_t beast_rage_request = 0x8025C6FD;   // u8
inline constexpr uint32_t beast_rage_clock = 0x8025C700;     // u32
inline constexpr uint32_t beast_settled = 0x8025C704;        // u8: the arena camera may run
inline constexpr uint32_t marker_enable = 0x8025C708;        // u32
inline constexpr uint32_t drop_slots = 0x8025C728;           // u8 in-use byte of eight 20-byte slots
inline constexpr uint32_t kDropSlotBytes = 20, kDropSlots = 8;
constexpr uint32_t drop_slot(uint32_t k) { return drop_slots + kDropSlotBytes * k; }

// Not touched by the set-up.
inline constexpr uint32_t marker_object = 0x8025C6E8;
inline constexpr uint32_t second_actor = 0x8025C6F0;
inline constexpr uint32_t floor_object = 0x8025C6F4;
inline constexpr uint32_t marker_position = 0x8025C70C;  // floats x, y, z, heading
inline constexpr uint32_t sound_index_counter = 0x8025C705;  // u8: the thrown objects' next sound index
inline constexpr uint32_t focus_point = 0x8025C71C;          // floats x, y, z the volley cameras look at
inline constexpr uint32_t second_actor_aux_word = 0x8025C7E0;     // s32: 100, 200, 400 by the level
inline constexpr uint32_t second_actor_launch_word = 0x8025C7E4;  // s32: 150, 300, 600 by the level
inline constexpr uint32_t second_actor_intro = 0x8025C7E8;        // u8: 1 during the intro's volley

}  // namespace game::area_50::arena
