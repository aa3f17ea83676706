#pragma once
// What the field interface's routines read of objects and of the player: the
// state record of an object's first part and of the player's root part (position
// +0x4..+0xC, heading +0x12), each reported once per routine when missing.
#include <cstdint>

#include "game/collision/camera_probes.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"

namespace game::field_control {

using camera::Vec;

// The state record (+0x2C) of `part`, or 0 after one report.
inline uint32_t part_record(uint8_t* rdram, uint32_t part, const char* routine, uint32_t vram) {
    if (!present_or_skip(part, routine, vram, "part", 0x30)) return 0;
    const uint32_t record = load_u32(rdram, part + 0x2C);
    return present_or_skip(record, routine, vram, "part state record", 0x14) ? record : 0;
}

// The state record of the object's first part (+0x24), or 0 after one report.
inline uint32_t object_record(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    if (!present_or_skip(object, routine, vram, "object", 0x28)) return 0;
    return part_record(rdram, load_u32(rdram, object + 0x24), routine, vram);
}

// The state record of the player's root part (game state +0xE0), or 0.
inline uint32_t player_root_record(uint8_t* rdram, const char* routine, uint32_t vram) {
    return part_record(rdram, load_u32(rdram, gs::at(gs::player_root_part)), routine, vram);
}

inline Vec record_position(uint8_t* rdram, uint32_t record) { return camera::load_vec(rdram, record + 4); }

}  // namespace game::field_control
