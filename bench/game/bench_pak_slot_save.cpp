// One save of the game into a slot of the save note: the slot packed and written
// through the game's pak routines and the port's pak emulation, the time the
// game thread waits in it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/game/game_bench_support.h"
#include "game/main_section.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "port/controller_pak.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/port/fresh_port_system.h"

namespace {

void returns_zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }

void BM_PakPortSlotSave(benchmark::State& state) {
    char folder_template[] = "/tmp/cv_bench_pak_XXXXXX";
    const char* folder = mkdtemp(folder_template);
    if (folder == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const cvtest::FreshPortSystem port;  // the pak folder and images of this run
    cv::pak_set_folder(folder);

    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    for (uint32_t vram : {game::vram::osCreateMesgQueue, game::vram::osSendMesg, game::vram::osRecvMesg,
                          game::vram::osGetCount, game::vram::save_sound_players}) {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), returns_zero);
    }
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::si_raw_dma), cv::pak_si_raw_dma);
    m.run(game::vram::heap_init, {0x80200000, 0x80000});
    // The kernel's note identity: game code, company and name.
    constexpr uint32_t kIdentity = 0x80037790;
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, kIdentity + 4, 0x4E435645);
    vuderu::store_u16(r, kIdentity + 8, 0x3334);
    for (uint32_t i = 0; i < 20; ++i) vuderu::store_u8(r, kIdentity + 10 + i, static_cast<uint8_t>(0x10 + i));
    m.run(game::vram::pak_note_create, {1});
    uint32_t result = m.run(game::vram::pak_note_create, {1});
    for (auto _ : state) {
        result |= m.run(game::vram::pak_port_slot_save, {0, 2});
        benchmark::DoNotOptimize(result);
    }
    if (result != 0) state.SkipWithError("the slot was not saved");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PakPortSlotSave)->Unit(benchmark::kMicrosecond);

}  // namespace
