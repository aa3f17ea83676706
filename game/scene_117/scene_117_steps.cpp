// Scene 117's steps written by hand: the support-part row's line-up, slide
// and hide over parts 1 to n.
#include "game/scene_117/stage.h"
#include "game/support/report_once.h"
#include "game/support/routine.h"

namespace game::scene_117 {

namespace {

// Entries 0 to 99 of the gathered-part table: the row's parts are 1 to n.
constexpr int32_t kLastTableEntry = 99;

// n as the data gives it, kept inside the gathered-part table: a larger n
// stops at its last entry with one report (the game would walk on past
// RDRAM); below 1 the row is empty.
int32_t row_parts(uint8_t* rdram) {
    const int32_t n = load_s32(rdram, kRowCount);
    if (n > kLastTableEntry) {
        if (first_report(Trouble::CountPastTable, current_step_vram))
            game_report("scene step (0x%08X): a row of %d parts runs past the gathered-part table; parts 1 to %d only",
                        current_step_vram, n, kLastTableEntry);
        return kLastTableEntry;
    }
    return n < 1 ? 0 : n;
}

// Support part k's compact-record field or its own visible byte, reached by
// the kit's rule (a missing part is reported once and nothing is written).
void store_row_f32(uint8_t* rdram, int32_t k, uint32_t field, float v) {
    uint32_t at = 0;
    if (reach(rdram, driver_part(kActor3Pair, static_cast<uint32_t>(k), 0x30, field), at)) store_f32(rdram, at, v);
}
void store_row_angle(uint8_t* rdram, int32_t k, uint16_t v) {
    uint32_t at = 0;
    if (reach(rdram, driver_part(kActor3Pair, static_cast<uint32_t>(k), 0x30, 0x12, Width::u16), at)) store_u16(rdram, at, v);
}
void store_row_visible(uint8_t* rdram, int32_t k, uint8_t v) {
    uint32_t at = 0;
    if (reach(rdram, driver_part_own(kActor3Pair, static_cast<uint32_t>(k), 0x22, Width::u8), at)) store_u8(rdram, at, v);
}

}  // namespace

void row_line_up_step(uint8_t* rdram, vuderu_context* ctx) {
    if (!test(rdram, ctx, at_time(8'850'000))) {
        set_v0(ctx, 4);
        return;
    }
    const int32_t n = row_parts(rdram);
    for (int32_t k = 1; k <= n; ++k) {
        const float i = static_cast<float>(k - 1);
        store_row_f32(rdram, k, 0x04, load_f32(rdram, kRowSpacing) * i + -51.0f);
        store_row_f32(rdram, k, 0x08, 23.0f);
        store_row_f32(rdram, k, 0x0C, 167.0f);
        store_row_angle(rdram, k, 4096);
        store_row_visible(rdram, k, 1);
    }
    // The row's last part (part 0 for an empty row) keeps angle 0.
    store_row_angle(rdram, n, 0);
    set_v0(ctx, 5);
}

void row_slide_step(uint8_t* rdram, vuderu_context* ctx) {
    if (test(rdram, ctx, timer_passed(3, 1, Val::bits(0x40F33334)))) {  // 7.6000004 s
        act(rdram, ctx, timer_stop(3, 1));
        set_v0(ctx, 7);
        return;
    }
    const int32_t n = row_parts(rdram);
    if (n >= 1) {
        call(rdram, ctx, sv::actor_timer_elapsed_us, 3, 1);
        const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
        call(rdram, ctx, sv::ull_to_d, hi, lo);
        const double e = ctx->f0.d / load_f64(rdram, kRowPerSecond);
        const float r = static_cast<float>(e) / load_f32(rdram, kRowSlideSeconds);
        for (int32_t k = 1; k <= n; ++k) {
            const float a = load_f32(rdram, kRowSpacing) * static_cast<float>(k - 1);
            const float start = -51.0f + a;
            const float end = a + -940.0f;
            store_row_f32(rdram, k, 0x04, (end - start) * r + start);
        }
    }
    set_v0(ctx, 6);
}

void row_hide_step(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = row_parts(rdram);
    for (int32_t k = 1; k <= n; ++k) store_row_visible(rdram, k, 0);
    set_v0(ctx, 9);
}

}  // namespace game::scene_117
