// The destination menu: the wide picture and eleven line records in a
// five-row window that glides 2 pixels a frame; the chosen line's select
// routine asks for its destination's area, and the choice decides whether the
// results follow the staff roll.
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screens_b_support.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

// Each step in destination_menu_run keeps cursor = top + row: the cursor (0..10) moves together
// with either the row (0..4) or the top (0..6). The scroll is a signed halfword that rests at -13
// * top, so it runs from 0 to -78.
constexpr uint32_t kCursor = 0x801CFDE0, kRow = 0x801CFDE1, kTop = 0x801CFDE2, kScroll = 0x801CFDE4;
constexpr uint32_t kMenuLines = 0x801CE3DC, kMenuLineSize = 48, kLastLine = 10, kLastRow = 4, kLineHeight = 13;
constexpr uint32_t kDestinations = 0x801CE384, kDestinationSize = 8, kDestinationCount = 11;
constexpr uint32_t kMenuBlank = 0x801CF620;
constexpr uint32_t kUp = 0x800, kDown = 0x400, kConfirm = 0xB000;
namespace menu_line {
inline constexpr uint32_t draw = 0x00, select = 0x04, format = 0x08, slot = 0x26, x = 0x28, position = 0x2A,
                          destination = 0x2C;
}

// Coordinates and offsets go out as 32-bit arguments, so a negative halfword has to keep its sign:
// -13 is passed as 0xFFFFFFF3, not 0x0000FFF3.
uint32_t sext16(int32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); }

}  // namespace

// Cursor, row, top and scroll are zeroed together, because the run state updates them by steps and
// never recomputes one from the others.
void destination_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::set_encounter_flag, 0);
    store_u16(rdram, kScroll, 0);
    store_u8(rdram, kCursor, 0);
    store_u8(rdram, kRow, 0);
    store_u8(rdram, kTop, 0);
    call(rdram, ctx, gv::open_slot_object, kSpriteLayer);
    call(rdram, ctx, gv::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    screen_box(rdram, ctx, 0, 0x801CF624, kMenuBoxLayer, 255);
    install(rdram, ctx, o, vram::destination_menu_picture);
}

void destination_menu_picture(uint8_t* rdram, vuderu_context* ctx) {
    wide_picture_state(rdram, ctx, arg0(ctx), 0x801CF64C, vram::destination_menu_wait, "destination_menu_picture", vram::destination_menu_picture);
}

void destination_menu_wait(uint8_t* rdram, vuderu_context* ctx) {
    // Until the area has settled the state stays installed and reads no input, so the first choice
    // can only come from the run state.
    if (area_settled(rdram)) install(rdram, ctx, arg0(ctx), vram::destination_menu_run);
}

void destination_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call_args(rdram, ctx, gv::text_print, {0, 2000, 80, 0x801CF674, 4});
    screen_box(rdram, ctx, 0, 0x801CF684, kMenuBoxLayer, 128);
    // With top 3 the target is -39. One row of 13 pixels takes seven frames, six steps of 2 and a
    // last step of 1 that min or max clips to the target. Stick and confirm are read only in a
    // frame that starts with the scroll at rest.
    const int32_t target = -static_cast<int32_t>(kLineHeight * load_u8(rdram, kTop));
    const int32_t scroll = load_s16(rdram, kScroll);
    if (scroll != target) {
        const int32_t moved = scroll < target ? std::min(scroll + 2, target) : std::max(scroll - 2, target);
        store_u16(rdram, kScroll, static_cast<uint16_t>(moved));
    } else {
        const uint32_t stick = load_u16(rdram, 0x80089480);
        uint8_t cursor = load_u8(rdram, kCursor), row = load_u8(rdram, kRow), top = load_u8(rdram, kTop);
        // Neither end wraps. At row 0 a nonzero cursor equals top, so the decrement of top cannot
        // go below 0; on the way down, row 4 with a cursor under 10 means top is under 6.
        if ((stick & kUp) != 0 && cursor != 0) {
            --cursor;
            if (row == 0) --top; else --row;
        }
        if ((stick & kDown) != 0 && cursor < kLastLine) {
            ++cursor;
            if (row < kLastRow) ++row; else ++top;
        }
        // The positions are stored before the confirm test, since destination_menu_confirm reads
        // the cursor back from memory; a move and a confirm in one frame choose the new line.
        store_u8(rdram, kCursor, cursor);
        store_u8(rdram, kRow, row);
        store_u8(rdram, kTop, top);
        if ((load_u16(rdram, 0x80089478) & kConfirm) != 0) return install(rdram, ctx, o, vram::destination_menu_confirm);
    }
    const uint32_t cursor = load_u8(rdram, kCursor);
    // All eleven lines are called, not just the five in the window, because a line outside it has
    // its slot blanked by its own draw routine.
    for (uint32_t i = 0; i <= kLastLine; ++i) {
        const uint32_t record = kMenuLines + kMenuLineSize * i;
        call(rdram, ctx, load_u32(rdram, record + menu_line::draw), record, sext16(load_s16(rdram, kScroll)),
             i == cursor ? kHighlight : kPlain);
    }
}

