// One frame of a cut of scene 100 or 101: every script of its actors stepped once
// through the library's actor_run_command, the steps calling the real library,
// support module, main segment and boot routines, each script held at the step
// it stands at then. The four-member cast's cut at T = 121 s (19 script slots
// of actors 0-6: the camera's sweep in its first leg, part 1's entry
// re-resolved, the cast's animation queries, the fade, marker and ring waits);
// the five-member cast's cut at T = 95 s (13 script slots of actors 0-4 and 6:
// a camera segment, the lights' flicker, actor 3's conveyor, the cast's waits,
// the kind-87 loops handed over by the caption script, a sound wait). Scene
// 101's cut 1 at T = 25 s with the fall timer running since 24.5 s (its 20
// scripts of actors 0-4, 6 and 7: the chained camera paths, parts 1 and 2
// ramping, parts 0 and 5-8 and member 0 falling, the walk's limit and
// footstep queries, the five states, the loop's timer, the fade's clock
// wait, the conductor's wait test). Scene 107's short conversation at T = 10 s
// (its 12 scripts of actors 0-4, 6 and 7: the camera's first path, the
// kind-41 actor's walk with its footstep queries, the effect scripts' and the
// kind-52 actor's and fades' clock waits, the kind-283 animation wait, the
// message script's wait test on an empty list).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_lights.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_cast.h"
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_100/cast5_sounds.h"
#include "game/scene_100/cast5_stage.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/scene_100.h"
#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stage.h"
#include "game/scene_101/scene_101.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_107/short_camera.h"
#include "game/scene_107/short_effects.h"
#include "game/scene_107/short_fades.h"
#include "game/scene_107/short_kind41.h"
#include "game/scene_107/short_kind52.h"
#include "game/scene_107/short_messages.h"
#include "game/scene_107/short_stage.h"
#include "game/script_library/library_records.h"
#include "game/script_library/script_library.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/script_library.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/sdk_replacements.h"

namespace {

namespace sl = game::script_library;
namespace s100 = game::scene_100;
namespace s101 = game::scene_101;
namespace s107 = game::scene_107;

constexpr uint32_t kTables = 0x80300000, kRecords = 0x80310000, kBuffer = 0x80320000, kRoutineTable = 0x80320100;
constexpr uint32_t kCameraNode = 0x80330000, kCameraSlot = 0x80330100, kObjects = 0x80340000;
constexpr uint64_t kTicksPerUs = 46875;  // x 1/1000
uint64_t g_ticks = 0;

void os_time(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = static_cast<uint32_t>(g_ticks >> 32);
    ctx->r3 = static_cast<uint32_t>(g_ticks);
}
void map(uint32_t vram, vuderu_func* f) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), f); }

template <const auto* S>
std::vector<uint32_t> rows_of() {
    const auto& vrams = game::steps::script_vrams<S>;
    return {vrams.begin(), vrams.end()};
}

struct Slot {
    uint32_t actor;
    std::vector<uint32_t> table;
    int32_t step;  // held there each frame
};

