// Turning an object toward a point or the player, steering it toward a point at
// a speed, its velocity along its heading, and its distances: all on the first
// part's position and heading (+0x12) and the velocity of the user area. None
// of them moves the object.
#include <bit>

#include "game/sdk_math/float_sqrt.h"
#include "game/state/object_parts.h"
#include "game/state/spawned_object.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
float fl(uint32_t bits) { return std::bit_cast<float>(bits); }

int32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float a, float b) {
    ctx->f12.fl = a;
    ctx->f14.fl = b;
    return static_cast<int32_t>(call(rdram, ctx, vram::angle_atan2));
}
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_sin, a);
    return ctx->f0.fl;
}
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_cos, a);
    return ctx->f0.fl;
}

// The step overshoots an axis when target and position lie on either side of
// the moved position (a product of exactly 0 does not count).
bool overshoots(float t, float p, float v) {
    const double td = t, pd = p, vd = v;
    return (td - (pd + vd)) * (td - pd) < 0.0;
}

constexpr uint32_t kHeading = 0x12;
}  // namespace

// a0 object, a1 x, a2 z (float bits), a3 maximum turn (s16): v0 0 when the heading
// reached the target, 1 turned positive, 2 turned negative.
void object_face_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const int32_t maximum = static_cast<int16_t>(arg3(ctx));
    const float x = fl(arg1(ctx)), z = fl(arg2(ctx));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_face_point));
    if (state == 0) return set_v0(ctx, 0);
    const int32_t target = atan2_of(rdram, ctx, x - load_f32(rdram, state + 4), z - load_f32(rdram, state + 0xC));
    const int32_t current = load_s16(rdram, state + kHeading);
    const int32_t diff = target - current;
    const bool negative = (diff & 0x1000) != 0;
    const int32_t magnitude = negative ? -(diff | ~0x1FFF) : (diff & 0xFFF);
    if (static_cast<double>(maximum) > static_cast<double>(magnitude)) {
        store_u16(rdram, state + kHeading, static_cast<uint16_t>(target));
        return set_v0(ctx, 0);
    }
    const int32_t turned = negative ? current - maximum : current + maximum;
    store_u16(rdram, state + kHeading, static_cast<uint16_t>(turned & 0x1FFF));
    set_v0(ctx, negative ? 2 : 1);
}

// a0 object, a1 maximum turn: `object_face_point` toward the player.
void object_face_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), maximum = arg1(ctx);
    const uint32_t player = player_state(rdram, GAME_REPORT_NAME(object_face_player));
    if (player == 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::object_face_point, object, load_u32(rdram, player + 4), load_u32(rdram, player + 0xC),
         maximum);
}

// a0 object, a1 x, a2 y, a3 z, arg5 speed (float bits): the velocity toward the
// point; v0 1 while moving, 0 at arrival (snapped) or with nothing to do.
void object_move_toward_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float t[3] = {fl(arg1(ctx)), fl(arg2(ctx)), fl(arg3(ctx))};
    const float speed = fl(stack_arg(rdram, ctx, 4));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_move_toward_point));
    if (state == 0) return set_v0(ctx, 0);
    const uint32_t v = object + spawned::velocity;
    float p[3], d[3];
    for (uint32_t i = 0; i < 3; ++i) {
        p[i] = load_f32(rdram, state + 4 + 4 * i);
        d[i] = t[i] - p[i];
    }
    const float dist = sqrt_of(rdram, ctx, (d[0] * d[0] + d[1] * d[1]) + d[2] * d[2]);
    if (speed * dist == 0.0f) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, v + 4 * i, 0.0f);
        return set_v0(ctx, 0);
    }
    float nv[3];
    for (uint32_t i = 0; i < 3; ++i) {
        nv[i] = d[i] / dist * speed;
        store_f32(rdram, v + 4 * i, nv[i]);
    }
    for (uint32_t i = 0; i < 3; ++i) {
        if (!overshoots(t[i], p[i], nv[i])) continue;
        for (uint32_t k = 0; k < 3; ++k) {
            store_f32(rdram, state + 4 + 4 * k, t[k]);
            store_f32(rdram, v + 4 * k, 0.0f);
        }
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 1);
}

