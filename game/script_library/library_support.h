#pragma once
// Helpers the script library's routines share: 64-bit results in v0:v1, the OS
// clock and its conversion to microseconds through the runtime's 64-bit
// routines, and the walks over the library's (actor, key) record tables.
#include <cstdint>

#include "game/support/routine.h"

namespace game::script_library {

inline uint64_t pair64(uint32_t high, uint32_t low) { return (static_cast<uint64_t>(high) << 32) | low; }
inline void set_v64(vuderu_context* ctx, uint64_t v) {
    set_v0(ctx, static_cast<uint32_t>(v >> 32));
    ctx->r3 = sext(static_cast<uint32_t>(v));
}
// v0:v1 of the last call.
inline uint64_t result64(const vuderu_context* ctx) { return pair64(v0(ctx), static_cast<uint32_t>(ctx->r3)); }
inline uint64_t load_u64_pair(uint8_t* rdram, uint32_t a) { return pair64(load_u32(rdram, a), load_u32(rdram, a + 4)); }
inline void store_u64_pair(uint8_t* rdram, uint32_t a, uint64_t v) {
    store_u32(rdram, a, static_cast<uint32_t>(v >> 32));
    store_u32(rdram, a + 4, static_cast<uint32_t>(v));
}

// osGetTime: OS ticks.
uint64_t os_time(uint8_t* rdram, vuderu_context* ctx);
// ticks * 64 / 3000 as a 64-bit product and an unsigned 64-bit division.
uint64_t ticks_to_us(uint8_t* rdram, vuderu_context* ctx, uint64_t ticks);

// A fade's fraction on actor timer (actor, id) against `duration` (f32 bits):
// when the timer has passed the duration it is stopped and the answer is false.
// Otherwise true with `t` = s / duration, s being the elapsed microseconds
// (through the runtime's u64-to-double) divided by the f64 at `scale`, as f32.
bool timer_fraction(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t id, uint32_t duration_bits,
                    uint32_t scale, float& t);
// lerp_float(a, b, t) through the lookup, truncated toward zero as MIPS does.
uint32_t lerp_truncated(uint8_t* rdram, vuderu_context* ctx, float a, float b, float t);

// The first record of a table of `size`-byte records whose words +0 and +4 are
// (a, b), looked at over `limit` records; 0 when none. The walk also stops at
// the end of RDRAM: then one report naming the routine and 0.
uint32_t find_keyed(uint8_t* rdram, uint32_t table, uint32_t size, uint32_t limit, int32_t a, int32_t b,
                    const char* routine, uint32_t vram);
// The free record (both words -1) found the same way.
inline uint32_t find_free(uint8_t* rdram, uint32_t table, uint32_t size, uint32_t limit, const char* routine,
                          uint32_t vram) {
    return find_keyed(rdram, table, size, limit, -1, -1, routine, vram);
}
inline constexpr uint32_t kUnbounded = 0xFFFFFFFF;

}  // namespace game::script_library
