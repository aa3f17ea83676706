// One object-pass frame of an effect-heavy event scene, through the script
// library's effect objects and cast controllers: the 60 flakes of a snowfall, a
// 30-piece debris burst and a 60-bubble burst, all made by their real spawners
// under the support object, set up, then moved, faced to the camera, spun and
// faded by their running states in objects_run; and four cast controllers (kinds
// 48, 54, 41 and 45) made from their templates, each running its timed entry
// loops (kinds 48 and 54 two of them) and kinds 48, 41 and 45 a model fade. The
// snow's floor lies far below, the debris pieces fly on, the bubbles are given a
// long life and the fades last 1000 s, so every frame measured is as full as the
// first. Stand-ins: the kind actor is made at once with a model of four parts
// (create_kind_actor_default), its animation steps without finishing
// (model_animate); the kind routines (texture and model entries) and the compact
// part kind's set-up belong to other passes and are empty here.
#include <benchmark/benchmark.h>

#include <bit>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/kernel/part_kinds.h"
#include "game/main_section.h"
#include "game/script_library/library_records.h"
#include "game/script_library/cast_controllers.h"
#include "game/sdk/sdk_replaced.h"
#include "services/sdk_replacements.h"
#include "game/script_library/effect_records.h"
#include "game/script_library/script_library.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sl = game::script_library;
namespace fx = sl::fx;
namespace gv = game::vram;

constexpr uint32_t kCompactPart = 0x80470000, kSupportTemplate = 0x80470020, kSupportState = 0x80470040;
constexpr uint32_t kCameraPart = 0x80471000, kCameraState = 0x80471100;
constexpr uint32_t kActors = 0x80480000;  // per controller 0x1000: model at +0, words +0x100, parts +0x200
constexpr sl::Cast kCast[] = {sl::Cast::k48, sl::Cast::k54, sl::Cast::k41, sl::Cast::k45};

uint64_t g_ticks = 0;
uint32_t g_actors = 0;
void os_time(uint8_t*, vuderu_context* ctx) {
    g_ticks += 4700;  // about 100 us a call
    ctx->r2 = static_cast<uint32_t>(g_ticks >> 32);
    ctx->r3 = static_cast<uint32_t>(g_ticks);
}
void answer_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
// The kind actor at once: a model of four parts (words 0..3) with their state records.
void kind_actor(uint8_t* r, vuderu_context* ctx) {
    const uint32_t o = static_cast<uint32_t>(ctx->r4);
    const uint32_t next = vuderu::load_u32(r, static_cast<uint32_t>(ctx->r29) + 0x10);
    const uint32_t base = kActors + 0x1000 * g_actors++;
    vuderu::store_u32(r, base + 0x04, base + 0x100);
    vuderu::store_u16(r, base + 0x0C, 4);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t part = base + 0x200 + 0x200 * i;
        vuderu::store_u32(r, base + 0x100 + 4 * i, i);
        vuderu::store_u32(r, part + game::kernel::part::owner, o);
        vuderu::store_u32(r, part + game::kernel::part::owner_next, i < 3 ? part + 0x200 : 0);
        vuderu::store_u32(r, part + game::kernel::part::state, part + 0x40);
        vuderu::store_u32(r, part + 0x40 + 0x24, 0x00070016);
    }
    vuderu::store_u32(r, o + game::kernel::obj::first_part, base + 0x200);
    vuderu::store_u32(r, o + 0x5C, base);
    vuderu::store_u32(r, o + game::kernel::obj::state, next);
    ctx->r2 = o;
}

void no_op(uint8_t*, vuderu_context*) {}
void map(uint32_t vram, vuderu_func* f) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), f); }
uint32_t fw(float f) { return std::bit_cast<uint32_t>(f); }

