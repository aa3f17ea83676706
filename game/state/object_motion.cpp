// Per-frame motion of objects that move by themselves: the velocity step, the
// gravity step with its terminal and minimum fall speeds, and the ground probe
// that keeps a part on the ground.
#include "game/records/game_state.h"
#include "game/state/object_parts.h"
#include "game/state/spawned_object.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kAreaByte = gs::at(gs::area_number) + 1;  // low byte of the area number
constexpr uint32_t kPlayerFallBit = 0x80;
constexpr uint32_t kFieldAction = 0x801F1114;  // the field code's player action byte (code file 10)
constexpr uint32_t kActionFalling = 17;
constexpr uint8_t kFallAreas[] = {12, 17, 20, 23, 25, 26, 37, 40, 70, 75, 76, 80, 81, 91, 93};
}  // namespace

// a0 object: its velocity added to its first part's position when bit 0x20 is set.
void object_apply_velocity(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + spawned::flags) & 0x20) == 0) return;
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(object_apply_velocity));
    if (state == 0) return;
    for (uint32_t i = 0; i < 3; ++i) {
        const double p = load_f32(rdram, state + 4 + 4 * i);
        const double v = load_f32(rdram, object + spawned::velocity + 4 * i);
        store_f32(rdram, state + 4 + 4 * i, static_cast<float>(p + v));
    }
}

// a0 area (low byte): 1 when falling objects there keep a minimum speed.
void area_in_fall_list(uint8_t*, vuderu_context* ctx) {
    const uint8_t area = static_cast<uint8_t>(arg0(ctx));
    uint32_t listed = 0;
    for (uint8_t a : kFallAreas) listed |= a == area ? 1u : 0u;
    set_v0(ctx, listed);
}

// a0 object: gravity lowers its vertical speed to at most 10 a frame down; with
// bit 2 of +0x30 a slow fall is raised to the minimum fall speed.
void object_fall_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + spawned::flags) & 0x40) == 0) return;
    const uint32_t vy_at = object + spawned::velocity + 4;
    const double g = static_cast<double>(load_u8(rdram, object + spawned::gravity)) / 25.0;
    float vy = static_cast<float>(static_cast<double>(load_f32(rdram, vy_at)) - g);
    store_f32(rdram, vy_at, vy);
    if (vy < -10.0) return store_f32(rdram, vy_at, -10.0f);
    if ((load_u32(rdram, object + spawned::flags2) & 4) == 0) return;
    const uint32_t area = load_u8(rdram, kAreaByte);
    float m = 0.5f;
    if (call(rdram, ctx, vram::area_in_fall_list, area) == 1 &&
        (load_u16(rdram, gs::at(gs::player_state_bits)) & kPlayerFallBit) == 0 &&
        call(rdram, ctx, kFieldAction, area, object) == kActionFalling)
        m = 1.0f;
    if (-m < vy && vy < 0.0f) store_f32(rdram, vy_at, -m);
}

// f12, f14, a2 start x, y, z; a3, arg5, arg6 addresses of the end x, y, z: on a
// hit the end is replaced by where the query puts the moving point.
void segment_probe_to_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t z = arg2(ctx), px = arg3(ctx);
    const uint32_t py = stack_arg(rdram, ctx, 4), pz = stack_arg(rdram, ctx, 5);
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    if (call_args(rdram, ctx, vram::segment_hit_test,
                  {arg0(ctx), arg1(ctx), z, load_u32(rdram, px), load_u32(rdram, py), load_u32(rdram, pz)}) != 1)
        return;
    store_u32(rdram, px, load_u32(rdram, gs::at(gs::query_resolved)));
    store_u32(rdram, py, load_u32(rdram, gs::at(gs::query_resolved) + 4));
    store_u32(rdram, pz, load_u32(rdram, gs::at(gs::query_resolved) + 8));
}

// a0 object: its first part onto ground within 20 units of its height, else
// 20 units down.
void object_drop_to_ground(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = load_u32(rdram, arg0(ctx) + 0x24);
    const uint32_t state = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (state == 0) {
        game_report("%s: object 0x%08X has no part with a full state record", GAME_REPORT_NAME(object_drop_to_ground),
                    arg0(ctx));
        return;
    }
    const float y = static_cast<float>(static_cast<double>(load_f32(rdram, state + 8)) - 20.0);
    store_f32(rdram, state + 8, y);
    ctx->f12.fl = load_f32(rdram, state + 4);
    ctx->f14.fl = static_cast<float>(static_cast<double>(y) + 40.0);
    call_args(rdram, ctx, vram::segment_probe_to_point,
              {arg0(ctx), arg1(ctx), load_u32(rdram, state + 0xC), state + 4, state + 8, state + 0xC});
}

}  // namespace game
