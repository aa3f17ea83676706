// After the staff roll, when the results follow: the banner fades behind text
// box 5, the play statistics are printed, uncovered, held until a button,
// covered again, and the save dialog runs before the area change to 196.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/screens_b_support.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

// Fades from the staff roll's banner to a page of play statistics and then to the save dialog, one
// state after another on the same object. The object's counter is shared by the states: first a
// delay, then the strength of the covering box as it is lifted and put back. Statistics are
// printed at the moment the box fully covers the screen text, so they come into view when it
// clears. The play_stat routines take their values straight from game memory and return them in
// v0. Once the save menu is done, the area change is requested and the object goes idle.
constexpr uint32_t kCounters = 0x8017DCCE, kCounterCount = 7, kPairA = 0x8017DCDC, kPairB = 0x8017DDA4;
constexpr uint32_t kTopRecords = 0x80183CE0, kTopRecordSize = 6, kTopCount = 85, kTopValues = 0x80184140;
constexpr uint32_t kResultsChild = 0x801CD234;
constexpr uint32_t kSkipButtons = 0xF000;  // A, B, Z, START

bool skip_pressed(uint8_t* rdram) { return (load_u16(rdram, 0x80089478) & kSkipButtons) != 0; }
uint16_t counter(uint8_t* rdram, uint32_t o) { return load_u16(rdram, o + screen_obj::counter); }
void set_counter(uint8_t* rdram, uint32_t o, uint32_t v) {
    store_u16(rdram, o + screen_obj::counter, static_cast<uint16_t>(v));
}

// The statistics in their slots (Part order: total, the same byte twice, the
// top entry, the play clock, the seven counters, the closing line).
void print_statistics(uint8_t* rdram, vuderu_context* ctx) {
    call_args(rdram, ctx, gv::text_print, {0, 32, 29, 0x801CF444, 1, call(rdram, ctx, vram::play_stat_total)});
    call_args(rdram, ctx, gv::text_print, {2, 32, 57, 0x801CF460, 1, call(rdram, ctx, vram::play_stat_dcc6)});
    call_args(rdram, ctx, gv::text_print, {3, 32, 71, 0x801CF480, 1, call(rdram, ctx, vram::play_stat_dcc6)});
    call_args(rdram, ctx, gv::text_print, {4, 2000, 85, 0x801CF49C, 1, call(rdram, ctx, vram::play_stat_top_entry)});
    const uint32_t clock = load_u16(rdram, gs::at(gs::play_clock));
    // The clock is split at bit 6: 3166 is printed as 49 and 30, since 49 * 64 + 30 = 3166.
    call_args(rdram, ctx, gv::text_print, {5, 32, 99, 0x801CF4A4, 1, clock >> 6, clock & 0x3F});
    // The counters fill slots 6 to 12, at heights from 113 to 197. Their strings lie 0x1C bytes
    // apart and end right where the closing line's string begins, so an eighth counter would need
    // the strings moved.
    for (uint32_t i = 0; i < kCounterCount; ++i)
        call_args(rdram, ctx, gv::text_print,
                  {6 + i, 32, 113 + 14 * i, 0x801CF4C4 + 0x1C * i, 1, call(rdram, ctx, vram::play_stat_counter, i)});
    print_line(rdram, ctx, 15, 0, 0, 0x801CF588);
}

}  // namespace

void play_stat_total(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < kCounterCount; ++i) sum += load_u16(rdram, kCounters + 2 * i);
    // The sum is cut to 16 bits, so 70000 would come back as 4464.
    set_v0(ctx, sum & 0xFFFF);
}

void play_stat_pair_sum(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, (load_u16(rdram, kPairA) + load_u16(rdram, kPairB)) & 0xFFFFu);
}

void play_stat_counter(uint8_t* rdram, vuderu_context* ctx) {
    // The index is cut to a byte but not checked against the seven counters; print_statistics
    // passes 0 to 6.
    set_v0(ctx, load_u16(rdram, kCounters + 2 * (arg0(ctx) & 0xFF)));
}