void BM_event_scene_effect_frame(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines()) map(game::kMainVram + row.offset, row.func);
    for (const auto part : game::code_file_rows(sl::kFile))
        for (const auto& row : part) map(row.vram, row.func);
    for (uint32_t f : {game::kernel::kPartKinds[12].setup, gv::set_part_animation, gv::kind_entry_address, kSupportState})
        map(f, no_op);
    map(gv::create_kind_actor_default, kind_actor);
    map(gv::model_animate, answer_0);
    map(game::sdk::osGetTime, os_time);
    map(game::sdk::ll_mul, __ll_mul_vuderu);
    map(game::sdk::ull_div, __ull_div_vuderu);
    map(game::sdk::ull_to_d, __ull_to_d_vuderu);
    map(game::sdk::d_to_ull, gamebench::d_to_ull);
    g_actors = 0;
    uint8_t* r = m.rdram.data();
    auto words = [r](uint32_t at, std::initializer_list<uint32_t> ws) {
        for (uint32_t w : ws) vuderu::store_u32(r, at, w), at += 4;
    };
    // The three families' object and part templates, their constants and the camera.
    words(0x801DA724, {0x534E4F57, 0x400, 0, sl::vram::snow_flake_setup_state, 0});
    words(0x801DA760, {0x44454252, 0x400, 0, sl::vram::debris_piece_setup_state, 0});
    words(0x801DA738, {0x42554242, 0x400, 0, sl::vram::bubble_setup_state, 0});
    words(kCompactPart, {0x50494354, 1, 0x8000000C, 0});
    for (uint32_t t : {0x8038D89Cu, 0x801DA9E0u, 0x801DA9F0u}) words(t, {0x50494354, 1, 0x8000000C, 0});
    words(fx::kSnowFloor, {fw(-1.0e9f)});
    words(fx::kSnowDriftX, {fw(0.3f), fw(0.2f)});
    words(fx::kBubbleRiseScale, {fw(0.4f)});
    words(fx::kBubbleAcceleration, {fw(2.5f)});
    words(fx::kDebrisScale, {fw(0.2f)});
    words(fx::kCameraPartWord, {kCameraPart});
    words(kCameraPart + 0x2C, {kCameraState});
    words(kCameraState + 0x30, {fw(10.0f), fw(20.0f), fw(-100.0f), fw(0.0f), fw(5.0f), fw(0.0f)});
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    m.run(gv::heap_init, {0x80200000, 0x100000});
    m.run(gv::objects_init, {170, 400, 8, 300, 200});
    words(kSupportTemplate, {0x53555050, 0x100, 0, kSupportState, 0});
    const uint32_t support = m.run(gv::object_create, {kSupportTemplate});
    vuderu::store_u32(r, fx::kSupportObjectWord, support);
    // The snowfall, the debris burst and the bubble burst, each from seed 1.
    m.run(sl::vram::effect_random_seed_reset, {});
    m.ctx.f12.fl = 0.0f;
    m.ctx.f14.fl = 50.0f;
    m.run(sl::vram::snowfall_start, {0, 0, fw(0.0f), fw(40.0f), fw(0.7f), fw(1.25f), fw(0.5f), fw(0.25f)});
    m.run(sl::vram::effect_random_seed_reset, {});
    m.ctx.f12.fl = 7.0f;
    m.ctx.f14.fl = -8.0f;
    m.run(sl::vram::debris_burst, {0, 0, fw(30.2f), fw(-37.7f), fw(10.5f), fw(3.0f), fw(5.0f), 30});
    m.run(sl::vram::effect_random_seed_reset, {});
    m.ctx.f12.fl = 0.0f;
    m.ctx.f14.fl = 8.0f;
    m.run(sl::vram::bubble_burst, {0, 0, fw(0.0f), fw(15.0f)});
    uint32_t made = 0;
    for (uint32_t o = vuderu::load_u32(r, support + game::kernel::obj::child); o != 0;
         o = vuderu::load_u32(r, o + game::kernel::obj::next)) {
        ++made;
        if (vuderu::load_u32(r, o + game::kernel::obj::type) == 0x42554242) vuderu::store_u16(r, o + 0xB2, 0xFFFF);
    }
    if (made != 150) state.SkipWithError("not 150 effects made");
    // The four controllers: made, their loops started (tables of 0.1 s steps), three fades.
    const uint64_t million = std::bit_cast<uint64_t>(1'000'000.0);
    words(sl::clock::kTimerScale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
    words(fx::kFadeSecondsScale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
    m.run(sl::vram::scene_clock_reset, {});
    m.run(sl::vram::actor_timers_reset, {});
    m.run(sl::vram::cast_enable_updates, {});
    std::vector<uint32_t> cast;
    for (sl::Cast c : kCast) {
        const sl::Controller& k = sl::controller(c);
        words(k.object_template, {0x43000000u + k.kind, 0x80, 0, k.create, 0});
        cast.push_back(m.run(gv::object_create_child, {support, k.object_template}));
        for (const sl::Loop& l : k.loops) {
            if (l.set == 0) continue;
            words(l.scale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
            for (uint32_t i = 0; i < l.steps; ++i) words(l.table + 8 * i, {fw(0.1f * static_cast<float>(i + 1)), i % 3});
        }
    }
    m.run(gv::objects_run, {});  // the set-ups and the controllers' creation
    m.run(gv::objects_run, {});
    m.run(gv::objects_run, {});
    uint32_t fades = 0;
    for (sl::Cast c : kCast) {
        const sl::Controller& k = sl::controller(c);
        for (const sl::Loop& l : k.loops)
            if (l.set != 0) m.run(l.set, {1});
        if (k.fade.word == 0 || c == sl::Cast::k54) continue;
        const uint32_t start = c == sl::Cast::k48 ? sl::vram::cast_k48_fade_start
                               : c == sl::Cast::k41 ? sl::vram::cast_k41_fade_start
                                                    : sl::vram::cast_k45_fade_start;
        m.run(start, {1, 7 + fades, fw(1000.0f), 255, 0, 0, 0});
        ++fades;
    }
    const uint32_t first_piece_frames = [&] {
        for (uint32_t o = vuderu::load_u32(r, support + game::kernel::obj::child); o != 0;
             o = vuderu::load_u32(r, o + game::kernel::obj::next))
            if (vuderu::load_u32(r, o + game::kernel::obj::type) == 0x44454252) return vuderu::load_u16(r, o + 0xB0);
        return static_cast<uint16_t>(0);
    }();
    for (auto _ : state) m.run(gv::objects_run, {});
    uint32_t snow = 0, debris = 0, bubbles = 0, moved = 0;
    for (uint32_t o = vuderu::load_u32(r, support + game::kernel::obj::child); o != 0;
         o = vuderu::load_u32(r, o + game::kernel::obj::next)) {
        const uint32_t routine = vuderu::load_u32(r, o + game::kernel::obj::state);
        snow += routine == sl::vram::snow_flake_fall_state;
        debris += routine == sl::vram::debris_piece_run_state;
        // Each frame ran each piece's state once: its frame counter counts the frames measured.
        moved += routine == sl::vram::debris_piece_run_state &&
                 vuderu::load_u16(r, o + 0xB0) == static_cast<uint16_t>(first_piece_frames + state.iterations());
        bubbles += routine == sl::vram::bubble_run_state;
    }
    if (snow != 60 || debris != 30 || bubbles != 60) state.SkipWithError("effects not running");
    if (moved != 30) state.SkipWithError("a piece missed a frame");
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const sl::Controller& k = sl::controller(kCast[i]);
        if (vuderu::load_u32(r, cast[i] + game::kernel::obj::state) != k.update) state.SkipWithError("a controller not updating");
        for (const sl::Loop& l : k.loops)
            if (l.set != 0 && vuderu::load_u32(r, l.word) == 0) state.SkipWithError("a loop stopped");
        if (kCast[i] != sl::Cast::k54 && vuderu::load_u32(r, k.fade.word) == 0) state.SkipWithError("a fade ended");
    }
    state.counters["controllers"] = static_cast<double>(cast.size());
    state.counters["fades"] = fades;
    state.counters["snow"] = snow;
    state.counters["debris"] = debris;
    state.counters["bubbles"] = bubbles;
}
BENCHMARK(BM_event_scene_effect_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
