#pragma once
// The fields of placed field objects (decorations, zones, sliding doors,
// talkers, emitters and the placed-object variants): the bytes of their spawn
// record (object +0x38), the object words their set-ups leave for the per-frame
// routines, and the look-ups of a placed object's records that report a missing
// one once per routine.
#include <bit>
#include <cstdint>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/spawned_object.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/state.h"

namespace game::placed {
// Spawn record.
inline constexpr uint32_t kind_field = 0x02;   // u16: the object kind (variant 6: the actor's kind)
inline constexpr uint32_t position = 0x06;     // s16 x 3: x, y, z in tenths of a unit
inline constexpr uint32_t heading = 0x0C;      // s16
inline constexpr uint32_t spawn_word = 0x10;   // u32: top byte sub-kind; low half the zone radius
inline constexpr uint32_t door_count = 0x11;   // u8: frames of a slide less one
inline constexpr uint32_t door_speed = 0x12;   // u8: bit 7 the sign, bits 0-6 tenths of a unit per frame
inline constexpr uint32_t event_flag = 0x14;   // u16
inline constexpr uint32_t turn_period = 0x19;  // u8: frames per full turn, 0 none
inline constexpr uint32_t kSpawnBytes = 0x1C;
// Object words.
inline constexpr uint32_t spin_rates = 0x90;  // s32 x 3 (spin and tint)
inline constexpr uint32_t counter = 0x90;     // u16: slide countdown, or the zone radius in tenths
inline constexpr uint32_t flag_word = 0x2C;   // u32
inline constexpr uint32_t kFlagBit = 0x800;
// The emitters' object words: the source x and z, the emission count and the
// frame counter; the vent's frame counter and height.
inline constexpr uint32_t source_x = 0x94, source_z = 0x98, emissions = 0x9C, frames = 0x9E;
inline constexpr uint32_t vent_counter = 0x3C, vent_height = 0x90;
// The part template of the placed objects (16 bytes).
inline constexpr uint32_t kPartTemplate = 0x80164F40;
// Part fields: the compact state record (part +0x30) and in it the position,
// angles, sizes, render-mode and display-list words and the two colours.
inline constexpr uint32_t kCompact = 0x30;
inline constexpr uint32_t kX = 0x04, kY = 0x08, kZ = 0x0C, kAngles = 0x10, kHeading = 0x12;
inline constexpr uint32_t kSizes = 0x18, kMode = 0x24, kList = 0x30, kColour1 = 0x48, kColour2 = 0x4C;
inline constexpr uint32_t kCompactBytes = 0x50;

inline uint32_t float_bits(float f) { return std::bit_cast<uint32_t>(f); }
// random_number(n).
inline uint32_t draw(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, vram::random_number, n); }

// The compact record of `part` (a first part or a table entry), or 0 reported.
inline uint32_t compact_of(uint8_t* rdram, uint32_t part, const char* name, uint32_t at) {
    if (!present_or_skip(part, name, at, "part")) return 0;
    const uint32_t rec = load_u32(rdram, part + kCompact);
    return present_or_skip(rec, name, at, "compact state record", kCompactBytes) ? rec : 0;
}
inline uint32_t first_compact(uint8_t* rdram, uint32_t object, const char* name, uint32_t at) {
    return compact_of(rdram, load_u32(rdram, object + 0x24), name, at);
}
// The spawn record, or 0 reported.
inline uint32_t spawn_of(uint8_t* rdram, uint32_t object, const char* name, uint32_t at) {
    const uint32_t spawn = load_u32(rdram, object + spawned::spawn_record);
    return present_or_skip(spawn, name, at, "spawn record", kSpawnBytes) ? spawn : 0;
}
// `event_flag_test` of the spawn record's halfword at `field`.
inline uint32_t flag_at(uint8_t* rdram, vuderu_context* ctx, uint32_t spawn, uint32_t field = event_flag) {
    return call(rdram, ctx, vram::event_flag_test, load_u16(rdram, spawn + field));
}
// The spawn record's position halfword `axis` (0 x, 1 y, 2 z) divided by 10.0 in double.
inline double tenths(uint8_t* rdram, uint32_t spawn, uint32_t axis) {
    return static_cast<double>(load_s16(rdram, spawn + position + 2 * axis)) / 10.0;
}
// The near and far distances and the environment colour byte put back from
// their saved copies.
inline void clip_restore(uint8_t* rdram) {
    store_u32(rdram, gs::at(gs::near_clip), load_u32(rdram, gs::at(gs::near_clip_area)));
    store_u32(rdram, gs::at(gs::far_clip), load_u32(rdram, gs::at(gs::far_clip_area)));
    store_u8(rdram, gs::at(gs::environment_colour + 3), load_u8(rdram, gs::at(gs::env_colour_copies + 0x12)));
}
}  // namespace game::placed
