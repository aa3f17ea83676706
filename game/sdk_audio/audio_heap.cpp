// The audio library's bump heap (16-byte blocks, never freed), its two-word
// doubly linked list and its byte copy.
#include "game/support/routine.h"

namespace game {

// a0 heap, a1 block, a2 length: base rounded up to 16, current = base, count 0.
void audio_heap_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t heap = arg0(ctx), block = arg1(ctx);
    const uint32_t r = block & 15;
    const uint32_t base = r != 0 ? block - r + 16 : block;
    store_u32(rdram, heap + 0x0, base);
    store_u32(rdram, heap + 0x4, base);
    store_u32(rdram, heap + 0x8, arg2(ctx));
    store_u32(rdram, heap + 0xC, 0);
}

// a0 file, a1 line (unused), a2 heap, a3 count, stack size: a block of
// count * size bytes rounded up to 16, or 0 when it does not fit.
void audio_heap_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t heap = arg2(ctx);
    const uint32_t bytes = (arg3(ctx) * stack_arg(rdram, ctx, 4) + 15) & ~15u;
    const uint32_t current = load_u32(rdram, heap + 0x4);
    const uint32_t end = load_u32(rdram, heap + 0x0) + load_u32(rdram, heap + 0x8);
    if (current + bytes <= end) {
        store_u32(rdram, heap + 0x4, current + bytes);
        return set_v0(ctx, current);
    }
    set_v0(ctx, 0);
}

// a0 node, a1 node to link it after.
void audio_link(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t node = arg0(ctx), after = arg1(ctx);
    const uint32_t next = load_u32(rdram, after);
    store_u32(rdram, node, next);
    store_u32(rdram, node + 4, after);
    if (next != 0) store_u32(rdram, next + 4, node);
    store_u32(rdram, after, node);
}

// a0 node: out of its list; its own words stay as they were.
void audio_unlink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t node = arg0(ctx);
    const uint32_t next = load_u32(rdram, node), prev = load_u32(rdram, node + 4);
    if (next != 0) store_u32(rdram, next + 4, prev);
    if (prev != 0) store_u32(rdram, prev, next);
}

// a0 source, a1 destination, a2 s32 count: byte by byte, lowest address first
// (n & 3 single bytes, then four per round).
void audio_copy(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t src = arg0(ctx), dst = arg1(ctx);
    const int32_t n = static_cast<int32_t>(arg2(ctx));
    if (n <= 0) return;
    for (int32_t i = 0; i < n; ++i) store_u8(rdram, dst++, load_u8(rdram, src++));
}

}  // namespace game
