#pragma once
// The services a scene frame's benchmark answers at once: 0, the actor
// record at a fixed address, a record copy standing at step 2, and the scene
// clock at a fixed time.
#include <cstdint>

#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"

namespace gamebench::scene_fakes {

inline constexpr uint32_t kRecord = 0x80300000;

inline void zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
inline void record(uint8_t*, vuderu_context* ctx) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kRecord))); }
inline void record_copy(uint8_t* rdram, vuderu_context* ctx) {
    vuderu::store_u32(rdram, static_cast<uint32_t>(ctx->r5) + 0x0C, 2);
    ctx->r2 = 1;
}
// scene_clock_passed(T) with the clock at `Us` microseconds.
template <uint64_t Us>
void clock_passed(uint8_t*, vuderu_context* ctx) {
    const uint64_t t = (static_cast<uint64_t>(static_cast<uint32_t>(ctx->r4)) << 32) | static_cast<uint32_t>(ctx->r5);
    ctx->r2 = Us >= t ? 1 : 0;
}

}  // namespace gamebench::scene_fakes
