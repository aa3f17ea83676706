// One frame of scene 118 mid-cut, at 4.1 s of scene clock: its 24 scripts, each
// at a step it stands at then (the ambient pulse at the light script's rest,
// support part 2's alpha pulse, the part-9 show's three tracks, the kind-45
// actor's rise on the library's arc with its two sparks, the kind-328 actor
// stepping the sound path while its transition is pending, the others on their
// waits or at their rests), each called through the lookup as the library runs
// it. The landed library (file 25) and support module (file 100) do the arc
// height, the ambient, the sound path and the sound at its point; the
// services that need the game's wider state answer at once: the clock at
// 4.1 s, frame timers at 10 frames and not passed, every query 0 but the
// kind-328 transition (pending), the records standing at step 2, the spawns
// and the driver's sound requests 0.
#include <benchmark/benchmark.h>

#include <bit>
#include <vector>

#include "bench/game/game_bench_support.h"
#include "bench/game/scene_step_fakes.h"
#include "game/code_files.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/scene_118/bursts.h"
#include "game/scene_118/camera.h"
#include "game/scene_118/dialogue.h"
#include "game/scene_118/fades.h"
#include "game/scene_118/kind328.h"
#include "game/scene_118/lights.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_118/stage.h"
#include "game/script_library/effect_records.h"
#include "game/script_library/script_library.h"
#include "game/scene_steps/step_services.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sv = game::step_services;
namespace lib = sv::lib;
namespace s118 = game::scene_118;
using namespace gamebench::scene_fakes;  // NOLINT: the fakes

constexpr uint64_t kClockUs = 4'100'000;

void one(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1; }
void gathered(uint8_t*, vuderu_context* ctx) { ctx->r2 = 10; }

template <const auto* S>
uint32_t at_step(int i) {
    return game::steps::script_vrams<S>[static_cast<std::size_t>(i)];
}

void BM_scene_118_frame_mid_cut(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* rdram = m.rdram.data();
    for (const uint32_t file : {game::script_library::kFile, game::event_support::kFile, s118::kFile})
        for (const auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    const uint32_t answering_zero[] = {sv::step_wait_done, sv::cast_request_anim, sv::cast_request_anim_transition,
                                       sv::cast_k41.anim_done, sv::cast_k41.transition_pending, sv::cast_k45.anim_done,
                                       sv::cast_k45.transition_pending, sv::cast_k328.anim_done, sv::actor_frame_timer_passed,
                                       sv::actor_frame_timer_start, sv::actor_frame_timer_stop, sv::support_sound_play,
                                       lib::spawn_flipbook_sprite_a, lib::spawn_flipbook_sprite_b, game::vram::sound_request,
                                       sv::camera_path_fovy_step, sv::scene_light_colour_fade};
    for (uint32_t s : answering_zero) vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), zero);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::cast_k328.transition_pending), one);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_frame_timer_elapsed), answers<10>);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::object_gather_parts), gathered);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record), record);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_record_copy), record_copy);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::scene_clock_passed), clock_passed<kClockUs>);
    // The cast chain of three with root parts; actor 3's holder with ten parts in its list and gathered table.
    plant_cast_chain(rdram, 3);
    plant_holder(rdram, s118::kActor3Pair, 10);
    // The camera node and slot; the library's arc of 10.0 over 25 frames; the
    // sound path from (10, 0, 0) to the origin over 90 frames, as step 44 starts it.
    constexpr uint32_t kCameraNode = 0x80620000, kCameraSlot = 0x80620100;
    vuderu::store_u32(rdram, sv::kCameraPartWord, kCameraNode);
    vuderu::store_u32(rdram, kCameraNode + 0x2C, kCameraSlot);
    vuderu::store_f32(rdram, game::script_library::fx::kArcSpeed, 1.6f);
    vuderu::store_f32(rdram, game::script_library::fx::kArcGravity, 0.128f);
    vuderu::store_f32(rdram, game::event_support::sound::kVolumeNumerator, 6000.0f);
    get_function(static_cast<int32_t>(at_step<&s118::kind328_script>(44)))(rdram, &m.ctx);
    // The path made endless (the frame count stays below it) so every frame of the run interpolates and counts.
    namespace snd = game::event_support::sound;
    vuderu::store_u32(rdram, snd::kMoving + snd::frames, 0xFFFFFFFFu);
    vuderu::store_u32(rdram, s118::kAmbientPulse.direction, 1);
    vuderu::store_u32(rdram, s118::kAlphaPulse.direction, 1);
    const uint32_t steps[] = {
        at_step<&s118::camera_script>(36),              // a listed wait
        at_step<&s118::light_script>(13),               // the ambient pulse at the rest
        at_step<&s118::light_idle_script>(13),
        at_step<&s118::light_flash_script>(1),          // waiting for 6 s
        at_step<&s118::stage_script>(13),
        at_step<&s118::support_cast_script>(13),
        at_step<&s118::flag_script>(13),
        at_step<&s118::alpha_pulse_script>(5),          // part 2's alpha pulse
        at_step<&s118::first_support_idle_script>(12),
        at_step<&s118::slide_script>(5),                // waiting for 6,789,999 us
        at_step<&s118::second_support_idle_script>(12),
        at_step<&s118::third_support_idle_script>(12),
        at_step<&s118::part7_flash_script>(5),          // waiting for actor 0's step 17
        at_step<&s118::part8_flash_script>(5),
        at_step<&s118::part9_show_script>(2),           // the show's three tracks
        at_step<&s118::bubble_burst_script>(14),
        at_step<&s118::debris_burst_script>(6),         // waiting for actor 0's step 17
        at_step<&s118::fourth_support_idle_script>(14),
        at_step<&s118::fifth_support_idle_script>(14),
        at_step<&s118::kind41_script>(25),              // waiting for actor 0's step 17
        at_step<&s118::kind45_script>(43),              // the rise on the arc with its sparks
        at_step<&s118::kind328_script>(46),             // the sound path stepped while the transition is pending
        at_step<&s118::fade_script>(14),                // waiting for 6,829,999 us
        at_step<&s118::dialogue_script>(57),            // a list wait
    };
    static_assert(sizeof(steps) / sizeof(steps[0]) == 24);
    const auto results = run_steps(state, rdram, m.ctx, steps);
    // The rise wrote frame 10 of the arc (9.6 high), the path counted every frame and the kind-328 step stays on it.
    const float y = vuderu::load_f32(rdram, member_record(1) + 0x08);
    const uint64_t path_frames = vuderu::load_u32(rdram, snd::kMoving + snd::frame);
    if (std::bit_cast<uint32_t>(y) != 0x4119999A || path_frames != static_cast<uint32_t>(state.iterations()) || results[20] != 43 ||
        results[21] != 46 || results[14] != 2 || results[1] != 13)
        state.SkipWithError("a script did not stand where the frame expects");
    state.counters["scripts"] = 24;
}

}  // namespace

BENCHMARK(BM_scene_118_frame_mid_cut)->Unit(benchmark::kMicrosecond);
