// Camera setters and timed camera paths: the camera slot written directly, or
// moved linearly between two poses while an actor-0 timer runs.
#include "game/event_support/event_support.h"
#include "game/event_support/support_forms.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/event_support.h"
#include "game/vram/script_library.h"

namespace game::event_support {

namespace lv = script_library::vram;

uint32_t camera_slot_address(uint8_t* rdram, Site at) {
    const uint32_t node = load_u32(rdram, camera_slot::kNodeWord);
    if (!present_or_skip(node, "camera routine", at.vram, "the camera node", camera_slot::kNodeSlot + 4)) return 0;
    const uint32_t slot = load_u32(rdram, node + camera_slot::kNodeSlot);
    if (!present_or_skip(slot, "camera routine", at.vram, "the camera slot", camera_slot::up + 12)) return 0;
    return slot;
}

void camera_field_store(uint8_t* rdram, Site at, uint32_t field, float v) {
    if (const uint32_t slot = camera_slot_address(rdram, at)) store_f32(rdram, slot + field, v);
}

namespace {

// The three components of a setter or a move: f12, f14, then a2's bits.
void camera_components(const vuderu_context* ctx, float out[3]) {
    out[0] = ctx->f12.fl;
    out[1] = ctx->f14.fl;
    out[2] = std::bit_cast<float>(arg2(ctx));
}

}  // namespace

void camera_set(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t field) {
    float v[3];
    camera_components(ctx, v);
    for (uint32_t i = 0; i < 3; ++i) camera_field_store(rdram, at, field + 4 * i, v[i]);
}

void camera_move(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t field) {
    float d[3];
    camera_components(ctx, d);
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t slot = camera_slot_address(rdram, at))
            store_f32(rdram, slot + field + 4 * i, load_f32(rdram, slot + field + 4 * i) + d[i]);
}

void camera_fovy_set(uint8_t* rdram, vuderu_context* ctx, Site at, bool from_f12, float value) {
    camera_field_store(rdram, at, camera_slot::fovy, from_f12 ? ctx->f12.fl : value);
}

// f12: the near distance of the game state.
void camera_set_near(uint8_t* rdram, vuderu_context* ctx) { store_f32(rdram, camera_slot::kNear, ctx->f12.fl); }

void camera_timer_start(uint8_t* rdram, vuderu_context* ctx, uint32_t start, uint32_t id) {
    call(rdram, ctx, start, 0u, id);
}

namespace {

// The pose arguments of the paths: eye start x in a2, y in a3, the rest stack
// words from +0x10: eye start z, eye end x/y/z, look-at start x/y/z, look-at
// end x/y/z, fovy start, fovy end.
struct PathArgs {
    float eye0[3], eye1[3], look0[3], look1[3], fovy0, fovy1;
};
PathArgs path_args(uint8_t* rdram, const vuderu_context* ctx) {
    auto f = [&](unsigned n) { return std::bit_cast<float>(n == 2 ? arg2(ctx) : n == 3 ? arg3(ctx) : stack_arg(rdram, ctx, n)); };
    PathArgs a{};
    for (unsigned i = 0; i < 3; ++i) {
        a.eye0[i] = f(2 + i);
        a.eye1[i] = f(5 + i);
        a.look0[i] = f(8 + i);
        a.look1[i] = f(11 + i);
    }
    a.fovy0 = f(14);
    a.fovy1 = f(15);
    return a;
}

float lerp_single(float start, float end, float s) { return (end - start) * s + start; }

// Eye x, y, z, look-at x, y, z, then the field of view, at fraction s.
void write_pose(uint8_t* rdram, Site at, const PathArgs& a, float s, bool poses, bool fovy) {
    if (poses) {
        for (uint32_t i = 0; i < 3; ++i) camera_field_store(rdram, at, camera_slot::eye + 4 * i, lerp_single(a.eye0[i], a.eye1[i], s));
        for (uint32_t i = 0; i < 3; ++i)
            camera_field_store(rdram, at, camera_slot::look_at + 4 * i, lerp_single(a.look0[i], a.look1[i], s));
    }
    if (fovy) camera_field_store(rdram, at, camera_slot::fovy, lerp_single(a.fovy0, a.fovy1, s));
}

bool timer_passed(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t id, uint32_t t) {
    return call(rdram, ctx, routine, 0u, id, t) != 0;
}

}  // namespace

void timed_path(uint8_t* rdram, vuderu_context* ctx, Site at, const TimedPath& p) {
    const float t0 = ctx->f12.fl, t1 = ctx->f14.fl;
    // The fovy-only path takes its two values in a2 and a3.
    PathArgs a{};
    if (p.poses) {
        a = path_args(rdram, ctx);
    } else {
        a.fovy0 = std::bit_cast<float>(arg2(ctx));
        a.fovy1 = std::bit_cast<float>(arg3(ctx));
    }
    if (timer_passed(rdram, ctx, lv::actor_timer_passed, p.timer, f32_bits(t1))) {
        call(rdram, ctx, lv::actor_timer_stop, 0u, p.timer);
        set_v0(ctx, 1);
        return;
    }
    if (!timer_passed(rdram, ctx, lv::actor_timer_passed, p.timer, f32_bits(t0))) {
        set_v0(ctx, 0);
        return;
    }
    call(rdram, ctx, lv::actor_timer_elapsed_us, 0u, p.timer);
    call(rdram, ctx, sdk::ull_to_d, v0(ctx), static_cast<uint32_t>(ctx->r3));
    const double u = ctx->f0.d / load_f64(rdram, p.scale);
    const float s = static_cast<float>(u - static_cast<double>(t0)) / (t1 - t0);
    write_pose(rdram, at, a, s, p.poses, p.fovy);
    set_v0(ctx, 0);
}

// a0 f0, a1 f1 (frames of timer (0, 8444)), the poses as camera_path_fovy_step's:
// from frame f0 the pose at (n - f0) / (f1 - f0), written also on frame f1;
// v0 = 1 from frame f1 on (the timer stopped).
void camera_frame_path_step(uint8_t* rdram, vuderu_context* ctx) {
    const Site at{kFile, vram::camera_frame_path_step};
    const uint32_t f0 = arg0(ctx), f1 = arg1(ctx);
    const PathArgs a = path_args(rdram, ctx);
    if (timer_passed(rdram, ctx, lv::actor_frame_timer_passed, camera::kFramePathTimer, f0)) {
        const uint32_t n = call(rdram, ctx, lv::actor_frame_timer_elapsed, 0u, camera::kFramePathTimer);
        const float s = static_cast<float>(n - f0) / static_cast<float>(f1 - f0);
        write_pose(rdram, at, a, s, true, true);
    }
    if (timer_passed(rdram, ctx, lv::actor_frame_timer_passed, camera::kFramePathTimer, f1)) {
        call(rdram, ctx, lv::actor_frame_timer_stop, 0u, camera::kFramePathTimer);
        set_v0(ctx, 1);
        return;
    }
    set_v0(ctx, 0);
}

}  // namespace game::event_support
