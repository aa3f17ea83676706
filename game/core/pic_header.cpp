// The 'PIC' header: colour key, comment and text, format, depth and size; the
// output size the loader takes as the asset's; the palette.
#include "game/core/pic_globals.h"
#include "game/core/pic_reader.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

using namespace pic;

namespace {
uint32_t read_bits(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, vram::bit_read, n); }

// Palette mode and output size of an image (products wrap as the game's do).
void describe_output(uint8_t* rdram, uint32_t info, uint32_t type, int32_t depth, int32_t width, int32_t height) {
    int32_t mode, size;
    const int32_t pixels = static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
    if (type == 4) {
        mode = 2;
        const uint32_t even = static_cast<uint32_t>(width + 1) & ~1u;
        size = mips::div_s32(static_cast<int32_t>(even * static_cast<uint32_t>(height) * static_cast<uint32_t>(depth)), 8).lo;
    } else if (depth == 15 || depth == 16) {
        mode = 0;
        size = static_cast<int32_t>(static_cast<uint32_t>(pixels) * 2);
    } else {
        mode = 1;
        uint32_t s = static_cast<uint32_t>(mips::div_s32(static_cast<int32_t>(static_cast<uint32_t>(pixels) * static_cast<uint32_t>(depth)), 8).lo);
        if (pixels & 1) s += 2;
        if (depth == 4) s += 32;
        else if (depth == 8) s += 512;
        size = static_cast<int32_t>((s + 7) & ~7u);
    }
    store_u32(rdram, info + kInfoPaletteMode, static_cast<uint32_t>(mode));
    store_u32(rdram, info + kInfoSize, static_cast<uint32_t>(size));
}
}  // namespace

// a0 blob, a1 record: v0 = a1.
void pic_read_header(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t blob = arg0(ctx), info = arg1(ctx);
    call(rdram, ctx, vram::bit_reader_init, blob);
    store_u32(rdram, info + kInfoBlob, blob);
    call(rdram, ctx, vram::pic_cache_reset);
    call(rdram, ctx, vram::pic_parse_header, info);
    set_v0(ctx, info);
}

// a0 record: reads the header fields and fills the record.
void pic_parse_header(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx);
    store_u32(rdram, kKey, kNoKey);
    for (int i = 0; i < 3; ++i) read_bits(rdram, ctx, 8);  // "PIC"
    const uint32_t key_byte = read_bits(rdram, ctx, 8);
    if (key_byte != 0x1A) {
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(0), static_cast<uint8_t>(key_byte));
        for (uint32_t i = 1; i < 4; ++i) store_u8(rdram, frame.addr(i), static_cast<uint8_t>(read_bits(rdram, ctx, 8)));
        store_u32(rdram, kKey, call(rdram, ctx, vram::pic_parse_hex4, frame.addr()));
        // The comment runs up to its 0x1A; the scan stops at the end of RDRAM.
        while (read_bits(rdram, ctx, 8) != 0x1A && !reader_stopped(rdram)) {
        }
    }
    while (read_bits(rdram, ctx, 8) != 0 && !reader_stopped(rdram)) {
    }
    read_bits(rdram, ctx, 8);  // reserved
    const uint32_t type = read_bits(rdram, ctx, 4);
    read_bits(rdram, ctx, 4);  // mode
    const int32_t depth = static_cast<int32_t>(read_bits(rdram, ctx, 16));
    const int32_t width = static_cast<int32_t>(read_bits(rdram, ctx, 16));
    const int32_t height = static_cast<int32_t>(read_bits(rdram, ctx, 16));
    store_u32(rdram, info + kInfoDepth, static_cast<uint32_t>(depth));
    store_u32(rdram, kWidth, static_cast<uint32_t>(width));
    store_u32(rdram, kHeight, static_cast<uint32_t>(height));
    store_u32(rdram, info + kInfoWidth, static_cast<uint32_t>(width));
    store_u32(rdram, info + kInfoHeight, static_cast<uint32_t>(height));
    store_u32(rdram, info + kInfoDest, 0);
    store_u32(rdram, info + kInfoPalette, 0);
    store_u32(rdram, info + kInfoKey, load_u32(rdram, kKey));
    describe_output(rdram, info, type, depth, width, height);
}

// a0 four characters: v0 = their value as base-16 digits of the game's digit
// table, or 0x80000000 when one is not a digit.
void pic_parse_hex4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t chars = arg0(ctx);
    uint32_t value = 0;
    for (uint32_t pos = 0; pos < 4; ++pos) {
        const uint8_t c = load_u8(rdram, chars + pos);
        uint32_t digit = 16;
        for (uint32_t d = 0; d < 16 && digit == 16; ++d)
            if (load_u8(rdram, kDigits + d) == c) digit = d;
        if (digit == 16) return set_v0(ctx, kNoKey);
        value += digit << (12 - 4 * pos);
    }
    set_v0(ctx, value);
}

// a0 entry count, a1 record: the palette's RGBA5551 entries at the record's palette address.
void pic_read_palette(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t count = static_cast<int32_t>(arg0(ctx));
    const uint32_t info = arg1(ctx);
    const uint32_t palette = load_u32(rdram, info + kInfoPalette);
    const uint32_t key = load_u32(rdram, info + kInfoKey);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t f1 = read_bits(rdram, ctx, 5), f2 = read_bits(rdram, ctx, 5), f3 = read_bits(rdram, ctx, 5);
        const uint32_t alpha = read_bits(rdram, ctx, 1);
        uint32_t entry = f2 << 11 | f1 << 6 | f3 << 1 | alpha;
        if (key != kNoKey && key == (entry & ~1u)) entry &= ~1u;
        store_u16(rdram, palette + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(entry));
    }
}

}  // namespace game
