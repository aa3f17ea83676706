// Geometry and motion routines shared by the camera and the object routines:
// a point or a value stepped toward a target at a bounded speed, the inverse
// point rotation, the probe from the stored point toward the player, and two
// routines without effect that are still called.
#include <cmath>

#include "game/collision/camera.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"

namespace game {

using namespace camera;

// a0, a1, a2 addresses of x, y, z; a3, arg5, arg6 target; arg7 step: v0 = 1
// when a step was taken, 0 when the point was put on the target or left alone.
void approach_point_3d(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t px = arg0(ctx), py = arg1(ctx), pz = arg2(ctx);
    const float tx = from_bits(arg3(ctx)), ty = from_bits(stack_arg(rdram, ctx, 4)),
                tz = from_bits(stack_arg(rdram, ctx, 5)), step = from_bits(stack_arg(rdram, ctx, 6));
    const float dx = tx - load_f32(rdram, px), dy = ty - load_f32(rdram, py), dz = tz - load_f32(rdram, pz);
    const float d = sqrt_of(rdram, ctx, (dx * dx + dy * dy) + dz * dz);
    if (d * step == 0.0f) return set_v0(ctx, 0);
    if (d > step) {
        store_f32(rdram, px, load_f32(rdram, px) + (dx / d) * step);
        store_f32(rdram, py, load_f32(rdram, py) + (dy / d) * step);
        store_f32(rdram, pz, load_f32(rdram, pz) + (dz / d) * step);
        return set_v0(ctx, 1);
    }
    store_f32(rdram, px, tx);
    store_f32(rdram, py, ty);
    store_f32(rdram, pz, tz);
    set_v0(ctx, 0);
}

// a0 address of a float, a1 target, a2 step (float bits): as `approach_point_3d`.
void approach_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const float target = from_bits(arg1(ctx)), step = from_bits(arg2(ctx));
    const float v = load_f32(rdram, p), diff = target - v;
    if (diff * step == 0.0f) return set_v0(ctx, 0);
    if (std::fabs(diff) > std::fabs(step)) {
        const float sign = diff < 0.0f ? -1.0f : 1.0f;
        store_f32(rdram, p, std::fabs(step) * sign + v);
        return set_v0(ctx, 1);
    }
    store_f32(rdram, p, target);
    set_v0(ctx, 0);
}

// No effect at any encounter phase; callers still reach it.
void encounter_phase_stub(uint8_t* rdram, vuderu_context*) {
    (void)load_u8(rdram, gs::at(gs::encounter_phase));
}

// A level segment of 100 units from the stored point toward the player, 18 units
// above the player's feet; its hit point goes to the probe output. v0 = the
// query's result.
void probe_toward_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = load_u32(rdram, root + 0x2C);
    const float px = load_f32(rdram, state + 4), py = load_f32(rdram, state + 8), pz = load_f32(rdram, state + 0xC);
    const float x = load_f32(rdram, gs::at(gs::entry_x)), z = load_f32(rdram, gs::at(gs::entry_z));
    const uint32_t a = static_cast<uint32_t>(static_cast<int16_t>(atan2_of(rdram, ctx, z - pz, x - px)));
    const float c = cos_of(rdram, ctx, a), s = sin_of(rdram, ctx, a);
    const float h = static_cast<float>(static_cast<double>(py) + 18.0);
    const float ex = static_cast<float>(static_cast<double>(x) - static_cast<double>(c) * 100.0);
    const float ez = static_cast<float>(static_cast<double>(z) - static_cast<double>(s) * 100.0);
    ctx->f12.fl = x;
    ctx->f14.fl = h;
    const uint32_t hit = call_args(rdram, ctx, kSegmentHitTest, {arg0(ctx), arg1(ctx), bits(z), bits(ex), bits(h), bits(ez)});
    for (uint32_t i = 0; i < 12; i += 4)
        store_f32(rdram, gs::at(gs::probe_out) + i, load_f32(rdram, kQueryContact + i));
    set_v0(ctx, hit);
}

// Returns at once; reached only from the game's data.
void func_8011B518_1013CE8(uint8_t*, vuderu_context*) {}

// a0 angle, a1 x, a2 z (float bits), a3 and arg5 addresses of the outputs:
// (x, z) turned by minus the angle.
void rotate_point_2d_inverse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = static_cast<uint32_t>(static_cast<int16_t>(arg0(ctx)));
    const float x = from_bits(arg1(ctx)), z = from_bits(arg2(ctx));
    const uint32_t out_x = arg3(ctx), out_z = stack_arg(rdram, ctx, 4);
    store_f32(rdram, out_x, z * sin_of(rdram, ctx, a) + x * cos_of(rdram, ctx, a));
    store_f32(rdram, out_z, x * -sin_of(rdram, ctx, a) + z * cos_of(rdram, ctx, a));
}

}  // namespace game
