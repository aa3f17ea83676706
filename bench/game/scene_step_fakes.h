#pragma once
// The services a scene frame's benchmark answers at once: 0, the actor
// record at a fixed address, a record copy standing at step 2, and the scene
// clock at a fixed time.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <array>
#include <cstdint>
#include <vector>

#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"

#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"

namespace gamebench::scene_fakes {

inline constexpr uint32_t kRecord = 0x80300000;

inline void zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
// A service that answers V at once (a frame count, a gathered part count).
template <uint32_t V>
void answers(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = V;
}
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

// A cast chain of `members` controllers one below the other under a cast
// manager at `manager` (0x1000 apart), each with a root part and its state
// record; member n's record is manager + 0x1000 (n + 1) + 0x200.
inline constexpr uint32_t kCastManager = 0x80600000;
inline void plant_cast_chain(uint8_t* rdram, uint32_t members) {
    vuderu::store_u32(rdram, ::game::step_services::kCastManagerObjectWord, kCastManager);
    for (uint32_t n = 0; n <= members; ++n) {
        const uint32_t o = kCastManager + 0x1000 * n;
        vuderu::store_u32(rdram, o + 0x08, n < members ? o + 0x1000 : 0);
        vuderu::store_u32(rdram, o + 0x24, n > 0 ? o + 0x100 : 0);
        vuderu::store_u32(rdram, o + 0x100 + 0x2C, o + 0x200);
    }
}
inline constexpr uint32_t member_record(uint32_t n) { return kCastManager + 0x1000 * (n + 1) + 0x200; }
// Actor 3's holder (its object and gathered-table words at `pair`) with
// `parts` parts in its list and table, part k at part(k), its compact record 0x40 on.
inline constexpr uint32_t kHolder = 0x80610000, kHolderTable = 0x80618000;
inline constexpr uint32_t holder_part(uint32_t k) { return 0x80611000 + 0x100 * k; }
inline void plant_holder(uint8_t* rdram, uint32_t pair, uint32_t parts) {
    vuderu::store_u32(rdram, pair, kHolder);
    vuderu::store_u32(rdram, pair + 4, kHolderTable);
    uint32_t prev = kHolder + 0x24;
    for (uint32_t k = 0; k < parts; ++k) {
        const uint32_t p = holder_part(k);
        vuderu::store_u32(rdram, prev, p);
        vuderu::store_u32(rdram, p + 0x30, p + 0x40);
        vuderu::store_u32(rdram, kHolderTable + 4 * k, p);
        prev = p + 0x10;
    }
}

// The benchmark's loop: each frame, every script's current step called once
// through its looked-up routine (a0 and a1 zero), as the director's drivers do;
// the step numbers the last frame's calls returned.
template <std::size_t N>
std::array<int32_t, N> run_steps(benchmark::State& state, uint8_t* rdram, vuderu_context& ctx, const uint32_t (&steps)[N]) {
    std::vector<vuderu_func*> funcs;
    for (uint32_t s : steps) funcs.push_back(get_function(static_cast<int32_t>(s)));
    std::array<int32_t, N> results{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < N; ++i) {
            ctx.r4 = 0;
            ctx.r5 = 0;
            funcs[i](rdram, &ctx);
            results[i] = static_cast<int32_t>(ctx.r2);
        }
        benchmark::DoNotOptimize(results);
    }
    return results;
}

}  // namespace gamebench::scene_fakes