// a0 object, a1 x, a2 z, a3 speed (float bits): as `object_move_toward_point`
// in the x/z plane; velocity y and position y are not touched.
void object_move_toward_point_xz(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float t[2] = {fl(arg1(ctx)), fl(arg2(ctx))};
    const float speed = fl(arg3(ctx));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_move_toward_point_xz));
    if (state == 0) return set_v0(ctx, 0);
    const uint32_t v = object + spawned::velocity;
    constexpr uint32_t kAxis[2] = {0, 8};  // x and z
    float p[2], d[2];
    for (uint32_t i = 0; i < 2; ++i) {
        p[i] = load_f32(rdram, state + 4 + kAxis[i]);
        d[i] = t[i] - p[i];
    }
    const float dist = sqrt_of(rdram, ctx, d[0] * d[0] + d[1] * d[1]);
    if (speed * dist == 0.0f) {
        for (uint32_t a : kAxis) store_f32(rdram, v + a, 0.0f);
        return set_v0(ctx, 0);
    }
    float nv[2];
    for (uint32_t i = 0; i < 2; ++i) {
        nv[i] = d[i] / dist * speed;
        store_f32(rdram, v + kAxis[i], nv[i]);
    }
    for (uint32_t i = 0; i < 2; ++i) {
        if (!overshoots(t[i], p[i], nv[i])) continue;
        for (uint32_t k = 0; k < 2; ++k) {
            store_f32(rdram, state + 4 + kAxis[k], t[k]);
            store_f32(rdram, v + kAxis[k], 0.0f);
        }
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 1);
}

// a0 object, a1 x, a2 z, a3 limit (float bits): f0 the x/z distance, v0 1 when
// it is greater than the limit.
void object_distance_xz(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float x = fl(arg1(ctx)), z = fl(arg2(ctx)), limit = fl(arg3(ctx));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_distance_xz));
    if (state == 0) {
        set_f0(ctx, 0.0f);
        return set_v0(ctx, 0);
    }
    const float dx = x - load_f32(rdram, state + 4), dz = z - load_f32(rdram, state + 0xC);
    const float dist = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    set_f0(ctx, dist);
    set_v0(ctx, dist > limit ? 1 : 0);
}

// a0 object, a1 speed (float bits): velocity x and z along the heading.
void object_velocity_from_heading(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float speed = fl(arg1(ctx));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_velocity_from_heading));
    if (state == 0) return;
    const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, state + kHeading)));
    const float vx = speed * sin_of(rdram, ctx, h);
    store_f32(rdram, object + spawned::velocity, vx);
    const float vz = speed * cos_of(rdram, ctx, h);
    store_f32(rdram, object + spawned::velocity + 8, vz);
}

// a0 object, a1 radius (float bits): v0 1 when the player is strictly closer.
void player_within_radius_3d(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float radius = fl(arg1(ctx));
    const uint32_t player = player_state(rdram, GAME_REPORT_NAME(player_within_radius_3d));
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(player_within_radius_3d));
    if (player == 0 || state == 0) return set_v0(ctx, 0);
    float sum = 0.0f;
    for (uint32_t i = 0; i < 3; ++i) {
        const float d = load_f32(rdram, player + 4 + 4 * i) - load_f32(rdram, state + 4 + 4 * i);
        sum = i == 0 ? d * d : sum + d * d;
    }
    set_v0(ctx, radius * radius > sum ? 1 : 0);
}

// f12, f14, a2 the point X; a3, arg5 the point A (x, z); arg6 radius; arg7 flag:
// v0 1 when the player is within the radius of X, in the sector behind X seen
// from A, and (unless the flag is set) faces back toward A.
void player_in_approach_sector(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = fl(arg2(ctx));
    const float ax = fl(arg3(ctx)), az = fl(stack_arg(rdram, ctx, 4));
    const float radius = fl(stack_arg(rdram, ctx, 5));
    const uint8_t flag = static_cast<uint8_t>(stack_arg(rdram, ctx, 6));
    const uint32_t player = player_state(rdram, GAME_REPORT_NAME(player_in_approach_sector));
    if (player == 0) return set_v0(ctx, 0);
    const float px = load_f32(rdram, player + 4), py = load_f32(rdram, player + 8), pz = load_f32(rdram, player + 0xC);
    const float dx = px - x, dy = py - y, dz = pz - z;
    if ((dx * dx + dy * dy) + dz * dz > radius * radius) return set_v0(ctx, 0);
    int32_t dir_a = atan2_of(rdram, ctx, x - ax, z - az);
    if ((dir_a & 0x1000) != 0) dir_a -= 8192;
    const int32_t s = atan2_of(rdram, ctx, px - x, pz - z) - dir_a;
    const int32_t m = atan2_of(rdram, ctx, px - ax, pz - az) - dir_a;
    const int32_t mag = (s & 0x1000) != 0 ? -(m | ~0x1FFF) : (m & 0x1FFF);
    if (mag > 512) return set_v0(ctx, 0);
    if (flag != 0) return set_v0(ctx, 1);
    const int32_t j = static_cast<int16_t>(load_s16(rdram, player + kHeading) - dir_a + 4096);
    const int32_t f = (j & 0x1000) == 0 ? (j & 0xFFF) : -(j | ~0x1FFF);
    set_v0(ctx, f <= 1024 ? 1 : 0);
}

}  // namespace game
