// One frame of the game: resolution switches, the play clock, pads, objects,
// drawing, submission of the frame's display list, queued loads and pacing.
#include "game/kernel/frame_loop.h"

#include <atomic>

#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
using namespace frame;
using kernel::kKernelState;

// The port's hook, installed with the game's replacement routines (a function,
// not a run's record: every run installs the same one).
std::atomic<SpinYieldHook> g_spin_yield{nullptr};

constexpr uint32_t kDrawMode = kKernelState + 0xA4;  // s16
constexpr uint32_t kFrameIndex = kKernelState + 0x9C;

// A 64-bit result comes back in two registers, high word in r2 and low word in r3. The casts keep
// 32 bits of each, since a sign-extended r3 would otherwise overwrite the high half.
uint64_t os_time(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, sdk::osGetTime);
    return (uint64_t{static_cast<uint32_t>(ctx->r2)} << 32) | static_cast<uint32_t>(ctx->r3);
}

void store_time(uint8_t* rdram, uint32_t addr, uint64_t t) {
    store_u32(rdram, addr, static_cast<uint32_t>(t >> 32));
    store_u32(rdram, addr + 4, static_cast<uint32_t>(t));
}

uint64_t load_time(uint8_t* rdram, uint32_t addr) {
    return (uint64_t{load_u32(rdram, addr)} << 32) | load_u32(rdram, addr + 4);
}

uint64_t pair_call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint64_t a, uint64_t b) {
    call(rdram, ctx, vram, static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(a), static_cast<uint32_t>(b >> 32),
         static_cast<uint32_t>(b));
    return (uint64_t{static_cast<uint32_t>(ctx->r2)} << 32) | static_cast<uint32_t>(ctx->r3);
}

// Count ticks since the mark -> whole time units of the length stored at `unit`.
uint64_t units_since_mark(uint8_t* rdram, vuderu_context* ctx, uint64_t now, uint32_t unit) {
    const uint64_t d = now - load_time(rdram, kTimeMark);
    // Ticks times 64 over 3000 gives microseconds for the 46.875 MHz counter: 46,875,000 ticks
    // become 3,000,000,000 and then 1,000,000. Multiplying first keeps the fraction that dividing
    // first would drop.
    const uint64_t us = pair_call(rdram, ctx, sdk::ull_div, pair_call(rdram, ctx, sdk::ll_mul, d, 64), 3000);
    call(rdram, ctx, sdk::ull_to_d, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us));
    ctx->f12.d = ctx->f0.d / load_f64(rdram, unit);
    call(rdram, ctx, sdk::d_to_ull);
    return (uint64_t{static_cast<uint32_t>(ctx->r2)} << 32) | static_cast<uint32_t>(ctx->r3);
}

void set_draw_mode(uint8_t* rdram, int16_t v) { store_u16(rdram, kDrawMode, static_cast<uint16_t>(v)); }

// One resolution switch machine: `request` is the request value that starts it.
void resolution_switch(uint8_t* rdram, vuderu_context* ctx, uint32_t state_addr, uint32_t count_addr,
                       uint16_t request, bool to_high) {
    const uint32_t s = load_u32(rdram, state_addr);
    // The request matters only in state 0. Once started, the machine takes at most one step per
    // call until state 3 puts it back to 0.
    if (s == 0 && load_u16(rdram, kResolutionRequest) != request) return;
    switch (s) {
        case 0:
            call(rdram, ctx, vram::screen_fade_reset);
            set_draw_mode(rdram, 0);
            store_u8(rdram, kFadeDone, 0);
            store_u8(rdram, kFadeFlagB, 0);
            call_args(rdram, ctx, vram::screen_fade_begin, {load_u32(rdram, kFadeArg), 0, 0, 0, 15, 0, 1, 0});
            store_u32(rdram, state_addr, 1);
            break;
        case 1:
            if (load_u8(rdram, kFadeDone) == 0) {
                set_draw_mode(rdram, 1);
                store_u32(rdram, count_addr, 5);
                store_u32(rdram, state_addr, 2);
            }
            break;
        case 2: {
            set_draw_mode(rdram, 1);
            // The old count is tested, not the new one: starting from 5, five calls only count
            // down and the sixth, which reads 0, sets the mode. The count is then left at
            // 0xFFFFFFFF until state 1 stores 5 again.
            const uint32_t c = load_u32(rdram, count_addr);
            store_u32(rdram, count_addr, c - 1);
            if (c == 0) {
                const bool mpal = load_u32(rdram, kTvType) == 2;
                const uint32_t mode = to_high ? (mpal ? 0x8004A520 : 0x80049C60) : (mpal ? 0x8004A2F0 : 0x80049A30);
                call(rdram, ctx, sdk::osViSetMode, mode);
                call(rdram, ctx, sdk::osViSetSpecialFeatures, to_high ? 0xAA : 0x4A);
                store_u16(rdram, kHighResFlag, to_high ? 1 : 0);
                call(rdram, ctx, vram::frame_tasks_init);
                store_u32(rdram, state_addr, 3);
            }
            break;
        }
        case 3:
            set_draw_mode(rdram, 1);
            call_args(rdram, ctx, vram::area_change_request, {23, 115, 1, 6, 0});
            store_u32(rdram, state_addr, 0);
            // Without this the request would still match in state 0 and the same switch would
            // start again at the next call.
            store_u16(rdram, kResolutionRequest, 0);
            break;
        default:
            break;
    }
}

