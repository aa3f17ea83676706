// Screen sprites (kind 7): a sprite sheet drawn flat on the screen, each cell a
// scissor-tested texture rectangle, scaled, mirrored and tinted; and the
// sequence player that steps such a part through a script of sheets.
#include "game/dlist/display_list.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using dlist::emit;
constexpr uint32_t kOpaqueList = 0x80043760, kTintedList = 0x80043778;
constexpr uint32_t kTileBits = 0x0005C170;  // both axes mirror, mask 7

// Drops the fraction toward zero, then keeps the low 16 bits as a signed value: -2.7 gives -2,
// while 40000.0 wraps to -25536.
int32_t s16_trunc(float f) { return static_cast<int16_t>(mips::trunc_w(f)); }
}  // namespace

// a0 part, a1 parameter block.
void screen_sprite_setup(uint8_t* rdram, vuderu_context* ctx) {
    // The state block at part + 0x2C is shared by setup, draw and the sequence step, so its
    // offsets must agree in all three.
    const uint32_t part = arg0(ctx), params = arg1(ctx), s = load_u32(rdram, part + 0x2C);
    store_u8(rdram, part + 0x22, 1);
    store_u32(rdram, s + 0x00, load_u32(rdram, params + 0x00));
    store_u32(rdram, s + 0x04, load_u32(rdram, params + 0x04));
    store_f32(rdram, s + 0x08, 1.0f);
    store_f32(rdram, s + 0x0C, 1.0f);
    // The tint starts as all ones. Its low byte, read at +0x13 by the draw, is then 255 and
    // selects the opaque list.
    store_u32(rdram, s + 0x10, 0xFFFFFFFF);
    // Bit 15 makes each cell use its own palette bank. With the bit clear, the low byte is the
    // bank for the whole sheet.
    store_u16(rdram, s + 0x14, 0x8000);
    store_u16(rdram, s + 0x16, 0);
    // Sequence state: frame timer, entry index and loop counter, then the running script at +0x1C
    // and the requested one at +0x20. The step does not test for 0, so a script must be stored at
    // +0x20 before the first step.
    store_u8(rdram, s + 0x18, 0);
    store_u8(rdram, s + 0x19, 0);
    store_u8(rdram, s + 0x1A, 0);
    store_u32(rdram, s + 0x1C, 0);
    store_u32(rdram, s + 0x20, 0);
    store_u16(rdram, s + 0x24, load_u16(rdram, params + 0x08));
    store_u16(rdram, s + 0x26, load_u16(rdram, params + 0x0A));
    store_u32(rdram, s + 0x28, load_u32(rdram, params + 0x0C));
    store_u32(rdram, s + 0x2C, load_u32(rdram, params + 0x10));
}

// a0 left, a1 top, a2 right, a3 bottom; stack: width, height, format, mirror
// flags, texel address, palette bank.
void texture_rect_draw(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t left = static_cast<int16_t>(arg0(ctx)), top = static_cast<int16_t>(arg1(ctx));
    const int32_t right = static_cast<int16_t>(arg2(ctx)), bottom = static_cast<int16_t>(arg3(ctx));
    const int32_t w = static_cast<int32_t>(stack_arg(rdram, ctx, 4)), h = static_cast<int32_t>(stack_arg(rdram, ctx, 5));
    const uint32_t mirror = stack_arg(rdram, ctx, 7);
    dlist::ci_texture_load(rdram, stack_arg(rdram, ctx, 6), stack_arg(rdram, ctx, 8), w, h, stack_arg(rdram, ctx, 9),
                        kTileBits);
    // A rectangle of no width or height divides by 0: the hardware's quotient, no trap.
    int32_t dsdx = mips::div_s32(w << 10, right - left).lo, dtdy = mips::div_s32(h << 10, bottom - top).lo;
    // Steps are in 1/1024 texel per pixel and start coordinates in 1/32 texel: 32 texels over 64
    // pixels give 32768 / 64 = 512, half a texel per pixel.
    int32_t s = 0, t = 0;
    // Mirroring starts on the last texel and walks backwards; a width of 32 starts at 31 << 5 =
    // 992.
    if (mirror & 1) dsdx = -dsdx, s = (w - 1) << 5;
    if (mirror & 2) dtdy = -dtdy, t = (h - 1) << 5;
    // The command takes corners in quarter pixels. The signed values are kept because the clipping
    // below needs to know how far a corner lies off the screen.
    const int32_t x0 = static_cast<int16_t>(4 * left), y0 = static_cast<int16_t>(4 * top);
    const int32_t x1 = static_cast<int16_t>(4 * right), y1 = static_cast<int16_t>(4 * bottom);
    const auto pos = [](int32_t c) { return static_cast<uint32_t>(c > 0 ? c : 0); };
    // The corner fields are unsigned, so a negative corner is written as 0.
    emit(rdram, 0xE4000000 | (pos(x1) & 0xFFF) << 12 | (pos(y1) & 0xFFC), (pos(x0) & 0xFFF) << 12 | (pos(y0) & 0xFFF));
    // Clamping moved the left edge, so the start skips the texels that were cut off, or the image
    // would slide instead of being clipped. Quarter pixels times 1/1024 steps leave 12 fraction
    // bits, and the shift by 7 leaves 5. With left = -8 and a step of 1024, -32 * 1024 >> 7 is
    // -256, and s grows by 256, which is 8 texels.
    if (x0 < 0) s -= (x0 * static_cast<int16_t>(dsdx)) >> 7;
    if (y0 < 0) t -= (y0 * static_cast<int16_t>(dtdy)) >> 7;
    // These two words carry the rectangle's start coordinates and steps and must directly follow
    // its command.
    emit(rdram, 0xE1000000, (static_cast<uint32_t>(s) & 0xFFFF) << 16 | (static_cast<uint32_t>(t) & 0xFFFF));
    emit(rdram, 0xF1000000, static_cast<uint32_t>(dsdx) << 16 | (static_cast<uint32_t>(dtdy) & 0xFFFF));
}

