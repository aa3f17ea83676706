// One event-scene frame of the script library: the director's run state in
// timeline-cue mode (clock, pause accumulation, frame counter, cue driver with
// no cue due, skip test), the commands of the six actors the managers do not
// own, and the cast, light and asset managers' run states (actors 4, 1 and 5's
// commands, the light changes' step and the light block's update): nine
// actors, each running 20 scripts whose steps pass (return their own step).
// File 100's frame routines and the cast controllers' queries are empty
// routines here.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/records/kernel_records.h"
#include "game/script_library/library_records.h"
#include "game/script_library/script_library.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/sdk_replacements.h"

namespace {

namespace sl = game::script_library;

constexpr uint32_t kDirector = 0x80300000, kRecords = 0x80310000, kCues = 0x80320000, kSteps = 0x80330000;
constexpr uint32_t kPassStep = 0x80340000, kBuffer = 0x80350000, kRoutineTable = 0x80350100;
constexpr uint32_t kLightSlot = 0x80350200, kManagerObjects = 0x80350300;
// The managers' run states and the actors they own; the director's frame runs the others.
constexpr uint32_t kManagerRuns[] = {sl::vram::cast_manager_run_state, sl::vram::scene_lights_run_state,
                                     sl::vram::scene_assets_run_state};
constexpr bool owned_by_manager(uint32_t n) { return n == 1 || n == 4 || n == 5; }

uint64_t g_ticks = 0;
uint64_t g_steps = 0;

void no_op(uint8_t*, vuderu_context*) {}
void answer_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
void os_time(uint8_t*, vuderu_context* ctx) {
    g_ticks += 1000;  // the clock moves; the cue at 2^32 microseconds never falls due
    ctx->r2 = static_cast<uint32_t>(g_ticks >> 32);
    ctx->r3 = static_cast<uint32_t>(g_ticks);
}
// A script step that stays where it is: v0 = the step (0).
void pass_step(uint8_t*, vuderu_context* ctx) {
    ++g_steps;
    ctx->r2 = 0;
}

void map(uint32_t vram, vuderu_func* f) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), f); }

void BM_director_frame_nine_actors_and_managers(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto part : game::code_file_rows(sl::kFile))
        for (const auto& row : part) map(row.vram, row.func);
    map(game::sdk::osGetTime, os_time);
    map(game::sdk::ll_mul, __ll_mul_vuderu);
    map(game::sdk::ull_div, __ull_div_vuderu);
    for (uint32_t t : sl::support::kTicks) map(t, no_op);
    for (uint32_t a : {sl::vram::cast_k43_action_pending, sl::vram::cast_k87b_action_pending,
                       sl::vram::cast_k44_action_pending, game::vram::get_transition_type})
        map(a, answer_0);
    map(game::vram::object_set_state, no_op);
    map(kPassStep, pass_step);
    uint8_t* r = m.rdram.data();
    auto word = [r](uint32_t at, uint32_t w) { vuderu::store_u32(r, at, w); };
    // Scene 2, cut 0 by cues: one cue far in the future, then the end cue.
    word(sl::director::kSceneNumber, 2);
    word(sl::director::kModeCues, 1);
    word(sl::director::kCueLists + 8, kCues);
    word(kCues, kCues + 0x10);
    word(kCues + 0x10 + 0, 1);  // 2^32 microseconds
    word(kCues + 0x10 + 4, 0);
    word(kCues + 0x10 + 8, 1);
    word(kCues + 0x10 + 0x1C, 0x80000000);
    // Nine records, each actor with 20 scripts of one passing step.
    word(sl::actor::kStepTables + 8, kSteps);
    word(kSteps, kSteps + 0x10);
    word(kSteps + 0x40, kPassStep);
    for (uint32_t n = 0; n < 9; ++n) {
        word(sl::actor::kRecordTable + 4 * n, kRecords + 0x200 * n);
        word(kSteps + 0x10 + 4 * n, kSteps + 0x100 + 0x60 * n);
        for (uint32_t s = 0; s < 20; ++s) word(kSteps + 0x100 + 0x60 * n + 4 * s, kSteps + 0x40);
        word(kSteps + 0x100 + 0x60 * n + 4 * 20, 0);
        m.run(sl::vram::actor_record_init, {n});
        m.run(sl::vram::actor_set_command, {n, 0x80010000, 0, 0});
    }
    word(sl::lights::kCountSlotWord, kLightSlot);
    m.run(sl::vram::scene_clock_reset, {});
    m.run(sl::vram::scene_frames_reset, {});
    g_steps = 0;
    for (auto _ : state) {
        m.run(sl::vram::event_scene_run_state, {kDirector});
        for (uint32_t n = 0; n < 9; ++n)
            if (!owned_by_manager(n)) m.run(sl::vram::actor_run_command, {kRoutineTable, n, kBuffer});
        for (uint32_t i = 0; i < 3; ++i) m.run(kManagerRuns[i], {kManagerObjects + 0x20 * i, kManagerObjects + 0x20 * i + 0x10});
    }
    if (vuderu::load_u32(r, sl::director::kCueIndex) != 0) state.SkipWithError("a cue fell due");
    if (vuderu::load_u32(r, sl::assets::kManagerObject) != kManagerObjects + 0x40) state.SkipWithError("no manager ran");
    if (g_steps != 180 * static_cast<uint64_t>(state.iterations())) state.SkipWithError("not 180 steps a frame");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_director_frame_nine_actors_and_managers)->Unit(benchmark::kMicrosecond);

}  // namespace