// The cut `cut` of scene 0 at T = `us`: its slots' step tables, the actors'
// records, the clock, the camera node and slot, actor 3's driver object with
// ten parts; `plant` adds a cut's own data; the scripts stepped once per
// iteration, held where they stand; `check` names what the frame failed to do.
void cut_frame(benchmark::State& state, uint32_t cut, uint64_t us, const std::vector<Slot>& slots,
               const std::function<void(gamebench::GameMachine&)>& plant, const std::function<const char*(uint8_t*)>& check,
               uint32_t module_file = s100::kFile) {
    uint32_t actors = 0;
    for (const Slot& s : slots) actors = std::max(actors, s.actor + 1);
    g_ticks = us * kTicksPerUs / 1000;
    gamebench::GameMachine m;
    for (uint32_t file : {8u, sl::kFile, 100u, module_file})
        for (const auto part : game::code_file_rows(file))
            for (const auto& row : part) map(row.vram, row.func);
    map(game::sdk::osGetTime, os_time);
    map(game::sdk::ll_mul, __ll_mul_vuderu);
    map(game::sdk::ull_div, __ull_div_vuderu);
    map(game::sdk::ull_to_d, __ull_to_d_vuderu);
    map(game::sdk::d_to_ull, gamebench::d_to_ull);
    uint8_t* r = m.rdram.data();
    auto word = [r](uint32_t at, uint32_t w) { vuderu::store_u32(r, at, w); };
    // Scene 0, the cut's actors' lists of step tables.
    word(sl::director::kSceneNumber, 0);
    word(sl::director::kModeCues, 1);
    word(sl::director::kCutNumber, cut);
    word(sl::actor::kStepTables, kTables);
    word(kTables + 4 * cut, kTables + 0x10);
    uint32_t at = kTables + 0x100;
    for (uint32_t actor = 0; actor < actors; ++actor) {
        word(kTables + 0x10 + 4 * actor, at);
        const uint32_t list = at;
        uint32_t n = 0;
        for (const Slot& s : slots) n += s.actor == actor;
        at += 4 * (n + 1);
        uint32_t k = 0;
        for (const Slot& s : slots) {
            if (s.actor != actor) continue;
            word(list + 4 * k++, at);
            for (uint32_t v : s.table) word(at, v), at += 4;
        }
        word(list + 4 * k, 0);
    }
    for (uint32_t n = 0; n < 9; ++n) {
        word(sl::actor::kRecordTable + 4 * n, kRecords + 0x200 * n);
        m.run(sl::vram::actor_record_init, {n});
        m.run(sl::vram::actor_set_command, {n, sl::command::kForce | sl::command::kRun, 0, 0});
    }
    // The clock started at 0; the camera node and slot.
    word(sl::clock::kSceneStart, 0);
    word(sl::clock::kSceneStart + 4, 0);
    word(0x801BBCD8, kCameraNode);
    word(kCameraNode + 0x2C, kCameraSlot);
    // Actor 3's driver object with ten parts.
    word(s100::kActor3Pair, kObjects);
    word(s100::kActor3Pair + 4, kObjects + 0x100);
    word(kObjects + 0x24, kObjects + 0x200);
    for (uint32_t k = 0; k < 10; ++k) {
        const uint32_t p = kObjects + 0x200 + 0x40 * k;
        word(kObjects + 0x100 + 4 * k, p);
        word(p + 0x10, k < 9 ? p + 0x40 : 0);
        word(p + 0x30, kObjects + 0x800 + 0x80 * k);
    }
    plant(m);
    const auto step_word = [&](uint32_t actor, uint32_t k) { return kRecords + 0x200 * actor + sl::actor::slot_at(k) + sl::actor::slot_step; };
    for (auto _ : state) {
        for (uint32_t actor = 0; actor < actors; ++actor) {
            uint32_t k = 0;
            for (const Slot& s : slots)
                if (s.actor == actor) word(step_word(actor, k++), static_cast<uint32_t>(s.step));
        }
        plant(m);
        for (uint32_t actor = 0; actor < actors; ++actor) m.run(sl::vram::actor_run_command, {kRoutineTable, actor, kBuffer});
    }
    // Each script stood where it was held: the frame was the one measured.
    for (uint32_t actor = 0; actor < actors; ++actor) {
        uint32_t k = 0;
        for (const Slot& s : slots)
            if (s.actor == actor) {
                const int32_t now = vuderu::load_s32(r, step_word(actor, k));
                if (now != s.step) {
                    static std::string moved;
                    moved = "actor " + std::to_string(actor) + "'s slot " + std::to_string(k) + " moved on to step " +
                            std::to_string(now) + ": not the frame measured";
                    state.SkipWithError(moved.c_str());
                }
                ++k;
            }
    }
    if (const char* failed = check(r)) state.SkipWithError(failed);
    state.SetItemsProcessed(state.iterations());
}

