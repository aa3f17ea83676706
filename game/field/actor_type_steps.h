#pragma once
// What the states of the field actor types (the resident, leaping, orbiting,
// greeting, about-face, hopping and dropping actors) share: the actor's and the
// player's positions, the model's points, blends and animation steps, the
// camera's timed requests and eased moves, and the random offset of the
// camera's last move in front of an actor.
#include <array>
#include <cstdint>

#include "game/field/field.h"
#include "game/support/routine.h"
#include "game/vram/field.h"

namespace game::field::actor_steps {

using Vec = std::array<float, 3>;

// The talk camera, pose hold and actor effect of code file 10, which these
// states install or call.
namespace callee = ::game::field::vram;

// Object fields the actor types share.
inline constexpr uint32_t kFlags = 0x2C, kStatus = 0x30, kPlacement = 0x38, kCounter = 0x3C, kFallRate = 0x3E;
inline constexpr uint32_t kVelocityX = 0x40, kFallSpeed = 0x44, kVelocityZ = 0x48, kSlot = 0x5C, kFrame = 0x70;
inline constexpr uint32_t kTalkRadius = 0xAE, kRelation = 0xAF;

inline Vec load_vec(uint8_t* rdram, uint32_t a) {
    return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)};
}
inline void store_vec(uint8_t* rdram, uint32_t a, const Vec& v) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, a + 4 * i, v[i]);
}

// The actor a state runs for: the object, the part table the pass gave it, the
// state record of its first part (0, reported, when it has none) and the
// player's root state record (0, reported, while there is none).
struct Actor {
    uint32_t object, parts, root, player;
    bool ok() const { return root != 0 && player != 0; }
};
Actor actor_of(uint8_t* rdram, vuderu_context* ctx, const char* routine);

inline Vec position(uint8_t* rdram, uint32_t state) { return load_vec(rdram, state + 4); }
inline int16_t heading(uint8_t* rdram, uint32_t state) { return load_s16(rdram, state + 0x12); }

// The model's blend counter (actor slot record +0x78) set to 1: the next blend
// step blends toward its reference anew.
void restart_blend(uint8_t* rdram, uint32_t object);
// `model_blend_step` toward the 12-byte reference at `ref` over `frames`: 1
// while blending.
uint32_t blend_step(uint8_t* rdram, vuderu_context* ctx, const Actor& a, uint32_t ref, uint32_t frames);
// `model_animate` of the actor's model: its step result.
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, const Actor& a);
// The world position of the model's attachment point `index`.
Vec model_point(uint8_t* rdram, vuderu_context* ctx, const Actor& a, uint32_t index);

// `v` turned about the vertical axis by `angle` (`vector_rotate_by_angles`).
Vec turned(uint8_t* rdram, vuderu_context* ctx, const Vec& v, uint16_t angle);
// `heading_vector_20` of the actor's heading made `length` long.
Vec heading_vector(uint8_t* rdram, vuderu_context* ctx, const Actor& a, float length);

// One `camera_move_request` of the actor types: their two call-site words, the
// owner, byte 0, the mode, then times and targets of eye, look-at and field of
// view, and -1, -1.
struct CameraMove {
    uint32_t tag, line, mode;
    float eye_time;
    Vec eye;
    float look_time;
    Vec look;
    float fov_time, fov;
};
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraMove& m);
// One `camera_ease_toward` step: 1 when every remaining step is below `tolerance`.
struct CameraEase {
    float tolerance, eye_fraction;
    Vec eye;
    float look_fraction;
    Vec look;
    float fov_fraction, fov;
};
uint32_t camera_ease(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraEase& e);
// The camera's current look-at (the camera view part's record +0x3C..+0x44).
Vec camera_look(uint8_t* rdram, const char* routine);
// The camera's current eye (+0x30..+0x38).
Vec camera_eye(uint8_t* rdram, const char* routine);

// `field_camera_offset` = (random(10) - 5, random(20), random(10) - 5), drawn in
// that order.
void draw_camera_offset(uint8_t* rdram, vuderu_context* ctx);
// The point `length` in front of the actor, 5 up, moved by `field_camera_offset`.
Vec front_eye(uint8_t* rdram, vuderu_context* ctx, const Actor& a, float length);

// `sound_play_twin` of the landing sound 316. The callers leave a2 open; it is
// 0 here, so the request carries no second parameter byte.
void play_landing_sound(uint8_t* rdram, vuderu_context* ctx);
inline constexpr uint32_t kLandingSound = 316;

// The field sub-mode is 0 and the player is within the talk radius of
// `player_near_object`.
bool player_in_talk_reach(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t routine);

}  // namespace game::field::actor_steps
