// One frame's display list as the draw pass builds it: the frame opening, a
// perspective view, 150 model parts (fifteen chains of ten, each multiplying by
// its parent, with render-state lists, colours and lights) and one tile layer.
// The draw routines run through the address lookup, as the kernel calls them.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kWritePointer = 0x8008D5BC;
constexpr uint32_t kFrameRecord = 0x800692B0;
constexpr uint32_t kParts = 0x80200000, kStates = 0x80210000, kMatrices = 0x80300000, kResource = 0x80400000;
constexpr uint32_t kParams = 0x80220000;
constexpr uint32_t kModelParts = 150;

void returns_zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
void resource_address(uint8_t*, vuderu_context* ctx) { ctx->r2 = kResource; }
void resource_resolve(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kResource + (ctx->r5 & 0xFFFFFF))));
}

uint32_t part(uint32_t i) { return kParts + 0x40 * i; }
uint32_t state(uint32_t i) { return kStates + 0xC0 * i; }

void BM_dlist_frame_150_model_parts(benchmark::State& st) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    using vuderu::overlays::add_runtime_function;
    add_runtime_function(static_cast<int32_t>(0x80130290), returns_zero);  // main segment: screen options
    add_runtime_function(static_cast<int32_t>(0x801302CC), returns_zero);
    add_runtime_function(static_cast<int32_t>(0x80005204), resource_address);
    add_runtime_function(static_cast<int32_t>(0x8000522C), resource_resolve);
    m.run(0x80007B70, {});  // drawing state at start-up

    // The view (part 0), kind 1.
    vuderu::store_u32(r, part(0) + 0x2C, state(0));
    const float view[14] = {45, 1.333f, 10, 4000, 1, 0, 100, 300, 0, 0, 0, 0, 1, 0};
    for (uint32_t i = 0; i < 14; ++i) vuderu::store_f32(r, kParams + 4 * i, view[i]);
    m.run(0x80007BD0, {part(0), kParams});
    // The model parts: set up from one block each.
    for (uint32_t i = 1; i <= kModelParts; ++i) {
        const uint32_t p = part(i), b = kParams + 0x100 + 0x40 * i;
        vuderu::store_u32(r, p + 0x2C, state(i));
        vuderu::store_u32(r, p + 0x0C, (i - 1) % 10 == 0 ? part(0) : part(i - 1));
        vuderu::store_f32(r, b + 0, static_cast<float>(i));
        vuderu::store_u16(r, b + 0x0E, static_cast<uint16_t>(100 * i));
        const uint32_t mode = (i - 1) % 10 == 0 ? 0 : 2;
        vuderu::store_u32(r, b + 0x14, mode << 16 | 0x2100 | (i % 3 == 0 ? 1 : 2));
        vuderu::store_u16(r, b + 0x18, 1);
        vuderu::store_u32(r, b + 0x1C, 0x06000100 + 8 * i);
        vuderu::store_f32(r, b + 0x30, 1.0f);
        m.run(0x8000B960, {p, b});
    }
    // The tile layer: a 4 x 4 map of 2 x 2 blocks of 8-bit tiles.
    const uint32_t tiles = part(kModelParts + 1), tile_params = kParams + 0x8000;
    vuderu::store_u32(r, tiles + 0x2C, state(kModelParts + 1));
    const uint32_t words[7] = {0x00100020, 0x04040202, 0x00020006, 0x07000100, 0x07000200, 0x80500000, 0x80510000};
    for (uint32_t i = 0; i < 7; ++i) vuderu::store_u32(r, tile_params + 4 * i, words[i]);
    for (uint32_t i = 0; i < 16; ++i) vuderu::store_u8(r, kResource + 0x100 + i, static_cast<uint8_t>(i));
    for (uint32_t i = 0; i < 64; ++i) vuderu::store_u16(r, kResource + 0x200 + 2 * i, static_cast<uint16_t>(i % 24));
    m.run(0x80013730, {tiles, tile_params});

    uint32_t bytes = 0;
    for (auto _ : st) {
        vuderu::store_u32(r, kWritePointer, kFrameRecord);
        vuderu::store_u32(r, 0x8008D5C8, kMatrices);  // 64-byte units
        vuderu::store_u32(r, 0x8008D5CC, kMatrices + 64 * 400);
        vuderu::store_u32(r, 0x8008D5C0, kMatrices + 0x10000);  // 16-byte units
        vuderu::store_u32(r, 0x8008D5C4, kMatrices + 0x10040);
        m.run(0x800079B0, {});
        m.run(0x80007750, {});
        m.run(0x800078AC, {});
        m.run(0x80007DE4, {part(0)});
        for (uint32_t i = 1; i <= kModelParts; ++i) {
            vuderu::store_u32(r, part(i) + 0x1C, 0);
            m.run(0x8000C768, {part(i)});
        }
        m.run(0x80013828, {tiles});
        bytes = vuderu::load_u32(r, kWritePointer) - kFrameRecord;
    }
    st.counters["list_bytes"] = bytes;
}
BENCHMARK(BM_dlist_frame_150_model_parts)->Unit(benchmark::kMicrosecond);

}  // namespace
