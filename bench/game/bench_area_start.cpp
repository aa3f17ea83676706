// start_area to the area's first running frame, frame by frame through the
// object pass, with 40 spawn records (32 in the data's list, 8 in the list
// inside a preloaded file): the game-thread time of each frame of the set-up.
// The scene's code set, the area-group screen's file and the preloaded files
// come from a synthetic dump through the real loaders; only routines of code not
// written yet (the area-group screen, the rumble step) are stand-ins. Frames that read the
// dump are counted apart from the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/game/game_bench_support.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace gs = game::gs;
constexpr uint32_t kArea = 12, kRecord = 0x80440000, kScript = 0x80440020, kList = 0x80440100;
constexpr uint32_t kPlayerPart = 0x80460000;
constexpr uint32_t kStarter = 0x53545254, kSpawned = 0x53504157;
constexpr uint32_t kDataRecords = 32, kFileRecords = 8;
// The second list: inside file 143 (preloaded for scene 1) at this offset.
constexpr uint16_t kListFile = 143;
constexpr uint32_t kListOffset = 0x100;
constexpr int kMaxFrames = 20;

void no_op(uint8_t*, vuderu_context*) {}

void put_u16(std::vector<uint8_t>& b, uint32_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// A spawn record: template 1, kind i, class 9, every mask bit.
void spawn_record(std::vector<uint8_t>& b, uint32_t at, uint16_t kind) {
    put_u16(b, at, 1);
    put_u16(b, at + 2, kind);
    put_u16(b, at + 4, 9);
    put_u16(b, at + 0x1C, 0xFFFF);
    put_u16(b, at + 0x1E, 0xFFFF);
}

// The dump's files: scene 1's code set (9, 10), the area-group screen (55) and
// the scene's preloaded files, uncompressed one after another from ROM 0x10000,
// with the file table in RDRAM (ROM offsets, memory extents).
struct DumpFile {
    uint32_t number, size;
};
constexpr DumpFile kFiles[] = {{9, 0x20000}, {10, 0x10000}, {55, 0xA5E0}, {115, 0x8000},
                               {118, 0x8000}, {126, 0x8000}, {143, 0x8000}};

void build_dump() {
    auto& rom = gamebench::bench_rom();
    rom.assign(0x10000, 0x5E);
    for (const DumpFile& f : kFiles) {
        std::vector<uint8_t> b(f.size);
        for (uint32_t i = 0; i < f.size; ++i) b[i] = static_cast<uint8_t>(f.number + i * 7);
        if (f.number == kListFile) {
            for (uint32_t i = 0; i < kFileRecords; ++i)
                spawn_record(b, kListOffset + 0x20 * i, static_cast<uint16_t>(kDataRecords + i));
            std::fill_n(b.begin() + kListOffset + 0x20 * kFileRecords, 0x20, 0);
        }
        rom.insert(rom.end(), b.begin(), b.end());
    }
    rom.resize(rom.size() + 64, 0x5E);
}

void plant_file_table(uint8_t* r) {
    uint32_t rom_at = 0x10000, extent = 0x80600000;
    for (uint32_t n = 1; n <= 624; ++n) {
        uint32_t size = 0;
        for (const DumpFile& f : kFiles)
            if (f.number == n) size = f.size;
        vuderu::store_u32(r, 0x80038FF0 + 4 * (n - 1), rom_at);
        vuderu::store_u32(r, 0x80037C5C + 8 * (n - 1), extent);
        rom_at += size;
        extent += size;
        vuderu::store_u32(r, 0x80037C5C + 8 * (n - 1) + 4, extent);
    }
    vuderu::store_u32(r, 0x80038FF0 + 4 * 624, rom_at);
}

void plant(uint8_t* r) {
    plant_file_table(r);
    vuderu::store_u16(r, 0x80175940 + 2 * kArea, 1);  // area 12 is in scene 1
    vuderu::store_u32(r, 0x80175490 + 4 * kArea, kRecord);
    vuderu::store_u32(r, kRecord, kList);
    vuderu::store_u32(r, kRecord + 4, kListOffset);
    vuderu::store_u16(r, kRecord + 8, kListFile);
    vuderu::store_u32(r, kRecord + 0xC, kScript);
    const uint16_t script[] = {3, 100, 0, 50, 14, 1, 18, 10, 2000, 4, 1, 2, 3, 0xFFFF};
    for (uint32_t i = 0; i < std::size(script); ++i) vuderu::store_u16(r, kScript + 2 * i, script[i]);
    std::vector<uint8_t> list(0x20 * (kDataRecords + 1), 0);
    for (uint32_t i = 0; i < kDataRecords; ++i) spawn_record(list, 0x20 * i, static_cast<uint16_t>(i));
    for (uint32_t i = 0; i < list.size(); ++i) vuderu::store_u8(r, kList + i, list[i]);
    vuderu::store_u32(r, 0x801760BC + 4, 0x80450000);
    const uint32_t tmpl[] = {0x80450000, 0x80163704, 0x80164EA0, 0x80164EB4, 0x80044434, 0x800447F0, 0x80044220,
                             0x80183320};
    for (uint32_t t : tmpl) {
        vuderu::store_u32(r, t, t == 0x80450000 ? kSpawned : t);
        vuderu::store_u32(r, t + 4, 4);
        for (uint32_t k = 8; k < 20; k += 4) vuderu::store_u32(r, t + k, 0);
    }
    const uint32_t area[] = {0x41524541, 4, 0, game::vram::game_state_reset, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, 0x80164E58 + 4 * k, area[k]);
    const uint32_t starter[] = {kStarter, 4, 0, game::vram::start_area, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, 0x80470000 + 4 * k, starter[k]);
}

void BM_start_area_to_running_40_spawns(benchmark::State& state) {
    build_dump();
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    namespace c = game::callee;
    for (uint32_t a : {game::splash_module::vram::area_records_load_group, game::vram::osWritebackDCache,
                       game::vram::osInvalDCache, game::vram::osInvalICache})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(a), no_op);
    uint8_t* r = m.rdram.data();
    double worst_us = 0, worst_setup_us = 0;
    double sum_us[kMaxFrames] = {};
    bool loads[kMaxFrames] = {};
    int frames = 0;
    bool ran = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(m.rdram.begin(), m.rdram.end(), 0);
        plant(r);
        vuderu::store_u16(r, gs::at(gs::area_number), kArea);
        vuderu::store_u16(r, gs::at(gs::area_flags), 1);
        vuderu::store_u8(r, gs::at(gs::transition_type), 5);
        vuderu::store_u32(r, 0x80047940, 7);
        m.run(0x80007B70, {});  // the boot segment's state reset: the sentinel priorities
        m.run(game::vram::heap_init, {0x801BF1A0, 0x8038F800 - 0x801BF1A0});
        m.run(game::vram::objects_init, {150, 500, 400, 250, 300});
        m.run(game::vram::object_create, {0x80470000});
        state.ResumeTiming();
        bool running = false;
        int n = 0;
        for (; n < kMaxFrames && !running; ++n) {
            const uint64_t read_before = gamebench::bench_rom_bytes_read();
            const auto t0 = std::chrono::steady_clock::now();
            m.run(game::vram::frame_request_flags_step, {});
            m.run(game::vram::objects_run, {});
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            const bool loaded = gamebench::bench_rom_bytes_read() != read_before;
            worst_us = std::max(worst_us, us);
            if (!loaded) worst_setup_us = std::max(worst_setup_us, us);
            sum_us[n] += us;
            loads[n] = loads[n] || loaded;
            const uint32_t player = vuderu::load_u32(r, gs::at(gs::player_object));
            if (player != 0 && vuderu::load_u32(r, player + 0x24) == 0) vuderu::store_u32(r, player + 0x24, kPlayerPart);
            const uint32_t area = m.run(game::vram::object_find, {0x41524541});
            running = area != 0 && vuderu::load_u32(r, area + 0x1C) == game::vram::main_run;
        }
        frames = std::max(frames, n);
        // The reset starts the spawn count at 1.
        ran = ran && running && vuderu::load_u16(r, gs::at(gs::spawn_count)) == 1 + kDataRecords + kFileRecords;
    }
    if (!ran) state.SkipWithError("the area never ran with its 40 spawned objects");
    state.counters["frames"] = frames;
    state.counters["worst_frame_us"] = worst_us;
    state.counters["worst_frame_no_load_us"] = worst_setup_us;
    const double iterations = static_cast<double>(state.iterations());
    for (int i = 0; i < frames; ++i)
        state.counters["f" + std::to_string(i + 1) + (loads[i] ? "_load_us" : "_us")] = sum_us[i] / iterations;
}
BENCHMARK(BM_start_area_to_running_40_spawns)->Unit(benchmark::kMicrosecond);

}  // namespace
