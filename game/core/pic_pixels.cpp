// The 'PIC' decoder's pixel routines, its colour cache and the mark bitmap.
#include "game/core/pic_globals.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

using namespace pic;

namespace {
// Compares against the kWidth and kHeight globals, which pic_parse_header sets, not the record's
// own fields. The compare is signed, so a width or height of 0 rejects every coordinate. Outside,
// the put routines write nothing and the get routines give 0.
bool inside(uint8_t* rdram, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < load_s32(rdram, kWidth) && y < load_s32(rdram, kHeight);
}
// Row-major index: with width 10, x = 3 and y = 2 give 23.
uint32_t pixel_index(uint8_t* rdram, int32_t x, int32_t y) {
    return static_cast<uint32_t>(y) * load_u32(rdram, kWidth) + static_cast<uint32_t>(x);
}
// 4-bit rows are padded to an even width.
uint32_t pixel_index_4(uint8_t* rdram, int32_t x, int32_t y) {
    // A width of 5 counts as 6, so each row starts on a byte boundary: x = 1, y = 2 is index 13,
    // the low nibble of byte 6. describe_output rounds the width the same way when it sizes a type
    // 4 image.
    return static_cast<uint32_t>(y) * ((load_u32(rdram, kWidth) + 1) & ~1u) + static_cast<uint32_t>(x);
}
// The bit number is the caller's pixel index, so for 4-bit images it counts the padding pixel of
// odd widths too.
void mark(uint8_t* rdram, vuderu_context* ctx, uint32_t index) {
    call(rdram, ctx, vram::mark_bitmap_set, load_u32(rdram, kMarks), index);
}
// Bits 15-11 and 5-1 exchanged, bits 10-6 and bit 0 kept.
uint32_t exchange(uint32_t c) { return (c & 0x07C1) | ((c >> 10) & 0x3E) | ((c & 0x3E) << 10); }

// Nodes are 6 bytes, colour at +0, predecessor at +2, successor at +4; i must stay in 0..127.
uint32_t node(uint32_t i) { return kCacheNodes + 6 * i; }
uint16_t pred_of(uint8_t* rdram, uint32_t i) { return load_u16(rdram, node(i) + 2); }
uint16_t succ_of(uint8_t* rdram, uint32_t i) { return load_u16(rdram, node(i) + 4); }
void set_pred(uint8_t* rdram, uint32_t i, uint32_t p) { store_u16(rdram, node(i) + 2, static_cast<uint16_t>(p)); }
void set_succ(uint8_t* rdram, uint32_t i, uint32_t s) { store_u16(rdram, node(i) + 4, static_cast<uint16_t>(s)); }
bool is_16_bit(uint8_t* rdram, uint32_t info) { return load_u32(rdram, info + kInfoDepth) == 16; }
}  // namespace

// a0 record, a1 x, a2 y, a3 index: ORed into the pixel's nibble, which is marked.
void pic_put_pixel_4(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    const uint32_t colour = arg3(ctx);
    if (!inside(rdram, x, y)) return;
    const uint32_t i = pixel_index_4(rdram, x, y);
    const uint32_t at = load_u32(rdram, kOutput8) + i / 2;
    // An even index is the high nibble: colour 5 at index 12 ORs 0x50 into byte 6, at index 13 it
    // ORs 0x05. The OR keeps the neighbour, but it also merges with what the nibble already holds:
    // 3 put over 4 reads back as 7.
    store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) | ((i & 1) ? colour : colour << 4)));
    mark(rdram, ctx, i);
}
// The 0 given for a point outside looks the same as a stored index 0.
void pic_get_pixel_4(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return set_v0(ctx, 0);
    const uint32_t i = pixel_index_4(rdram, x, y);
    const uint32_t byte = load_u8(rdram, load_u32(rdram, kOutput8) + i / 2);
    set_v0(ctx, (i & 1) ? byte & 0xF : byte >> 4);
}

void pic_put_pixel_8(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return;
    const uint32_t i = pixel_index(rdram, x, y);
    store_u8(rdram, load_u32(rdram, kOutput8) + i, static_cast<uint8_t>(arg3(ctx)));
    mark(rdram, ctx, i);
}
void pic_get_pixel_8(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return set_v0(ctx, 0);
    set_v0(ctx, load_u8(rdram, load_u32(rdram, kOutput8) + pixel_index(rdram, x, y)));
}

