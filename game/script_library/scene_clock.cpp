// The scene clock and its paused time, the frame counter, the actor timers, the
// frame timers, the pause with its START prompt and time-out, and the
// confirmation prompt's confirmations.
#include <bit>

#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/start_prompts.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/script_library.h"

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

// A timer record freed: {-1, -1} with its start of `start_words` words 0; the count at `count` - 1.
void free_timer(uint8_t* rdram, uint32_t at, uint32_t start_words, uint32_t count) {
    store_u32(rdram, at + timers::actor, 0xFFFFFFFF);
    store_u32(rdram, at + timers::id, 0xFFFFFFFF);
    for (uint32_t w = 0; w < start_words; ++w) store_u32(rdram, at + timers::start + 4 * w, 0);
    store_u32(rdram, count, load_u32(rdram, count) - 1);
}

// scene_clock_now through the lookup.
uint64_t scene_now(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::scene_clock_now);
    return result64(ctx);
}

// The paused total + (scene_clock_now - pause mark), 64-bit with carry.
void add_paused_time(uint8_t* rdram, vuderu_context* ctx) {
    const uint64_t since = scene_now(rdram, ctx) - load_u64_pair(rdram, clock::kPauseMark);
    store_u64_pair(rdram, clock::kPausedTotal, load_u64_pair(rdram, clock::kPausedTotal) + since);
}

// The frame timer of (a0, a1): the first matching record, looked for past the
// 32 as the game does (a 33rd start is written after them), or 0.
uint32_t frame_timer(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    return find_keyed(rdram, timers::kFrame, timers::kFrameSize, kUnbounded, static_cast<int32_t>(arg0(ctx)),
                      static_cast<int32_t>(arg1(ctx)), routine, vram);
}
uint32_t frames_since(uint8_t* rdram, uint32_t record) {
    return load_u32(rdram, clock::kFrames) - load_u32(rdram, record + timers::start);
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

// While paused, the time since the last call (or the mark) joins the paused
// total, so the scene clock stays at the mark.
void scene_clock_accumulate_pause(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, clock::kPaused) != 0) add_paused_time(rdram, ctx);
}

// v0:v1 = scene_clock_now - scene start (ticks).
void scene_clock_elapsed_ticks(uint8_t* rdram, vuderu_context* ctx) {
    set_v64(ctx, scene_now(rdram, ctx) - load_u64_pair(rdram, clock::kSceneStart));
}

// v0:v1 = (scene_clock_now - scene start) * 64 / 3000 microseconds.
void scene_clock_elapsed_us(uint8_t* rdram, vuderu_context* ctx) {
    set_v64(ctx, ticks_to_us(rdram, ctx, scene_now(rdram, ctx) - load_u64_pair(rdram, clock::kSceneStart)));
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
    if (record != 0) free_timer(rdram, record, 2, timers::kActorCount);
}

// v0:v1 = microseconds since the start of (a0, a1); 0 for a key without a record.
void actor_timer_elapsed_us(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = actor_timer(rdram, ctx);
    set_v64(ctx, record == 0 ? 0 : timer_elapsed_us(rdram, ctx, record));
}

// The record of (a0, a1) becomes {-1, -1, 0}; count - 1.
void actor_frame_timer_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = find_keyed(rdram, timers::kFrame, timers::kFrameSize, kUnbounded,
                                   static_cast<int32_t>(arg0(ctx)), static_cast<int32_t>(arg1(ctx)),
                                   "actor_frame_timer_stop", vram::actor_frame_timer_stop);
    if (at != 0) free_timer(rdram, at, 1, timers::kFrameCount);
}

// The first free record becomes {a0, a1, frame counter} (a running key takes a
// second record; a 33rd start is written past the 32), count + 1.
void actor_frame_timer_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = find_free(rdram, timers::kFrame, timers::kFrameSize, kUnbounded, "actor_frame_timer_start",
                                  vram::actor_frame_timer_start);
    if (at == 0) return;
    store_u32(rdram, at + timers::actor, arg0(ctx));
    store_u32(rdram, at + timers::id, arg1(ctx));
    store_u32(rdram, at + timers::start, load_u32(rdram, clock::kFrames));
    store_u32(rdram, timers::kFrameCount, load_u32(rdram, timers::kFrameCount) + 1);
}

// 1 when the frames since the start of (a0, a1) are at least a2 (unsigned). A
// key without a record counts as passed.
void actor_frame_timer_passed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t frames = arg2(ctx);
    const uint32_t at = frame_timer(rdram, ctx, "actor_frame_timer_passed", vram::actor_frame_timer_passed);
    set_v0(ctx, at == 0 || frames_since(rdram, at) >= frames ? 1 : 0);
}

// v0 = the frames since the start of (a0, a1); 0 for a key without a record.
void actor_frame_timer_elapsed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = frame_timer(rdram, ctx, "actor_frame_timer_elapsed", vram::actor_frame_timer_elapsed);
    set_v0(ctx, at == 0 ? 0 : frames_since(rdram, at));
}

// Paused flag, both prompt words and the mark 0.
void scene_pause_reset(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, clock::kPaused, 0);
    store_u32(rdram, clock::kPausePrevious, 0);
    store_u32(rdram, clock::kPauseCurrent, 0);
    store_u64_pair(rdram, clock::kPauseMark, 0);
}

// Prompt words 0, paused, the mark = scene_clock_now.
void scene_pause(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, clock::kPausePrevious, 0);
    store_u32(rdram, clock::kPauseCurrent, 0);
    store_u32(rdram, clock::kPaused, 1);
    store_u64_pair(rdram, clock::kPauseMark, scene_now(rdram, ctx));
}

// The paused time not yet accumulated joins the total (scene_clock_accumulate_pause:
// nothing when not paused); flag and mark 0.
void scene_resume(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::scene_clock_accumulate_pause);
    store_u32(rdram, clock::kPaused, 0);
    store_u64_pair(rdram, clock::kPauseMark, 0);
}

// While paused, 1 when START went down since the previous call (the pause texts).
void scene_pause_prompt(uint8_t* rdram, vuderu_context* ctx) {
    start_prompt_poll(rdram, ctx,
                      {clock::kPaused, clock::kPausePrevious, clock::kPauseCurrent, clock::kPauseTextHeld,
                       clock::kPauseText});
}

void mark_timed_out(uint8_t* rdram, vuderu_context* ctx, uint32_t mark, uint32_t limit_us) {
    const uint64_t us = ticks_to_us(rdram, ctx, scene_now(rdram, ctx) - load_u64_pair(rdram, mark));
    set_v0(ctx, (us >> 32) != 0 || static_cast<uint32_t>(us) > limit_us - 1 ? 1 : 0);
}

// a0 = the actor-1 timer's id: actor_timer_start(1, a0).
void actor_timer_start_1(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_timer_start, 1u, arg0(ctx));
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
