// The game heap: one range of RDRAM, blocks chained in address order between two
// sentinels (each block's 16-byte header at its end), first fit from either end.
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

namespace {
constexpr uint32_t kHeap = 0x80091BC0;      // base, size, head header, tail header
constexpr uint32_t kAlignMask = 0x80047940;  // 7, or 0xFFF for one page-aligned request

// Header fields.
constexpr uint32_t kData = 0x0, kSize = 0x4, kPrev = 0x8, kNext = 0xC;

bool is_kseg0_address(uint32_t a) { return a >= 0x80000000u && a <= 0x80FFFFFFu; }

uint32_t block_size_for(int32_t n) { return (static_cast<uint32_t>(n) + 23) & ~7u; }

// A chain walk visits at most one header per 8 bytes of RDRAM: a longer walk
// means the chain loops.
constexpr uint32_t kMaxHeaders = vuderu::kRdramSize / 8;

// Writes the header of a new `size`-byte block at `data`, chained between `prev`
// and `next`, and returns its address; linking the neighbours to it is the caller's.
uint32_t write_block_header(uint8_t* rdram, uint32_t data, uint32_t size, uint32_t prev, uint32_t next) {
    const uint32_t header = data + size - 16;
    store_u32(rdram, header + kData, data);
    store_u32(rdram, header + kSize, size);
    store_u32(rdram, header + kPrev, prev);
    store_u32(rdram, header + kNext, next);
    return header;
}
}  // namespace

// a0 address, a1 count: clears the bytes (nothing for a count of 0 or less).
void mem_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t addr = arg0(ctx);
    const int32_t count = static_cast<int32_t>(arg1(ctx));
    for (int32_t i = 0; i < count; ++i) store_u8(rdram, addr + i, 0);
}

// a0 destination, a1 source, a2 count: byte by byte, lowest address first.
void mem_copy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dst = arg0(ctx);
    const uint32_t src = arg1(ctx);
    // A count of 0 or less copies nothing.
    const int32_t count = static_cast<int32_t>(arg2(ctx));
    for (int32_t i = 0; i < count; ++i) store_u8(rdram, dst + i, load_u8(rdram, src + i));
}

// a0 base, a1 size: a new, empty heap over the range, cleared.
void heap_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t base = arg0(ctx);
    const uint32_t size = arg1(ctx);
    call(rdram, ctx, vram::mem_clear, base, size);
    const uint32_t tail = base + size - 16;
    store_u32(rdram, kHeap + 0x0, base);
    store_u32(rdram, kHeap + 0x4, size);
    store_u32(rdram, kHeap + 0x8, base);
    store_u32(rdram, kHeap + 0xC, tail);
    store_u32(rdram, base + kData, base);
    store_u32(rdram, base + kSize, 16);
    store_u32(rdram, base + kPrev, 0);
    store_u32(rdram, base + kNext, tail);
    store_u32(rdram, tail + kData, tail);
    store_u32(rdram, tail + kSize, 16);
    store_u32(rdram, tail + kPrev, base);
    store_u32(rdram, tail + kNext, 0);
}

// a0 request: v0 = data address of a block from the low end, or 0.
void heap_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    set_v0(ctx, 0);
    if (n <= 0) return;
    const uint32_t need = block_size_for(n);
    const uint32_t mask = load_u32(rdram, kAlignMask);
    uint32_t cur = load_u32(rdram, kHeap + 0x8);
    if (cur == 0) return;
    for (uint32_t steps = 0; load_u32(rdram, cur + kNext) != 0; ++steps) {
        if (steps == kMaxHeaders) table_overflow("heap_alloc", kHeap, kMaxHeaders);
        const uint32_t next = load_u32(rdram, cur + kNext);
        const uint32_t candidate = (cur + 16 + mask) & ~mask;
        // The gap as a signed byte count: a page-aligned candidate can lie beyond
        // the next block, which is no room at all.
        if (static_cast<int32_t>(load_u32(rdram, next + kData) - candidate) >= static_cast<int32_t>(need)) {
            const uint32_t header = write_block_header(rdram, candidate, need, cur, next);
            store_u32(rdram, next + kPrev, header);
            store_u32(rdram, cur + kNext, header);
            set_v0(ctx, candidate);
            return;
        }
        cur = next;
    }
}

// a0 request: v0 = data address of a block from the high end, or 0.
void heap_alloc_top(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    set_v0(ctx, 0);
    if (n <= 0) return;
    const uint32_t need = block_size_for(n);
    const uint32_t mask = load_u32(rdram, kAlignMask);
    uint32_t cur = load_u32(rdram, kHeap + 0xC);
    if (cur == 0) return;
    for (uint32_t steps = 0; load_u32(rdram, cur + kPrev) != 0; ++steps) {
        if (steps == kMaxHeaders) table_overflow("heap_alloc_top", kHeap, kMaxHeaders);
        const uint32_t p = load_u32(rdram, cur + kPrev);
        const uint32_t candidate = (load_u32(rdram, cur + kData) - need) & ~mask;
        if (candidate >= p + 16) {
            const uint32_t header = write_block_header(rdram, candidate, need, p, cur);
            store_u32(rdram, p + kNext, header);
            store_u32(rdram, cur + kPrev, header);
            set_v0(ctx, candidate);
            return;
        }
        cur = p;
    }
}

