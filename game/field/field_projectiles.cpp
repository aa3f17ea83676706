// The field's projectiles: up to four in flight, each in one of the tracked
// object slots of the game state record. A projectile spawns its effect and
// sound on its first frame, then flies 15 units a frame until it has covered
// 150 units or its last step's segment meets the map, and is released.
#include "game/collision/camera_probes.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field {

namespace {

using camera::bits;
using camera::Vec;

constexpr uint32_t kSlots = 0x801BBDFC;        // four words: a projectile or 0
constexpr uint32_t kTemplate = 0x802172B8;     // five words of the file's data
constexpr uint32_t kEffectScale = 0x8021922C;  // f32 of the file's data, an argument of the effect
constexpr uint32_t kClass = 3;
constexpr float kSpeed = 15.0f, kReach = 150.0f;
constexpr uint32_t kLaunchSound = 936;

// The projectile's fields.
constexpr uint32_t kCleared = 0x3C;                 // u16, 0 on the first frame
constexpr uint32_t kVelocity = 0x40;                // f32 x 3
constexpr uint32_t kPosition = 0x90;                // f32 x 3
constexpr uint32_t kStep = 0x9C, kCovered = 0xA0;   // f32
constexpr uint32_t kReference = 0xA4;               // f32 x 3: the start 3 units back

uint32_t slot(uint32_t i) { return kSlots + 4 * i; }

}  // namespace

// f12, f14, a2 start point; a3, arg5, arg6 direction: a projectile made in the
// first free slot whose creation succeeds (a refused slot passes to the next
// free one), moving 15 units a frame along the direction; v0 it or 0.
void field_projectile_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = camera::from_bits(arg2(ctx));
    const float dx = camera::from_bits(arg3(ctx)), dy = camera::from_bits(stack_arg(rdram, ctx, 4)),
                dz = camera::from_bits(stack_arg(rdram, ctx, 5));
    for (uint32_t i = 0; i < 4; ++i) {
        if (load_u32(rdram, slot(i)) != 0) continue;
        const uint32_t p = call_args(rdram, ctx, ::game::vram::spawn_object_in_class,
                                     {load_u32(rdram, gs::at(gs::parent_area)), load_u32(rdram, kTemplate),
                                      load_u32(rdram, kTemplate + 4), load_u32(rdram, kTemplate + 8),
                                      load_u32(rdram, kTemplate + 12), load_u32(rdram, kTemplate + 16), kClass});
        if (p == 0) continue;
        camera::store_vec(rdram, p + kPosition, {x, y, z});
        const uint32_t h = camera::atan2_of(rdram, ctx, dx, dz);
        store_f32(rdram, p + kReference, x - 3.0f * camera::sin_of(rdram, ctx, h));
        store_f32(rdram, p + kReference + 4, y);
        store_f32(rdram, p + kReference + 8, z - 3.0f * camera::cos_of(rdram, ctx, h));
        const float len = sqrt_of(rdram, ctx, dz * dz + (dy * dy + dx * dx));
        camera::store_vec(rdram, p + kVelocity, {dx / len * kSpeed, dy / len * kSpeed, dz / len * kSpeed});
        store_f32(rdram, p + kStep, kSpeed);
        store_u32(rdram, slot(i), p);
        return set_v0(ctx, p);
    }
    set_v0(ctx, 0);
}

// First frame: the launch effect and sound at the projectile, then the flight.
void field_projectile_launch_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Vec at = camera::load_vec(rdram, p + kPosition);
    const uint32_t zero = bits(0.0f);
    ctx->f12.fl = at[0];
    ctx->f14.fl = at[1];
    call_args(rdram, ctx, ::game::vram::spawn_param_object,
              {p, arg1(ctx), bits(at[2]), zero, zero, zero, zero, 255, 255, 255, 0, 255, 0, 180,
               static_cast<uint32_t>(-4), load_u32(rdram, kEffectScale), 20, 0});
    ctx->f12.fl = at[0];
    ctx->f14.fl = at[1];
    call_args(rdram, ctx, vram::sound_at_point_ranged, {p, arg1(ctx), bits(at[2]), bits(kReach), kLaunchSound});
    store_u16(rdram, p + kCleared, 0);
    store_f32(rdram, p + kCovered, 0.0f);
    call(rdram, ctx, ::game::vram::object_set_state, p, vram::field_projectile_flight_state);
}

// Each frame: one step along the velocity; released once 150 units are covered
// or when the segment of the step before (P - 2V to P - V) meets the map.
void field_projectile_flight_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Vec v = camera::load_vec(rdram, p + kVelocity);
    const Vec at = camera::add(camera::load_vec(rdram, p + kPosition), v);
    camera::store_vec(rdram, p + kPosition, at);
    const float covered = load_f32(rdram, p + kCovered) + load_f32(rdram, p + kStep);
    store_f32(rdram, p + kCovered, covered);
    if (covered >= kReach) {
        call(rdram, ctx, vram::field_tracked_object_release, p);
        return;
    }
    const Vec back = camera::sub(at, v);
    const Vec from = camera::sub(back, v);
    if (camera::segment_query(rdram, ctx, ::game::vram::segment_hit_test_filter4, from, back) != 0)
        call(rdram, ctx, vram::field_tracked_object_release, p);
}

// a0 object: when a slot holds it, the slot is cleared, the object destroyed
// and v0 1; else v0 0 and the object lives on.
void field_tracked_object_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    for (uint32_t i = 0; i < 4; ++i) {
        if (load_u32(rdram, slot(i)) != object) continue;
        store_u32(rdram, slot(i), 0);
        call(rdram, ctx, ::game::vram::object_destroy, object);
        return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

// f12, f14, a2 point, a3 radius: v0 the first projectile within radius + 12 of
// the point whose reference point sees the point within a sixth of a turn of
// its flight heading, or 0.
void field_projectile_find_near(uint8_t* rdram, vuderu_context* ctx) {
    const Vec at{ctx->f12.fl, ctx->f14.fl, camera::from_bits(arg2(ctx))};
    const float r = camera::from_bits(arg3(ctx));
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t o = load_u32(rdram, slot(i));
        if (o == 0) continue;
        const Vec d = camera::sub(camera::load_vec(rdram, o + kPosition), at);
        const float dist = sqrt_of(rdram, ctx, (d[1] * d[1] + d[0] * d[0]) + d[2] * d[2]);
        if (static_cast<double>(dist) > static_cast<double>(r) + 12.0) continue;
        const uint32_t h1 = camera::atan2_of(rdram, ctx, load_f32(rdram, o + kVelocity), load_f32(rdram, o + kVelocity + 8));
        const uint32_t h2 = camera::atan2_of(rdram, ctx, at[0] - load_f32(rdram, o + kReference),
                                             at[2] - load_f32(rdram, o + kReference + 8));
        if (call(rdram, ctx, vram::angle_within, h1, h2, 1365) == 1) return set_v0(ctx, o);
    }
    set_v0(ctx, 0);
}

}  // namespace game::field
