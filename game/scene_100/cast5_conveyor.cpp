// Actor 3's five-part conveyor: the scroll, conveyor and park frames over the
// parts' compact records (x at +0x04, the angle at +0x12) and the module's five
// release flags.
#include "game/scene_100/cast5_conveyor.h"

#include "game/scene_100/scene_100_words.h"
#include "game/support/routine.h"

namespace game::scene_100 {

namespace {

constexpr uint32_t kRowParts = 5;
constexpr uint32_t kFlags = 0x801FD428;  // flag n at +4n: 0 waits, 1 moves
constexpr float kRowStart = -374.0f, kRowEnd = 374.0f, kSpacing = 187.0f, kParked = 5120.0f;
constexpr uint32_t kScrollSpeed = 0x801FC830;

// One run's constants of the module's data.
struct Run {
    uint64_t conveyor_from, park_from;
    uint32_t conveyor_speed, wrap_limit, park_limit, park_speed_1, park_speed_2;
};
constexpr Run kFirstRun{0, 19'500'000, 0x801FC840, 0x801FC844, 0x801FC834, 0x801FC838, 0x801FC83C};
constexpr Run kSecondRun{119'416'666, 121'216'666, 0x801FC854, 0x801FC858, 0x801FC848, 0x801FC84C, 0x801FC850};

// The row's fields, reached once per call; a missing part is reported once
// for the step and left out.
struct Row {
    uint8_t* rdram;
    bool ok[kRowParts];
    uint32_t x[kRowParts], angle[kRowParts];

    Row(uint8_t* r, uint32_t vram) : rdram(r) {
        steps::current_step_vram = vram;
        for (uint32_t n = 0; n < kRowParts; ++n)
            ok[n] = steps::reach(rdram, steps::driver_part(kActor3Pair, n, 0x30, 0x04), x[n]) &&
                    steps::reach(rdram, steps::driver_part(kActor3Pair, n, 0x30, 0x12, steps::Width::u16), angle[n]);
    }
    float get(uint32_t n) const { return load_f32(rdram, x[n]); }
    void put(uint32_t n, float v) const { store_f32(rdram, x[n], v); }
    uint32_t flag(uint32_t n) const { return load_u32(rdram, kFlags + 4 * n); }
    void set_flag(uint32_t n, uint32_t v) const { store_u32(rdram, kFlags + 4 * n, v); }
    float data(uint32_t addr) const { return load_f32(rdram, addr); }

    // All five at the row's start, waiting; part 0 facing ahead.
    void reset() const {
        for (uint32_t n = 0; n < kRowParts; ++n) {
            if (ok[n]) put(n, kRowStart);
            set_flag(n, 0);
        }
        if (ok[0]) store_u16(rdram, angle[0], 0);
    }
    void scroll() const {
        const float v = data(kScrollSpeed);
        for (uint32_t n = 0; n < kRowParts; ++n) {
            if (!ok[n]) continue;
            if (get(n) >= kRowEnd) put(n, kRowStart);
            put(n, get(n) + v);
        }
    }
    // Each part released once the one before is 187 ahead (after its own move).
    void conveyor(const Run& run) const {
        const float v = data(run.conveyor_speed), w = data(run.wrap_limit);
        for (uint32_t n = 0; n < kRowParts; ++n) {
            if (!ok[n]) continue;
            if (flag(n) == 0 && (n == 0 || (ok[n - 1] && get(n - 1) - get(n) >= kSpacing))) set_flag(n, 1);
            if (flag(n) == 1) put(n, get(n) + v);
            if (get(n) >= w) {
                put(n, kRowStart);
                store_u16(rdram, angle[n], 0x1000);
            }
        }
    }
    // True once all five are beyond the park limit (then all at 5120).
    bool park(const Run& run) const {
        const float limit = data(run.park_limit);
        float speed = data(run.park_speed_2);
        uint32_t parked = 0;
        for (uint32_t n = 0; n < kRowParts; ++n) {
            if (!ok[n]) {
                ++parked;  // skipped: the row does not wait for it
                continue;
            }
            if (get(n) > limit) {
                put(n, kParked);
                ++parked;
                if (n == 0) speed = data(run.park_speed_1);
            } else {
                put(n, get(n) + speed);
            }
        }
        if (parked != kRowParts) return false;
        for (uint32_t n = 0; n < kRowParts; ++n)
            if (ok[n]) put(n, kParked);
        return true;
    }
};

bool passed(uint8_t* rdram, vuderu_context* ctx, uint64_t us) {
    return call(rdram, ctx, steps::sv::scene_clock_passed, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us)) != 0;
}

// A run's step: park frames from its park time (the next step once all five
// are parked), before that conveyor frames (the second run's only from its
// conveyor time; the first run asks the clock once).
void conveyor_run_step(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, const Run& run, uint32_t own) {
    const Row row(rdram, vram);
    if (passed(rdram, ctx, run.park_from)) {
        set_v0(ctx, row.park(run) ? own + 1 : own);
        return;
    }
    if (run.conveyor_from == 0 || passed(rdram, ctx, run.conveyor_from)) row.conveyor(run);
    set_v0(ctx, own);
}

// The row reset on the frame its time has passed (the next step); before it a
// scroll frame, or nothing.
void row_reset_step(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint64_t at, uint32_t own, bool scroll) {
    const Row row(rdram, vram);
    if (passed(rdram, ctx, at)) {
        row.reset();
        set_v0(ctx, own + 1);
        return;
    }
    if (scroll) row.scroll();
    set_v0(ctx, own);
}

}  // namespace

void parts_scroll_step(uint8_t* rdram, vuderu_context* ctx) { row_reset_step(rdram, ctx, 0x801EB8E8, 5'500'000, 2, true); }

void parts_conveyor_step(uint8_t* rdram, vuderu_context* ctx) { conveyor_run_step(rdram, ctx, 0x801EBAD8, kFirstRun, 3); }

void parts_row_reset_late_step(uint8_t* rdram, vuderu_context* ctx) {
    row_reset_step(rdram, ctx, 0x801EBD7C, kSecondRun.conveyor_from, 4, false);
}

void parts_conveyor_late_step(uint8_t* rdram, vuderu_context* ctx) {
    conveyor_run_step(rdram, ctx, 0x801EBE68, kSecondRun, 5);
}

}  // namespace game::scene_100
