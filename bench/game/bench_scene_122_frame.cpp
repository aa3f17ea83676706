// One frame of scene 122 in its 23rd second (23.9 s of scene clock, where
// set part 9 bobs): its nineteen scripts, each at the step it stands at then
// in the program's run (the camera, lights, fades and messages on their waits
// or rests; the set scripts waiting, part 7's texture frames cycled, part 9
// moved in z while its colours cycle and it bobs), and the kind-47 actor on
// its first timed move with its footstep test (a move running in this frame;
// the kind-41 actor waits for 25,799,999 us). Each step is called through the
// lookup as the library runs it. The landed library (file 25), support module
// (file 100) and the SDK's u64-to-double conversion do their part (the
// footstep's sound at the point, the controller's current animation); the
// services that need the game's wider state answer at once: the clock at
// 23.9 s, frame timers at 10 frames and not passed, the actor timer at 1.5 s
// of 3.0 and not passed, every query 0, the records standing at step 2, the
// texture entry written as the entry number, the driver's sound requests
// counted (the kind-47 controller's current animation is the walk at 0, so its
// footstep sounds on every frame).
#include <benchmark/benchmark.h>

#include <bit>
#include <vector>

#include "bench/game/game_bench_support.h"
#include "bench/game/scene_step_fakes.h"
#include "game/code_files.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_records.h"
#include "game/scene_122/camera.h"
#include "game/scene_122/cast.h"
#include "game/scene_122/fades.h"
#include "game/scene_122/late_stage.h"
#include "game/scene_122/lights.h"
#include "game/scene_122/messages.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_122/stage_animation.h"
#include "game/scene_122/stage_build.h"
#include "game/scene_122/stage_parts.h"
#include "game/script_library/cast_controllers.h"
#include "game/script_library/script_library.h"
#include "game/scene_steps/step_services.h"
#include "game/sdk/sdk_replaced.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sound.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/sdk_replacements.h"

namespace {

namespace sv = game::step_services;
namespace s122 = game::scene_122;
using namespace gamebench::scene_fakes;  // NOLINT: the fakes

constexpr uint64_t kClockUs = 23'900'000;

void half_way(uint8_t*, vuderu_context* ctx) {  // actor_timer_elapsed_us: 1.5 s
    ctx->r2 = 0;
    ctx->r3 = 1'500'000;
}
uint64_t g_requests = 0;
void count_request(uint8_t*, vuderu_context*) { ++g_requests; }
void entry_number(uint8_t* rdram, vuderu_context* ctx) {  // kind_entry_address: the entry into the field
    vuderu::store_u32(rdram, static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r7));
}

template <const auto* S>
uint32_t at_step(int i) {
    return game::steps::script_vrams<S>[static_cast<std::size_t>(i)];
}
void map(uint32_t vram, vuderu_func* f) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), f); }