void BM_scene_100_four_member_cut_frame(benchmark::State& state) {
    const std::vector<Slot> slots = {
        {0, rows_of<&s100::cast4_camera_script>(), 11},   {1, rows_of<&s100::cast4_light_script>(), 6},
        {2, rows_of<&s100::actor2_setup_script>(), 2},    {3, rows_of<&s100::actor3_setup_script>(), 2},
        {3, rows_of<&s100::part1_entry_script>(), 1},     {3, rows_of<&s100::waiting_part_script_a>(), 1},
        {3, rows_of<&s100::waiting_part_script_b>(), 1},  {3, rows_of<&s100::waiting_part_script_c>(), 1},
        {3, rows_of<&s100::part5_turn_script>(), 3},      {3, rows_of<&s100::part6_hold_script>(), 2},
        {3, rows_of<&s100::effects_script>(), 2},         {4, rows_of<&s100::cast_setup_script>(), 8},
        {4, rows_of<&s100::cast1_script>(), 2},           {4, rows_of<&s100::cast2_script>(), 3},
        {4, rows_of<&s100::cast3_script>(), 2},           {5, rows_of<&s100::gauge_script>(), 4},
        {6, rows_of<&s100::cast4_fade_script>(), 13},     {6, rows_of<&s100::time_marker_script>(), 5},
        {6, rows_of<&s100::cast4_sound_script>(), 20}};
    // The sweep's doubles; kind 603's record for part 1's entry, re-resolved each frame.
    const auto plant = [first = true](gamebench::GameMachine& m) mutable {
        uint8_t* r = m.rdram.data();
        auto word = [r](uint32_t at, uint32_t w) { vuderu::store_u32(r, at, w); };
        if (first) {
            for (uint32_t a = 0x801FBE28; a < 0x801FBF58; a += 8) vuderu::store_u64(r, a, std::bit_cast<uint64_t>(1.0));
            vuderu::store_u64(r, 0x801FBEF8, std::bit_cast<uint64_t>(1'000'000.0));
            vuderu::store_u64(r, 0x801FBF00, std::bit_cast<uint64_t>(120.27));
            word(0x80171CEC + 4 * 603, kObjects + 0x1000);
            word(kObjects + 0x1000, kObjects + 0x1010);
            word(kObjects + 0x1004, kObjects + 0x1020);
            word(s100::kKind48SequenceState, 6);
            word(kObjects + 0x800 + 0x80 + 0x40, 0xFFFFFFFF);  // part 1's entry word
            first = false;
        }
        word(s100::kRingSequenceState, 13);  // B at its last id, the ring never empty
    };
    cut_frame(state, 1, 121'000'000, slots, plant, [](uint8_t* r) -> const char* {
        if (vuderu::load_u32(r, kCameraSlot + 0x30) == 0) return "the sweep wrote no eye";
        if (vuderu::load_u32(r, kObjects + 0x800 + 0x80 + 0x40) == 0xFFFFFFFF) return "part 1's entry not resolved";
        return nullptr;
    });
}
BENCHMARK(BM_scene_100_four_member_cut_frame)->Unit(benchmark::kMicrosecond);

void BM_scene_100_five_member_cut_frame(benchmark::State& state) {
    const std::vector<Slot> slots = {
        {0, rows_of<&s100::cast5_camera_script>(), 20},  {1, rows_of<&s100::cast5_light_script>(), 5},
        {2, rows_of<&s100::cast5_actor2_script>(), 4},   {3, rows_of<&s100::cast5_actor3_script>(), 5},
        {3, rows_of<&s100::cast5_effect_script>(), 2},   {4, rows_of<&s100::cast5_setup_script>(), 18},
        {4, rows_of<&s100::cast5_k321_script>(), 23},    {4, rows_of<&s100::cast5_k284_script>(), 9},
        {4, rows_of<&s100::cast5_k87_script>(), 11},     {4, rows_of<&s100::cast5_k87b_script>(), 7},
        {6, rows_of<&s100::cast5_fade_script>(), 2},     {6, rows_of<&s100::cast5_caption_script>(), 10},
        {6, rows_of<&s100::cast5_sound_script>(), 25}};
    // Segment 20's time base; the flicker's scale, durations and levels, its timer
    // running since 91.92 s; the kind-87 loops' hand-over between its phases.
    const auto plant = [first = true](gamebench::GameMachine& m) mutable {
        uint8_t* r = m.rdram.data();
        vuderu::store_u32(r, s100::kLoopCalls, 56);  // the caption's counted calls since 91.62 s, in phase 1
        vuderu::store_u32(r, s100::kLoopPhase, 1);
        if (!first) return;
        const auto dbl = [r](uint32_t at, double d) { vuderu::store_u64(r, at, std::bit_cast<uint64_t>(d)); };
        dbl(0x801FC4E0, 1'000'000.0);
        dbl(0x801FC4E8, 93.916666);
        dbl(0x801FC808, 1'000'000.0);
        for (uint32_t k = 0; k < 10; ++k) {
            vuderu::store_f32(r, 0x801FBBD8 + 4 * k, 0.5f);
            vuderu::store_f32(r, 0x801FBC00 + 4 * k, 0.1f * static_cast<float>(k));
        }
        const uint64_t now = g_ticks;  // actor 1's timer 0 from 91.92 s
        g_ticks = 91'916'666ull * kTicksPerUs / 1000;
        m.run(sl::vram::actor_timers_reset, {});
        m.run(sl::vram::actor_timer_start, {1, 0});
        g_ticks = now;
        first = false;
    };
    cut_frame(state, 2, 95'000'000, slots, plant,
              [](uint8_t* r) -> const char* {
                  if (vuderu::load_u32(r, kCameraSlot + 0x30) == 0 && vuderu::load_u32(r, kCameraSlot + 0x38) == 0)
                      return "segment 20 wrote no eye";
                  if (!(vuderu::load_f32(r, s100::kFlickerSwitch) > 0.0f)) return "the flicker never moved on";
                  return nullptr;
              });
}
BENCHMARK(BM_scene_100_five_member_cut_frame)->Unit(benchmark::kMicrosecond);

