// The encounter notice: the encounter frozen under a dark panel, three lines
// chosen from a side's condition (or from how the encounter ended) and a
// prompt, until a new B on the player side's pad.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
namespace ev = ::game::encounter::vram;
// Notice fields.
constexpr uint32_t kAbout = 0x90, kCleared = 0x91, kRandomRow = 0x92, kRandomThree = 0x93, kOutcome = 0x94;
constexpr uint32_t kNoticeRows = 0x803898E0, kRowBytes = 12;  // three text words per row
constexpr uint32_t kPlayerPadPressed = 0x801BBC90;
constexpr uint16_t kButtonB = 0x4000;
// Side record fields the notice reads.
constexpr uint32_t kValue4 = 0x04, kCounterA0 = 0xA0, kCounter19E = 0x19E, kFirstRegion = 0x2BA;
constexpr uint32_t kStanceBits = 3u << 19, kStatusField = 0x1E000000;

struct Lines {
    uint32_t row, formats[3];
};

uint32_t side_of(uint8_t* rdram, uint32_t n) { return load_u8(rdram, n + kAbout) == 0 ? kPlayerSide : kOpponentSide; }

// The row's three lines at x 28 (y 158, 172, 186), the prompt at (170, 200),
// and the close on a new B of the player side's pad.
void show(uint8_t* rdram, vuderu_context* ctx, uint32_t n, const Lines& l, uint32_t prompt) {
    for (uint32_t k = 0; k < 3; ++k)
        call_args(rdram, ctx, gv::text_print,
                  {16 + k, 28, 158 + 14 * k, l.formats[k], 4, load_u32(rdram, kNoticeRows + kRowBytes * l.row + 4 * k)});
    call_args(rdram, ctx, gv::text_print, {19, 170, 200, prompt, 2, 0});
    if ((load_u16(rdram, kPlayerPadPressed) & kButtonB) != 0) call(rdram, ctx, gv::object_set_state, n, vram::notice_close);
}

bool marked_unstanced(uint32_t status) { return (status & 0x80) != 0 && (status & kStanceBits) == 0; }
}  // namespace

// a0 notice: the freeze, the dark panel, the random rows drawn once, the
// rumble stopped, then the notice of its kind.
void notice_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    call(rdram, ctx, gv::freeze_set);
    call(rdram, ctx, gv::open_slot_object, 128);
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(0), 0);
    call_args(rdram, ctx, vram::create_panel_part, {n, frame.addr(0), 0, 0, 320, 256, 32, 32, 32, 128, 0, 0, 0, 0, 0});
    call(rdram, ctx, gv::object_gather_parts, n);
    const uint32_t rows = load_s16(rdram, side_of(rdram, n) + kValue4) > 100 ? 7 : 6;
    store_u8(rdram, n + kRandomRow, static_cast<uint8_t>(call(rdram, ctx, ev::random_choice, rows)));
    store_u8(rdram, n + kRandomThree, static_cast<uint8_t>(call(rdram, ctx, ev::random_choice, 3)));
    store_u8(rdram, n + kCleared, 0);
    for (uint32_t port = 0; port < 4; ++port) call(rdram, ctx, gv::rumble_motor_stop, port);
    call(rdram, ctx, gv::object_set_state, n, load_u8(rdram, n + kOutcome) != 0 ? vram::notice_outcome_show : vram::notice_status_show);
}

// a0 notice: the lines of the first rule that holds for its side.
void notice_status_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), s = side_of(rdram, n), other = other_side(s);
    const bool player = s == kPlayerSide;
    const uint32_t status = load_u32(rdram, s + side::status);
    const auto region_low = [&](uint32_t k) { return load_s16(rdram, s + kFirstRegion + 2 * k) < 0; };
    Lines l{load_u8(rdram, n + kRandomRow), {0x8038C984, 0x8038C98C, 0x8038C994}};
    if (player && marked_unstanced(load_u32(rdram, other + side::status))) l = {12, {0x8038C87C, 0x8038C884, 0x8038C88C}};
    else if (player && marked_unstanced(status)) l = {11, {0x8038C894, 0x8038C89C, 0x8038C8A4}};
    else if (load_u16(rdram, s + kCounter19E) != 0) l = {14, {0x8038C8AC, 0x8038C8B4, 0x8038C8BC}};
    else if (region_low(0)) l = {15, {0x8038C8C4, 0x8038C8CC, 0x8038C8D4}};
    else if (region_low(1)) l = {16, {0x8038C8DC, 0x8038C8E4, 0x8038C8EC}};
    else if (region_low(2)) l = {17, {0x8038C8F4, 0x8038C8FC, 0x8038C904}};
    else if (region_low(3)) l = {18, {0x8038C90C, 0x8038C914, 0x8038C91C}};
    else if (region_low(4)) l = {19, {0x8038C924, 0x8038C92C, 0x8038C934}};
    else if (load_u16(rdram, s + kCounterA0) != 0) l = {13, {0x8038C93C, 0x8038C944, 0x8038C94C}};
    else if (load_s32(rdram, s + side::state) < 0) l = {7u + load_u8(rdram, n + kRandomThree), {0x8038C954, 0x8038C95C, 0x8038C964}};
    else if ((status & kStatusField) != 0) l = {10, {0x8038C96C, 0x8038C974, 0x8038C97C}};
    show(rdram, ctx, n, l, 0x8038C99C);
}

// a0 notice: the lines of the encounter's outcome (a knocked-out player's
// first outcome read as 22).
void notice_outcome_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    uint32_t code = call(rdram, ctx, ev::encounter_menu_status);
    if (load_s32(rdram, kPlayerSide + side::state) < 0 && code == 1) code = 22;
    show(rdram, ctx, n, {19 + code, {0x8038C9B0, 0x8038C9B8, 0x8038C9C0}}, 0x8038C9C8);
}

}  // namespace game::encounter_module
