// One object pass of the arena of areas 50-59 (code file 18 in the slot) in
// the benchmarks' area of 64 collision objects: the beast in its watch, the
// second actor in its volley, the marker following the player, four drop
// objects in flight toward their markers and four volley objects in their
// impact (rings, body, spinning part, particles, column). The two actors are
// planted records (a model header of 24 parts whose model point is their
// root); the animation steps, sounds, part and model animation starts, kind
// entry lookups, camera requests and the launch are stand-ins. Between frames
// the actors' states and timers, the thrown objects' places and the impacts'
// timer (their column standing and rising) are put back; the frame counters
// run on, so trail copies come every second frame and particles every third.
#include <benchmark/benchmark.h>

#include <bit>

#include "bench/game/area_frame.h"
#include "game/area_50/area_50.h"
#include "game/area_50/arena_globals.h"
#include "game/area_50/thrown.h"
#include "game/code_files.h"
#include "game/field/field.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace {

namespace a50 = game::area_50::vram;
namespace arena = game::area_50::arena;
namespace th = game::area_50::thrown;
namespace gv = game::vram;
using gamebench::AreaFrame;

constexpr uint32_t kBeastTemplate = 0x80250000, kSecondTemplate = 0x80250014, kMarkerTemplate = 0x80250028,
                   kDropTemplate = 0x80258EA4, kVolleyTemplate = 0x80258EB8;
constexpr uint32_t kFullPart = 0x807A3120, kSlots = 0x807A4000;

void no_op(uint8_t*, vuderu_context*) {}
// The part animation starts of the thrown objects' trails and particles.
uint64_t g_starts = 0;
void count_start(uint8_t*, vuderu_context*) { ++g_starts; }
void answers_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
// The model point of the running actor: its root part's place.
void model_point(uint8_t* r, vuderu_context* ctx) {
    const uint32_t parts = static_cast<uint32_t>(ctx->r5);
    const uint32_t s = vuderu::load_u32(r, vuderu::load_u32(r, parts) + 0x2C);
    for (uint32_t i = 0; i < 3; ++i)
        vuderu::store_u32(r, static_cast<uint32_t>(ctx->r4) + 4 * i, vuderu::load_u32(r, s + 4 + 4 * i));
}

// A kind-248 actor as its set-up leaves it: 24 parts, the model header with
// their count, at (x, 200, z).
uint32_t actor(AreaFrame& a, uint32_t tmpl, uint32_t n, float x, float z, uint32_t st) {
    gamebench::GameMachine& m = a.m;
    const uint32_t o = a.place(tmpl, n, 0, 0, 0, 248);
    for (uint32_t i = 0; i < 24; ++i) m.run(gv::part_create, {o, kFullPart});
    const uint32_t slot = kSlots + 0x100 * n;
    for (uint32_t i = 0; i < 0x100; i += 4) vuderu::store_u32(a.r(), slot + i, 0);
    vuderu::store_u16(a.r(), slot + 0x0C, 24);
    vuderu::store_u32(a.r(), o + 0x5C, slot);
    const uint32_t s = vuderu::load_u32(a.r(), vuderu::load_u32(a.r(), o + 0x24) + 0x2C);
    a.f32(s + 4, x);
    a.f32(s + 8, 200.0f);
    a.f32(s + 12, z);
    m.run(gv::object_set_state, {o, st});
    return o;
}

