// The record screen: the wide picture in dark blue, the play time as hours,
// minutes and seconds, the level line and the counter; with the save offer a
// two-position choice between the save dialog and code file 56's extra
// screen, else a wait of 301 frames or B; then the record is cleared and the
// screen asks for area 115.
#include "game/collision/startup_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/record_screen.h"
#include "game/screen_module/screens_b_support.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Shows the finished record and leads the player out through a chain of states on one object.
// Start builds the picture and run redraws the text on each call. Without a save offer, run waits
// for a timeout or B; with one, the player picks between saving and an extra screen that returns
// to run. The next state reads the offer again and goes either through the save dialog or straight
// to leave, which clears the record. The choice byte and the frame count live on the object and
// are reset by start alone.
constexpr uint32_t kPlayTime = 0x8017DDA0, kCounter = 0x8017DD9E, kSaveOffer = 0x8017DD93;
constexpr uint32_t kRecord = 0x8017DD7C, kRecordBytes = 40;
constexpr uint32_t kChoice = 0x90, kWaitFrames = 0xAC;
constexpr uint32_t kSideNewDirections = 0x801BBC98;
constexpr uint32_t kLeft = 0x200, kRight = 0x100, kButtonA = 0x8000, kButtonB = 0x4000;

bool offered(uint8_t* rdram) { return load_u8(rdram, kSaveOffer) != 0; }

}  // namespace

// Hours, minutes and seconds of a play time in 1/30 s (hours printed as 99 from 100 on).
PlayTime play_time_split(uint32_t t) {
    // Dividing by 32 and then by 3375 equals dividing by 108000, the units in an hour. For t =
    // 200000 this gives 1 hour and leaves 92000, then 51 minutes and leaves 200, then 6 seconds.
    const uint32_t h = mips::div_u32(t >> 5, 3375).lo & 0xFF;
    if (h != 0) t -= h * 108000;
    const uint32_t m = mips::div_u32(t, 1800).lo & 0xFF;
    if (m != 0) t -= m * 1800;
    const uint32_t s = mips::div_u32(t, 30).lo & 0xFF;
    // The cap touches the returned hours alone; minutes and seconds come from the true remainder,
    // so they keep running past 99 hours.
    return {h >= 100 ? 99 : h, m, s};
}

void record_screen_start(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "record_screen_start";
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::set_encounter_flag, 0);
    call(rdram, ctx, gv::object_create_child, o, 0x80044434);
    call(rdram, ctx, gv::open_slot_object, 0x80);
    call(rdram, ctx, gv::open_slot_object, kSpriteLayer);
    store_u8(rdram, o + kChoice, 0);
    store_u32(rdram, o + kWaitFrames, 0);
    wide_picture_create(rdram, ctx, o, false);
    // Reads the gathered list, so it has to follow wide_picture_create, which makes the picture's
    // parts.
    for (uint32_t i = 0; i < kPictureParts; ++i) {
        const uint32_t part = gathered_part(rdram, kernel::kGatheredParts, i, kName, vram::record_screen_start);
        if (part == 0) continue;
        store_u16(rdram, part + kp::layers, kSpriteLayer);
        // Both colour words become red 0, green 0, blue 0x80 and alpha 0xFF. A part without a
        // compact record still gets its layer.
        if (const uint32_t c = gathered_compact(rdram, kernel::kGatheredParts, i, kName, vram::record_screen_start);
            c != 0)
            for (uint32_t at : {0x08u, 0x0Cu}) store_u32(rdram, c + at, 0x000080FF);
    }
    install(rdram, ctx, o, vram::record_screen_run);
}