uint32_t pending_swaps(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, vram::sched_pending_swaps, sched::kScheduler);
}
}  // namespace

void set_spin_yield_hook(SpinYieldHook hook) { g_spin_yield.store(hook); }

void main_frame(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kBytesLoaded, 0);
    resolution_switch(rdram, ctx, kLowState, kLowCount, 1, false);
    resolution_switch(rdram, ctx, kHighState, kHighCount, 2, true);

    const uint8_t wanted = call(rdram, ctx, vram::is_high_resolution) != 0 ? 1 : 0;
    store_u8(rdram, kHighWanted, wanted);
    uint8_t active = load_u8(rdram, kHighActive);
    // High mode ends as soon as it is no longer wanted, but begins only when fewer than two swaps
    // are pending; until then active stays 0.
    if (active == 1) {
        active = wanted;
    } else if (wanted == 1) {
        if (pending_swaps(rdram, ctx) < 2) active = 1;
    } else {
        active = wanted;
    }
    store_u8(rdram, kHighActive, active);
    // With high mode inactive, two waiting swaps end the call before the clock is read. kTimeMark
    // is untouched, so the skipped time is counted by the next call that gets past here.
    if (active == 0 && pending_swaps(rdram, ctx) >= 2) return;

    // Play clock.
    const uint64_t t = os_time(rdram, ctx);
    store_time(rdram, kTimeNow, t);
    const uint64_t units = units_since_mark(rdram, ctx, t, kPlayUnitLength);
    uint16_t u = static_cast<uint16_t>(load_u16(rdram, kPlayUnits) + static_cast<uint16_t>(units));
    store_u16(rdram, kPlayUnits, u);
    if (u >= 3600) {
        store_u16(rdram, kPlayUnits, 0);
        uint16_t m = static_cast<uint16_t>(load_u16(rdram, kPlayHoursMinutes) + 1);
        // Minutes fill the low six bits and hours the rest: 1:59 is 0x7B, one more gives 0x7C,
        // whose low bits are 60, and the carry makes 0x80, which is 2:00. After 999:59 the clock
        // falls back to 0xF9C0, 999:00.
        if ((m & 0x3F) == 60) {
            m = static_cast<uint16_t>((m & 0xFFC0) + 0x40);
            if (m >= 0xF9C1) m = 0xF9C0;
        }
        store_u16(rdram, kPlayHoursMinutes, m);
    }
    // The pacing wait below and the next play clock both measure from this mark.
    store_time(rdram, kTimeMark, os_time(rdram, ctx));

    call(rdram, ctx, vram::pad_read);
    if (active == 1) call(rdram, ctx, vram::frame_setup);
    call(rdram, ctx, vram::area_state_tick);
    call(rdram, ctx, vram::objects_run);

    if (load_s16(rdram, kDrawMode) != 2) {
        if (active == 0) call(rdram, ctx, vram::frame_setup);
        const int16_t index = load_s16(rdram, kFrameIndex);
        store_u32(rdram, kFrameWord, load_u32(rdram, kFrameWords + 8 * static_cast<uint32_t>(index)));
        call(rdram, ctx, vram::parts_draw);
        if (call(rdram, ctx, vram::get_encounter_flag) == 1) call(rdram, ctx, vram::part_contact_pass);
        // High mode submits only with no swap pending. Otherwise the list is dropped and the index
        // stays, so the next frame is built in the same record.
        if (active == 0 || pending_swaps(rdram, ctx) == 0) {
            call(rdram, ctx, vram::frame_close_and_submit);
            // Flipped after the submit, which still reads the index to find its record. The next
            // list then goes into the other record while this one may still be in use.
            store_u16(rdram, kFrameIndex, static_cast<uint16_t>(load_s16(rdram, kFrameIndex) ^ 1));
        }
    }
    call(rdram, ctx, vram::pending_loads_run);
    store_u16(rdram, kFrameCounter, static_cast<uint16_t>(load_u16(rdram, kFrameCounter) + 1));

    const int32_t n = static_cast<int32_t>(call(rdram, ctx, vram::frame_pacing_count));
    if (n > 0) {
        uint64_t waited;
        do {
            if (SpinYieldHook hook = g_spin_yield.load()) hook(rdram);
            const uint64_t now = os_time(rdram, ctx);
            store_time(rdram, kTimeNow, now);
            waited = units_since_mark(rdram, ctx, now, kPacingUnitLength);
        } while (waited < static_cast<uint64_t>(n));
    }
}

