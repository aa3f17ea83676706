// The 'PIC' pixel decoders: records of a length, a colour and an optional
// chain of pixels down the rows; the points form fills the gaps through the
// mark bitmap, the runs form (15-bit images) paints as it goes.
#include "game/core/pic_globals.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

using namespace pic;

namespace {
constexpr uint32_t kKernelBorrowing = 0x80089354;  // kernel_state +0xA4
constexpr uint32_t kKernelFrameIndex = 0x80089350;  // kernel_state +0xA0
constexpr uint32_t kIsHighResolution = vram::is_high_resolution;

uint32_t flag(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::bit_read_flag); }
void put(uint8_t* rdram, vuderu_context* ctx, uint32_t info, int32_t x, int32_t y, uint32_t colour) {
    call(rdram, ctx, load_u32(rdram, info + kInfoPut), info, static_cast<uint32_t>(x), static_cast<uint32_t>(y), colour);
}
uint32_t get(uint8_t* rdram, vuderu_context* ctx, uint32_t info, int32_t x, int32_t y) {
    return call(rdram, ctx, load_u32(rdram, info + kInfoGet), info, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

// One chain step: -2..2 columns, or false at the end code.
bool chain_step(uint8_t* rdram, vuderu_context* ctx, int32_t& x) {
    switch (call(rdram, ctx, vram::bit_read, 2)) {
        case 1: x -= 1; return true;
        case 2: return true;
        case 3: x += 1; return true;
        default:
            if (flag(rdram, ctx) == 0) return false;
            x += flag(rdram, ctx) ? 2 : -2;
            return true;
    }
}

// An output that would not lie wholly inside RDRAM is not decoded.
bool output_fits(uint32_t dest, uint64_t bytes, const char* routine) {
    const uint64_t start = static_cast<uint64_t>(dest) - vuderu::kRdramVramBase;
    if (dest >= vuderu::kRdramVramBase && start + bytes <= vuderu::kRdramSize) return true;
    game_report("%s: an image of %llu bytes at 0x%08X would reach past RDRAM; not decoded", routine,
                static_cast<unsigned long long>(bytes), dest);
    return false;
}

uint32_t pixels(uint8_t* rdram) { return load_u32(rdram, kWidth) * load_u32(rdram, kHeight); }

// The decoders of 4, 8 and 16-bit images: palette, points, then the fill pass.
template <int Depth>
void decode_points_image(uint8_t* rdram, vuderu_context* ctx, const char* routine) {
    const uint32_t dest = arg1(ctx), info = arg2(ctx);
    set_v0(ctx, dest);
    const uint64_t width = load_u32(rdram, kWidth), height = load_u32(rdram, kHeight);
    const uint64_t row = Depth == 4 ? (width + 1) & ~uint64_t{1} : width;  // pixels per row walked
    const uint64_t count = row * height;
    const uint64_t pixel_bytes = Depth == 4 ? (width + 1) / 2 * height : count * (Depth / 8);
    const bool palette = Depth != 16 && load_u32(rdram, info + kInfoPaletteMode) == 1;
    const uint64_t palette_bytes = palette ? 8 + (Depth == 4 ? 32 : 512) : 0;
    if (!output_fits(dest, pixel_bytes + palette_bytes, routine)) return;

    store_u32(rdram, Depth == 16 ? kOutput16 : kOutput8, dest);
    store_u32(rdram, info + kInfoDest, dest);
    if (palette) {
        const uint32_t at = (dest + static_cast<uint32_t>(pixel_bytes) + 7) & ~7u;
        store_u32(rdram, info + kInfoPalette, at);
        call(rdram, ctx, vram::pic_read_palette, Depth == 4 ? 16u : 256u, info);
    }
    uint32_t marks, from_heap;
    {
        StackFrame frame(ctx, 8);
        store_u32(rdram, frame.addr(), 0);
        marks = call(rdram, ctx, vram::pic_alloc_work, static_cast<uint32_t>(count / 8 + 1), frame.addr());
        from_heap = load_u32(rdram, frame.addr());
    }
    store_u32(rdram, kMarks, marks);
    if (marks == 0) {
        game_report("%s: no work area for the mark bitmap; image not decoded", routine);
        return;
    }
    call(rdram, ctx, vram::pic_decode_points, info);

    uint32_t running = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const bool marked = call(rdram, ctx, vram::mark_bitmap_test, marks, i) != 0;
        if constexpr (Depth == 4) {
            const int32_t x = static_cast<int32_t>(i % row), y = static_cast<int32_t>(i / row);
            if (marked) running = get(rdram, ctx, info, x, y);
            call(rdram, ctx, vram::pic_put_pixel_4, info, static_cast<uint32_t>(x), static_cast<uint32_t>(y), running);
        } else if constexpr (Depth == 8) {
            if (marked) running = load_u8(rdram, dest + i);
            store_u8(rdram, dest + i, static_cast<uint8_t>(running));
        } else {
            if (marked) running = load_u16(rdram, dest + 2 * i);
            store_u16(rdram, dest + 2 * i, static_cast<uint16_t>(running));
        }
    }
    if (from_heap == 1) call(rdram, ctx, vram::heap_free, marks);
    set_v0(ctx, dest);
}
}  // namespace