void record_screen_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    const PlayTime t = play_time_split(load_u32(rdram, kPlayTime));
    call_args(rdram, ctx, gv::text_print, {0, 80, 70, 0x801CF978, 2});
    // Levels 1 and 0 have their own lines, and any other value takes the default one.
    switch (load_u8(rdram, gs::at(gs::level))) {
        case 1: call_args(rdram, ctx, gv::text_print, {4, 80, 100, 0x801CF9BC, 2, 4, 0}); break;
        case 0: call_args(rdram, ctx, gv::text_print, {4, 80, 100, 0x801CF9A0, 2, 2, 0}); break;
        default: call_args(rdram, ctx, gv::text_print, {4, 80, 100, 0x801CF9D4, 2, 1, 0}); break;
    }
    call_args(rdram, ctx, gv::text_print, {1, 80, 116, 0x801CF9F4, 2, 2, t.hours, 0, 2, t.minutes, 0, 2, t.seconds});
    call_args(rdram, ctx, gv::text_print, {2, 80, 132, 0x801CFA28, 2, 2, load_u8(rdram, kCounter)});
    const uint16_t pressed = load_u16(rdram, 0x80089478);
    if (!offered(rdram)) {
        // The test uses the count before the step: it starts at 0, so 301 calls pass and the 302nd
        // sees 301 and moves on. B ends the wait at once.
        const uint32_t before = load_u32(rdram, o + kWaitFrames);
        store_u32(rdram, o + kWaitFrames, before + 1);
        if (static_cast<int32_t>(before) > 300 || (pressed & kButtonB) != 0) install(rdram, ctx, o, vram::record_screen_next);
        return;
    }
    uint8_t c = load_u8(rdram, o + kChoice);
    // The two positions are drawn from the choice as it was before this frame's input, so a move
    // shows on the next call.
    call_args(rdram, ctx, gv::text_print,
              {3, 104, 200, 0x801CFA4C, c == 0 ? 1u : 0u, c != 0 ? 3u : 0u, c != 0 ? 1u : 0u, c == 0 ? 3u : 0u});
    const uint16_t directions = load_u16(rdram, kSideNewDirections);
    // Left wins when both directions are set, and with neither the choice stays as it was.
    if ((directions & kLeft) != 0) c = 0;
    else if ((directions & kRight) != 0) c = 1;
    store_u8(rdram, o + kChoice, c);
    if ((pressed & kButtonA) == 0) return;
    // Position 0 leads to the save dialog, because the next state finds the offer still set.
    // Position 1 falls through to the extra screen.
    if (c == 0) return install(rdram, ctx, o, vram::record_screen_next);
    // Replaces the text in slots 0 to 4, the five that this state fills, before the picture is
    // hidden.
    for (uint32_t i = 0; i < 5; ++i) print_line(rdram, ctx, i, 0, 0, 0x801CFA6C + 4 * i);
    gathered_set_visible(rdram, table, kPictureParts, 0, "record_screen_run",
                         vram::record_screen_run);
    call(rdram, ctx, ::game::scene_module::vram::waiter_object_spawn);
    install(rdram, ctx, o, vram::record_screen_wait_extra);
}

void record_screen_wait_extra(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (call(rdram, ctx, ::game::scene_module::vram::waiter_object_absent) == 0) return;
    gathered_set_visible(rdram, table, kPictureParts, 1, "record_screen_wait_extra",
                         vram::record_screen_wait_extra);
    // Goes back to run and not to start, so the picture is not built twice and the choice stays on
    // the extra screen.
    install(rdram, ctx, o, vram::record_screen_run);
}

void record_screen_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // With no offer there is nothing to save, so the dialog states are skipped.
    if (!offered(rdram)) return install(rdram, ctx, o, vram::record_screen_leave);
    call(rdram, ctx, gv::object_create_child, o, kSaveChild);
    install(rdram, ctx, o, vram::record_screen_save_begin);
}

void record_screen_save_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::pak_screen_text_reset);
    call(rdram, ctx, gv::pak_save_menu_open);
    screen_box(rdram, ctx, 8, 0x801CFAAC, 8, 128);
    store_u8(rdram, kSaveBegun, 1);
    install(rdram, ctx, o, vram::record_screen_save_wait);
}

void record_screen_save_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    // The menu is stepped once per call, and a zero result keeps this state in place.
    if (call(rdram, ctx, gv::pak_save_menu_step) == 0) return;
    call(rdram, ctx, gv::pak_screen_text_reset);
    gathered_set_visible(rdram, table, kPictureParts, 0, "record_screen_save_wait",
                         vram::record_screen_save_wait);
    install(rdram, ctx, o, vram::record_screen_leave);
}

void record_screen_leave(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The 40 bytes run from 0x8017DD7C to 0x8017DDA3 and so include the save offer, the counter
    // and the play time. Clearing them any earlier would change what run prints and which way next
    // goes.
    for (uint32_t i = 0; i < kRecordBytes; ++i) store_u8(rdram, kRecord + i, 0);
    leave_for(rdram, ctx, 14, 115);
    // Comes last because the object that runs this state is the one destroyed.
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::screen_module