// The last record with the largest count (from a maximum of 0) gives its word.
void play_stat_top_entry(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t best = 0, most = 0;
    for (uint32_t n = 0; n < kTopCount; ++n) {
        const uint32_t count = load_u8(rdram, kTopRecords + kTopRecordSize * n + 4);
        // The test lets a tie move on to the later record. With counts of 3, 7 and 7 the third
        // wins, and if they are all 0 the last record, number 84, is used, so the result is a
        // valid index in each case.
        if (count >= most) {
            most = count;
            best = n;
        }
    }
    set_v0(ctx, load_u32(rdram, kTopValues + 4 * best));
}

void roll_results_show(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "roll_results_show";
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    // While the delay runs, a button press sets it to 0; the fade itself begins on the following
    // call.
    if (const uint16_t c = counter(rdram, o); c != 0) return set_counter(rdram, o, skip_pressed(rdram) ? 0 : c - 1);
    // The banner's own alpha holds the progress. From 255 in steps of 6 it reaches 3 after 42
    // calls, and the 43rd goes below zero and ends the fade.
    int32_t a = banner_alpha(rdram, table, 0, kName, vram::roll_results_show) - 6;
    if (a < 0) {
        a = 0;
        print_statistics(rdram, ctx);
        set_counter(rdram, o, 255);
        install(rdram, ctx, o, vram::roll_results_reveal);
    }
    // Box and banner move in opposite directions, so the box is at 255 on the call that prints the
    // statistics.
    screen_box(rdram, ctx, kRollBox, 0x801CF58C, kRollBoxLayer, 255 - static_cast<uint32_t>(a));
    banner_set_alpha(rdram, table, static_cast<uint8_t>(a), kName, vram::roll_results_show);
}

void roll_results_reveal(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = counter(rdram, o);
    // Values below 6 go straight to 0, so the subtraction cannot wrap. Starting at 255, the box is
    // gone after 43 calls.
    const uint32_t next = c < 6 ? 0 : c - 6u;
    set_counter(rdram, o, next);
    screen_box(rdram, ctx, kRollBox, 0x801CF5B4, kRollBoxLayer, next);
    if (next != 0) return;
    call_args(rdram, ctx, gv::text_box_set, {kRollBox, 0x801CF5DC, 0, 0, 0, 0, 0});
    install(rdram, ctx, o, vram::roll_results_wait);
}

void roll_results_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (skip_pressed(rdram)) {
        set_counter(rdram, o, 0);
        install(rdram, ctx, o, vram::roll_results_cover);
    }
    store_u16(rdram, gs::at(0x0C), 0);
}

void roll_results_cover(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Counts up from the 0 left by the wait state: 42 calls reach 252, and the next one sets
    // exactly 255. Since 249 + 6 is 255, the counter cannot pass the full value.
    if (const uint16_t c = counter(rdram, o); c < 250) {
        set_counter(rdram, o, c + 6u);
    } else {
        set_counter(rdram, o, 255);
        // The handle is kept in a global so that roll_results_save_wait can destroy the child
        // later.
        store_u32(rdram, kResultsChild, call(rdram, ctx, gv::object_create_child, o, kSaveChild));
        install(rdram, ctx, o, vram::roll_results_save_begin);
    }
    // Reads the counter after the step, so the box is drawn with the value set on this call.
    screen_box(rdram, ctx, kRollBox, 0x801CF5EC, kRollBoxLayer, counter(rdram, o));
}

void roll_results_save_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::pak_screen_text_reset);
    call(rdram, ctx, gv::pak_save_menu_open);
    store_u8(rdram, kSaveBegun, 1);
    install(rdram, ctx, o, vram::roll_results_save_wait);
}

void roll_results_save_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::pak_save_menu_step) == 0) return;
    call(rdram, ctx, gv::pak_screen_text_reset);
    leave_for(rdram, ctx, 35, 196);
    if (const uint32_t child = load_u32(rdram, kResultsChild); child != 0) {
        call(rdram, ctx, gv::object_destroy, child);
        // Cleared along with the child, so that the word does not keep a handle to a destroyed
        // object.
        store_u32(rdram, kResultsChild, 0);
    }
    install(rdram, ctx, o, vram::roll_results_idle);
}

}  // namespace game::screen_module
