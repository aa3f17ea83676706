// Scene 118's steps written by hand: the part-9 show's three tracks in one call;
// the kind-41 actor's leap, glide, runs, drop and fall.

#include "game/scene_118/kind41.h"
#include "game/scene_steps/motion_forms.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_118 {

namespace {

// Support part 9's field, reached by the kit's rule (a missing part reported once, nothing written).
bool part9(uint8_t* rdram, uint32_t field, Width w, uint32_t& at) {
    return reach(rdram, driver_part(shapes::kActor3Pair, 9, 0x30, field, w), at);
}
void store_part9_f32(uint8_t* rdram, uint32_t field, float v) {
    uint32_t at = 0;
    if (part9(rdram, field, Width::f32, at)) store_f32(rdram, at, v);
}
void store_alpha(uint8_t* rdram, float v) {
    uint32_t at = 0;
    // The float is truncated, not rounded, and then cut to one byte, so callers must stay within 0
    // to 255: 127.5 is stored as 127.
    if (part9(rdram, 0x4B, Width::u8, at)) store_u8(rdram, at, static_cast<uint8_t>(mips::trunc_w(v)));
}
void add_heading(uint8_t* rdram, int32_t by) {
    uint32_t at = 0;
    // The sum wraps at 16 bits, so a heading of 65500 plus 136 becomes 100.
    if (part9(rdram, 0x12, Width::u16, at)) store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + by));
}
bool frames_passed(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return call(rdram, ctx, sv::actor_frame_timer_passed, 3, 9, n) != 0;
}

// The kind-41 actor's state record, reached anew through the cast chain for
// every read and write (a missing link is reported by the kit and skipped).
void store_actor(uint8_t* rdram, uint32_t field, float v) {
    uint32_t at = 0;
    if (reach(rdram, member_field(0, field), at)) store_f32(rdram, at, v);
}
float actor(uint8_t* rdram, uint32_t field) {
    uint32_t at = 0;
    // A missing link reads as 0.0, which a caller can't tell from a real zero.
    return reach(rdram, member_field(0, field), at) ? load_f32(rdram, at) : 0.0f;
}
void store_actor_xyz(uint8_t* rdram, float x, float y, float z) {
    store_actor(rdram, 0x04, x);
    store_actor(rdram, 0x08, y);
    store_actor(rdram, 0x0C, z);
}
bool actor_frames_passed(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    // Timer (4, 0) serves the leap, both runs and the fall in turn, so each of them stops it on
    // finishing and it is started afresh for the next.
    return call(rdram, ctx, sv::actor_frame_timer_passed, 4, 0, n) != 0;
}
float actor_frames(uint8_t* rdram, vuderu_context* ctx) {
    return static_cast<float>(call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 0));
}
// Phase 1 of the runs and the drop: once the controller has taken the
// transition, the same animation as a plain request, and phase 2.
void request_once_taken(uint8_t* rdram, vuderu_context* ctx, uint32_t id, float f) {
    // Returning here leaves the phase at 1, so the next call of the step asks again.
    if (call(rdram, ctx, k41.transition_pending) != 0) return;
    act(rdram, ctx, anim_request(0, id, 0, 0, f));
    store_u32(rdram, kRunAnimPhase, 2);
}
// Two sparks at the kind-41 actor, the seventh value of each 1.0.
void sparks(uint8_t* rdram, vuderu_context* ctx) { act(rdram, ctx, steps::sparks(0, 1.0f, 1.0f)); }

}  // namespace

