// One frame of scene 113 at 12.0 s of scene clock: its 17 scripts, each at a
// step that works on every call (the camera on a path, the lights' sweep,
// prop 3's pulse, the column mover while the column waits for 12,099,999 us,
// the cast and effects on their clock waits, the sync script on a list
// wait, the rest at their rests), each called through the lookup as the
// library runs it. The library's and the support's services answer at once:
// the clock at 12.0 s, every query 0, the records standing at step 2.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/game_bench_support.h"
#include "bench/game/scene_step_fakes.h"
#include "game/code_files.h"
#include "game/scene_113/scene_113.h"
#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sv = game::step_services;
namespace lib = sv::lib;
using namespace gamebench::scene_fakes;  // NOLINT: the fakes

constexpr uint64_t kClockUs = 12'000'000;

void gathered(uint8_t*, vuderu_context* ctx) { ctx->r2 = 20; }

void BM_scene_113_frame_at_12s(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* rdram = m.rdram.data();
    for (const auto part : game::code_file_rows(game::scene_113::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    const uint32_t answering_zero[] = {sv::step_wait_done, sv::cast_request_anim, sv::cast_request_anim_transition, sv::cast_k41.anim_done,
                                       sv::cast_k41.transition_pending, sv::cast_k283.anim_done, sv::cast_k283.transition_pending,
                                       sv::cast_k283.set_anim_loop, sv::camera_path_fovy_timer_start, sv::camera_path_fovy_step,
                                       sv::scene_light_direction_set, sv::support_sound_play, lib::spawn_effect_model,
                                       lib::spawn_tracked_effect_a, sv::camera_shake_push};
    for (uint32_t s : answering_zero) vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), zero);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::object_gather_parts), gathered);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record), record);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record_copy), record_copy);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::scene_clock_passed), clock_passed<kClockUs>);
    // Actor 3's holder with twenty parts in its list and its gathered table.
    plant_holder(rdram, 0x8038D8CC, 20);
    vuderu::store_u32(rdram, 0x801EB360, 0xC4898000);  // the column's restart height, -1100.0
    vuderu::store_u32(rdram, 0x801EA4BC, 16);          // the sweep word
    const uint32_t steps[] = {
        0x801E2D00,  // camera: the path of step 41
        0x801E3DA4,  // lights: the sweep every frame
        0x801E47E8,  // set-up at rest
        0x801E48AC, 0x801E4970, 0x801E4DD8, 0x801E4E9C, 0x801E4F60, 0x801E5024,  // the six idle scripts at rest
        0x801E4CFC,  // prop 3's pulse every frame
        0x801E5374,  // the column: waiting for 12,099,999 us, the mover on every call
        0x801E5858,  // effects A: waiting for 15,699,999 us
        0x801E5E1C,  // effects B: its stage 0 passes at 11,866,666 us, then the stage-1 wait
        0x801E6630,  // kind 41: waiting for 12,099,999 us
        0x801E76D4,  // kind 283: waiting for 12,099,999 us
        0x801E8838,  // fades at rest
        0x801E944C,  // sync: a list wait
    };
    static_assert(sizeof(steps) / sizeof(steps[0]) == 17);
    const auto results = run_steps(state, rdram, m.ctx, steps);
    // The mover and the pulse ran: prop 8 rose and the column and camera still wait on their steps.
    const uint32_t prop8_y = vuderu::load_u32(rdram, holder_part(8) + 0x40 + 0x08);
    if (prop8_y == 0 || results[0] != 41 || results[10] != 6 || results[16] != 55) state.SkipWithError("a script did not stand where the frame expects");
    state.counters["scripts"] = 17;
}

}  // namespace

BENCHMARK(BM_scene_113_frame_at_12s)->Unit(benchmark::kMicrosecond);