// a0 part.
void screen_sprite_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t st = load_u32(rdram, arg0(ctx) + 0x2C);
    dlist::pipe_sync(rdram);
    // An id of 0 leaves segment 4 as it was.
    if (const uint32_t id = load_u16(rdram, st + 0x24); id != 0)
        dlist::segment(rdram, 4, dlist::physical(call(rdram, ctx, vram::resource_address, id)));
    const uint32_t file = load_u16(rdram, st + 0x26);
    dlist::segment(rdram, 3, dlist::physical(call(rdram, ctx, vram::resource_address, file)));
    if (load_u8(rdram, st + 0x13) == 255) {
        dlist::call_list(rdram, kOpaqueList);
    } else {
        dlist::call_list(rdram, kTintedList);
        emit(rdram, 0xFA000000, load_u32(rdram, st + 0x10));
    }
    dlist::palette_load(rdram, load_u32(rdram, st + 0x28));
    // The sheet has its cell count at +0, its format at +4 and 12-byte cells from +0xC: texel
    // address, mirror bits, width, height, bank, then signed x and y offsets.
    const uint32_t r = call(rdram, ctx, vram::resource_resolve, file, load_u32(rdram, st + 0x2C));
    const uint32_t count = dlist::records_in_rdram(GAME_REPORT_NAME(screen_sprite_draw), r + 0xC, load_u32(rdram, r), 12);
    const uint32_t format = load_u8(rdram, r + 4);
    const float x = load_f32(rdram, st + 0x00), y = load_f32(rdram, st + 0x04);
    const float sx = load_f32(rdram, st + 0x08), sy = load_f32(rdram, st + 0x0C);
    const uint32_t palette = load_u16(rdram, st + 0x14), flags = load_u16(rdram, st + 0x16);
    const int32_t sc_left = load_s16(rdram, dlist::kScissor), sc_top = load_s16(rdram, dlist::kScissor + 2);
    const int32_t sc_right = load_s16(rdram, dlist::kScissor + 4), sc_bottom = load_s16(rdram, dlist::kScissor + 6);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = r + 0xC + 12 * i;
        const int32_t w = load_u8(rdram, c + 5), h = load_u8(rdram, c + 6);
        const float ox = static_cast<float>(load_s16(rdram, c + 8)), oy = static_cast<float>(load_s16(rdram, c + 0xA));
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        int32_t left, right, top, bottom;
        // Mirroring reflects the cell about the part's x and swaps its edges. With x = 100, offset
        // 10, width 16 and scale 1, it covers 110 to 126 plain and 74 to 90 mirrored. Each edge is
        // scaled from its own offset, not from left plus a scaled width, so cells that touch in
        // the sheet truncate to the same edge.
        if (flags & 1) {
            left = s16_trunc(x - (ox + fw) * sx);
            right = s16_trunc(x - sx * ox);
        } else {
            left = s16_trunc(ox * sx + x);
            right = s16_trunc(sx * (ox + fw) + x);
        }
        if (flags & 2) {
            top = s16_trunc(y - (oy + fh) * sy);
            bottom = s16_trunc(y - sy * oy);
        } else {
            top = s16_trunc(oy * sy + y);
            bottom = s16_trunc(sy * (oy + fh) + y);
        }
        const uint32_t bank = palette & 0x8000 ? load_u8(rdram, c + 7) : palette & 0xFF;
        // Exclusive or, so a cell stored mirrored comes out plain in a part mirrored on the same
        // axis.
        const uint32_t mirror = (flags & 0xFF) ^ load_u8(rdram, c + 4);
        // Cells wholly outside the scissor are skipped before their texture is loaded; one that
        // just touches the border still counts as inside.
        if (right >= sc_left && left <= sc_right && bottom >= sc_top && top <= sc_bottom)
            call_args(rdram, ctx, vram::texture_rect_draw,
                      {static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right),
                       static_cast<uint32_t>(bottom), static_cast<uint32_t>(w), static_cast<uint32_t>(h), format, mirror,
                       load_u32(rdram, c), bank});
    }
}

