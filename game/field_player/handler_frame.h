#pragma once
// What the player's action handlers and services of code file 10 share: the
// handler's arguments, the root part's state record, starting and blending
// animations through the model header's reference, the flag words and the
// collision mask the handlers restore, and segment probes around the root.
#include <array>
#include <cstdint>

#include "game/collision/camera_probes.h"
#include "game/field_player/player_field.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/routine.h"

namespace game::field_player {

// True when the handler's player object and model header lie in RDRAM; else
// one report naming the routine, and the handler changes nothing.
bool handler_present(uint8_t* rdram, const HandlerArgs& h, const char* routine, uint32_t vram);

// The low byte of the fifth argument (the caller's stack word at sp + 0x10).
uint8_t turn_class(uint8_t* rdram, const vuderu_context* ctx);

// Animation ids of the handlers here.
namespace anim {
inline constexpr uint32_t kHalt = 0x1680007, kSettle = 0x1680021, kTurnAbout = 0x1680022;
inline constexpr uint32_t kCrawlDown = 0x1680012, kCrawlDown2 = 0x1680013, kCrawlDown3 = 0x1680014;
inline constexpr uint32_t kCrawlStep = 0x1680015, kCrawlStandUp = 0x1680016, kCrawlRest = 0x1680017;
inline constexpr uint32_t kClimbLowStep = 0x1680023, kClimbApproachA = 0x1680024, kClimbApproachB = 0x1680025;
inline constexpr uint32_t kClimbUp = 0x1680026, kIntoLowPosture = 0x1680031;
inline constexpr uint32_t kCrawlOverEdge = 0x1680032, kCrawlDropping = 0x1680033;
inline constexpr uint32_t kSlideStart = 0x168002B, kSliding = 0x168002E;
inline constexpr uint32_t kSlowGait = 0x168003E, kStanding = 0x1680041, kDropFall = 0x1680053;
inline constexpr uint32_t kStartPose = 0x1900018, kHeldPose = 0x1900074, kEndPose = 0x1900075, kOtherEndPose = 0x3480010;
}  // namespace anim

// The model header's animation reference (+0x1C id, +0x20 frame, +0x22 play
// flags, +0x24 rate).
inline uint32_t animation_id(uint8_t* rdram, uint32_t header) { return load_u32(rdram, header + model::anim_id); }
inline uint16_t play_flags(uint8_t* rdram, uint32_t header) { return load_u16(rdram, header + model::anim_flags); }
// `set_parts_vector_18` with the reference as the header holds it.
void apply_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header);
// `set_parts_vector_18` with the stored reference at `reference`.
void apply_stored(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t reference);
// A play-flag service (`model_anim_hold` and its kin) on the header's flags.
void play_flag_call(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t parts, uint32_t header);
// `model_animate` with the root's position kept where it was: its u16 result.
uint16_t animate_in_place(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t root);

// `player_state_flags` (u16 0x801BCAE0).
uint16_t state_flags(uint8_t* rdram);
void set_state_flags(uint8_t* rdram, uint16_t value);
void change_state_flags(uint8_t* rdram, uint16_t set, uint16_t clear);
// The object's flag word +0x2C.
void change_object_flags(uint8_t* rdram, uint32_t object, uint32_t set, uint32_t clear);
// Motion +0x40/+0x48 (x, z) and +0x44 (y).
void zero_motion_xz(uint8_t* rdram, uint32_t object);
void zero_motion(uint8_t* rdram, uint32_t object);
// `player_collision_bits_set` with the stored mask (u16 0x801BCAEE) OR `extra`.
void restore_collision_mask(uint8_t* rdram, vuderu_context* ctx, uint16_t extra = 0);
void collision_bits_set(uint8_t* rdram, vuderu_context* ctx, uint32_t mask);

// The root's position.
Point root_point(uint8_t* rdram, uint32_t root);
// `angle_sin`, `angle_cos`, `angle_atan2` and `float_sqrt` as their callers use them.
using camera::atan2_of;
using camera::cos_of;
using camera::sin_of;
using game::sqrt_of;
void camera_mode_set(uint8_t* rdram, vuderu_context* ctx, uint32_t mode);

// A handler's frame at the root: its arguments, the root part's state record,
// its position and the sine and cosine of its heading.
struct RootFrame {
    uint8_t* rdram;
    vuderu_context* ctx;
    HandlerArgs h;
    uint32_t root;
    Point p;
    float s, c;
};
// The running handler's frame; root 0 (reported for `routine`) when the root
// part, the player object or the model header is missing, and then nothing
// else is read.
RootFrame root_frame(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram);

// The query result block of the last hit.
uint8_t hit_type(uint8_t* rdram);
Point hit_normal(uint8_t* rdram);
Point hit_point(uint8_t* rdram);

}  // namespace game::field_player
