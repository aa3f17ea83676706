// Sprite sheets drawn in 3D: each cell of a sheet a textured quad of four
// vertices at the part's matrix, one unit further along z than the one before.
#include "common/log.h"
#include "game/dlist/display_list.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using dlist::emit;
constexpr uint32_t kTileBits = 0x000DC370;  // both axes mirror and clamp, mask 7
cvlog::Limiter g_vertex_reports(4, 1000);

// The end word of the vertex buffer that holds `p`, or 0 when it lies in
// neither (buffers not made through the allocator).
uint32_t buffer_end(uint8_t* rdram, uint32_t p) {
    for (uint32_t b = 0; b < 2; ++b) {
        const uint32_t start = load_u32(rdram, dlist::kVertexBuffers + 8 * b), end = load_u32(rdram, dlist::kVertexBuffers + 8 * b + 4);
        if (start <= p && p <= end && start != end) return end;
    }
    return 0;
}

void vertex(uint8_t* rdram, vuderu_context* ctx, uint32_t at, int32_t x, int32_t y, int32_t z, int32_t s, int32_t t) {
    store_u16(rdram, at + 0, static_cast<uint16_t>(x));
    store_u16(rdram, at + 2, static_cast<uint16_t>(y));
    store_u16(rdram, at + 4, static_cast<uint16_t>(z));
    store_u16(rdram, at + 8, static_cast<uint16_t>(s));
    store_u16(rdram, at + 0xA, static_cast<uint16_t>(t));
    call(rdram, ctx, vram::sprite_vertex_init, at);
}
}  // namespace

// a0 vertex: flag 0, colour opaque white.
void sprite_vertex_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx);
    store_u16(rdram, v + 6, 0);
    store_u32(rdram, v + 0xC, 0xFFFFFFFF);
}

// a0 cells per frame: the two frames' vertex buffers from the heap.
void sprite_vertex_buffers_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t bytes = arg0(ctx) * 64;
    for (uint32_t b = 0; b < 2; ++b) {
        const uint32_t start = call(rdram, ctx, vram::heap_alloc, bytes);
        store_u32(rdram, dlist::kVertexBuffers + 8 * b, start);
        store_u32(rdram, dlist::kVertexBuffers + 8 * b + 4, start + bytes);
    }
}

// a0 part: its sheet's cells as quads after the part's matrix.
void sprite_cells_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = dlist::part_state(rdram, arg0(ctx));
    const uint32_t r = call(rdram, ctx, vram::resource_resolve, load_u16(rdram, s + 0x00), load_u32(rdram, s + 0x28));
    const uint32_t word = load_u32(rdram, s + 0x24);
    const bool hmirror = (word >> 30) & 1, vmirror = (word >> 29) & 1;
    dlist::palette_load(rdram, 0x04000000);
    const uint32_t count = dlist::records_in_rdram(GAME_REPORT_NAME(sprite_cells_draw), r + 0xC, load_u16(rdram, r + 2), 12);
    const uint32_t format = load_u8(rdram, r + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t p = load_u32(rdram, dlist::kVertexPointer);
        const uint32_t end = buffer_end(rdram, p);
        if (end != 0 && p + 64 > end) [[unlikely]] {
            if (g_vertex_reports.allow())
                cvlog::log(cvlog::Game, "%s: vertex buffer full at 0x%08X, %u cells left", GAME_REPORT_NAME(sprite_cells_draw),
                           p, count - i);
            return;
        }
        const uint32_t c = r + 0xC + 12 * i;
        const int32_t w = load_u8(rdram, c + 5), h = load_u8(rdram, c + 6);
        const int32_t x = load_s16(rdram, c + 8), y = load_s16(rdram, c + 0xA);
        const int32_t z = static_cast<int16_t>(i);
        const int32_t x0 = hmirror ? -(x + w) : x, x1 = hmirror ? -x : x + w;
        const int32_t y0 = vmirror ? y : -(y + h), y1 = vmirror ? y + h : -y;
        const uint32_t f = load_u8(rdram, c + 4) ^ (hmirror ? 1 : 0) ^ (vmirror ? 2 : 0);
        const int32_t s0 = f & 1 ? w * 64 : 0, s1 = f & 1 ? 0 : w * 64;
        const int32_t t0 = f & 2 ? 0 : h * 64, t1 = f & 2 ? h * 64 : 0;
        dlist::ci_texture_load(rdram, format, load_u32(rdram, c), w, h, load_u8(rdram, c + 7), kTileBits);
        emit(rdram, 0x01004008, p);
        vertex(rdram, ctx, p, x0, y0, z, s0, t0);
        vertex(rdram, ctx, p + 16, x0, y1, z, s0, t1);
        vertex(rdram, ctx, p + 32, x1, y0, z, s1, t0);
        vertex(rdram, ctx, p + 48, x1, y1, z, s1, t1);
        store_u32(rdram, dlist::kVertexPointer, p + 64);
        emit(rdram, 0x06000206, 0x00060400);
    }
}

}  // namespace game
