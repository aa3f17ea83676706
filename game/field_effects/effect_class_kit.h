#pragma once
// What the pillar, homing, limb, particle, circling and sprite effect classes
// share beyond effect_class_forms.h: the part loop, angles, positions, the
// spawner's parent and end request, the limb placing, the cycling end of the
// classes that end only when asked, and the roll of a part by its place.
#include <cstdint>

#include "game/field_effects/effect_class_forms.h"
#include "game/support/routine.h"

namespace game::field_effects {

// Sprite animation fields of a compact part state (run by part_sprite_step).
namespace sprite {
inline constexpr uint32_t list = 0x3A, frame = 0x3B, left = 0x3C, speed = 0x3D, flags = 0x3E;
inline constexpr uint16_t kLoop = 1;
}
namespace part_state {
inline constexpr uint32_t pitch = 0x10, heading = 0x12, roll = 0x14;
}
inline constexpr uint32_t kEncounterPhase = 0x801BCC21;  // u8: the classes that wait on it idle while it is 6
inline constexpr uint8_t kPhaseIdle = 6;

// fn(i, part, state) for each of the effect's parts, in table order; a missing
// part is reported and skipped.
template <typename Fn>
void for_each_part(uint8_t* rdram, uint32_t effect, uint32_t table, uint32_t routine, Fn&& fn);
float angle_sine(uint8_t* rdram, vuderu_context* ctx, int32_t angle);
float angle_cosine(uint8_t* rdram, vuderu_context* ctx, int32_t angle);
void part_position_set(uint8_t* rdram, uint32_t state, uint32_t from);  // three floats from `from` (0: none)
// The spawner's own parent.
uint32_t spawner_parent(uint8_t* rdram, uint32_t effect);
// The address of the spawner's position (+0x6C..+0x74); 0 without a spawner.
uint32_t spawner_centre(uint8_t* rdram, uint32_t effect);
// Bit 15 of the spawner's u16 +0x4C (a missing spawner is reported and asks nothing).
bool spawner_asks_end(uint8_t* rdram, uint32_t effect);
// The effect's parts destroyed and object_destroy_counted installed.
void effect_end_now(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table);
// The age advances and restarts at 0 after the duration; the effect ends only
// when the spawner asks.
void effect_cycle_end(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table);
// The roll (+0x14) of part i of n: ((i - n / 2) - 0.5) * 4096 more, masked.
void part_roll_step(uint8_t* rdram, uint32_t state, int32_t i, int32_t n);

// A random limb point of the spawner's parent's model into the part state.
void place_on_limb(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state);
// The spawner's u16 +0x3E is 1: the limb classes hold their age at 1.
bool spawner_holds_age(uint8_t* rdram, uint32_t effect);

template <typename Fn>
void for_each_part(uint8_t* rdram, uint32_t effect, uint32_t table, uint32_t routine, Fn&& fn) {
    for_each_part_state(rdram, effect, table, "effect class", routine,
                        [&](uint32_t i, uint32_t state) { fn(i, load_u32(rdram, table + 4 * i), state); });
}

}  // namespace game::field_effects
