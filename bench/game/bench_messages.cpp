// The message system: one frame of the script runner that places a full page
// (four lines of twenty characters) from a synthetic font on the cartridge, then
// yields on the wait for the reveal.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kMessageStart = 0x800179B0, kRunState = 0x80017BB8, kLineBegin = 0x80018C9C;
constexpr uint32_t kScriptPointer = 0x8008EE78, kWindow0 = 0x8008EC18, kLine = 0x8008EE81;
constexpr uint32_t kScript = 0x80300000, kObject = 0x80310000;

// Font 4 (the message font): 8 pixels wide, 4 bytes a row, file 1 at ROM 0x1000;
// the letters row to glyphs 1 and on.
void plant_font(uint8_t* r) {
    vuderu::store_u8(r, 0x8004461C + 4, 8);
    vuderu::store_u8(r, 0x80044624 + 4, 52);
    vuderu::store_u16(r, 0x8004462C + 8, 1);
    vuderu::store_u8(r, 0x80044638 + 4, 4);
    vuderu::store_u8(r, 0x80044640 + 4, 0x20);
    vuderu::store_u32(r, 0x80038FF0, 0x1000);
    for (uint32_t i = 0; i < 75; ++i) vuderu::store_u8(r, 0x800446AC + i, static_cast<uint8_t>(i + 1));
    vuderu::store_u8(r, 0x80044184 + 4, 16);  // line height
    for (uint32_t a : {0x80044198u, 0x800441ACu, 0x800441C0u, 0x800441C8u, 0x800441D0u}) vuderu::store_u8(r, a, 0xFF);
    auto& rom = gamebench::bench_rom();
    rom.assign(0x10000, 0);
    for (uint32_t i = 0x1000; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 37);
}

// Op 0, four lines of twenty letters (ten words each) with line breaks, then
// the wait for the reveal.
void plant_script(uint8_t* r) {
    uint32_t at = kScript;
    vuderu::store_u32(r, at, 0);
    for (uint32_t line = 0; line < 4; ++line) {
        for (uint32_t w = 0; w < 10; ++w) {
            const uint32_t a = 0xA3C1 + (line * 20 + 2 * w) % 26, b = 0xA3C1 + (line * 20 + 2 * w + 1) % 26;
            vuderu::store_u32(r, at += 4, a << 16 | b);
        }
        vuderu::store_u32(r, at += 4, line < 3 ? 0xF300F000 : 0xFE00F000);
    }
}

void BM_message_full_page_frame(benchmark::State& st) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    plant_font(r);
    plant_script(r);
    m.run(kMessageStart, {0});
    uint32_t installed = 0;
    for (auto _ : st) {
        st.PauseTiming();
        vuderu::store_u32(r, kScriptPointer, kScript);
        vuderu::store_u8(r, kLine, 0);
        vuderu::store_u16(r, kWindow0 + 0x02, 172);
        vuderu::store_u8(r, kWindow0 + 0x04, 4);
        vuderu::store_u16(r, kWindow0 + 0x08, 172);
        vuderu::store_u8(r, kWindow0 + 0x0A, 0);
        m.run(kLineBegin, {0});
        st.ResumeTiming();
        m.run(kRunState, {kObject});
        installed = vuderu::load_u32(r, kObject + 0x1C);
    }
    st.counters["yielded_to_reveal_wait"] = installed == 0x8001922C ? 1 : 0;
    uint32_t glyphs = 0;
    for (uint32_t s = 0; s < 4; ++s)
        for (uint32_t i = 0; i < 33 && vuderu::load_u8(r, 0x8008EF70 + s * 282 + 18 + 8 * i) != 0xFF; ++i) ++glyphs;
    st.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_message_full_page_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