void BM_scene_101_cut1_frame(benchmark::State& state) {
    const std::vector<Slot> slots = {
        {0, rows_of<&s101::cut1_camera_script>(), 36},      {1, rows_of<&s101::cut1_light_script>(), 9},
        {2, rows_of<&s101::cut1_actor2_stage_script>(), 9}, {3, rows_of<&s101::cut1_actor3_stage_script>(), 10},
        {3, rows_of<&s101::set_piece1_script>(), 9},        {3, rows_of<&s101::set_piece2_script>(), 9},
        {3, rows_of<&s101::set_piece3_script>(), 10},       {3, rows_of<&s101::set_piece4_script>(), 10},
        {3, rows_of<&s101::set_piece5_script>(), 11},       {3, rows_of<&s101::set_piece6_script>(), 11},
        {3, rows_of<&s101::set_piece7_script>(), 11},       {3, rows_of<&s101::set_piece8_script>(), 11},
        {3, rows_of<&s101::set_piece9_script>(), 9},        {4, rows_of<&s101::cut1_cast_script>(), 19},
        {4, rows_of<&s101::cut1_member1_script>(), 33},     {4, rows_of<&s101::cut1_member2_script>(), 10},
        {4, rows_of<&s101::cut1_member3_script>(), 17},     {4, rows_of<&s101::cut1_member4_script>(), 14},
        {6, rows_of<&s101::cut1_fade_script>(), 18},        {7, rows_of<&s101::cut1_conductor_script>(), 4}};
    constexpr uint32_t kChain = kObjects + 0x2000;
    const auto plant = [first = true](gamebench::GameMachine& m) mutable {
        uint8_t* r = m.rdram.data();
        auto word = [r](uint32_t at, uint32_t w) { vuderu::store_u32(r, at, w); };
        // The camera's phase 0, member 2's state 1 (its transition pending), member 1 short of its z limit.
        word(s101::kCameraPhase, 0);
        word(s101::kMember2State, 1);
        vuderu::store_f32(r, kChain + 0x1000 * 2 + 0x200 + 0x0C, 0.0f);
        if (!first) return;
        for (uint32_t d : {0x801F5808u, 0x801F5810u, 0x801F5880u}) vuderu::store_u64(r, d, std::bit_cast<uint64_t>(1e6));
        vuderu::store_u64(r, 0x801F5898, std::bit_cast<uint64_t>(10.0));
        for (uint32_t a = 0x801F564C; a <= 0x801F57FC; a += 4) vuderu::store_f32(r, a, 3.0f);
        vuderu::store_f32(r, 0x801DD220, -2.0f);
        vuderu::store_u64(r, sl::clock::kTimerScale, std::bit_cast<uint64_t>(1e6));
        // The request slots bound to the controllers' words, as the cast's set-up leaves them.
        const uint32_t requests[5] = {0x801DAECC, 0x801DB198, 0x801DB258, 0x801DAF18, 0x801DAFD8};
        for (uint32_t n = 0; n < 5; ++n) word(0x801E06D8 + 4 * n, requests[n]);
        // The cast chain: the manager and five members, each with a root part.
        word(sl::cast::kManagerObject, kChain);
        for (uint32_t n = 0; n < 6; ++n) {
            const uint32_t o = kChain + 0x1000 * n;
            word(o + 0x08, n < 5 ? o + 0x1000 : 0);
            word(o + 0x24, n > 0 ? o + 0x100 : 0);
            word(o + 0x100 + 0x2C, o + 0x200);
        }
        // The fall timer from 24.5 s; member 3's loop timer and the camera path timer from 24.9 s.
        const uint64_t now = g_ticks;
        m.run(sl::vram::actor_timers_reset, {});
        g_ticks = 24'500'000ull * kTicksPerUs / 1000;
        m.run(sl::vram::fall_timer_start, {});
        g_ticks = 24'900'000ull * kTicksPerUs / 1000;
        m.run(sl::vram::actor_timer_start, {4, 3});
        m.run(sl::vram::actor_timer_start, {0, 8000});
        g_ticks = now;
        first = false;
    };
    cut_frame(
        state, 1, 25'000'000, slots, plant,
        [](uint8_t* r) -> const char* {
            const float x1 = vuderu::load_f32(r, kObjects + 0x800 + 0x80 * 1 + 0x04);
            if (!(x1 > 0.0f && x1 < 2.5f)) return "part 1 did not slide";
            if (!(vuderu::load_f32(r, kObjects + 0x800 + 0x08) < 0.0f)) return "part 0 did not fall";
            if (!(vuderu::load_f32(r, kObjects + 0x800 + 0x80 * 5 + 0x08) < 0.0f)) return "part 5 did not fall";
            if (vuderu::load_u32(r, kCameraSlot + 0x30) == 0) return "the camera's path wrote no eye";
            return nullptr;
        },
        s101::kFile);
}
BENCHMARK(BM_scene_101_cut1_frame)->Unit(benchmark::kMicrosecond);

