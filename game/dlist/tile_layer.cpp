// The tile layer part (kind 11): an endlessly repeating background of 32 x 32
// colour-index tiles. Each frame the 11 x 9 cells over the screen are gathered
// from the block map, each distinct tile is loaded once and every cell using it
// drawn as a texture rectangle, mirrored as its entry says.
#include "common/log.h"
#include "game/dlist/display_list.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using dlist::emit;
constexpr uint32_t kOpaqueList = 0x80043830, kTranslucentList = 0x80043848;
// The first cell starts up to 31 pixels off the screen, so 11 columns still reach 352 - 31 = 321
// pixels and 9 rows reach 257. One fewer of either could leave a gap on a 320 x 240 screen.
constexpr int kRows = 9, kColumns = 11;
cvlog::Limiter g_dimension_reports(4, 1000);

// The remainder in C++ takes the sign of the dividend; this one stays in 0 to m - 1 for a positive
// m, so -5 modulo 32 is 27.
int32_t floor_mod(int32_t a, int32_t m) {
    const int32_t r = a % m;
    return r < 0 ? r + m : r;
}

void tile_load(uint8_t* rdram, uint32_t format, uint32_t base, uint32_t entry) {
    if (format != 1 && format != 2) return;
    // An entry holds the tile number in bits 0-9, the vertical and horizontal mirror bits in 10
    // and 11, and the palette bank in 12-15.
    const uint32_t n = entry & 0x3FF, bank = entry >> 12;
    const bool four = format == 1;
    // A tile is 512 bytes at 4 bits per texel and 1024 at 8, so tile 3 lies 1536 or 3072 bytes
    // past the base. Both are loaded as 16-bit units, 256 or 512 of them.
    emit(rdram, 0xFD500000, base + (four ? 512 : 1024) * n);
    emit(rdram, 0xF5500000, 0x0705C170);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF3000000, four ? 0x070FF400 : 0x071FF200);
    dlist::pipe_sync(rdram);
    // Only 4-bit tiles carry the bank, since 8-bit texels index the whole 256-colour palette.
    if (four)
        emit(rdram, 0xF5400400, 0x0005C170 | bank << 20);
    else
        emit(rdram, 0xF5480800, 0x0005C170);
    emit(rdram, 0xF2000000, 0x0007C07C);
}

// Draws with whatever tile was loaded last, so tile_load must come first. Mirroring is done here
// by starting at texel 31 (0x3E0 = 31 * 32) and stepping backwards, which lets mirrored cells
// share a load.
void cell_rect(uint8_t* rdram, vuderu_context* ctx, int32_t x, int32_t y, uint32_t entry) {
    const bool hflip = entry & 0x800, vflip = entry & 0x400;
    int32_t s0 = hflip ? 0x3E0 : 0, dsdx = hflip ? -1024 : 1024;
    int32_t t0 = vflip ? 0x3E0 : 0, dtdy = vflip ? -1024 : 1024;
    const int32_t scale = dlist::high_resolution(rdram, ctx) ? 8 : 4;
    // In high resolution a cell covers twice the pixels on each axis, so the texture advances half
    // a texel per pixel.
    if (scale == 8) dsdx /= 2, dtdy /= 2;
    const int32_t xl = scale * x, yl = scale * y, xh = scale * (x + 32), yh = scale * (y + 32);
    const auto pos = [](int32_t c) { return static_cast<uint32_t>(c > 0 ? c : 0) & 0xFFF; };
    emit(rdram, 0xE4000000 | pos(xh) << 12 | pos(yh), pos(xl) << 12 | pos(yl));
    // The rectangle's corners were held at 0, so the start is corrected from the unclamped edges
    // and the signed steps.
    const int32_t s = s0 - dlist::clip_adjust(xl, dsdx), t = t0 - dlist::clip_adjust(yl, dtdy);
    emit(rdram, 0xE1000000, static_cast<uint32_t>(s) << 16 | (static_cast<uint32_t>(t) & 0xFFFF));
    emit(rdram, 0xF1000000, (static_cast<uint32_t>(dsdx) & 0xFFFF) << 16 | (static_cast<uint32_t>(dtdy) & 0xFFFF));
}
}  // namespace

// a0 part, a1 parameter block.
void tile_layer_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), params = arg1(ctx), s = load_u32(rdram, part + 0x2C);
    store_u8(rdram, part + 0x22, 1);
    store_f32(rdram, s + 0x00, static_cast<float>(load_s16(rdram, params + 0x00)));
    store_f32(rdram, s + 0x04, static_cast<float>(load_s16(rdram, params + 0x02)));
    store_f32(rdram, s + 0x08, 0.0f);
    store_f32(rdram, s + 0x0C, 0.0f);
    store_u16(rdram, s + 0x10, 0);
    store_u16(rdram, s + 0x12, 0);
    // One word copies four byte-sized dimensions: blocks across and down, then cells across and
    // down per block.
    store_u32(rdram, s + 0x14, load_u32(rdram, params + 0x04));
    store_u32(rdram, s + 0x18, 0xFFFFFFFF);
    store_u16(rdram, s + 0x1C, load_u16(rdram, params + 0x08));
    store_u16(rdram, s + 0x1E, load_u16(rdram, params + 0x0A));
    // The four words are the block grid, the cell table, the texel base and the palette, in the
    // order the draw reads them from +0x20.
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, s + 0x20 + i, load_u32(rdram, params + 0x0C + i));
}

