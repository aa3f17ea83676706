// Scene 123's routines written by hand: the camera follow routine, the
// camera's take-over (step 10), the kind-45 actor's turn (step 20) and the
// kind-41 actor's move off (step 22). Cast members' fields are reached afresh
// through the cast chain for every read and write (a missing link is
// reported once for the step and that read or write skipped).
#include <bit>

#include "game/scene_123/camera.h"
#include "game/scene_123/cast_shapes.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_123 {

namespace {

bool member_at(uint8_t* rdram, uint32_t member, uint32_t field, float& v) {
    uint32_t at = 0;
    if (!reach(rdram, member_field(member, field), at)) return false;
    v = load_f32(rdram, at);
    return true;
}

// camera_set_eye or camera_set_look_at at the kind-41 actor's position plus
// the three offsets at `offsets` (offset + position, single precision); not
// called while the actor is missing.
void set_from_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t service, uint32_t offsets) {
    float x = 0, y = 0, z = 0;
    if (!member_at(rdram, 0, 0x04, x) || !member_at(rdram, 0, 0x08, y) || !member_at(rdram, 0, 0x0C, z)) return;
    ctx->f12.fl = load_f32(rdram, offsets) + x;
    ctx->f14.fl = load_f32(rdram, offsets + 4) + y;
    ctx->r6 = sext(std::bit_cast<uint32_t>(load_f32(rdram, offsets + 8) + z));
    call(rdram, ctx, service);
}

int32_t slot0_step(uint8_t* rdram, vuderu_context* ctx, int32_t actor) {
    const uint32_t record = call(rdram, ctx, sv::actor_record, actor);
    return load_s32(rdram, record + sv::slot_step_offset(0));
}

}  // namespace

void camera_follow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t caller = current_step_vram;
    current_step_vram = kFollow;
    set_from_actor(rdram, ctx, sv::camera_set_eye, kEyeOffset);
    set_from_actor(rdram, ctx, sv::camera_set_look_at, kLookOffset);
    current_step_vram = caller;
}

void camera_take_over_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E20F4;
    if (slot0_step(rdram, ctx, 4) < 15) {
        set_v0(ctx, 10);
        return;
    }
    act(rdram, ctx, view(F(0x801E7688), {F(0x801E768C), F(0x801E7690), 100.0f}, {F(0x801E7694), F(0x801E7698), 100.6f}));
    act(rdram, ctx, place(0, F(0x801E769C), 0.0f, 97.0f, 0));
    // The camera slot's eye (+0x30..) and look-at (+0x3C..) less the actor's
    // position, component by component, the actor read again for each.
    for (uint32_t i = 0; i < 6; ++i) {
        uint32_t slot = 0;
        float p = 0;
        if (!reach(rdram, camera_field(0x30 + 4 * i), slot) || !member_at(rdram, 0, 0x04 + 4 * (i % 3), p)) continue;
        store_f32(rdram, (i < 3 ? kEyeOffset : kLookOffset) + 4 * (i % 3), load_f32(rdram, slot) - p);
    }
    act(rdram, ctx, place(1, F(0x801E76A0), 0.0f, 105.5f, 0));
    act(rdram, ctx, anim(1, 0x01B8001B, 0, 0x1100, 2.0f));
    act(rdram, ctx, place(2, F(0x801E76A4), 0.0f, F(0x801E76A8), 5807));
    act(rdram, ctx, place(3, F(0x801E76AC), 0.0f, F(0x801E76B0), 6353));
    act(rdram, ctx, place(4, F(0x801E76B4), 0.0f, F(0x801E76B8), 4826));
    act(rdram, ctx, follow());
    set_v0(ctx, 11);
}

// Until the camera reaches step 11: over frames 0-19 of timer (4, 1) the
// heading trunc((t x -32.0 + 62.0) x 2048.0 / 90.0), t = e / 20; from frame
// 20 on it is left alone.
void kind45_turn_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E5018;
    if (slot0_step(rdram, ctx, 0) >= 11) {
        act(rdram, ctx, frame_timer_stop(4, 1));
        act(rdram, ctx, frame_timer_start(4, 1));
        set_v0(ctx, 21);
        return;
    }
    const uint32_t e = call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 1);
    uint32_t at = 0;
    if (e < 20 && reach(rdram, member_heading(1), at)) {
        const float g = static_cast<float>(e) / 20.0f * -32.0f + 62.0f;
        store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(g * 2048.0f / 90.0f)));
    }
    set_v0(ctx, 20);
}

// The move off on stage word S: stage 0, once no transition is pending, timer
// (4, 0) started, the walk off requested and z0 kept, then (stage 1) on the
// same frame z = ((k x d) x e) x e + z0 with d = (300.0 - z0) / 360.0 and the
// footsteps; once 360 frames have passed the timer stops and S = 2, where
// the step only holds.
void kind41_move_off_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E47EC;
    set_v0(ctx, 22);
    const int32_t s = load_s32(rdram, kKind41State);
    if (s == 0) {
        if (call(rdram, ctx, k41.transition_pending) != 0) return set_v0(ctx, 22);
        act(rdram, ctx, frame_timer_start(4, 0));
        act(rdram, ctx, anim(0, 0x01680040, 0, 0x1100, 1.5f));
        float z = 0;
        if (member_at(rdram, 0, 0x0C, z)) store_f32(rdram, kMoveOffZ0, z);
        store_u32(rdram, kKind41State, 1);
    } else if (s == 1) {
        if (call(rdram, ctx, sv::actor_frame_timer_passed, 4, 0, 360) != 0) {
            act(rdram, ctx, frame_timer_stop(4, 0));
            store_u32(rdram, kKind41State, 2);
            return set_v0(ctx, 22);
        }
    } else {
        return;
    }
    const float z0 = load_f32(rdram, kMoveOffZ0), k = load_f32(rdram, 0x801E771C);
    const float d = (300.0f - z0) / 360.0f;
    const float e = static_cast<float>(call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 0));
    uint32_t at = 0;
    if (reach(rdram, member_z(0), at)) store_f32(rdram, at, k * d * e * e + z0);
    act(rdram, ctx, footstep(k41, 0x01680040, 13, 27, member_sound(0, kFootstep, F(0x801E7720))));
    set_v0(ctx, 22);
}

}  // namespace game::scene_123