// a0 part: one frame of its sheet sequence; v0 as the markers say.
void screen_sprite_anim_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = load_u32(rdram, arg0(ctx) + 0x2C);
    // Only a different script pointer restarts the sequence; storing the running script again
    // changes nothing.
    if (load_u32(rdram, s + 0x20) != load_u32(rdram, s + 0x1C)) {
        store_u32(rdram, s + 0x1C, load_u32(rdram, s + 0x20));
        store_u8(rdram, s + 0x18, 0);
        store_u8(rdram, s + 0x19, 0);
        store_u8(rdram, s + 0x1A, 0);
    }
    // An entry is 8 bytes: the sheet address, which goes to +0x2C for the draw to read, and a
    // duration byte at +4.
    const uint32_t e = load_u32(rdram, s + 0x1C) + 8 * load_u8(rdram, s + 0x19);
    store_u32(rdram, s + 0x2C, load_u32(rdram, e));
    // A duration of 3 returns 0 on the first two calls and moves on at the third. Durations 0 and
    // 1 both last one call.
    const uint8_t timer = static_cast<uint8_t>(load_u8(rdram, s + 0x18) + 1);
    store_u8(rdram, s + 0x18, timer);
    if (timer < load_u8(rdram, e + 4)) {
        set_v0(ctx, 0);
        return;
    }
    store_u8(rdram, s + 0x18, 0);
    // The following entry is examined before the index moves, so a marker there is never shown as
    // a sheet. Durations from 0xFD up are therefore taken by markers.
    const uint32_t n = e + 8, word = load_u32(rdram, n);
    switch (load_u8(rdram, n + 4)) {
    case 0xFE: {
        uint8_t counter = static_cast<uint8_t>(load_u8(rdram, s + 0x1A) + 1);
        // The word is the number of passes, 0 for endless. With 2, the first end returns 1 and
        // rewinds; the second returns 0x82 and stays on the last entry. The counter is put back by
        // one, so later calls give the same result instead of counting on.
        if (word != 0 && word <= counter) {
            counter = static_cast<uint8_t>(counter - 1);
            store_u8(rdram, s + 0x1A, counter);
            set_v0(ctx, static_cast<uint32_t>(counter + 1) | 0x80);
            return;
        }
        store_u8(rdram, s + 0x1A, counter);
        store_u8(rdram, s + 0x19, 0);
        set_v0(ctx, counter);
        return;
    }
    // Continues in another script. The request must change too, or the next step would switch back
    // to the old one.
    case 0xFD:
        store_u32(rdram, s + 0x20, word);
        store_u32(rdram, s + 0x1C, word);
        store_u8(rdram, s + 0x19, 0);
        store_u8(rdram, s + 0x1A, 0);
        set_v0(ctx, 0xFF);
        return;
    // The index stays put, so the last sheet is held and 0x81 returns each time its duration runs
    // out.
    case 0xFF: set_v0(ctx, 0x81); return;
    default:
        store_u8(rdram, s + 0x19, static_cast<uint8_t>(load_u8(rdram, s + 0x19) + 1));
        set_v0(ctx, 0);
        return;
    }
}

}  // namespace game
