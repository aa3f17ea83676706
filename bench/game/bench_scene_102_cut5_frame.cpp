// One frame of scene 102's cut 5 at 3.0 s of scene clock: its 22 scripts, each
// at the step it stands at then (the camera's path start, both light fades
// running, the visibility swap, the burst just spawned, the members' clock
// steps, the fades' library fade waiting, the dialogue's list wait), each
// called through the lookup as the library runs it. The library's and the
// support's services answer at once: the clock at 3.0 s, every query 0 (the
// fades running), the records standing at step 2.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/game_bench_support.h"
#include "bench/game/scene_step_fakes.h"
#include "game/code_files.h"
#include "game/scene_102/scene_102.h"
#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sv = game::step_services;
namespace lib = sv::lib;
using namespace gamebench::scene_fakes;  // NOLINT: the fakes

constexpr uint64_t kClockUs = 3'000'000;

void ull_to_d(uint8_t*, vuderu_context* ctx) {
    ctx->f0.d = static_cast<double>((static_cast<uint64_t>(static_cast<uint32_t>(ctx->r4)) << 32) | static_cast<uint32_t>(ctx->r5));
}
void elapsed(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = 0;
    ctx->r3 = 500'000;
}

void BM_scene_102_cut5_frame_at_3s(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* rdram = m.rdram.data();
    for (const auto part : game::code_file_rows(game::scene_102::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    const uint32_t answering_zero[] = {
        sv::step_wait_done, sv::actor_timer_start, sv::actor_timer_start_1, sv::actor_timer_stop, sv::actor_timer_passed,
        sv::scene_light_colour_fade, lib::scene_ambient_fade_step, lib::scene_ambient_fade_start, sv::cast_request_anim,
        sv::cast_request_anim_transition, sv::cast_k47.anim_done, sv::cast_k47b.anim_done, sv::cast_k50.anim_done,
        sv::cast_k50.transition_pending, sv::cast_k50.current_anim_is, sv::cast_k87.anim_done, sv::cast_k87.transition_pending,
        sv::cast_k87b.anim_done, sv::cast_anim_two_step, sv::cast_anim_two_step_reset, sv::camera_path_timer_start,
        sv::camera_path_step_no_fovy, sv::camera_set_eye, sv::camera_set_look_at, sv::support_sound_play, sv::scene_sound_at_point,
        sv::message_sequence_step, sv::message_sequence_start, sv::step_wait_set, sv::step_wait_clear, lib::spawn_effect_model,
        lib::screen_fade_running, lib::screen_fade_start, lib::screen_fade_stop, sv::support_fade_begin};
    for (uint32_t s : answering_zero) vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), zero);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record), record);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record_copy), record_copy);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::scene_clock_passed), clock_passed<kClockUs>);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_timer_elapsed_us), elapsed);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::ull_to_d), ull_to_d);
    // The cast chain of seven with root parts; actor 3's holder with seven parts.
    plant_cast_chain(rdram, 7);
    plant_holder(rdram, 0x8038D8CC, 7);
    vuderu::store_u32(rdram, 0x80207500, 1);  // the fade script's first fade ended (its state 1)
    // The 22 scripts at their steps at 3.0 s.
    const uint32_t steps[] = {
        0x801F51A0,  // nothing: its rest
        0x801F5528,  // camera: the clock wait for 3.0 s, the path started
        0x801F5C30,  // lights: both fades running
        0x801F5F08, 0x801F63B4,  // model and parts at rest
        0x801F6448, 0x801F64EC, 0x801F6590, 0x801F6634,  // waiting scripts at rest
        0x801F6698, 0x801F677C,  // the swap at 3.0 s
        0x801F6CB8,  // the burst just spawned: its pass steps
        0x801F729C, 0x801F781C, 0x801F7CA0,  // members 0-2: their clock steps at 3.0 s
        0x801F7EFC, 0x801F8CA0, 0x801F9450,  // members 3-5: waiting for 3.8 s
        0x801F99A0,  // member 6 at rest
        0x801F9AB8,  // fades: waiting for 3.8 s
        0x801F9D5C,  // dialogue: its first list wait
        0x801FAE7C,  // sound: past its cue
    };
    static_assert(sizeof(steps) / sizeof(steps[0]) == 22);
    gamebench::scene_fakes::run_steps(state, rdram, m.ctx, steps);
    state.counters["scripts"] = 22;
}

}  // namespace

BENCHMARK(BM_scene_102_cut5_frame_at_3s)->Unit(benchmark::kMicrosecond);