void BM_arena_frame(benchmark::State& state) {
    AreaFrame a(game::area_50::kFile, 50);
    gamebench::GameMachine& m = a.m;
    uint8_t* r = a.r();
    for (auto part : game::code_file_rows(game::field::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::set_model_animation_ex), count_start);
    for (uint32_t s : {gv::kind_entry_address, gv::sound_queue_voice, gv::camera_move_request,
                       game::scene_module::vram::player_launch, gv::model_animate_opt})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), s == gv::camera_move_request ? answers_0 : no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::model_point_world_position), model_point);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::model_blend_step_ex), answers_0);
    const uint32_t full[4] = {0x4B323438, 1, 0x8000u << 16, 0};
    a.words(kFullPart, full);
    a.module_template(kBeastTemplate, 0);
    a.module_template(kSecondTemplate, 0);
    a.module_template(kMarkerTemplate, a50::file18_marker_setup);
    vuderu::store_u32(r, kMarkerTemplate + 16, gv::object_apply_velocity);
    a.module_template(kDropTemplate, a50::file18_drop_setup);
    vuderu::store_u32(r, kDropTemplate + 16, gv::object_apply_velocity);
    a.module_template(kVolleyTemplate, a50::file18_volley_setup);
    vuderu::store_u32(r, kVolleyTemplate + 16, gv::object_apply_velocity);
    // The module's float and double constants: sizes and steps, small.
    for (uint32_t at = 0x8025C57C; at < 0x8025C5E8; at += 4) a.f32(at, 1.0f);
    for (uint32_t at : {0x8025C5E0u, 0x8025C5E4u, 0x8025C5E8u, 0x8025C620u, 0x8025C638u, 0x8025C63Cu, 0x8025C644u,
                        0x8025C678u, 0x8025C690u})
        a.f32(at, 1.0f);
    a.f32(0x8025C640, 6.0f);
    for (uint32_t at : {0x8025C5F0u, 0x8025C628u, 0x8025C648u, 0x8025C680u}) a.f64(at, 3.0);
    for (uint32_t at : {0x8025C5F8u, 0x8025C600u, 0x8025C608u, 0x8025C610u, 0x8025C618u, 0x8025C630u, 0x8025C650u,
                        0x8025C658u, 0x8025C660u, 0x8025C668u, 0x8025C670u, 0x8025C688u})
        a.f64(at, 0.05);
    a.kind(976, 500);
    // The player in the room's middle, away from the beast and the impacts.
    a.f32(AreaFrame::kPlayerState + 4, 0.0f);
    a.f32(AreaFrame::kPlayerState + 8, 200.0f);
    a.f32(AreaFrame::kPlayerState + 12, 0.0f);
    const uint32_t beast = actor(a, kBeastTemplate, 0, -250.0f, 250.0f, a50::file18_beast_watch);
    const uint32_t second = actor(a, kSecondTemplate, 1, 0.0f, 350.0f, a50::file18_second_actor_volley);
    vuderu::store_u32(r, game::gs::at(game::gs::parent_class346), a.area_object);  // class 3's parent
    vuderu::store_u32(r, arena::beast_object, beast);
    vuderu::store_u32(r, arena::second_actor, second);
    vuderu::store_u8(r, arena::beast_settled, 1);
    const uint32_t marker = a.place(kMarkerTemplate, 2, 0, 0, 0, 976);
    vuderu::store_u32(r, arena::marker_enable, 1);
    // Eight thrown objects, each in its slot: four drops, four volleys.
    uint32_t thrown[8];
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t slot = arena::drop_slot(k);
        vuderu::store_u8(r, slot, 1);
        vuderu::store_u32(r, slot + 4, static_cast<uint32_t>(-300 + 80 * static_cast<int32_t>(k)));
        vuderu::store_u32(r, slot + 8, 200);
        vuderu::store_u32(r, slot + 12, static_cast<uint32_t>(-200));
        const uint32_t o = m.run(gv::spawn_object_in_class, {second, 0x4D4F4400, 0x100, 0,
                                                             k < 4 ? a50::file18_drop_setup : a50::file18_volley_setup,
                                                             k < 4 ? gv::object_apply_velocity : gv::object_apply_velocity, 3});
        vuderu::store_u16(r, o + th::kSlot, static_cast<uint16_t>(k));
        vuderu::store_u16(r, o + th::kVolleyIndex, static_cast<uint16_t>(k - 4));
        thrown[k] = o;
    }
    for (int i = 0; i < 12; ++i) a.frame();  // set-ups, the drops' wait, the marker built
    for (uint32_t k = 4; k < 8; ++k) m.run(gv::object_set_state, {thrown[k], a50::file18_volley_land});
    for (int i = 0; i < 11; ++i) a.frame();  // the landing, then the impacts past their column's dressing
    // What is put back before each frame.
    struct Held {
        uint32_t o, st;
        float p[3];
        uint16_t timer;
    };
    Held held[8];
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t o = thrown[k];
        const uint32_t s = vuderu::load_u32(r, vuderu::load_u32(r, o + 0x24) + 0x30);
        held[k] = {o, a.state_of(o), {vuderu::load_f32(r, s + 4), vuderu::load_f32(r, s + 8), vuderu::load_f32(r, s + 12)},
                   vuderu::load_u16(r, o + th::kTimer)};
    }
    const auto hold = [&] {
        m.run(gv::object_set_state, {beast, a50::file18_beast_watch});
        m.run(gv::object_set_state, {second, a50::file18_second_actor_volley});
        vuderu::store_u16(r, second + 0x90, 30);  // between two throws
        for (const Held& h : held) {
            m.run(gv::object_set_state, {h.o, h.st});
            const uint32_t s = vuderu::load_u32(r, vuderu::load_u32(r, h.o + 0x24) + 0x30);
            for (uint32_t i = 0; i < 3; ++i) a.f32(s + 4 + 4 * i, h.p[i]);
            // The flights' trail index and the impacts' timer (the frame counter
            // runs on: a trail copy every second frame, particles every third).
            if (h.st != a50::file18_drop_flight) vuderu::store_u16(r, h.o + th::kTimer, h.timer);
            vuderu::store_u8(r, arena::drop_slot(vuderu::load_u16(r, h.o + th::kSlot)), h.st == a50::file18_drop_flight ? 1 : 2);
        }
    };
    for (int i = 0; i < 10; ++i) {
        hold();
        a.frame();
    }
    uint64_t frames = 0;
    g_starts = 0;
    for (auto _ : state) {
        hold();
        a.frame();
        ++frames;
    }
    uint32_t flying = 0, impacts = 0;
    for (const Held& h : held) {
        flying += a.state_of(h.o) == a50::file18_drop_flight;
        impacts += a.state_of(h.o) == a50::file18_volley_impact;
    }
    state.counters["drops_flying"] = flying;
    state.counters["impacts"] = impacts;
    state.counters["starts_per_frame"] = frames != 0 ? static_cast<double>(g_starts) / static_cast<double>(frames) : 0.0;
    if (flying != 4 || impacts != 4 || a.state_of(second) != a50::file18_second_actor_volley ||
        a.state_of(marker) != a50::file18_marker_follow)
        state.SkipWithError("the volley with four drops flying, four impacts and the marker following");
}
BENCHMARK(BM_arena_frame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

