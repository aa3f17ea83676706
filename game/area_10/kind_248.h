#pragma once
// The kind-248 actor of areas 10-19: one placed object that becomes the actor
// in one of nine appearances, each a short scene ending in the guarding
// behaviour. Its user-area words, module data, the variant table its set-up
// reads, and the steps its states repeat.
#include <array>
#include <cstdint>

#include "game/area_modules/area_kit.h"

namespace game::area_10::kind_248 {

// User area.
inline constexpr uint32_t kFlags = 0x2C;       // bit 0x80 set by the set-up
inline constexpr uint32_t kCountdown = 0x94;   // s16
inline constexpr uint32_t kEyePoint = 0x9C;    // s16 x, y, z of the variant's views
inline constexpr uint32_t kDelay = 0xA2;       // u16 start delay
inline constexpr uint32_t kWalkFrames = 0xA4;  // u16 frames of the walking animation

// Module data.
inline constexpr uint32_t kLevelWord = 0x8024AB44;   // s32: 20, 40 or 80 by the level
inline constexpr uint32_t kSpeed = 0x8024AB40;       // float: the variant's speed factor
inline constexpr uint32_t kWalkSpeed = 0x802484F0;   // float: the walking reference's speed
inline constexpr uint32_t kRise = 0x8024AAD0;        // double: variant 0's rise a frame
// Animation references (12 bytes each).
inline constexpr uint32_t kShowRef = 0x802484AC, kRestRef = 0x802484B8, kStandRef = 0x802484C4,
                          kGuardRef = 0x802484DC, kWalkRef = 0x802484E8;

// Game state: the handshake byte the main segment's lift-door actor answers
// (1 -> 2, 4 -> 5).
inline constexpr uint32_t kHandshake = 0x801BC024;
// Game state: the level byte, the word naming the actor's object, the byte
// variant 0 sets at its end.
inline constexpr uint32_t kLevel = 0x801BBC0D, kActorObject = 0x801BCC38, kShown = 0x801BBF8C;

inline constexpr uint16_t kKind = 248;
inline constexpr uint32_t kGuardStart = 0x80243820;  // the guarding behaviour's first state
inline constexpr uint32_t kAttachPoint = 6;

// One row of the variant table: the first state the actor set-up installs, and
// for the walking variants the speed factor s, the eye point, the start delay
// (when `delay_written`) and the factor F of the walking frames
// trunc(s / 2.5 * F) (F the double of module data at `factor_at` when nonzero).
struct Variant {
    uint32_t first;
    bool walks = false;
    float speed = 0.0f;
    int16_t eye[3] = {};
    bool delay_written = false;
    uint16_t delay = 0;
    double factor = 0.0;
    uint32_t factor_at = 0;
};
inline constexpr uint32_t kVariants = 9;
// First states of the variants: 0 the rising entrance, 1-4 the departure,
// 5, 7, 8 the walk-off, 6 the sinking exit.
inline constexpr uint32_t kRisingFirst = 0x802433EC, kDepartureFirst = 0x80245048, kWalkOff5 = 0x80245F30,
                          kSinkingFirst = 0x802463CC, kWalkOff7 = 0x80245E80, kWalkOff8 = 0x80246828;
inline constexpr Variant kVariantTable[kVariants] = {
    {kRisingFirst},
    {kDepartureFirst, true, 1.5f, {-53, 20, 159}, true, 128, 100.0},
    {kDepartureFirst, true, 1.5f, {200, 10, -80}, true, 64, 100.0},
    {kDepartureFirst, true, 1.0f, {314, -76, -78}, true, 32, 0.0, 0x8024AAC8},
    {kDepartureFirst, true, 1.0f, {-154, -136, -45}, true, 96, 100.0},
    {kWalkOff5, true, 2.0f, {-374, -94, -344}, false, 0, 10.0},
    {kSinkingFirst},
    {kWalkOff7, true, 1.0f, {44, 63, -610}, true, 48, 80.0},
    {kWalkOff8, true, 1.0f, {328, 205, 144}, true, 256, 80.0},
};

// The variant: bits 24-31 of the placement record's word +0x10.
uint32_t variant(uint8_t* rdram, uint32_t object);
// The world position of the actor's attachment point 6 (model_point_world_position
// with its slot record).
std::array<float, 3> point6(uint8_t* rdram, vuderu_context* ctx, uint32_t object);

// The actor's vertical countdown state: each frame its first part's y moved by
// the row's step in double (before or after model_animate), then the countdown;
// on the frame it reads 0 a blend is armed, an optional sound played and the
// next state installed.
struct VerticalLeg {
    const char* name;
    uint32_t vram;
    bool animate_first;
    double step;          // added to y (its sign the direction)
    uint32_t step_at;     // nonzero: the step is the double of module data at that address
    uint16_t sound;       // sound_play_twin when nonzero
    uint32_t next;
};
void vertical_leg(uint8_t* rdram, vuderu_context* ctx, const VerticalLeg* leg);

// The start delay +0xA2: while nonzero it is counted down and false answered;
// at 0 it stays 0.
bool delay_over(uint8_t* rdram, uint32_t object);
// The eye point: the halfwords +0x9C, +0x9E, +0xA0 as floats.
std::array<float, 3> eye_point(uint8_t* rdram, uint32_t object);
// The first part's state record position (the actor's root position); zeros
// when the object has no part (reported once for the routine).
std::array<float, 3> root_position(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram);
// One kind-1 camera request of the actor: eye speed 2^32, the look-at speed,
// 0.0, 35.0, -1, -1; a3 the mode byte.
uint32_t view(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t site, uint32_t number, uint32_t mode,
              const std::array<float, 3>& eye, float look_speed, const std::array<float, 3>& look);
// The camera's current eye x and z (the camera node's state record, read anew
// each call) at y = -544.0.
std::array<float, 3> low_eye(uint8_t* rdram, const char* routine, uint32_t vram);
inline constexpr float kTogether = 4294967296.0f;  // 2^32: the point arrives with the other one

// The actor's viewed states: point 6, a kind-1 camera request onto it (its
// result not used), a blend into the row's reference (by the variant's lowest
// bit when the even variants have another; none when 0), model_animate once
// the blend is over; then either the countdown +0x94 or the animation's end;
// on that frame the blend armed, the row's sound, handshake value, byte +0x3E
// and script end, and the next state.
struct ViewedLeg {
    enum Eye : uint8_t { kEyePoint, kFixedView, kLowEye };
    const char* name;
    uint32_t vram;
    uint32_t site, number;
    Eye eye;
    float look_speed;
    uint32_t eye_y_at = 0, eye_z_at = 0;  // kFixedView: (144.0, [y], [z])
    uint32_t ref_odd = 0, ref_even = 0;   // 0: no blend; ref_even 0: ref_odd for every variant
    bool counted = false;                 // the countdown +0x94, else the animation's end
    uint16_t twin_odd = 0, twin_even = 0; // sound_play_twin by the variant's lowest bit (0: none)
    uint16_t sound_at = 0;                // play_sound_at_position at the first part (0: none)
    uint32_t sound_volume_at = 0;         // its fifth argument, a float of module data
    uint8_t handshake = 0;                // stored in the handshake byte when nonzero
    uint8_t byte_3e = 0;                  // stored in +0x3E when nonzero
    bool script_end = false;              // 2 in the player script's go halfword
    uint32_t next;
};
void viewed_leg(uint8_t* rdram, vuderu_context* ctx, const ViewedLeg* leg);

// The first states of the walk-off variants (5, 7, 8): once the standing
// pose's blend is over, the row's trigger (flag 75, cleared when seen, with
// sound 1712; the start delay; or none), then the field taken (its answer not
// used), the walking frames counted from +0xA4 and the camera's travel.
struct WalkOffStart {
    enum Trigger : uint8_t { kFlag75, kDelay, kAtOnce };
    Trigger trigger;
};
void walk_off_start(uint8_t* rdram, vuderu_context* ctx, const WalkOffStart* row);

}  // namespace game::area_10::kind_248