void BM_scene_107_short_frame(benchmark::State& state) {
    const std::vector<Slot> slots = {
        {0, rows_of<&s107::short_camera_script>(), 1},           {1, rows_of<&s107::short_lights_script>(), 11},
        {2, rows_of<&s107::short_actor2_part_script>(), 11},     {3, rows_of<&s107::short_effect_resource_script>(), 11},
        {3, rows_of<&s107::short_effect1_script>(), 10},         {3, rows_of<&s107::short_effect2_script>(), 8},
        {3, rows_of<&s107::short_effect3_script>(), 8},          {4, rows_of<&s107::short_kind41_script>(), 3},
        {4, rows_of<&s107::short_kind283_script>(), 2},          {4, rows_of<&s107::short_kind52_script>(), 5},
        {6, rows_of<&s107::short_fade_script>(), 10},            {7, rows_of<&s107::short_message_script>(), 3}};
    constexpr uint32_t kChain = kObjects + 0x2000;
    const auto plant = [first = true](gamebench::GameMachine& m) mutable {
        uint8_t* r = m.rdram.data();
        auto word = [r](uint32_t at, uint32_t w) { vuderu::store_u32(r, at, w); };
        vuderu::store_f32(r, kChain + 0x1000 + 0x200 + 0x0C, 0.0f);  // the walker's z, written again each frame
        if (!first) return;
        for (uint32_t a = 0x801F44F0; a <= 0x801F4830; a += 4) vuderu::store_f32(r, a, 2.0f);
        vuderu::store_u64(r, 0x801F4810, std::bit_cast<uint64_t>(1e6));
        vuderu::store_u64(r, sl::clock::kTimerScale, std::bit_cast<uint64_t>(1e6));
        const uint32_t requests[3] = {0x801DAC70, 0x801DB660, 0x801DB730};
        for (uint32_t n = 0; n < 3; ++n) word(0x801E06D8 + 4 * n, requests[n]);
        // The cast chain: the manager and three members, each with a root part.
        word(sl::cast::kManagerObject, kChain);
        for (uint32_t n = 0; n < 4; ++n) {
            const uint32_t o = kChain + 0x1000 * n;
            word(o + 0x08, n < 3 ? o + 0x1000 : 0);
            word(o + 0x24, n > 0 ? o + 0x100 : 0);
            word(o + 0x100 + 0x2C, o + 0x200);
        }
        // The walk's timer from 7 s, the camera's path timer from 9 s.
        const uint64_t now = g_ticks;
        m.run(sl::vram::actor_timers_reset, {});
        g_ticks = 7'000'000ull * kTicksPerUs / 1000;
        m.run(sl::vram::actor_timer_start, {4, 0});
        g_ticks = 9'000'000ull * kTicksPerUs / 1000;
        m.run(sl::vram::actor_timer_start, {0, 8000});
        g_ticks = now;
        first = false;
    };
    cut_frame(
        state, 0, 10'000'000, slots, plant,
        [](uint8_t* r) -> const char* {
            if (vuderu::load_f32(r, kChain + 0x1000 + 0x200 + 0x0C) == 0.0f) return "the walk moved nothing";
            if (vuderu::load_u32(r, kCameraSlot + 0x30) == 0) return "the camera's path wrote no eye";
            return nullptr;
        },
        s107::kFile);
}
BENCHMARK(BM_scene_107_short_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
