// The SDK's byte-range routines: zero, copy (overlap-safe), compare.
#include "game/support/routine.h"

namespace game {

// a0 address, a1 count: clears the bytes; nothing for a count of 0 or less.
void block_zero(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t addr = arg0(ctx);
    const int32_t count = static_cast<int32_t>(arg1(ctx));
    for (int32_t i = 0; i < count; ++i) store_u8(rdram, addr + i, 0);
}

// a0 source, a1 destination, a2 count; v0 = destination. A destination inside the
// source range is copied from the last byte down, so overlaps move correctly.
void block_copy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t src = arg0(ctx);
    const uint32_t dst = arg1(ctx);
    const uint32_t count = arg2(ctx);
    set_v0(ctx, dst);
    if (count == 0 || src == dst) return;
    if (dst < src || dst >= src + count) {
        for (uint32_t i = 0; i < count; ++i) store_u8(rdram, dst + i, load_u8(rdram, src + i));
    } else {
        for (uint32_t i = count; i-- > 0;) store_u8(rdram, dst + i, load_u8(rdram, src + i));
    }
}

// a0, a1 the two ranges, a2 count: v0 = 0 when equal (or count <= 0), else 1.
void block_compare(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx);
    const uint32_t b = arg1(ctx);
    const int32_t count = static_cast<int32_t>(arg2(ctx));
    for (int32_t i = 0; i < count; ++i) {
        if (load_u8(rdram, a + i) != load_u8(rdram, b + i)) {
            set_v0(ctx, 1);
            return;
        }
    }
    set_v0(ctx, 0);
}

}  // namespace game
