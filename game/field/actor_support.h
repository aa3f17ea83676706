#pragma once
// What the field actors' routines read of an object and of the player: the
// root position (the state record of the object's first part), the player's
// root position and yaw, the placement record's fields, and vectors of three
// floats in RDRAM.
#include <cstdint>

#include "game/field/field.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game::field::actor {

inline constexpr uint32_t kBlendCounter = 0x78;  // actor slot record: u16 blend counter
inline constexpr uint32_t kTurn = 0x2000;        // 8192 angle units a turn

struct Point {
    float x, y, z;
};

// The state record of the object's first part.
inline uint32_t root_state(uint8_t* rdram, uint32_t object) {
    return load_u32(rdram, load_u32(rdram, object + 0x24) + 0x2C);
}
inline Point point_at(uint8_t* rdram, uint32_t at) {
    return {load_f32(rdram, at), load_f32(rdram, at + 4), load_f32(rdram, at + 8)};
}
inline void store_point(uint8_t* rdram, uint32_t at, Point p) {
    store_f32(rdram, at, p.x);
    store_f32(rdram, at + 4, p.y);
    store_f32(rdram, at + 8, p.z);
}
inline Point root_position(uint8_t* rdram, uint32_t object) { return point_at(rdram, root_state(rdram, object) + 4); }
// The state record of the player's root part (game state +0xE0).
inline uint32_t player_state(uint8_t* rdram) { return load_u32(rdram, load_u32(rdram, gs::at(gs::player_root_part)) + 0x2C); }
inline Point player_position(uint8_t* rdram) { return point_at(rdram, player_state(rdram) + 4); }
inline uint16_t player_yaw(uint8_t* rdram) { return load_u16(rdram, player_state(rdram) + 0x12); }

inline uint32_t placement_of(uint8_t* rdram, uint32_t object) { return load_u32(rdram, object + actor_field::placement); }
inline uint16_t placement_u16(uint8_t* rdram, uint32_t object, uint32_t offset) {
    return load_u16(rdram, placement_of(rdram, object) + offset);
}
inline uint8_t placement_u8(uint8_t* rdram, uint32_t object, uint32_t offset) {
    return load_u8(rdram, placement_of(rdram, object) + offset);
}
// A placement coordinate in units: the tenths divided in double.
inline double placement_units(uint8_t* rdram, uint32_t object, uint32_t offset) {
    return static_cast<double>(static_cast<int16_t>(placement_u16(rdram, object, offset))) / 10.0;
}

}  // namespace game::field::actor