void BM_scene_122_frame_at_23s(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* rdram = m.rdram.data();
    for (const uint32_t file : {game::script_library::kFile, game::event_support::kFile, s122::kFile})
        for (const auto part : game::code_file_rows(file))
            for (const auto& row : part) map(row.vram, row.func);
    map(game::sdk::ull_to_d, __ull_to_d_vuderu);
    for (uint32_t s : {sv::step_wait_done, sv::cast_request_anim, sv::cast_request_anim_transition, sv::actor_frame_timer_passed,
                       sv::actor_frame_timer_start, sv::actor_frame_timer_stop, sv::actor_timer_passed, sv::actor_timer_stop,
                       sv::actor_timer_start, sv::support_sound_play})
        map(s, zero);
    map(sv::actor_frame_timer_elapsed, answers<10>);
    map(sv::actor_timer_elapsed_us, half_way);
    map(sv::kind_entry_address, entry_number);
    map(sv::object_gather_parts, answers<23>);
    map(sv::actor_record, record);
    map(sv::actor_record_copy, record_copy);
    map(sv::scene_clock_passed, clock_passed<kClockUs>);
    // The two actors chained under the cast manager; the set object with its 23 parts.
    plant_cast_chain(rdram, 2);
    plant_holder(rdram, game::steps::shapes::kActor3Pair, 23);
    constexpr uint32_t kCameraNode = 0x80620000, kCameraSlot = 0x80620100;
    vuderu::store_u32(rdram, sv::kCameraPartWord, kCameraNode);
    vuderu::store_u32(rdram, kCameraNode + 0x2C, kCameraSlot);
    vuderu::store_f32(rdram, game::event_support::sound::kVolumeNumerator, 6000.0f);
    // The first leg's data: 3.0 s at a million microseconds a second, from (20, 100) by (-5, -44.5).
    const auto dword = [&](uint32_t a, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        vuderu::store_u32(rdram, a, static_cast<uint32_t>(b >> 32));
        vuderu::store_u32(rdram, a + 4, static_cast<uint32_t>(b));
    };
    dword(0x801EA5C0, 1e6);
    for (const auto& [a, v] : {std::pair{0x801EA0D0u, 3.0f}, std::pair{0x801EA5C8u, -5.0f}, std::pair{0x801EA5CCu, 20.0f},
                               std::pair{0x801EA5D0u, 100.0f}, std::pair{0x801EA5D4u, 1.0f}, std::pair{s122::kSavedZ, 30.0f},
                               std::pair{0x801EA550u, 2.75f}})
        vuderu::store_f32(rdram, a, v);
    // The kind-47 controller's current animation the walk at 0: the footstep sounds on every frame.
    const uint32_t current = game::script_library::controller(game::script_library::Cast::k47).current;
    vuderu::store_u32(rdram, current, s122::kKind47Walk);
    vuderu::store_u16(rdram, current + 4, 0);
    map(game::vram::sound_request, count_request);
    const uint32_t steps[] = {
        at_step<&s122::camera_script>(8),       // waiting for 27,199,998 us
        at_step<&s122::light_script>(9),        // waiting for 38,199,996 us
        at_step<&s122::light_wait_script>(5),
        at_step<&s122::fade_script>(8),
        at_step<&s122::message_script>(4),      // its list not done
        at_step<&s122::set_build_script>(5),
        at_step<&s122::part2_script>(1),        // waiting for 36.2 s
        at_step<&s122::part3_script>(11),       // waiting for 35.2 s
        at_step<&s122::part4_script>(7),
        at_step<&s122::twin_script>(8),
        at_step<&s122::script_a>(5),            // part 7's frames cycled until 32.2 s
        at_step<&s122::script_b>(4),            // part 9 moved in z, its colours cycled, bobbing
        at_step<&s122::script_c>(1),            // waiting for 32.2 s
        at_step<&s122::script_d>(5),
        at_step<&s122::script_e>(1),
        at_step<&s122::script_f>(1),
        at_step<&s122::script_g>(1),
        at_step<&s122::kind41_script>(24),      // waiting for 25,799,999 us
        at_step<&s122::kind47_script>(4),       // the first leg's timed move and its footstep test
    };
    static_assert(sizeof(steps) / sizeof(steps[0]) == 19);
    g_requests = 0;
    const auto results = run_steps(state, rdram, m.ctx, steps);
    // The leg at t = 0.5 (x 17.5, z 77.75), one footstep a frame, every script where it stood.
    const float x = vuderu::load_f32(rdram, member_record(1) + 0x04), z = vuderu::load_f32(rdram, member_record(1) + 0x0C);
    bool stood = true;
    const int32_t want[] = {8, 9, 5, 8, 4, 5, 1, 11, 7, 8, 5, 4, 1, 5, 1, 1, 1, 24, 4};
    for (std::size_t i = 0; i < results.size(); ++i) stood = stood && results[i] == want[i];
    if (x != 17.5f || z != 77.75f || !stood || g_requests != static_cast<uint64_t>(state.iterations())) state.SkipWithError("a script did not stand where the frame expects");
    state.counters["scripts"] = 19;
}

}  // namespace

BENCHMARK(BM_scene_122_frame_at_23s)->Unit(benchmark::kMicrosecond);
