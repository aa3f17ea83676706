#pragma once
// The camera of the main segment: the camera slot (the state record of the
// camera view part, game state +0xE8), the statics of the camera move request,
// and the addresses of the neighbours the camera routines call.
#include <bit>
#include <cstdint>

#include "game/records/game_state.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"

namespace game::camera {

// Fields of the camera slot (f32).
inline constexpr uint32_t kFov = 0x1C;
inline constexpr uint32_t kEyeX = 0x30, kEyeY = 0x34, kEyeZ = 0x38;
inline constexpr uint32_t kLookX = 0x3C, kLookY = 0x40, kLookZ = 0x44;
inline constexpr uint32_t kUpX = 0x48, kUpY = 0x4C, kUpZ = 0x50;

// The camera slot's address. A view part word of 0 (no camera yet) would read
// the host's memory below RDRAM: it is reported, naming the routine, and the
// process ends.
uint32_t slot(uint8_t* rdram, const char* routine);

// Data of the main segment (doubles).
inline constexpr uint32_t kMinViewLength = 0x80189E80;  // eye and look-at of a set at least this far apart
inline constexpr uint32_t kFovLimit = 0x80189E88;       // fields of view below this
inline constexpr uint32_t kHeadingMove = 0x80189E90;    // player moves below this take the heading up again
inline constexpr uint32_t kProbeFormat = 0x80189540;    // the format of the free-view label

// Statics of the camera move request.
inline constexpr uint32_t kAppliedOffset = 0x80163EE0;  // f32, vertical offset of the previous move step
inline constexpr uint32_t kEyeFrames = 0x80163EEC;      // f32, frame count from the eye speed
inline constexpr uint32_t kLookFrames = 0x80163EF0;     // f32, frame count from the look-at speed
inline constexpr uint32_t kLastEyeSpeed = 0x80163EF4;   // f32, eye speed argument of the latest request
inline constexpr uint32_t kLastLookSpeed = 0x80163EF8;  // f32, look-at speed argument of the latest request
// The camera switcher's statics: five debug switch words (the first byte of
// each toggles between 0 and 1; the aim look reads the second) and the camera
// kinds it ran (s8: the current, the previous and the one before).
inline constexpr uint32_t kDebugSwitches[] = {0x801636F0, 0x801636F4, 0x801636F8, 0x801636FC, 0x80163700};
inline constexpr uint32_t kKindNow = 0x80163740, kKindPrevious = 0x80163744, kKindBefore = 0x80163748;
// Thresholds of the speed resolution (doubles).
inline constexpr uint32_t kMinEyeSpeed = 0x80189EA8, kMinLookFrames = 0x80189EB0;
inline constexpr uint32_t kMinLookSpeed = 0x80189E98, kMinEyeFrames = 0x80189EA0;
// A speed that asks for the speed to be derived: 2^32.
inline constexpr float kKeep = 4294967296.0f;

// The segment query the camera probes use, and the contact point it leaves.
inline constexpr uint32_t kSegmentHitTest = vram::segment_hit_test;  // f12, f14, a2 start; a3, +0x10, +0x14 end
inline constexpr uint32_t kQueryContact = gs::at(gs::query_contact);

// The boot segment's services as the camera routines call them.
inline float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_sin, a);
    return ctx->f0.fl;
}
inline float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_cos, a);
    return ctx->f0.fl;
}
// `angle_atan2`(f12, f14).
inline uint32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float f12, float f14) {
    ctx->f12.fl = f12;
    ctx->f14.fl = f14;
    return call(rdram, ctx, vram::angle_atan2);
}
inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
inline float from_bits(uint32_t u) { return std::bit_cast<float>(u); }

}  // namespace game::camera