// a0 blob, a1 destination, a2 record (the header read just before): v0 = a2.
void pic_decode(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t blob = arg0(ctx), dest = arg1(ctx), info = arg2(ctx);
    uint32_t decoder, put_routine, get_routine;
    bool reset = false;
    switch (load_s32(rdram, info + kInfoDepth)) {
        case 4: decoder = vram::pic_decode_4, put_routine = vram::pic_put_pixel_4, get_routine = vram::pic_get_pixel_4; break;
        case 8: decoder = vram::pic_decode_8, put_routine = vram::pic_put_pixel_8, get_routine = vram::pic_get_pixel_8; break;
        case 16:
            decoder = vram::pic_decode_16, put_routine = vram::pic_put_pixel_16, get_routine = vram::pic_get_pixel_16;
            reset = true;
            break;
        case 15:
            decoder = vram::pic_decode_15, put_routine = vram::pic_put_pixel_15, get_routine = vram::pic_get_pixel_16;
            reset = true;
            break;
        default: return set_v0(ctx, info);
    }
    if (reset) call(rdram, ctx, vram::pic_cache_reset);
    store_u32(rdram, info + kInfoPut, put_routine);
    store_u32(rdram, info + kInfoGet, get_routine);
    call(rdram, ctx, decoder, blob, dest, info);
    set_v0(ctx, info);
}

void pic_decode_4(uint8_t* rdram, vuderu_context* ctx) { decode_points_image<4>(rdram, ctx, GAME_REPORT_NAME(pic_decode_4)); }
void pic_decode_8(uint8_t* rdram, vuderu_context* ctx) { decode_points_image<8>(rdram, ctx, GAME_REPORT_NAME(pic_decode_8)); }
void pic_decode_16(uint8_t* rdram, vuderu_context* ctx) { decode_points_image<16>(rdram, ctx, GAME_REPORT_NAME(pic_decode_16)); }

// 15-bit images: cleared texels, the runs, then the colour key.
void pic_decode_15(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dest = arg1(ctx), info = arg2(ctx);
    set_v0(ctx, dest);
    const uint64_t count = uint64_t{load_u32(rdram, kWidth)} * load_u32(rdram, kHeight);
    if (!output_fits(dest, 2 * count, GAME_REPORT_NAME(pic_decode_15))) return;
    store_u32(rdram, kOutput16, dest);
    store_u32(rdram, info + kInfoDest, dest);
    for (uint32_t i = 0; i < count; ++i) store_u16(rdram, dest + 2 * i, 0);
    call(rdram, ctx, vram::pic_decode_runs, info);
    if (load_u32(rdram, info + kInfoKey) != kNoKey) call(rdram, ctx, vram::pic_apply_colour_key, info);
    set_v0(ctx, dest);
}

// a0 record: every record puts its pixel and its chain; the gaps are left to the fill pass.
void pic_decode_points(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx);
    put(rdram, ctx, info, 0, 0, 0);
    const int32_t width = load_s32(rdram, kWidth);
    const int32_t total = static_cast<int32_t>(pixels(rdram));
    // The position in 64 bits: a length the reader caps at 2^31 - 1 ends the image.
    int64_t p = -1;
    for (;;) {
        p += static_cast<int32_t>(call(rdram, ctx, vram::pic_read_length));
        if (!(p < total)) return;
        const mips::Div32 d = mips::div_s32(static_cast<int32_t>(p), width);
        const uint32_t colour = call(rdram, ctx, vram::pic_read_colour, info);
        put(rdram, ctx, info, d.hi, d.lo, colour);
        if (flag(rdram, ctx)) call(rdram, ctx, vram::pic_chain_points, info, static_cast<uint32_t>(d.hi),
                                   static_cast<uint32_t>(d.lo), colour);
    }
}

// a0 record, a1 x, a2 y, a3 colour: the chain below a new colour.
void pic_chain_points(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx), colour = arg3(ctx);
    int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    while (chain_step(rdram, ctx, x)) {
        y += 1;
        put(rdram, ctx, info, x, y, colour);
    }
}

