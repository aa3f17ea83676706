// Scene 111's steps written by hand: the camera's follow path (step 15),
// member 0's rise with its phases (step 18) and member 1's fifteen-stage lift
// (step 8).
#include <bit>

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/support/routine.h"

namespace game::scene_111 {

namespace {

float f(uint8_t* rdram, uint32_t a) { return load_f32(rdram, a); }

// The follow block: base, eye start and end offsets, look-at start and end offsets, reference point.
constexpr uint32_t kBase = kFollowBlock, kEye0 = kFollowBlock + 0x10, kEye1 = kFollowBlock + 0x20, kLook0 = kFollowBlock + 0x30,
                   kLook1 = kFollowBlock + 0x40, kReference = kFollowBlock + 0x50;

void store_point(uint8_t* rdram, uint32_t at, float x, float y, float z) {
    store_f32(rdram, at, x);
    store_f32(rdram, at + 4, y);
    store_f32(rdram, at + 8, z);
}
// The offset of a point from the base, per coordinate in single precision.
void store_offset(uint8_t* rdram, uint32_t at, float x, float y, float z) {
    store_point(rdram, at, x - f(rdram, kBase), y - f(rdram, kBase + 4), z - f(rdram, kBase + 8));
}

// Stage 0 seeing actor 3's slot 2 at step 2 or later: the block, then the timer.
void arm_follow_path(uint8_t* rdram, vuderu_context* ctx) {
    store_point(rdram, kBase, f(rdram, 0x801E6D24), f(rdram, 0x801E6D28), f(rdram, 0x801E6D2C));
    store_offset(rdram, kEye0, f(rdram, 0x801E6D30), f(rdram, 0x801E6D34), f(rdram, 0x801E6D38));
    store_offset(rdram, kEye1, f(rdram, 0x801E6D3C), f(rdram, 0x801E6D40), 45.5f);
    store_point(rdram, kLook0, 0.0f, 0.0f, 0.0f);
    store_offset(rdram, kLook1, f(rdram, 0x801E6D44), f(rdram, 0x801E6D48), f(rdram, 0x801E6D4C));
    call(rdram, ctx, sv::object_gather_parts, load_u32(rdram, kActor3Pair));
    uint32_t at = 0;
    if (reach(rdram, member_x(0), at))
        store_point(rdram, kReference, load_f32(rdram, at), load_f32(rdram, at + 4) + 16.5f, load_f32(rdram, at + 8));
    call(rdram, ctx, sv::camera_path_fovy_timer_start);
    store_u32(rdram, kFollowStage, 1);
}

// camera_path_fovy_step(0.0, 1.0, R + eye offsets, R + look-at offsets, [0x801E6D50] twice).
bool run_follow_path(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t w[14];
    const uint32_t offsets[4] = {kEye0, kEye1, kLook0, kLook1};
    for (uint32_t p = 0; p < 4; ++p)
        for (uint32_t c = 0; c < 3; ++c)
            w[3 * p + c] = std::bit_cast<uint32_t>(f(rdram, kReference + 4 * c) + f(rdram, offsets[p] + 4 * c));
    w[12] = w[13] = load_u32(rdram, 0x801E6D50);
    StackFrame frame(ctx, 4 * 12);
    ctx->f12.fl = 0.0f;
    ctx->f14.fl = 1.0f;
    ctx->r6 = sext(w[0]);
    ctx->r7 = sext(w[1]);
    for (uint32_t k = 2; k < 14; ++k) store_u32(rdram, frame.addr(4 * (k - 2)), w[k]);
    return call(rdram, ctx, sv::camera_path_fovy_step) != 0;
}

template <class T>
bool holds(uint8_t* rdram, vuderu_context* ctx, const T& t) {
    return test(rdram, ctx, t);
}

}  // namespace

void camera_follow_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E292C;
    int32_t next = 15;
    const int32_t stage = load_s32(rdram, kFollowStage);
    if (stage == 0) {
        const uint32_t record = call(rdram, ctx, sv::actor_record, 3);
        if (load_s32(rdram, record + sv::slot_step_offset(2)) >= 2) arm_follow_path(rdram, ctx);
    } else if (stage == 1 && run_follow_path(rdram, ctx)) {
        call(rdram, ctx, sv::camera_path_fovy_timer_start);
        next = 16;
    }
    set_v0(ctx, static_cast<uint32_t>(next));
}

