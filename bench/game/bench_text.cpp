// The text system: one 32-character text_print (measure, render and record each
// glyph from a synthetic font on the cartridge), and a frame of 28 visible text
// parts of 24 glyphs each (scroll, fade, compose, seven palette passes).
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kTextPrint = 0x8001B204, kTextPartDraw = 0x8000919C;
constexpr uint32_t kWritePointer = 0x8008D5BC;
constexpr uint32_t kList = 0x80400000;  // a list of its own: 28 full lines outgrow a frame area
constexpr uint32_t kFormat = 0x80300000, kParts = 0x80310000, kStates = 0x80320000;

// Font 0: 8 pixels wide, 4 bytes a row, file 1 at ROM 0x1000; 'A'..'Z' to the
// full-width letters, the kana row 3 to glyphs 1 and on.
void plant_font(uint8_t* r) {
    for (uint32_t c = 0x20; c < 0x80; ++c)
        vuderu::store_u16(r, 0x80044548 + 2 * (c - 0x20), static_cast<uint16_t>(c >= 'A' && c <= 'Z' ? 0xA3C1 + c - 'A' : 0xA1A1));
    vuderu::store_u8(r, 0x8004461C, 8);
    vuderu::store_u8(r, 0x80044624, 52);
    vuderu::store_u16(r, 0x8004462C, 1);
    vuderu::store_u8(r, 0x80044638, 4);
    vuderu::store_u8(r, 0x80044640, 0x20);
    vuderu::store_u32(r, 0x80038FF0, 0x1000);
    for (uint32_t i = 0; i < 75; ++i) vuderu::store_u8(r, 0x800446AC + i, static_cast<uint8_t>(i + 1));
    auto& rom = gamebench::bench_rom();
    rom.assign(0x10000, 0);
    for (uint32_t i = 0x1000; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 37);
}

void BM_text_print_32_characters(benchmark::State& st) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    plant_font(r);
    const char* line = "THE QUICK BROWN FOX JUMPS OVERAB";  // 32 characters of 8 pixels
    for (uint32_t i = 0; line[i] != 0; ++i) vuderu::store_u8(r, kFormat + i, static_cast<uint8_t>(line[i]));
    uint32_t placed = 0;
    for (auto _ : st) {
        m.run(kTextPrint, {3, 2000, 100, kFormat});
        placed = 0;
        while (placed < 33 && vuderu::load_u8(r, 0x8008EF70 + 3 * 282 + 18 + 8 * placed) != 0xFF) ++placed;
    }
    st.counters["glyphs"] = placed;
}
BENCHMARK(BM_text_print_32_characters)->Unit(benchmark::kMicrosecond);

void BM_text_parts_28_visible(benchmark::State& st) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80043570, 0xCCCCCCCC);
    vuderu::store_u32(r, 0x80043574, 0x33333333);
    for (uint32_t i = 0; i < 28; ++i) {
        const uint32_t part = kParts + 0x40 * i, s = kStates + 0x20 * i, slot = 0x8008EF70 + 282 * i;
        vuderu::store_u8(r, part + 0x22, 1);
        vuderu::store_u32(r, part + 0x2C, s);
        vuderu::store_u16(r, s + 0, 16);
        vuderu::store_u16(r, s + 2, static_cast<uint16_t>(8 * i));
        vuderu::store_u8(r, s + 0x0B, static_cast<uint8_t>(i & 1));
        vuderu::store_u32(r, s + 0x0C, 0x800F51C0 + (i >> 1) * 1792);
        vuderu::store_u32(r, s + 0x10, 0x800FB3C0 + (i >> 1) * 3584);
        vuderu::store_u32(r, s + 0x14, slot + 8);
        vuderu::store_u32(r, s + 0x18, slot + 18);
        for (uint32_t g = 0; g < 24; ++g) {
            const uint32_t rec = slot + 18 + 8 * g;
            const uint8_t bytes[8] = {0, 0, 255, static_cast<uint8_t>(g % 3), 10, 0, static_cast<uint8_t>(g == 5 ? 8 : 0),
                                      static_cast<uint8_t>(g == 9 ? 4 : 0)};
            for (uint32_t b = 0; b < 8; ++b) vuderu::store_u8(r, rec + b, bytes[b]);
        }
        vuderu::store_u8(r, slot + 18 + 8 * 24, 0xFF);
    }
    uint32_t bytes = 0;
    for (auto _ : st) {
        vuderu::store_u32(r, kWritePointer, kList);
        for (uint32_t i = 0; i < 28; ++i) m.run(kTextPartDraw, {kParts + 0x40 * i});
        bytes = vuderu::load_u32(r, kWritePointer) - kList;
    }
    st.counters["list_bytes"] = bytes;
}
BENCHMARK(BM_text_parts_28_visible)->Unit(benchmark::kMicrosecond);

}  // namespace