// A frame record holds 0x10000 bytes of display list, 0x40 bytes for the 16-byte allocator and, at
// 0x10040, the address of the matrix buffer. The pointers go back to their starts here, so what an
// earlier frame left in this record gets overwritten.
void func_80001B30_2730(uint8_t* rdram, vuderu_context*) {
    const uint32_t f = kFrameRecord0 + kFrameRecordSize * static_cast<uint32_t>(load_s16(rdram, kFrameIndex));
    store_u32(rdram, kernel::kDisplayListPtr, f);
    store_u32(rdram, kernel::kAlloc16Current, f + 0x10000);
    store_u32(rdram, kernel::kAlloc16End, f + 0x10040);
    const uint32_t b = load_u32(rdram, f + 0x10040);
    store_u32(rdram, kernel::kAlloc64Current, b);
    store_u32(rdram, kernel::kAlloc64End, b + 64 * load_u16(rdram, kernel::kMatricesPerFrame));
}

void frame_tasks_init(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < 3; ++i) {
        store_u16(rdram, kFrameTaskMessages + 2 * i, 2);
        const uint32_t t = kFrameTasks + sched::kTaskSize * i;
        // Low buffers are 0x25800 bytes apart, and the third, at 0x803DA800, has just that much
        // room before 0x80400000, where the high ones begin. Those lie above the first 4 MB, in
        // expansion memory.
        const uint32_t fb = call(rdram, ctx, vram::is_high_resolution) != 0 ? 0x80400000 + i * 0x100000
                                                                           : 0x8038F800 + i * 0x25800;
        // Words 16 and 17, the list's address and size, stay 0 here and are filled in at each
        // submit. The last two are the game queue and the address of this task's own message
        // halfword.
        const uint32_t words[] = {0,          0,     0x40,       fb,         1,          0,          0x800350D0, 0,
                                  0x800351A0, 0x1000, 0x8004D4F0, 0x800,      0x80063EB0, 0x400,      0x800642B0, 0,
                                  0,          0,     0x800682B0, 0xC00,      kGameQueue, kFrameTaskMessages + 2 * i};
        for (uint32_t w = 0; w < 22; ++w) store_u32(rdram, t + 4 * w, words[w]);
    }
}

void frame_close_and_submit(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t wp = load_u32(rdram, kernel::kDisplayListPtr);
    store_u32(rdram, wp, 0xE9000000);
    store_u32(rdram, wp + 4, 0);
    wp += 8;
    store_u32(rdram, kernel::kDisplayListPtr, wp);
    store_u32(rdram, wp, 0xDF000000);
    store_u32(rdram, wp + 4, 0);
    wp += 8;
    store_u32(rdram, kernel::kDisplayListPtr, wp);
    // The graphics processor reads memory, not the CPU's data cache, so the finished list has to
    // be written back before the task is submitted.
    call(rdram, ctx, sdk::osWritebackDCacheAll);
    // The task is chosen by frame buffer, one of three, and the record by kFrameIndex, one of two,
    // so the two indices need not agree.
    const uint32_t i = call(rdram, ctx, vram::sched_fb_index, sched::kScheduler);
    const uint32_t t = kFrameTasks + sched::kTaskSize * i;
    const uint32_t f = kFrameRecord0 + kFrameRecordSize * static_cast<uint32_t>(load_s16(rdram, kFrameIndex));
    store_u32(rdram, t + 0x40, f);
    // Size of the closed list in bytes: ten commands plus the two added above give 12 * 8 = 0x60.
    store_u32(rdram, t + 0x44, (load_u32(rdram, kernel::kDisplayListPtr) - f) & ~7u);
    store_u32(rdram, t + 0x1C, 0xD0);
    store_u32(rdram, t + 0x38, 0x800642B0);
    store_u32(rdram, t + 0x3C, 0x800682B0);
    store_u32(rdram, t + 0x08, 0x40);
    call(rdram, ctx, vram::sched_submit, sched::kScheduler, load_u32(rdram, kGfxQueueWord), t);
}

}  // namespace game
