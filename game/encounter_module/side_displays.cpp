// The side displays' first states: the gauge picture, the side label, the
// marker over the target with its fade, the status rows; and the 32-frame
// life of a display.
#include <vector>

#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kMarkerImage = 0x90, kMarkerTarget = 0xA4;
constexpr uint32_t kRowParts = 0xAB, kRowMask = 0xAC, kRowsShown = 0xAD;
constexpr uint32_t kParentRow = 0x95, kParentRowsPlaced = 0xAF;
constexpr uint32_t kAlpha = 0x0B;  // in a picture's compact state record

// The first gathered part's alpha byte, 0 (reported once) when no part was made.
uint32_t first_alpha(uint8_t* rdram, uint32_t parts, const char* routine, uint32_t at) {
    const uint32_t part = load_u32(rdram, parts);
    if (!present_or_skip(part, routine, at, "the display's picture", 0x34)) return 0;
    return load_u32(rdram, part + 0x30) + kAlpha;
}

// A picture made by `creator` with its arguments and the counter on the
// emulated stack, then the object's parts gathered; v0 of the gathering.
uint32_t make_and_gather(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t creator, std::initializer_list<uint32_t> args,
                         uint32_t counter_at) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    std::vector<uint32_t> a(args);
    a.insert(a.begin() + counter_at, frame.addr(0));
    call_args(rdram, ctx, creator, a);
    return call(rdram, ctx, gv::object_gather_parts, o);
}
}  // namespace

// a0 display: destroyed in its 32nd frame.
void display_expire_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t c = load_s16(rdram, o + display::count);
    store_u16(rdram, o + display::count, static_cast<uint16_t>(c + 1));
    if (c >= 31) call(rdram, ctx, gv::object_destroy, o);
}

// a0 display: the side's gauge picture, invisible while the gauge is full.
void side_gauge_display_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const bool opponent = load_u8(rdram, o + display::side_byte) != 0;
    const uint32_t s = opponent ? kOpponentSide : kPlayerSide;
    const uint32_t made = make_and_gather(rdram, ctx, o, vram::create_gauge_image_part, {o, opponent ? 100u : 160u, opponent ? 186u : 40u}, 3);
    if (load_s16(rdram, s + side::gauge) > 29 && made != 0) {
        const uint32_t alpha = first_alpha(rdram, kGathered, GAME_REPORT_NAME(side_gauge_display_init), vram::side_gauge_display_init);
        if (alpha != 0) store_u8(rdram, alpha, 0);
    }
    store_u16(rdram, o + display::count, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::side_gauge_display_state);
}

// a0 display: the side's label; the opponent's only in scenes 10 and 11.
void side_label_display_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const bool opponent = load_u8(rdram, o + display::side_byte) != 0;
    if (opponent && !scene_10_or_11(rdram)) return static_cast<void>(call(rdram, ctx, gv::object_destroy, o));
    make_and_gather(rdram, ctx, o, vram::create_label_image_part, {o, opponent ? 139u : 146u, opponent ? 201u : 32u}, 3);
    store_u16(rdram, o + display::count, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::side_label_display_state);
}

// a0 marker: over the side that does not act, marker image +0x90 + 7.
void target_marker_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const bool player_acts = load_u8(rdram, kActingSide) == 0;
    const uint32_t target = player_acts ? kOpponentSide : kPlayerSide;
    uint32_t x = 214, y = 56;
    if (player_acts) {
        x = scene_10_or_11(rdram) ? 70 : 260;
        y = scene_10_or_11(rdram) ? 160 : 180;
    }
    store_u32(rdram, o + kMarkerTarget, target);
    make_and_gather(rdram, ctx, o, vram::create_marker_image_part, {o, load_u8(rdram, o + kMarkerImage), x, y}, 4);
    call(rdram, ctx, gv::object_set_state, o, vram::target_marker_fade_state);
}

// a0 marker, a1 gathered parts: fades while the watched status lasts and the
// encounter loads; a marker without its picture ends.
void target_marker_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t target = load_u32(rdram, o + kMarkerTarget);
    const uint32_t watched = target + (load_u8(rdram, o + kMarkerImage) == 0 ? 0x9E : 0xA0);
    const uint32_t alpha = first_alpha(rdram, parts, GAME_REPORT_NAME(target_marker_fade_state), vram::target_marker_fade_state);
    if (load_u16(rdram, watched) == 0 || alpha == 0) return static_cast<void>(call(rdram, ctx, gv::object_destroy, o));
    const uint8_t a = load_u8(rdram, alpha);
    if (a == 0) {
        store_u8(rdram, alpha, 255);
        return static_cast<void>(call(rdram, ctx, gv::object_destroy, o));
    }
    store_u8(rdram, alpha, static_cast<uint8_t>(a - 1));
    const uint8_t phase = load_u8(rdram, kPhase);
    if ((phase >= 10 && phase != 15) || call(rdram, ctx, game::encounter::vram::encounter_loading_busy) == 0)
        call(rdram, ctx, gv::object_destroy, o);
}

// a0 display: a frame and a label for each risen region of the mask +0xAC,
// one row under the other from the parent's running row.
void status_rows_display_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parent = load_u32(rdram, o + kernel::obj::parent);
    const uint32_t mask = load_u8(rdram, o + kRowMask);
    uint32_t rows = 0;
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    for (uint32_t n = 0; n < 6; ++n) {
        if ((mask >> n & 1) == 0) continue;
        const uint32_t r = load_u8(rdram, parent + kParentRow);
        const uint32_t y = sext16((76 + 24 * r) & 0xFFFF);
        call_args(rdram, ctx, vram::create_status_row_image_part, {o, 40, y, 32, 6, frame.addr(0)});
        call_args(rdram, ctx, vram::create_status_row_image_part, {o, 40, y, 32, n, frame.addr(0)});
        rows += 1;
        store_u8(rdram, parent + kParentRow, static_cast<uint8_t>(r + 1));
    }
    store_u8(rdram, o + kRowParts, static_cast<uint8_t>(call(rdram, ctx, gv::object_gather_parts, o)));
    store_u8(rdram, o + kRowsShown, static_cast<uint8_t>(rows));
    store_u8(rdram, parent + kParentRowsPlaced, 1);
    store_u16(rdram, o + display::count, 60);
    call(rdram, ctx, gv::object_set_state, o, vram::status_rows_display_state);
}

}  // namespace game::encounter_module