// a0 part.
void tile_layer_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t st = load_u32(rdram, arg0(ctx) + 0x2C);
    const uint32_t id = load_u16(rdram, st + 0x1E);
    dlist::pipe_sync(rdram);
    dlist::segment(rdram, 3, call(rdram, ctx, vram::resource_address, id) & 0x7FFFFFFF);
    // This is the low byte of the tint word; anything below 255 selects the translucent list and
    // sends the tint as primitive colour.
    if (load_u8(rdram, st + 0x1B) == 255) {
        dlist::call_list(rdram, kOpaqueList);
    } else {
        dlist::call_list(rdram, kTranslucentList);
        emit(rdram, 0xFA000000, load_u32(rdram, st + 0x18));
    }
    dlist::palette_load(rdram, load_u32(rdram, st + 0x2C));

    const int32_t bw = load_u8(rdram, st + 0x14), bh = load_u8(rdram, st + 0x15);
    const int32_t cw = load_u8(rdram, st + 0x16), ch = load_u8(rdram, st + 0x17);
    if (bw == 0 || bh == 0 || cw == 0 || ch == 0) [[unlikely]] {
        // The game would divide by zero; the layer is drawn without cells instead.
        if (g_dimension_reports.allow())
            cvlog::log(cvlog::Game, "%s: map of %d x %d blocks of %d x %d cells, not drawn", GAME_REPORT_NAME(tile_layer_draw),
                       bw, bh, cw, ch);
        return;
    }
    const int32_t map_columns = bw * cw, map_rows = bh * ch;
    const int32_t sx = static_cast<int16_t>(mips::trunc_w(load_f32(rdram, st + 0x00)));
    const int32_t sy = static_cast<int16_t>(mips::trunc_w(load_f32(rdram, st + 0x04)));
    // Splits the scroll into a pixel offset and a whole map cell. Scroll 70 gives offset -6 and
    // position 64, column 2. Scroll -5 gives offset -27 and position -32, which wraps to column 63
    // on a map 64 columns wide.
    const int32_t offx = -floor_mod(sx, 32), offy = -floor_mod(sy, 32);
    const int32_t px = floor_mod(static_cast<int16_t>(sx + offx), map_columns * 32);
    const int32_t py = floor_mod(static_cast<int16_t>(sy + offy), map_rows * 32);

    const uint32_t grid = call(rdram, ctx, vram::resource_resolve, id, load_u32(rdram, st + 0x20));
    const uint32_t cells = call(rdram, ctx, vram::resource_resolve, id, load_u32(rdram, st + 0x24));
    // All cells are gathered before drawing, so that the loops below can look ahead for further
    // uses of a tile.
    uint16_t entries[kRows][kColumns];
    int32_t row = py / 32;
    for (int i = 0; i < kRows; ++i) {
        int32_t column = px / 32;
        for (int j = 0; j < kColumns; ++j) {
            // The grid gives a block number and the cell table holds cw * ch entries per block.
            // With 4 blocks across and 8 x 8 cells each, row 10, column 19 reads grid byte 1 * 4 +
            // 2 = 6, then entry 2 * 8 + 3 = 19 of that block.
            const uint32_t block = load_u8(rdram, grid + static_cast<uint32_t>((row / ch) * bw + column / cw));
            entries[i][j] = load_u16(rdram, cells + 2 * (block * static_cast<uint32_t>(cw * ch) +
                                                         static_cast<uint32_t>((row % ch) * cw + column % cw)));
            // Wrapping at each step repeats the map, even one smaller than the screen.
            column = (column + 1) % map_columns;
        }
        row = (row + 1) % map_rows;
    }

    const uint32_t format = load_u16(rdram, st + 0x1C) & 3, base = load_u32(rdram, st + 0x28);
    const int32_t left = load_s16(rdram, dlist::kScissor), top = load_s16(rdram, dlist::kScissor + 2);
    const int32_t right = load_s16(rdram, dlist::kScissor + 4), bottom = load_s16(rdram, dlist::kScissor + 6);
    // One bit per column marks the cells already drawn.
    uint16_t done[kRows] = {};
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const int32_t x = 32 * j + offx, y = 32 * i + offy;
            if ((done[i] >> j) & 1) continue;
            // An off-screen cell does not cause a load. Later matches of a loaded tile are drawn
            // without this test.
            if (!(x <= right && x + 32 >= left && y <= bottom && y + 32 >= top)) continue;
            // The key leaves out the two mirror bits but keeps the bank, because the bank is set
            // while loading and cells of different banks cannot share a load.
            const uint32_t key = entries[i][j] & 0xF3FF;
            tile_load(rdram, format, base, entries[i][j]);
            // The search can start at the current cell: an earlier visible cell with this key
            // would already have marked this one as drawn.
            for (int k = i; k < kRows; ++k)
                for (int l = k == i ? j : 0; l < kColumns; ++l)
                    if ((entries[k][l] & 0xF3FFu) == key) {
                        done[k] |= static_cast<uint16_t>(1u << l);
                        cell_rect(rdram, ctx, 32 * l + offx, 32 * k + offy, entries[k][l]);
                    }
        }
    }
}

}  // namespace game
