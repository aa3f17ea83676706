/*
 * Time, interpolation and record-search helpers for the script library's routines. 64-bit
 * arithmetic goes through the SDK routines, each value passed as high word then low word and read
 * back with result64 before the next call can replace it.
 */
#include "game/script_library/library_support.h"

#include <bit>

#include "game/sdk/sdk_replaced.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/script_library.h"

namespace game::script_library {

uint64_t os_time(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, sdk::osGetTime);
    return result64(ctx);
}

// Computes ticks * 64 / 3000, multiplying first so the division loses less: 46875 ticks give
// 3000000, then 1000 us.
uint64_t ticks_to_us(uint8_t* rdram, vuderu_context* ctx, uint64_t ticks) {
    call(rdram, ctx, sdk::ll_mul, static_cast<uint32_t>(ticks >> 32), static_cast<uint32_t>(ticks), 0u, 64u);
    const uint64_t product = result64(ctx);
    call(rdram, ctx, sdk::ull_div, static_cast<uint32_t>(product >> 32), static_cast<uint32_t>(product), 0u, 3000u);
    return result64(ctx);
}

// An expired timer is stopped and t is left unwritten, so the caller must supply the end value on
// false. Otherwise t is elapsed time over duration: 500000 us with a scale of 1000000 and a
// duration of 2.0 gives 0.25.
bool timer_fraction(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t id, uint32_t duration_bits,
                    uint32_t scale, float& t) {
    if (call(rdram, ctx, vram::actor_timer_passed, actor, id, duration_bits) != 0) {
        call(rdram, ctx, vram::actor_timer_stop, actor, id);
        return false;
    }
    call(rdram, ctx, vram::actor_timer_elapsed_us, actor, id);
    const uint64_t us = result64(ctx);
    call(rdram, ctx, sdk::ull_to_d, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us));
    const float seconds = static_cast<float>(ctx->f0.d / load_f64(rdram, scale));
    t = seconds / std::bit_cast<float>(duration_bits);
    return true;
}

uint32_t lerp_truncated(uint8_t* rdram, vuderu_context* ctx, float a, float b, float t) {
    ctx->f12.fl = a;
    ctx->f14.fl = b;
    // With two leading floats in f12 and f14, the third argument travels as raw bits in a2.
    ctx->r6 = sext(f32_bits(t));
    call(rdram, ctx, vram::lerp_float);
    return mips::trunc_uw(ctx->f0.fl);
}

// Gives the address of the first record whose first two words are a and b, or 0. The range test
// precedes each read, so a large limit ends at RDRAM's edge.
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