// Phase 0: the transition once the animation is done, and the frame count
// (sound 1655 on 18); phase 1: the animation once no transition is pending;
// phase 2: at 28,800,001 us the timer stopped and on to step 19 at once. On
// every other call the rise of 121.0 in 10 s on timer (4, 0).
void kind41_rise_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E5008;
    const int32_t phase = load_s32(rdram, kKind41Phase);
    if (phase == 0) {
        if (holds(rdram, ctx, anim_done(k41))) {
            act(rdram, ctx, blend(0, 0x0348005E, 0, 0, 5.0f));
            store_u32(rdram, kKind41Phase, 1);
        }
        act(rdram, ctx, call_cues(kKind41Count, {{18, 1655}}));
    } else if (phase == 1) {
        if (holds(rdram, ctx, no_transition_pending(k41))) {
            act(rdram, ctx, anim(0, 0x0348005E, 0, 256, 6.0f));
            store_u32(rdram, kKind41Phase, 2);
        }
    } else if (phase == 2 && holds(rdram, ctx, at_time(28'800'001))) {
        act(rdram, ctx, timer_stop(4, 0));
        set_v0(ctx, 19);
        return;
    }
    act(rdram, ctx, rise(4, 0, 0x801E6DB8, member_y(0), kKind41Start));
    set_v0(ctx, 18);
}

namespace {

// One stage of the lift (a stage with no row, 11, does nothing): its test
// (none for 2, 9 and 13, which only move on) and actions; the stage word's
// next value.
struct LiftStage {
    enum Test : uint8_t { none, done, settled, clock } test;
    uint64_t us;
    uint32_t anim;
    bool transition;
    uint16_t h2;
    float f;
    int32_t sound;    // played after the request (0: none)
    bool lift_start;  // the start height kept and timer (4, 1) started after the request
    int32_t next;
};
// test, clock time, request (animation, transition or not, h2, f), sound, lift start, next stage
// clang-format off
constexpr LiftStage kLift[14] = {
    {LiftStage::done, 0, 0x02A80004, true, 0, 10.0f, 0, false, 1},
    {LiftStage::settled, 0, 0x02A80004, false, 256, 1.5f, 1508, false, 2},
    {LiftStage::none, 0, 0, false, 0, 0.0f, 0, false, 3},
    {LiftStage::clock, 18'800'001, 0x0348008C, true, 0, 3.0f, 0, true, 4},
    {LiftStage::settled, 0, 0x0348008C, false, 0, 5.0f, 0, false, 5},
    {LiftStage::done, 0, 0x0348008D, true, 0, 3.0f, 0, false, 6},
    {LiftStage::settled, 0, 0x0348008D, false, 0, 5.0f, 0, false, 7},
    {LiftStage::done, 0, 0x02A80005, true, 0, 3.0f, 0, false, 8},
    {LiftStage::settled, 0, 0x02A80005, false, 256, 1.5f, 0, false, 9},
    {LiftStage::none, 0, 0, false, 0, 0.0f, 0, false, 10},
    {LiftStage::clock, 20'800'001, 0x02A80059, true, 0, 15.0f, 0, false, 12},
    {LiftStage::none, 0, 0, false, 0, 0.0f, 0, false, -1},
    {LiftStage::settled, 0, 0x02A80059, false, 256, 1.0f, 0, false, 13},
    {LiftStage::none, 0, 0, false, 0, 0.0f, 0, false, 14},
};
// clang-format on

void lift_stage(uint8_t* rdram, vuderu_context* ctx, int32_t w) {
    const LiftStage& s = kLift[w];
    if (s.next < 0) return;
    bool holds_now = true;
    switch (s.test) {
        case LiftStage::none: break;
        case LiftStage::done: holds_now = holds(rdram, ctx, anim_done(k45)); break;
        case LiftStage::settled: holds_now = holds(rdram, ctx, no_transition_pending(k45)); break;
        case LiftStage::clock: holds_now = holds(rdram, ctx, at_time(s.us)); break;
    }
    if (!holds_now) return;
    if (s.anim != 0) act(rdram, ctx, s.transition ? blend(1, s.anim, 0, s.h2, s.f) : anim(1, s.anim, 0, s.h2, s.f));
    if (s.sound != 0) act(rdram, ctx, sound(s.sound));
    if (s.lift_start) {
        act(rdram, ctx, copy_field(member_y(1), kKind45Start));
        act(rdram, ctx, timer_start(4, 1));
    }
    store_u32(rdram, kKind45Stage, static_cast<uint32_t>(s.next));
}

}  // namespace

// The stage table, then (unless stage 14's clock has moved the script on)
// the lift of 121.0 in 10 s on timer (4, 1) from the start word once the
// stage word, as it now stands, is 4 or more (signed).
void kind45_lift_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E565C;
    const int32_t w = load_s32(rdram, kKind45Stage);
    if (w == 14) {
        if (holds(rdram, ctx, at_time(28'800'001))) {
            act(rdram, ctx, timer_stop(4, 1));
            set_v0(ctx, 9);
            return;
        }
    } else if (w >= 0 && w < 14) {
        lift_stage(rdram, ctx, w);
    }
    if (load_s32(rdram, kKind45Stage) >= 4) act(rdram, ctx, rise(4, 1, 0x801E6E08, member_y(1), kKind45Start));
    set_v0(ctx, 8);
}

}  // namespace game::scene_111
