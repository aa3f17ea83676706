// Scene 119's step written by hand: the first cut's camera walk.
#include "game/scene_119/scene_119.h"
#include "game/support/routine.h"

namespace game::scene_119 {

namespace {

using ::game::steps::camera_field;
using ::game::steps::reach;
namespace sv = ::game::step_services;

// The walk's float at kWalkFloats + offset (0x801E8C40 on).
float walk_float(uint8_t* rdram, uint32_t offset) { return load_f32(rdram, kWalkFloats + offset); }
// The camera slot's field (eye x, y, z at +0x30..+0x38, look-at at +0x3C..+0x44),
// reached by the kit's rule: a missing link is reported once and nothing written.
void store_camera(uint8_t* rdram, uint32_t field, float v) {
    uint32_t at = 0;
    if (reach(rdram, camera_field(field), at)) store_f32(rdram, at, v);
}
constexpr uint32_t kEyeX = 0x30, kEyeY = 0x34, kEyeZ = 0x38, kLookX = 0x3C, kLookY = 0x40, kLookZ = 0x44;

}  // namespace

// Phases of 50, 40 and 30 frames on actor frame timer (0, 0): A from the
// file's floats, B from where A left the camera (saved at 0x801E8D10-1C)
// toward the file's floats, C to the last shot's height from the bob height;
// under A and B the eye bobs between 16.0 and 18.0 (a flag flipped every 10
// frames) and a footstep plays at n mod 25 = 10 or 22. Frame 120 stops the
// timer and goes on without writing the camera.
void walk_step(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, sv::actor_frame_timer_passed, 0, 0, 120) != 0) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 0, 0);
        set_v0(ctx, 2);
        return;
    }
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, 0, 0);
    if (n < 50) {
        const float t = static_cast<float>(n) / 50.0f;
        const float ex = walk_float(rdram, 0x04) + walk_float(rdram, 0x00) * t;
        const float ez = walk_float(rdram, 0x0C) + walk_float(rdram, 0x08) * t;
        const float lx = walk_float(rdram, 0x10) * t + -121.5f;
        const float lz = walk_float(rdram, 0x14) + 0.0f;
        store_camera(rdram, kEyeX, ex);
        store_camera(rdram, kEyeZ, ez);
        store_camera(rdram, kLookX, lx);
        store_camera(rdram, kLookZ, lz);
        store_f32(rdram, kSavedEyeX, ex);
        store_f32(rdram, kSavedEyeZ, ez);
        store_f32(rdram, kSavedLookX, lx);
        store_f32(rdram, kSavedLookZ, lz);
    } else if (n < 90) {
        const float t = static_cast<float>(n - 50) / 40.0f;
        const auto toward = [&](uint32_t offset, uint32_t saved) {
            const float s = load_f32(rdram, saved);
            return (walk_float(rdram, offset) - s) * t + s;
        };
        store_camera(rdram, kEyeX, toward(0x18, kSavedEyeX));
        store_camera(rdram, kEyeZ, toward(0x1C, kSavedEyeZ));
        store_camera(rdram, kLookX, toward(0x20, kSavedLookX));
        store_camera(rdram, kLookZ, toward(0x24, kSavedLookZ));
    } else {
        const float t = static_cast<float>(n - 90) / 30.0f;
        const float b = load_f32(rdram, kBobHeight);
        store_camera(rdram, kEyeX, walk_float(rdram, 0x2C) + walk_float(rdram, 0x28) * t);
        store_camera(rdram, kEyeY, (walk_float(rdram, 0x30) - b) * t + b);
        store_camera(rdram, kEyeZ, walk_float(rdram, 0x38) + walk_float(rdram, 0x34) * t);
        store_camera(rdram, kLookX, walk_float(rdram, 0x3C) + 0.0f);
        store_camera(rdram, kLookY, (walk_float(rdram, 0x40) - b) * t + b);
        store_camera(rdram, kLookZ, walk_float(rdram, 0x44) + 0.0f);
        set_v0(ctx, 1);
        return;
    }
    // The bob: k rises 0..9 while the flag is set, falls 9..0 while it is not.
    const uint32_t m = n % 10;
    if (m == 0) store_u32(rdram, kBobRising, load_u32(rdram, kBobRising) == 0 ? 1u : 0u);
    const uint32_t k = load_u32(rdram, kBobRising) != 0 ? m : 9 - m;
    const float q = static_cast<float>(static_cast<int32_t>(k)) / 9.0f;
    const float bob = q + q + 16.0f;
    store_f32(rdram, kBobHeight, bob);
    store_camera(rdram, kLookY, bob);
    store_camera(rdram, kEyeY, bob);
    // The footstep at the eye as the camera slot holds it now.
    if (n % 25 == 10 || n % 25 == 22)
        steps::act(rdram, ctx, steps::point_sound_at(camera_field(kEyeX), 1655, 1.5f, 1.0f));
    set_v0(ctx, 1);
}

}  // namespace game::scene_119
