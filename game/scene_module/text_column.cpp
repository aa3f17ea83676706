// The text column of the entry list (a text's width in character cells and a
// line padded to the column of 245 units) and the single child-waiting object
// (made once, polled, ended when its child has ended).
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game::scene_module {

namespace text_column {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kWaiterSlot = 0x80388C60, kWaiterTemplate = 0x80388C64, kWaiterChildTemplate = 0x80181D64;
constexpr uint32_t kWaiterClass = 3;
constexpr int16_t kColumn = 245;

// A byte from 0x20 to 0x80 is a character of its own; any other begins a pair.
bool single_byte(uint8_t c) { return c >= 0x20 && c <= 0x80; }
}  // namespace text_column

// a0 text: f0 its width, 1.0 a one-byte character, 0.5 a two-byte one. The walk
// ends at the terminator, or at RDRAM's end with a report.
void text_width(uint8_t* rdram, vuderu_context* ctx) {
    float width = 0.0f;
    for (uint32_t p = arg0(ctx);;) {
        if (!in_rdram(p, 1)) {
            game_report("%s: the text runs past RDRAM at 0x%08X", GAME_REPORT_NAME(text_width), p);
            break;
        }
        const uint8_t c = load_u8(rdram, p);
        if (c == 0) break;
        const bool one = text_column::single_byte(c);
        width = static_cast<float>(static_cast<double>(width) + (one ? 1.0 : 0.5));
        p += one ? 1 : 2;
    }
    set_f0(ctx, width);
}

// a0 line buffer, a1 text: the text, then a half-width blank (0xA1 0xB8) when
// the remaining units end in 5, then spaces of ten units over the column's end,
// and the terminator. A text wider than the column is copied whole: the buffer
// overruns in RDRAM as the game's does.
void format_entry_line(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dest = arg0(ctx), source = arg1(ctx);
    call(rdram, ctx, text_column::sv::text_width, source);
    const auto w = static_cast<int16_t>(mips::trunc_w(ctx->f0.fl * 10.0f));
    auto pad = static_cast<int16_t>(text_column::kColumn - w);
    uint32_t out = dest;
    for (uint32_t p = source; in_rdram(p, 1) && in_rdram(out, 1); ++p, ++out) {
        const uint8_t c = load_u8(rdram, p);
        if (c == 0) break;
        store_u8(rdram, out, c);
    }
    const auto put = [&](uint8_t c) {
        if (!in_rdram(out, 1))
            game_fatal("%s: the line runs past RDRAM at 0x%08X", GAME_REPORT_NAME(format_entry_line), out);
        store_u8(rdram, out++, c);
    };
    if (pad % 10 == 5) {
        put(0xA1);
        put(0xB8);
        pad = static_cast<int16_t>(pad - 5);
    }
    while (pad > 0) {
        put(' ');
        pad = static_cast<int16_t>(pad - 10);
    }
    put(0);
}

// v0 1 when it made the child-waiting object, 0 when one lives or none could be made.
void waiter_object_spawn(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_column;
    if (load_u32(rdram, kWaiterSlot) != 0) return set_v0(ctx, 0);
    const uint32_t t = kWaiterTemplate;
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {0, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), kWaiterClass});
    store_u32(rdram, kWaiterSlot, o);
    set_v0(ctx, o != 0 ? 1 : 0);
}

void waiter_object_absent(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, text_column::kWaiterSlot) == 0 ? 1 : 0);
}

// First state: the child from the main segment's template, made or not.
void waiter_create_child(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    call(rdram, ctx, text_column::gv::object_create_child, self, text_column::kWaiterChildTemplate);
    call(rdram, ctx, text_column::gv::object_set_state, self, text_column::sv::waiter_run);
}

// Once the object has no child: the slot emptied and the object ended.
void waiter_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (load_u32(rdram, self + kernel::obj::child) != 0) return;
    store_u32(rdram, text_column::kWaiterSlot, 0);
    call(rdram, ctx, text_column::gv::object_destroy, self);
}

}  // namespace game::scene_module
