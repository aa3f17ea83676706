#pragma once
// What the player's stand, gait, jump, fall, drop and ledge handlers share: the
// handler's arguments read once with the player's root state, starting and
// re-applying animations on the model header's reference, blends toward stored
// references, the motion along the heading, the probes ahead of the player, the
// ledge catch and the landing on sliding ground; and the data of code file 10
// these handlers read (doubles and references from the dump).
#include <cstdint>
#include <optional>

#include "game/collision/camera_probes.h"
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "runtime/vuderu_context.h"

namespace game::field_player::steps {

using camera::Vec;

// ---- Data of code file 10 (values from the dump) -------------------------------
namespace data {
// Stand handler: the divisors that slow the motion when stopping from an
// unlisted animation (D1), from 0x168003F (D2) and from 0x1680040 (D3).
inline constexpr uint32_t kStopDivisor = 0x80218558, kStopDivisorSlow = 0x80218550, kStopDivisorFast = 0x80218548;
// Jump handler: ledge-probe height above the feet, hang depth, air drag.
inline constexpr uint32_t kJumpWallHeight = 0x80218560, kJumpHangDepth = 0x80218568, kJumpDrag = 0x80218570;
// Fall handler: air control along x and z, wall-probe height, hang depth.
inline constexpr uint32_t kFallControlX = 0x80218578, kFallControlZ = 0x80218580;
inline constexpr uint32_t kFallWallHeight = 0x80218588, kFallHangDepth = 0x80218590;
// Drop handler: edge-probe height, hang depth, air damping.
inline constexpr uint32_t kDropWallHeight = 0x802186B8, kDropHangDepth = 0x802186C0, kDropDamp = 0x802186C8;
// The blend reference of the bounce 0x168002A.
inline constexpr uint32_t kBounceBlend = 0x80216BC0;
}  // namespace data


// The collision code's hit bits (game state +0xEC4); bit 0x20 drops a jump.
inline constexpr uint32_t kHitBits = gs::at(gs::collision_result);
// The surface type of ground the player slides on.
inline constexpr uint8_t kSlideGround = 24;

// One call of an action handler (a0..a3 of the convention) with the player's
// root state record and the routine's name for reports.
struct Call {
    uint8_t* rdram;
    vuderu_context* ctx;
    HandlerArgs args;
    uint32_t root;
    const char* routine;
    uint32_t vram;

    uint32_t object() const { return args.player; }
    uint32_t header() const { return args.header; }
    uint16_t step() const { return args.step; }

    uint32_t id() const;           // the animation id
    uint16_t frame() const;        // the frame field
    uint16_t play_flags() const;
    float rate() const;
    uint16_t heading() const;      // root heading
    Vec position() const;          // root x, y, z
    void set_position(const Vec& p) const;

    // Writes {id, frame, flags} and the rate (kept when not given), then applies.
    void start(uint32_t id, uint16_t frame, uint16_t flags, std::optional<float> rate = std::nullopt) const;
    // Writes only the id and the frame (play flags and rate kept), then applies.
    void start_keeping_flags(uint32_t id, uint16_t frame) const;
    // `set_parts_vector_18` with the header's reference as it stands.
    void reapply() const;
    // `model_animate_blend` toward the stored reference at `reference`: its v0.
    uint32_t blend(uint32_t reference, uint32_t frames) const;
    // A model service taking (part table, model header): its v0.
    uint32_t model_service(uint32_t service) const;
    uint32_t animate() const;  // `model_animate`: its step result
    // A `model_anim_*` service on the play-flag halfword (header +0x22): its v0.
    uint32_t play_flag_service(uint32_t service) const;

    void set_flags(uint32_t bits) const;    // object +0x2C |= bits
    void clear_flags(uint32_t bits) const;  // object +0x2C &= ~bits
    void stop_horizontal() const;           // motion x = motion z = 0.0
    void stop() const;                      // motion x, y, z = 0.0
    // Motion x = sin h * v, z = cos h * v (double precision, stored as single).
    void move_along(uint16_t h, double v) const;
    // `player_collision_bits_set`(mask), and with the restored mask OR `extra`.
    void collision_bits(uint32_t mask) const;
    void restore_mask(uint16_t extra = 0) const;
};

// The handler's arguments and the root state, or nothing after one report of a
// missing player object, model header or root part.
std::optional<Call> handler_call(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram);

// The pad record at `pad`, or 0 after one report when it is 0 or outside RDRAM.
uint32_t pad_record(const Call& c, uint32_t pad);
// The stick of a pad record scaled as the air and landing steps read it:
// u = -(stick x) / 20.0, w = (stick y) / 20.0 (double, stored as single), and the
// camera-relative direction ((0x800 - view heading) & 0x1FFF) + `angle_atan2`(u, w).
struct Stick {
    float u, w;
    uint32_t direction;
};
Stick stick_of(const Call& c, uint32_t pad);

// `player_stick_strength`.
float stick_strength(uint8_t* rdram);

// The root position raised by dy and moved k units ahead along the root heading
// (offsets added in double precision, stored as single).
Vec ahead(const Call& c, double k, double dy);
// `field_segment_blocked` from `from` to `to`: true on a hit.
bool blocked(const Call& c, const Vec& from, const Vec& to);

// The ledge catch as the jump, the fall and the drop try it: how far ahead the
// ledge top is looked for, whether type 35 catches too, the data doubles giving
// the wall probe's height and the hang depth below ledges of types 8 and 17, and
// the rate the hang animation starts with (kept when not given).
struct LedgeCatch {
    double top_ahead;
    bool type_35;
    uint32_t wall_height, hang_depth;
    std::optional<float> rate;
};
// false when the ledge-top probe finds no catchable surface (the caller goes on);
// true when it found one: caught, given up, or refused by the wall or the head
// room (the frame ends).
bool try_ledge_catch(const Call& c, const LedgeCatch& ledge);

// Ground type under the player is 24.
bool on_slide_ground(uint8_t* rdram);
// The landing on it: the slide 0x168002B starts at frame 2 with a rumble.
void land_on_slide(const Call& c);

}  // namespace game::field_player::steps
