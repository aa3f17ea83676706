#include "game/script_library/library_support.h"

#include "game/sdk/sdk_replaced.h"
#include "game/support/missing.h"

namespace game::script_library {

uint64_t os_time(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, sdk::osGetTime);
    return result64(ctx);
}

uint64_t ticks_to_us(uint8_t* rdram, vuderu_context* ctx, uint64_t ticks) {
    call(rdram, ctx, sdk::ll_mul, static_cast<uint32_t>(ticks >> 32), static_cast<uint32_t>(ticks), 0u, 64u);
    const uint64_t product = result64(ctx);
    call(rdram, ctx, sdk::ull_div, static_cast<uint32_t>(product >> 32), static_cast<uint32_t>(product), 0u, 3000u);
    return result64(ctx);
}

uint32_t find_keyed(uint8_t* rdram, uint32_t table, uint32_t size, uint32_t limit, int32_t a, int32_t b,
                    const char* routine, uint32_t vram) {
    for (uint32_t i = 0; i < limit; ++i) {
        const uint32_t at = table + size * i;
        if (!in_rdram(at, size)) {
            game_report("%s (0x%08X): no record found before the end of RDRAM", routine, vram);
            return 0;
        }
        if (load_s32(rdram, at) == a && load_s32(rdram, at + 4) == b) return at;
    }
    return 0;
}

}  // namespace game::script_library