void destination_menu_confirm(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t cursor = load_u8(rdram, kCursor);
    store_u8(rdram, kResultsFollow, cursor != 0 ? 1 : 0);
    const uint32_t record = kMenuLines + kMenuLineSize * cursor;
    call(rdram, ctx, load_u32(rdram, record + menu_line::select), record);
    call(rdram, ctx, gv::pad_reset_repeat, 0);
    install(rdram, ctx, o, vram::destination_menu_idle);
}

// a0 the record, a1 the scroll offset, a2 the colour: printed and placed with
// its style while y is 107..185, else its slot blanked.
void destination_menu_line(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), scroll = arg1(ctx), colour = arg2(ctx);
    const uint32_t slot = load_u8(rdram, r + menu_line::slot);
    // A position of 39 with scroll -13 gives y 146. Five rows 13 apart fill 120..172, and the
    // accepted range adds one row height on either side for lines gliding in or out.
    const int16_t y = static_cast<int16_t>(load_s16(rdram, r + menu_line::position) + static_cast<int32_t>(scroll) + 120);
    if (y < 107 || y > 185) {
        call(rdram, ctx, gv::text_print, slot, 0, 0, kMenuBlank);
        return;
    }
    const uint32_t x = sext16(load_s16(rdram, r + menu_line::x));
    call_args(rdram, ctx, gv::text_print, {slot, x, sext16(y), r + menu_line::format, 0, colour});
    // The style is the signed distance outside 120..172 as a byte: y 119 gives 0xFF, y 107 gives
    // 0xF3, y 173 gives 1, y 185 gives 13, and a line fully inside gives 0.
    const uint32_t style = y < 120 ? static_cast<uint32_t>(y - 120) & 0xFF : y >= 173 ? static_cast<uint32_t>(y - 172) & 0xFF : 0;
    call(rdram, ctx, gv::text_slot_place, slot, x, sext16(y), style);
}

// a0 the record: the area change of its entry in the destination table (the
// table copied to the stack first, as the game reads it from there).
void destination_request(uint8_t* rdram, vuderu_context* ctx) {
    // The index has to be below 11 to stay within the 88 copied bytes. Index 3 reads from offset
    // 24: the type at byte 0, the area as a halfword at 2, then three more arguments from bytes 4,
    // 5 and 6.
    const uint32_t index = load_u8(rdram, arg0(ctx) + menu_line::destination);
    StackFrame frame(ctx, kDestinationSize * kDestinationCount);
    for (uint32_t i = 0; i < kDestinationSize * kDestinationCount; i += 4)
        store_u32(rdram, frame.addr(i), load_u32(rdram, kDestinations + i));
    const uint32_t e = frame.addr(kDestinationSize * index);
    call_args(rdram, ctx, gv::func_8012FE50_1028620,
              {load_u8(rdram, e), load_u16(rdram, e + 2), load_u8(rdram, e + 4), load_u8(rdram, e + 5),
               load_u8(rdram, e + 6)});
}

}  // namespace game::screen_module