// Register v0 carries the number of the next step: 2 repeats this one, 3 leaves it. The end test
// stands first, so the call that finds 150 frames passed stops the timer and writes nothing to the
// part. The three tracks share the frame count but move on separately, each by its own phase word,
// which step 1 of the script has to ready.
void part9_show_step(uint8_t* rdram, vuderu_context* ctx) {
    if (frames_passed(rdram, ctx, 150)) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 3, 9);
        set_v0(ctx, 3);
        return;
    }
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, 3, 9);
    const float nf = static_cast<float>(n);
    // Alpha: in over 60 frames, then (from the call after the switch) out over 90.
    const int32_t alpha_phase = load_s32(rdram, kAlphaPhase);
    // Frame 30 gives 127.5, stored as 127. The first call past frame 60 changes only the phase,
    // leaving alpha at its last value; frame 105 then gives 127.5 again on the way down.
    if (alpha_phase == 0) {
        if (n <= 60)
            store_alpha(rdram, nf / 60.0f * 255.0f);
        else
            store_u32(rdram, kAlphaPhase, 1);
    } else if (alpha_phase == 1) {
        store_alpha(rdram, (nf - 60.0f) / 90.0f * -255.0f + 255.0f);
    }
    // Scale: stretched toward (1.0, 0.75, 1.0) over 75 frames, then y pulsing 0.75..3.0.
    const int32_t scale_phase = load_s32(rdram, kScalePhase);
    // While stretching, x and z grow from 0 and y shrinks from 3.0. The call that finds 75 frames
    // passed writes no scale; it sets the direction to 1 so that the pulse starts by rising from
    // 0.75.
    if (scale_phase == 0) {
        if (frames_passed(rdram, ctx, 75)) {
            store_u32(rdram, kScalePhase, 1);
            store_u32(rdram, kPulseDirection, 1);
        } else {
            const float u = nf / 75.0f;
            store_part9_f32(rdram, 0x18, u);
            store_part9_f32(rdram, 0x1C, -2.25f * u + 3.0f);
            store_part9_f32(rdram, 0x20, u);
        }
    } else if (scale_phase == 1) {
        // The unsigned subtraction can't wrap, as this phase begins only after 75 frames. Frame 76
        // gives l = 1 and y = 1.0; frame 84 gives l = 9 and y = 3.0 and turns the direction, so
        // frame 85 has d = 9 and stays at 3.0. The turn needs a call that sees l = 9.
        const uint32_t l = (n - 75u) % 10u;
        uint32_t d = 0;
        if (load_u32(rdram, kPulseDirection) != 0) {
            d = l;
            if (l == 9) store_u32(rdram, kPulseDirection, 0);
        } else {
            d = 9 - l;
            if (l == 9) store_u32(rdram, kPulseDirection, 1);
        }
        store_part9_f32(rdram, 0x1C, static_cast<float>(d) / 9.0f * 2.25f + 0.75f);
    }
    // Spin: speeding up over 10 frames, then 136 a call.
    const int32_t spin_phase = load_s32(rdram, kSpinPhase);
    if (spin_phase == 0) {
        if (frames_passed(rdram, ctx, 10)) {
            store_u32(rdram, kSpinPhase, 1);
        } else {
            // This is an increment, so the total turn depends on how many calls are made, unlike
            // alpha and scale, which follow from the frame count. The factor maps 90 to 2048
            // heading units: s = 6.0 would add 136, the fixed amount of the next phase.
            const float s = load_f32(rdram, 0x801EDD40) + load_f32(rdram, 0x801EDD3C) * (nf / 10.0f);
            add_heading(rdram, mips::trunc_w(s * 2048.0f / 90.0f));
        }
    } else if (spin_phase == 1) {
        add_heading(rdram, 136);
    }
    set_v0(ctx, 2);
}

// ---- the kind-41 actor's steps by hand ------------------------------------------------

void kind41_leap_step(uint8_t* rdram, vuderu_context* ctx) {
    // Step 26 sets up the arc with this same word, so height and ground path end together.
    // Halfway, q = 0.5 puts x at 79.25. The finishing call stores no position; step 28 does the
    // next placing.
    const int32_t length = load_s32(rdram, kLeapFrames);
    if (actor_frames_passed(rdram, ctx, static_cast<uint32_t>(length))) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 4, 0);
        set_v0(ctx, 28);
        return;
    }
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 0);
    const float q = static_cast<float>(n) / static_cast<float>(length);
    store_actor(rdram, 0x04, q * 62.5f + 48.0f);
    call(rdram, ctx, sv::lib::arc_height, n);
    // The height comes back in f0 and has to be read before another routine is called, which may
    // overwrite it.
    store_actor(rdram, 0x08, ctx->f0.fl);
    store_actor(rdram, 0x0C, load_f32(rdram, 0x801EDD58) * q - 48.0f);
    sparks(rdram, ctx);
    set_v0(ctx, 27);
}

void kind41_glide_step(uint8_t* rdram, vuderu_context* ctx) {
    // The limit is passed as the bits of a float, 0.17000008 s. On passing it, part 6 replaces
    // part 5, the frame timer takes over from the microsecond timer, and both phase words are
    // zeroed, as the runs step expects.
    if (call(rdram, ctx, sv::actor_timer_passed, 4, 0, 0x3E2E1480u) != 0) {
        act(rdram, ctx, set(support_visible(5), Val::bits(0)));
        act(rdram, ctx, set(support_visible(6), Val::bits(1)));
        call(rdram, ctx, sv::actor_timer_stop, 4, 0);
        act(rdram, ctx, frame_timer_start(4, 0));
        store_u32(rdram, kRunAnimPhase, 0);
        store_u32(rdram, kRunMovePhase, 0);
        set_v0(ctx, 30);
        return;
    }
    call(rdram, ctx, sv::actor_timer_elapsed_us, 4, 0);
    // The 64-bit time is split over two registers, high word in v0 and low word in r3; both are
    // saved before the conversion call can overwrite them.
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    // The narrowing to float happens before the second division, and the positions are then
    // computed in double. Changing this order can alter the last bits of the result.
    const float s = static_cast<float>(ctx->f0.d / load_f64(rdram, 0x801EDD68));
    const double q = static_cast<double>(s / load_f32(rdram, 0x801EDD70));
    store_actor(rdram, 0x04, static_cast<float>(load_f64(rdram, 0x801EDD80) + load_f64(rdram, 0x801EDD78) * q));
    store_actor(rdram, 0x08, static_cast<float>(load_f64(rdram, 0x801EDD88) * q + 13.5));
    store_actor(rdram, 0x0C, static_cast<float>(load_f64(rdram, 0x801EDD98) + load_f64(rdram, 0x801EDD90) * q));
    sparks(rdram, ctx);
    set_v0(ctx, 29);
}