namespace {
void with_mask(uint8_t* rdram, vuderu_context* ctx, uint32_t allocator, uint32_t mask) {
    store_u32(rdram, kAlignMask, mask);
    call(rdram, ctx, allocator, arg0(ctx));
    store_u32(rdram, kAlignMask, 7);
}
void then_clear(uint8_t* rdram, vuderu_context* ctx, uint32_t allocator) {
    const uint32_t n = arg0(ctx);
    const uint32_t addr = call(rdram, ctx, allocator, n);
    if (addr != 0) call(rdram, ctx, vram::mem_clear, addr, n);
    set_v0(ctx, addr);
}
}  // namespace

void heap_alloc_page_aligned(uint8_t* rdram, vuderu_context* ctx) { with_mask(rdram, ctx, vram::heap_alloc, 0xFFF); }
void heap_alloc_top_page_aligned(uint8_t* rdram, vuderu_context* ctx) {
    with_mask(rdram, ctx, vram::heap_alloc_top, 0xFFF);
}
void heap_alloc_clear(uint8_t* rdram, vuderu_context* ctx) { then_clear(rdram, ctx, vram::heap_alloc); }
void heap_alloc_top_clear(uint8_t* rdram, vuderu_context* ctx) { then_clear(rdram, ctx, vram::heap_alloc_top); }

// a0 data address: v0 = 0 when freed (its bytes cleared), else a0.
void heap_free(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t data = arg0(ctx);
    set_v0(ctx, data);
    const uint32_t head = load_u32(rdram, kHeap + 0x8);
    if (head == 0) return;
    const uint32_t tail = load_u32(rdram, kHeap + 0xC);
    uint32_t cur = head;
    for (uint32_t steps = 0; cur != 0; ++steps) {
        if (steps == kMaxHeaders) table_overflow("heap_free", kHeap, kMaxHeaders);
        const uint32_t next = load_u32(rdram, cur + kNext);
        if (next != 0 && load_u32(rdram, next + kPrev) != cur) {
            call(rdram, ctx, vram::heap_relink, cur);
            set_v0(ctx, data);
            return;
        }
        if (load_u32(rdram, cur + kData) == data) {
            if (cur == head || cur == tail) return;
            const uint32_t prev = load_u32(rdram, cur + kPrev);
            store_u32(rdram, prev + kNext, next);
            store_u32(rdram, next + kPrev, prev);
            call(rdram, ctx, vram::mem_clear, data, load_u32(rdram, cur + kSize));
            set_v0(ctx, 0);
            return;
        }
        cur = next;
    }
}

// a0 header whose successor does not point back to it: mends the chain.
void heap_relink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a0 = arg0(ctx);
    const uint32_t tail = load_u32(rdram, kHeap + 0xC);
    if (!is_kseg0_address(tail)) return;
    if (!is_kseg0_address(load_u32(rdram, tail + kPrev))) {
        store_u32(rdram, tail + kPrev, a0);
        store_u32(rdram, tail + kNext, 0);
        store_u32(rdram, tail + kSize, 16);
        store_u32(rdram, tail + kData, load_u32(rdram, kHeap + 0x0) + load_u32(rdram, kHeap + 0x4) - 16);
        return;
    }
    uint32_t r = tail;
    for (uint32_t steps = 0; r != 0; ++steps) {
        if (steps == kMaxHeaders) table_overflow("heap_relink", kHeap, kMaxHeaders);
        const uint32_t d = load_u32(rdram, r + kPrev);
        if (d == 0) return;  // the head sentinel
        if (load_u32(rdram, d + kNext) != r) {
            store_u32(rdram, r + kPrev, a0);
            store_u32(rdram, a0 + kNext, r);
            return;
        }
        if (d == a0) return;
        r = d;
    }
}

// Walks the chain and mends every broken back link.
void heap_check(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t cur = load_u32(rdram, kHeap + 0x8);
    for (uint32_t steps = 0; cur != 0; ++steps) {
        if (steps == kMaxHeaders) table_overflow("heap_check", kHeap, kMaxHeaders);
        const uint32_t next = load_u32(rdram, cur + kNext);
        if (next != 0 && load_u32(rdram, next + kPrev) != cur) call(rdram, ctx, vram::heap_relink, cur);
        cur = next;
    }
}

}  // namespace game
