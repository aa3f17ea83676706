// The screen rectangle part (kind 8): a translucent panel in screen pixels with
// an optional border, doubled in the high-resolution mode.
#include "game/dlist/display_list.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
using dlist::emit;

void fill_rect(uint8_t* rdram, int32_t s, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
    // Coordinates are scaled first and then cut to ten bits, so a scaled value has to lie in 0 to
    // 1023 to survive. With s = 2, x = 100 is sent as 200.
    const auto f = [s](int32_t c) { return static_cast<uint32_t>(c * s) & 0x3FF; };
    emit(rdram, 0xF6000000 | f(lrx) << 14 | f(lry) << 2, f(ulx) << 14 | f(uly) << 2);
}
}  // namespace

// a0 part, a1 parameter block: the 18-byte record copied field by field.
void rect_part_setup(uint8_t* rdram, vuderu_context* ctx) {
    // The record's address is read from the part, so it must be in place before setup runs.
    const uint32_t part = arg0(ctx), params = arg1(ctx), s = load_u32(rdram, part + 0x2C);
    store_u8(rdram, part + 0x22, 1);
    store_u16(rdram, s + 0x00, load_u16(rdram, params + 0x00));
    store_u16(rdram, s + 0x02, load_u16(rdram, params + 0x02));
    for (uint32_t i = 4; i < 12; ++i) store_u8(rdram, s + i, load_u8(rdram, params + i));
    for (uint32_t i = 0x0C; i < 0x12; i += 2) store_u16(rdram, s + i, load_u16(rdram, params + i));
}

// a0 part.
void rect_part_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = load_u32(rdram, arg0(ctx) + 0x2C);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xE3000A01, 0);
    emit(rdram, 0xD9D0F9FA, 0);
    emit(rdram, 0xFCFFFFFF, 0xFFFDF6FB);
    emit(rdram, 0xE200001C, 0x00504240);
    // The record stays in low-resolution pixels; scaling happens as rectangles are emitted, so a
    // mode change needs no new setup.
    const int32_t s = dlist::high_resolution(rdram, ctx) ? 2 : 1;
    const int32_t x = load_s16(rdram, r + 0x00), y = load_s16(rdram, r + 0x02);
    const int32_t w = load_u16(rdram, r + 0x0C), h = load_u16(rdram, r + 0x0E), t = load_u16(rdram, r + 0x10);
    // Offset 7 is the last byte of the word sent below; zero there skips the panel.
    if (load_u8(rdram, r + 0x07) != 0) {
        dlist::pipe_sync(rdram);
        emit(rdram, 0xFA000000, load_u32(rdram, r + 0x04));
        fill_rect(rdram, s, x, y, x + w, y + h);
    }
    if (t != 0 && load_u8(rdram, r + 0x0B) != 0) {
        dlist::pipe_sync(rdram);
        emit(rdram, 0xFA000000, load_u32(rdram, r + 0x08));
        // The strips lie outside the panel and do not overlap, so no border pixel is blended
        // twice. With x = 10, y = 20, w = 100, h = 50, t = 2, the left side covers x 8 to 10 and y
        // 18 to 72, corners included, and the top covers x 10 to 110.
        fill_rect(rdram, s, x - t, y - t, x, y + h + t);
        fill_rect(rdram, s, x + w, y - t, x + w + t, y + h + t);
        fill_rect(rdram, s, x, y - t, x + w, y);
        fill_rect(rdram, s, x, y + h, x + w, y + h + t);
    }
}

}  // namespace game