// a0 record: 15-bit records painted in row order, carrying chain colours along.
void pic_decode_runs(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx);
    const int32_t width = load_s32(rdram, kWidth), height = load_s32(rdram, kHeight);
    // With a width of 0, x never meets the width again after the first row, so
    // y never reaches a height above 1: the game would count x on for ever
    // (only a mod or damaged memory gets here; game data is hash-checked). The
    // image ends as the height check ends it, before a pixel is read.
    if (width <= 0 && height > (width == 0 ? 1 : 0)) {
        game_report("%s: an image of width %d and height %d has no end; not decoded", GAME_REPORT_NAME(pic_decode_runs), width,
                    height);
        return;
    }
    int32_t x = -1, y = 0;
    uint32_t running = 0;
    // Decoding ends when y reaches the height (an image of no rows ends at once).
    auto advance = [&] {
        if (++x == width) x = 0, ++y;
        return y < height;
    };
    for (;;) {
        const int32_t length = static_cast<int32_t>(call(rdram, ctx, vram::pic_read_length));
        for (int32_t i = 1; i < length; ++i) {
            if (!advance()) return;
            const uint32_t painted = get(rdram, ctx, info, x, y);
            if (painted != 0) running = painted & ~1u;
            put(rdram, ctx, info, x, y, running);
        }
        if (!advance()) return;
        running = call(rdram, ctx, vram::pic_read_colour, info);
        put(rdram, ctx, info, x, y, running);
        if (flag(rdram, ctx))
            call(rdram, ctx, vram::pic_chain_runs, info, static_cast<uint32_t>(x), static_cast<uint32_t>(y), running);
    }
}

// a0 record, a1 x, a2 y, a3 colour: a chain that ends at the right edge and
// paints nothing below the last row.
void pic_chain_runs(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx), colour = arg3(ctx);
    const int32_t width = load_s32(rdram, kWidth), height = load_s32(rdram, kHeight);
    int32_t x = static_cast<int32_t>(arg1(ctx)), y = static_cast<int32_t>(arg2(ctx));
    while (chain_step(rdram, ctx, x)) {
        if (!(x < width)) return;
        if (y < height) y += 1;
        if (y < height) put(rdram, ctx, info, x, y, colour);
    }
}

// v0 = the next length: k flags of 1 and a 0, then k + 1 bits. A field wider
// than 30 bits would not fit a length; it is reported and read as 2^31 - 1.
void pic_read_length(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t k = 1;
    while (flag(rdram, ctx)) ++k;
    const uint32_t v = call(rdram, ctx, vram::bit_read, k);
    if (k > 30) {
        game_report("%s: a length field of %u bits; the image ends", GAME_REPORT_NAME(pic_read_length), k);
        return set_v0(ctx, 0x7FFFFFFF);
    }
    set_v0(ctx, (1u << k) + v - 1);
}

// a0 record: v0 = the next colour (a palette index, or a direct colour new or from the cache).
void pic_read_colour(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx);
    const uint32_t depth = load_u32(rdram, info + kInfoDepth);
    if (static_cast<int32_t>(depth) < 15) return set_v0(ctx, call(rdram, ctx, vram::bit_read, depth));
    if (flag(rdram, ctx)) {
        const uint32_t index = call(rdram, ctx, vram::bit_read, 7);
        return set_v0(ctx, call(rdram, ctx, vram::pic_cache_hit, info, index));
    }
    const uint32_t code = call(rdram, ctx, vram::bit_read, depth);
    set_v0(ctx, call(rdram, ctx, vram::pic_cache_insert, info, code));
}

// a0 record: texels of the colour key become 0 (15-bit images).
void pic_apply_colour_key(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t info = arg0(ctx);
    const uint32_t key = load_u32(rdram, info + kInfoKey);
    const int32_t width = load_s32(rdram, kWidth), height = load_s32(rdram, kHeight);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if ((get(rdram, ctx, info, x, y) & ~1u) == key)
                call(rdram, ctx, vram::pic_clear_pixel_16, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

// a0 bytes, a1 word set to 1 when the area is a heap block: v0 = a cleared
// area, a borrowed frame-sized region when the heap has no room, or 0.
void pic_alloc_work(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t bytes = (arg0(ctx) + 7) & ~7u, from_heap = arg1(ctx);
    uint32_t area = call(rdram, ctx, vram::heap_alloc, bytes);
    if (area != 0) {
        store_u32(rdram, from_heap, 1);
    } else {
        if (load_u16(rdram, kKernelBorrowing) == 0) return set_v0(ctx, 0);
        const uint32_t index = load_u16(rdram, kKernelFrameIndex);
        const uint32_t m = index == 2 ? 0 : index + 1;
        area = call(rdram, ctx, kIsHighResolution) != 0 ? 0x80400000 + m * 0x100000 : 0x8038F800 + m * 153600;
        if (uint64_t{area} - vuderu::kRdramVramBase + bytes > vuderu::kRdramSize) {
            game_report("%s: %u bytes at 0x%08X would reach past RDRAM", GAME_REPORT_NAME(pic_alloc_work), bytes, area);
            return set_v0(ctx, 0);
        }
    }
    for (uint32_t i = 0; i < bytes; ++i) store_u8(rdram, area + i, 0);
    set_v0(ctx, area);
}

}  // namespace game
