// The scene clock, the frame counter, the actor timers and the frame timers'
// reset and stop, and the pause's confirmation.
#include <bit>

#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"
#include "game/sdk/sdk_replaced.h"

namespace game::script_library {

namespace {

// The scene clock: OS time less the paused total.
uint64_t clock_now(uint8_t* rdram, vuderu_context* ctx) {
    return os_time(rdram, ctx) - load_u64_pair(rdram, clock::kPausedTotal);
}

// The actor timer of (a0, a1) among the 32 records, or 0.
uint32_t actor_timer(uint8_t* rdram, vuderu_context* ctx) {
    return find_keyed(rdram, timers::kActor, timers::kActorSize, timers::kRecords, static_cast<int32_t>(arg0(ctx)),
                      static_cast<int32_t>(arg1(ctx)), "actor_timer", vram::actor_timer_passed);
}

uint64_t timer_elapsed_us(uint8_t* rdram, vuderu_context* ctx, uint32_t record) {
    const uint64_t start = load_u64_pair(rdram, record + timers::start);
    return ticks_to_us(rdram, ctx, os_time(rdram, ctx) - start);
}

}  // namespace

// v0:v1 = osGetTime - paused total.
void scene_clock_now(uint8_t* rdram, vuderu_context* ctx) { set_v64(ctx, clock_now(rdram, ctx)); }

// Paused total = 0; scene start = scene_clock_now.
void scene_clock_reset(uint8_t* rdram, vuderu_context* ctx) {
    store_u64_pair(rdram, clock::kPausedTotal, 0);
    call(rdram, ctx, vram::scene_clock_now);
    store_u64_pair(rdram, clock::kSceneStart, result64(ctx));
}

// a0:a1 = u64 microseconds: 1 when scene_clock_elapsed_us is at least that.
void scene_clock_passed(uint8_t* rdram, vuderu_context* ctx) {
    const uint64_t time = pair64(arg0(ctx), arg1(ctx));
    call(rdram, ctx, vram::scene_clock_elapsed_us);
    set_v0(ctx, result64(ctx) >= time ? 1 : 0);
}

void scene_frames_reset(uint8_t* rdram, vuderu_context*) { store_u32(rdram, clock::kFrames, 0); }
void scene_frames_tick(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, clock::kFrames, load_u32(rdram, clock::kFrames) + 1);
}
// 1 when the frame counter is at least a0 (unsigned).
void scene_frames_passed(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, clock::kFrames) >= arg0(ctx) ? 1 : 0);
}

// (Re)starts the timer (a0, a1): a record of the key among the first count
// records restarts, else the first free record takes the key and the count grows.
void actor_timer_start(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t actor = static_cast<int32_t>(arg0(ctx)), id = static_cast<int32_t>(arg1(ctx));
    const uint32_t count = load_u32(rdram, timers::kActorCount);
    uint32_t at = count != 0 ? find_keyed(rdram, timers::kActor, timers::kActorSize, count, actor, id,
                                          "actor_timer_start", vram::actor_timer_start)
                             : 0;
    if (at == 0) {
        at = find_free(rdram, timers::kActor, timers::kActorSize, kUnbounded, "actor_timer_start",
                       vram::actor_timer_start);
        if (at == 0) return;
        store_u32(rdram, at + timers::actor, static_cast<uint32_t>(actor));
        store_u32(rdram, at + timers::id, static_cast<uint32_t>(id));
        store_u64_pair(rdram, at + timers::start, os_time(rdram, ctx));
        store_u32(rdram, timers::kActorCount, count + 1);
        return;
    }
    store_u64_pair(rdram, at + timers::start, os_time(rdram, ctx));
}

// a0, a1 the key, a2 = f32 duration: 1 when the microseconds since the start are
// at least (u64)(duration * the library's f64 scale). A key without a record
// counts as passed.
void actor_timer_passed(uint8_t* rdram, vuderu_context* ctx) {
    const float duration = std::bit_cast<float>(arg2(ctx));
    const uint32_t record = actor_timer(rdram, ctx);
    if (record == 0) {
        set_v0(ctx, 1);
        return;
    }
    const uint64_t elapsed = timer_elapsed_us(rdram, ctx, record);
    ctx->f12.d = static_cast<double>(duration) * load_f64(rdram, clock::kTimerScale);
    call(rdram, ctx, sdk::d_to_ull);
    set_v0(ctx, elapsed >= result64(ctx) ? 1 : 0);
}

// Frees the record of (a0, a1): {-1, -1, 0}, count - 1.
void actor_timer_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = actor_timer(rdram, ctx);
    if (record == 0) return;
    store_u32(rdram, record + timers::actor, 0xFFFFFFFF);
    store_u32(rdram, record + timers::id, 0xFFFFFFFF);
    store_u64_pair(rdram, record + timers::start, 0);
    store_u32(rdram, timers::kActorCount, load_u32(rdram, timers::kActorCount) - 1);
}

// v0:v1 = microseconds since the start of (a0, a1); 0 for a key without a record.
void actor_timer_elapsed_us(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = actor_timer(rdram, ctx);
    set_v64(ctx, record == 0 ? 0 : timer_elapsed_us(rdram, ctx, record));
}

// All 32 frame timer records {-1, -1, 0}, count 0.
void actor_frame_timers_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < timers::kRecords; ++i) {
        const uint32_t at = timers::kFrame + timers::kFrameSize * i;
        store_u32(rdram, at + timers::actor, 0xFFFFFFFF);
        store_u32(rdram, at + timers::id, 0xFFFFFFFF);
        store_u32(rdram, at + timers::start, 0);
    }
    store_u32(rdram, timers::kFrameCount, 0);
}

// The record of (a0, a1) becomes {-1, -1, 0}; count - 1.
void actor_frame_timer_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = find_keyed(rdram, timers::kFrame, timers::kFrameSize, kUnbounded,
                                   static_cast<int32_t>(arg0(ctx)), static_cast<int32_t>(arg1(ctx)),
                                   "actor_frame_timer_stop", vram::actor_frame_timer_stop);
    if (at == 0) return;
    store_u32(rdram, at + timers::actor, 0xFFFFFFFF);
    store_u32(rdram, at + timers::id, 0xFFFFFFFF);
    store_u32(rdram, at + timers::start, 0);
    store_u32(rdram, timers::kFrameCount, load_u32(rdram, timers::kFrameCount) - 1);
}

// While paused: 1 when scene_pause_prompt is 1, else scene_pause_timed_out; 0 when not paused.
void scene_pause_confirmed(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, clock::kPaused) == 0) {
        set_v0(ctx, 0);
        return;
    }
    if (call(rdram, ctx, vram::scene_pause_prompt) == 1) {
        set_v0(ctx, 1);
        return;
    }
    call(rdram, ctx, vram::scene_pause_timed_out);
}

}  // namespace game::script_library