// Animation and movement advance independently in each call, and whichever finishes first waits in
// its last phase, 3 or 2, which no branch handles.
void kind41_runs_step(uint8_t* rdram, vuderu_context* ctx) {
    // The animation: over to 0x1B80036 with sound 605, then it once, then until it is done.
    const int32_t a = load_s32(rdram, kRunAnimPhase);
    if (a == 0) {
        act(rdram, ctx, transition_request(0, 0x01B80036, 0, 0, 3.0f));
        act(rdram, ctx, sound(605));
        store_u32(rdram, kRunAnimPhase, 1);
    } else if (a == 1) {
        request_once_taken(rdram, ctx, 0x01B80036, 3.0f);
    } else if (a == 2) {
        if (call(rdram, ctx, k41.anim_done) == 1) store_u32(rdram, kRunAnimPhase, 3);
    }
    // The two runs of 5 frames each, x and y from the data, z from -76.5 in the first.
    const int32_t b = load_s32(rdram, kRunMovePhase);
    if (b == 0) {
        // Restarting the timer makes the second run count from 0 again. This call stores no
        // position; the second run's first one comes with the next call.
        if (actor_frames_passed(rdram, ctx, 5)) {
            call(rdram, ctx, sv::actor_frame_timer_stop, 4, 0);
            act(rdram, ctx, frame_timer_start(4, 0));
            store_u32(rdram, kRunMovePhase, 1);
        } else {
            const float q = actor_frames(rdram, ctx) / 5.0f;
            store_actor_xyz(rdram, load_f32(rdram, 0x801EDDA4) + load_f32(rdram, 0x801EDDA0) * q,
                            load_f32(rdram, 0x801EDDAC) + load_f32(rdram, 0x801EDDA8) * q,
                            load_f32(rdram, 0x801EDDB0) * q - 76.5f);
        }
    } else if (b == 1) {
        if (actor_frames_passed(rdram, ctx, 5)) {
            call(rdram, ctx, sv::actor_frame_timer_stop, 4, 0);
            store_u32(rdram, kRunMovePhase, 2);
        } else {
            const float q = actor_frames(rdram, ctx) / 5.0f;
            store_actor_xyz(rdram, load_f32(rdram, 0x801EDDB8) + load_f32(rdram, 0x801EDDB4) * q,
                            load_f32(rdram, 0x801EDDC0) + load_f32(rdram, 0x801EDDBC) * q,
                            load_f32(rdram, 0x801EDDC8) + load_f32(rdram, 0x801EDDC4) * q);
        }
    }
    // Both words are read again because this call may just have changed them, so the step can end
    // in the same call that finishes the later track.
    const bool done = load_s32(rdram, kRunAnimPhase) == 3 && load_s32(rdram, kRunMovePhase) == 2;
    set_v0(ctx, done ? 31 : 30);
}

void kind41_drop_step(uint8_t* rdram, vuderu_context* ctx) {
    // The runs leave this word at 3, which matches no branch here. Step 37 must therefore zero it
    // first, or the drop would repeat step 38 for ever.
    const int32_t a = load_s32(rdram, kRunAnimPhase);
    if (a == 0) {
        if (test(rdram, ctx, at_time(1'650'000))) {
            act(rdram, ctx, transition_request(0, 0x01B80038, 0, 0, 3.0f));
            store_u32(rdram, kRunAnimPhase, 1);
        }
    } else if (a == 1) {
        request_once_taken(rdram, ctx, 0x01B80038, 6.0f);
    } else if (a == 2) {
        if (call(rdram, ctx, k41.anim_done) == 1) {
            act(rdram, ctx, sound(608));
            act(rdram, ctx, frame_timer_start(4, 0));
            // Speed and increase are copied as raw words on entry, because the fall changes the
            // speed in place. The frame timer started just above measures its 30 frames.
            store_u32(rdram, kFallSpeed, load_u32(rdram, 0x801EDDCC));
            store_u32(rdram, kFallSpeedStep, load_u32(rdram, 0x801EDDD0));
            set_v0(ctx, 39);
            return;
        }
    }
    set_v0(ctx, 38);
}

void kind41_fall_step(uint8_t* rdram, vuderu_context* ctx) {
    // The actor moves by the old speed before it is raised: a speed of 1.0 with an increase of 0.5
    // would lower y by 1.0, 1.5 and 2.0, 4.5 in three calls. The timer is tested afterwards, so
    // the finishing call moves the actor too.
    const float v = load_f32(rdram, kFallSpeed);
    store_actor(rdram, 0x08, actor(rdram, 0x08) - v);
    store_f32(rdram, kFallSpeed, v + load_f32(rdram, kFallSpeedStep));
    if (actor_frames_passed(rdram, ctx, 30)) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 4, 0);
        set_v0(ctx, 40);
        return;
    }
    set_v0(ctx, 39);
}

}  // namespace game::scene_118