// The texel is stored with its outer fields exchanged, 0xF800 becoming 0x003E. exchange undoes
// itself, so pic_get_pixel_16 returns the value put here.
void pic_put_pixel_16(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return;
    const uint32_t i = pixel_index(rdram, x, y);
    store_u16(rdram, load_u32(rdram, kOutput16) + 2 * i, static_cast<uint16_t>(exchange(arg3(ctx))));
    mark(rdram, ctx, i);
}
// Bit 0 is forced on whatever a3 holds, as the cache's 15-bit colours come doubled with bit 0
// clear. No mark is set here.
void pic_put_pixel_15(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return;
    const uint32_t i = pixel_index(rdram, x, y);
    store_u16(rdram, load_u32(rdram, kOutput16) + 2 * i, static_cast<uint16_t>(exchange(arg3(ctx)) | 1));
}
void pic_get_pixel_16(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    if (!inside(rdram, x, y)) return set_v0(ctx, 0);
    set_v0(ctx, exchange(load_u16(rdram, load_u32(rdram, kOutput16) + 2 * pixel_index(rdram, x, y))));
}
// a0 x, a1 y: texel 0.
void pic_clear_pixel_16(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t x = static_cast<int32_t>(arg0(ctx)), y = static_cast<int32_t>(arg1(ctx));
    if (!inside(rdram, x, y)) return;
    store_u16(rdram, load_u32(rdram, kOutput16) + 2 * pixel_index(rdram, x, y), 0);
}

// a0 bitmap, a1 bit: sets it (least significant bit first in each byte).
void mark_bitmap_set(uint8_t* rdram, vuderu_context* ctx) {
    // Bit 13 is byte 1, mask 0x20.
    const uint32_t at = arg0(ctx) + (arg1(ctx) >> 3);
    store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) | (1u << (arg1(ctx) & 7))));
}
void mark_bitmap_test(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, (load_u8(rdram, arg0(ctx) + (arg1(ctx) >> 3)) >> (arg1(ctx) & 7)) & 1);
}
// Never called.
void pic_unused_return(uint8_t*, vuderu_context*) {}

// The ring of 128 recent colours: node i follows i - 1, the head is node 0.
void pic_cache_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < 128; ++i) {
        store_u16(rdram, node(i), 0);
        // Adding 127 under the mask steps back one without going negative: node 0's predecessor is
        // 127, and node 127's successor is 0.
        set_pred(rdram, i, (i + 127) & 127);
        set_succ(rdram, i, (i + 1) & 127);
    }
    store_u32(rdram, kCacheHead, 0);
}

// a0 record, a1 colour code: a new colour in the node after the head, which
// becomes the head; v0 = the colour as the put routines take it.
void pic_cache_insert(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg1(ctx);
    uint32_t stored, colour;
    if (is_16_bit(rdram, arg0(ctx))) {
        // Bits 5-1 go to 15-11, 15-11 to 10-6 and 10-6 to 5-1, with bit 0 kept: code 0xF800 gives
        // 0x07C0.
        stored = ((code >> 1) & 0x1F) << 11 | ((code >> 11) & 0x1F) << 6 | ((code >> 6) & 0x1F) << 1 | (code & 1);
        colour = stored;
    } else {
        // The same rotation on a code without a low flag bit: 0x7C00 is stored as 0x03E0 and
        // returned doubled as 0x07C0, the position the put routines expect.
        stored = (code & 0x1F) << 10 | ((code >> 10) & 0x1F) << 5 | ((code >> 5) & 0x1F);
        colour = stored * 2;
    }
    // Since both insert and hit put the newest colour at the head, the node after it is the least
    // recently used, and its colour is the one replaced. No links change. After a reset the first
    // colour goes into node 1.
    const uint32_t head = succ_of(rdram, load_u32(rdram, kCacheHead));
    store_u32(rdram, kCacheHead, head);
    store_u16(rdram, node(head), static_cast<uint16_t>(stored));
    set_v0(ctx, colour);
}

// a0 record, a1 node: that colour used again; it moves to the head.
void pic_cache_hit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = arg1(ctx) & 0xFFFF;
    const uint32_t head = load_u32(rdram, kCacheHead);
    if (i != head) {
        const uint32_t p = pred_of(rdram, i), s = succ_of(rdram, i);
        set_pred(rdram, s, p);
        set_succ(rdram, p, s);
        // Read only after i is unlinked. If i directly followed the head, an earlier read would
        // give i itself and link it to itself. In a fresh ring with head 5, a hit on 3 joins 2 to
        // 4 and leaves 5, 3, 6 in order.
        const uint32_t after = succ_of(rdram, head);
        set_pred(rdram, i, head);
        set_succ(rdram, i, after);
        set_pred(rdram, after, i);
        set_succ(rdram, head, i);
        store_u32(rdram, kCacheHead, i);
    }
    const uint32_t colour = load_u16(rdram, node(i));
    set_v0(ctx, is_16_bit(rdram, arg0(ctx)) ? colour : colour * 2);
}

}  // namespace game
