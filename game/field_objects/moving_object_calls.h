#pragma once
// The calls the moving objects' update routines share: the services at a
// point (the object's position in f12, f14 and a2), the class-1 child and the
// class-4 effect, and the serial's sound triples.
#include <cstdint>

#include "game/support/routine.h"

namespace game::field_objects::update {

inline constexpr uint32_t kSerialCounter = 0x80217CA8;
inline constexpr uint32_t kExplosionSounds = 0x80217C70;

struct Point {
    float x, y, z;
};
Point position(uint8_t* rdram, uint32_t object);
// `sound_at_point_ranged` at p, range 400.0.
void ranged_sound(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t sound);
// A class-4 effect of `kind` at p with no velocity.
void effect(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t kind);
// A class-1 child (position, velocity, three angles, subtype, flags, parameter)
// attached to `maker` when it was made; the child or 0.
uint32_t attached_child(uint8_t* rdram, vuderu_context* ctx, uint32_t maker, Point p, Point v, uint32_t a, uint32_t b,
                    uint32_t c, uint32_t subtype, uint32_t flags, uint32_t param);
// The sound of a triple the object's serial picks.
uint32_t triple_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t triple);
// `segment_hit_test` (or its filter-4 form) from a to b: nonzero on a hit.
uint32_t segment_hits(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, Point a, Point b);
// `player_launch_on_contact` at p.
uint32_t launch_on_contact(uint8_t* rdram, vuderu_context* ctx, Point p, float radius, uint32_t angle, float vertical,
                           float horizontal, int32_t amount);
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle);
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle);

}  // namespace game::field_objects::update
