// The part contact pass of one encounter frame: two models of 30 contact parts
// each under one view (10 one-point attackers, 10 attackers sampled along a
// segment of three radii, 10 midpoint targets per model), both sides enabled;
// the side records are reset to "no contact yet" before every pass.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kContactView = 0x80600000, kContactParts = 0x80600100, kContactStates = 0x80610000;
constexpr uint32_t kContactSides[2] = {0x801BC03C, 0x801BC3D8};

// Part n: a record of 52 bytes under `parent` with its state record.
uint32_t plant_part(uint8_t* r, uint32_t n, uint32_t parent, uint16_t flags, float x, float radius) {
    const uint32_t p = kContactParts + 0x40 * n, st = kContactStates + 0x100 * n;
    for (uint32_t b = 0; b < 0x40; b += 4) vuderu::store_u32(r, p + b, 0);
    for (uint32_t b = 0; b < 0xB8; b += 4) vuderu::store_u32(r, st + b, 0);
    vuderu::store_u32(r, p + 0x0C, parent);
    vuderu::store_u8(r, p + 0x22, 1);
    vuderu::store_u32(r, p + 0x24, 0x80000900);
    vuderu::store_u16(r, p + 0x28, 0x1000);
    vuderu::store_u16(r, p + 0x2A, 6);
    vuderu::store_u32(r, p + 0x2C, st);
    vuderu::store_u8(r, st + 0x68, static_cast<uint8_t>(n));
    vuderu::store_u16(r, st + 0x6C, flags);
    vuderu::store_f32(r, st + 0x70, radius);
    const float y = 0.25f * static_cast<float>(n % 7);
    vuderu::store_f32(r, st + 0x04, x);
    vuderu::store_f32(r, st + 0x08, y);
    vuderu::store_f32(r, st + 0x98, x);
    vuderu::store_f32(r, st + 0x9C, y);
    vuderu::store_f32(r, st + 0xA4, x + 3.0f * radius);
    vuderu::store_f32(r, st + 0xA8, y + 1.0f);
    // Appended to the parent's children.
    uint32_t at = parent + 0x08;
    while (vuderu::load_u32(r, at) != 0) at = vuderu::load_u32(r, at);
    vuderu::store_u32(r, at, p);
    return p;
}

void BM_part_contact_pass(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    // The view of layer 0x1000, then the two models' roots as its children.
    for (uint32_t b = 0; b < 0x40; b += 4) vuderu::store_u32(r, kContactView + b, 0);
    vuderu::store_u32(r, kContactView + 0x24, 0xFFFFFFFF);
    vuderu::store_u16(r, kContactView + 0x28, 0x1000);
    vuderu::store_u16(r, kContactView + 0x2A, 1);
    vuderu::store_u8(r, kContactView + 0x22, 1);
    vuderu::store_u32(r, game::kernel::kPartRoot, kContactView);
    uint32_t n = 0;
    for (uint32_t side = 0; side < 2; ++side) {
        const uint16_t bit = side == 0 ? 0x0002 : 0x0004;
        const float base = side == 0 ? 0.0f : 6.0f;
        const uint32_t root = plant_part(r, n++, kContactView, bit, base, 1.0f);
        for (uint32_t i = 0; i < 30; ++i) {
            const uint16_t flags = i < 10 ? 0x0210 : i < 20 ? 0x02A0 : 0x0140;
            plant_part(r, n++, root, static_cast<uint16_t>(flags | bit), base + 0.2f * static_cast<float>(i), 0.5f + 0.05f * static_cast<float>(i % 10));
        }
    }
    uint32_t hits = 0;
    for (auto _ : state) {
        for (uint32_t s : kContactSides) {
            vuderu::store_u8(r, s + 0x2DE, 1);
            vuderu::store_u8(r, s + 0x2E8, 0);
            vuderu::store_f32(r, s + 0x2EC, 1.0f);
        }
        m.run(game::vram::part_contact_pass, {});
        hits += vuderu::load_u8(r, kContactSides[0] + 0x2DF) + vuderu::load_u8(r, kContactSides[1] + 0x2DF);
    }
    if (hits == 0) state.SkipWithError("the models should touch");
    if (vuderu::load_u8(r, 0x80062D20) != 30 || vuderu::load_u8(r, 0x80062D21) != 30)
        state.SkipWithError("every contact part should be gathered");
}
BENCHMARK(BM_part_contact_pass)->Unit(benchmark::kMicrosecond);

}  // namespace
