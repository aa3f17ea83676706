// Forms that move a cast member or the camera from a counter.
#include "game/scene_steps/motion_forms.h"

#include <bit>

#include "game/support/routine.h"

namespace game::steps {

namespace {

float fval(uint8_t* rdram, Val v) { return std::bit_cast<float>(value(rdram, v)); }
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// An unreachable member reads as 0.0, so callers still go on with usable numbers.
float member_float(uint8_t* rdram, int32_t member, uint32_t field) {
    uint32_t at = 0;
    return reach(rdram, member_field(static_cast<uint32_t>(member), field), at) ? load_f32(rdram, at) : 0.0f;
}
void store_member(uint8_t* rdram, int32_t member, uint32_t field, float v) {
    uint32_t at = 0;
    if (reach(rdram, member_field(static_cast<uint32_t>(member), field), at)) store_f32(rdram, at, v);
}
// The test is on the rate's raw field: at 0 the multiply and add are skipped, so the base comes
// back bit for bit even if u is infinite or NaN.
float jolt_value(uint8_t* rdram, const JoltValue& j, float u) {
    const float base = fval(rdram, j.base);
    return j.rate.raw == 0 ? base : base + fval(rdram, j.rate) * u;
}

}  // namespace

void act(uint8_t* rdram, vuderu_context* ctx, const Sparks& a) {
    const auto spark = [&](uint32_t spawner, float dy, Val seventh) {
        // Read afresh for each spark, so a move stored just before is what both spawns see.
        const float x = member_float(rdram, a.member, 0x04), y = member_float(rdram, a.member, 0x08),
                    z = member_float(rdram, a.member, 0x0C);
        ctx->f12.fl = x;
        ctx->f14.fl = y + dy;
        const uint32_t one = bits(1.0f);
        // The two leading zeros hold the places of x and y, which travel in f12 and f14; the other
        // floats go as bit patterns.
        call_args(rdram, ctx, spawner, {0u, 0u, bits(z), one, one, one, value(rdram, seventh), 20u});
    };
    spark(sv::lib::spawn_flipbook_sprite_a, 10.5f, a.c);
    spark(sv::lib::spawn_flipbook_sprite_b, 8.0f, a.d);
}

void act(uint8_t* rdram, vuderu_context* ctx, const ArcMove& a) {
    // The sum wraps modulo 2^32, so a shift of 0xFFFFFFFE takes 2 off: 10 elapsed gives n = 8, and
    // with 16 frames u = 0.5.
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, a.actor, a.id) + a.shift;
    const float u = static_cast<float>(n) / fval(rdram, a.frames);
    const int32_t m = a.sparks.member;
    store_member(rdram, m, 0x04, fval(rdram, a.x0) + fval(rdram, a.xr) * u);
    call(rdram, ctx, sv::lib::arc_height, n);
    store_member(rdram, m, 0x08, ctx->f0.fl);
    store_member(rdram, m, 0x0C, fval(rdram, a.z0) + fval(rdram, a.zr) * u);
    // Last, because the sparks read back the position stored above.
    act(rdram, ctx, a.sparks);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraJolt& a) {
    const int32_t c = load_s32(rdram, a.counter);
    const float u = static_cast<float>(c) / fval(rdram, a.per);
    ctx->f12.fl = jolt_value(rdram, a.fovy, u);
    call(rdram, ctx, sv::camera_set_fovy);
    const auto point = [&](const JoltValue* p, uint32_t setter) {
        ctx->f12.fl = jolt_value(rdram, p[0], u);
        ctx->f14.fl = jolt_value(rdram, p[1], u);
        // The third coordinate goes in an integer register, its 32 bits sign-extended: a negative
        // float fills the upper half with ones.
        ctx->r6 = sext(bits(jolt_value(rdram, p[2], u)));
        call(rdram, ctx, setter);
    };
    point(a.eye, sv::camera_set_eye);
    point(a.look, sv::camera_set_look_at);
    // Counts on from the value read at the start, added unsigned so that it wraps at the top.
    store_u32(rdram, a.counter, static_cast<uint32_t>(c) + 1u);
}

}  // namespace game::steps
