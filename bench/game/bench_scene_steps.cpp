// One frame of an event scene's scripts as the library runs them: 9 actors with
// 20 script slots each, 180 steps, each called through the lookup and its result
// stored. The steps are scene 118's (camera paths with sixteen floats, cuts,
// listed waits, wait-list copies, messages), spread over the slots; the script
// library's and the support's services are stand-ins that answer at once: every
// trigger waiting (the hold actions run), or every trigger holding (the actions
// run; the steps' results are not kept, so each frame runs the same steps).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sv = game::step_services;

constexpr uint32_t kRecord = 0x80300000;
uint32_t g_answer = 0;

void answers(uint8_t*, vuderu_context* ctx) { ctx->r2 = g_answer; }
void actor_record(uint8_t*, vuderu_context* ctx) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kRecord))); }

void scene_frame(benchmark::State& state, uint32_t answer) {
    gamebench::GameMachine m;
    g_answer = answer;
    std::vector<uint32_t> steps;
    for (const auto part : game::code_file_rows(game::scene_118::kFile))
        for (const auto& row : part) {
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
            steps.push_back(row.vram);
        }
    const uint32_t services[] = {
        sv::actor_record_copy, sv::scene_clock_passed, sv::step_wait_set, sv::step_wait_done, sv::step_wait_clear,
        sv::camera_set_eye, sv::camera_set_look_at, sv::camera_set_fovy, sv::camera_set_near,
        sv::camera_path_fovy_timer_start, sv::camera_path_fovy_step, sv::camera_shake_push,
        sv::message_sequence_start, sv::message_sequence_step};
    for (uint32_t s : services) vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), answers);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record), actor_record);
    for (uint32_t a = 0x801EDB2C; a <= 0x801EDD04; a += 4) vuderu::store_f32(m.rdram.data(), a, 1.5f);

    // Slot s of actor a runs step (a * 20 + s) * 5 of the file's 127, wrapping.
    std::vector<uint32_t> slot_step(180);
    for (std::size_t i = 0; i < 180; ++i) slot_step[i] = steps[(i * 5) % steps.size()];
    uint8_t* rdram = m.rdram.data();
    std::vector<int32_t> results(180);
    for (auto _ : state) {
        for (std::size_t i = 0; i < 180; ++i) {
            m.ctx.r4 = 0;
            m.ctx.r5 = 0;
            get_function(static_cast<int32_t>(slot_step[i]))(rdram, &m.ctx);
            results[i] = static_cast<int32_t>(m.ctx.r2);
        }
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["steps"] = 180;
}

void BM_scene_frame_180_scripts_waiting(benchmark::State& state) { scene_frame(state, 0); }
void BM_scene_frame_180_scripts_acting(benchmark::State& state) { scene_frame(state, 1); }

}  // namespace

BENCHMARK(BM_scene_frame_180_scripts_waiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scene_frame_180_scripts_acting)->Unit(benchmark::kMicrosecond);
