// One object pass of the guardian of areas 30-39 (code file 16 in the slot)
// in state 15, run by code file 10's real moving-object framework in the
// benchmarks' area of 64 collision objects: its fan of sixteen moving objects
// flying, and four shots in flight (an arc shot, a straight shot with its
// trail drops, an orb and a homing orb; their updates file 16's, their
// collision segments tested against the area). The actor is a planted record
// whose model point is its root; sounds, particles, file 56's effects and the
// launch are stand-ins. Between frames the state timer and the shots' places
// are put back so the same frame repeats.
#include <benchmark/benchmark.h>

#include <bit>

#include "bench/game/area_frame.h"
#include "game/area_30/area_30.h"
#include "game/code_files.h"
#include "game/field/field.h"
#include "game/field/moving_objects.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_30.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace {

namespace a30 = game::area_30::vram;
namespace gv = game::vram;
namespace fv = game::field::vram;
namespace mo = game::field::moving_object;
using gamebench::AreaFrame;

constexpr uint8_t kGuardian = 40, kFan = 32, kArc = 9, kStraight = 10, kTrail = 11, kHoming = 12, kOrb = 13;
constexpr uint32_t kRecord = 0x807A3000, kActorTemplate = 0x807A3100, kFullPart = 0x807A3120;

void no_op(uint8_t*, vuderu_context*) {}
void answers_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
void answers_1(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1; }
// The actor's model point: its root part's place.
uint32_t g_actor = 0;
void model_point(uint8_t* r, vuderu_context* ctx) {
    const uint32_t s = vuderu::load_u32(r, vuderu::load_u32(r, g_actor + 0x24) + 0x2C);
    for (uint32_t i = 0; i < 3; ++i)
        vuderu::store_u32(r, static_cast<uint32_t>(ctx->r4) + 4 * i, vuderu::load_u32(r, s + 4 + 4 * i));
}

uint32_t spawn(gamebench::GameMachine& m, uint8_t kind, float x, float y, float z, uint32_t heading = 0) {
    m.ctx.f12.fl = x;
    m.ctx.f14.fl = y;
    return m.run(fv::spawn_moving_object_class1, {0, 0, std::bit_cast<uint32_t>(z), 0, 0, 0, 0, heading, 0, kind, 0, 0});
}

void BM_guardian_frame(benchmark::State& state) {
    AreaFrame a(game::area_30::kFile, 31);
    gamebench::GameMachine& m = a.m;
    uint8_t* r = a.r();
    for (auto part : game::code_file_rows(game::field::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    for (uint32_t s : {gv::spawn_param_object, gv::sound_play_param2, gv::sound_play_grouped, gv::kind_entry_pointer,
                       game::scene_module::vram::spawn_moving_object_class4, gv::set_part_entry_pointer})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), s == gv::spawn_param_object ? answers_1 : no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(fv::player_launch_on_contact), answers_0);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::model_point_world_position), model_point);
    for (uint32_t parent : {game::gs::parent_class1, game::gs::parent_class346})
        vuderu::store_u32(r, game::gs::at(parent), a.area_object);
    game::store_f64(r, 0x8018D530, 1.0 / 4535.0);
    // The framework's spawn template and the kinds' rows (the guardian's set-up
    // is done by hand below; the fan's kind has no routines).
    const uint32_t spawn_template[5] = {0x4D4F5645, 0x100, 0, fv::moving_object_type_init, 0};
    a.words(0x802172A4, spawn_template);
    const uint32_t rows[][3] = {{kGuardian, 0, a30::func_802432CC_1142A8C},
                                {kArc, a30::arc_shot_setup, a30::arc_shot_update},
                                {kStraight, a30::straight_shot_setup, a30::straight_shot_update},
                                {kTrail, a30::shot_trail_setup, a30::shot_trail_update},
                                {kHoming, a30::homing_orb_setup, a30::homing_orb_update},
                                {kOrb, a30::orb_shot_setup, a30::orb_shot_update}};
    for (const auto& row : rows) {
        vuderu::store_u32(r, mo::kInitRoutines + 4 * row[0], row[1]);
        vuderu::store_u32(r, mo::kMoveRoutines + 4 * row[0], row[2]);
        vuderu::store_u32(r, mo::kTypeRecords + 4 * row[0], kRecord);
        for (uint32_t level = 0; level < 3; ++level) vuderu::store_f32(r, 0x802174D4 + 12 * row[0] + 4 * level, 1.0f);
    }
    for (uint32_t i = 0; i < 0x20; i += 4) vuderu::store_u32(r, kRecord + i, 0);
    vuderu::store_u8(r, kRecord, 3);
    vuderu::store_f32(r, kRecord + 0x10, 4.0f);
    for (uint32_t at = 0x8024EE48; at < 0x8024F100; at += 8) a.f64(at, 0.01);  // the module's steps and scales, small
    a.f32(0x8024F100, 0.5f);
    // The player far along x: no shot ends on it, no close strike.
    a.f32(AreaFrame::kPlayerState + 4, 900.0f);
    // The actor: a ready record with a root part at the guardian's place.
    const uint32_t actor_template[5] = {0x41435452, 0x100, 0, 0, 0};
    a.words(kActorTemplate, actor_template);
    const uint32_t full[4] = {0x524F4F54, 1, 0x8000u << 16, 0};
    a.words(kFullPart, full);
    g_actor = m.run(gv::object_create_child, {a.area_object, kActorTemplate});
    vuderu::store_u16(r, g_actor + 0x28, static_cast<uint16_t>(vuderu::load_u16(r, g_actor + 0x28) | 2));
    vuderu::store_u8(r, g_actor + 0x90, 0);
    const uint32_t root = m.run(gv::part_create, {g_actor, kFullPart});
    const uint32_t rs = vuderu::load_u32(r, root + 0x2C);
    a.f32(rs + 4, -100.0f);
    a.f32(rs + 8, 1.0f);
    a.f32(rs + 12, -100.0f);
    vuderu::store_u32(r, g_actor + 0x5C, AreaFrame::kPlacements + 0x1000);
    const uint32_t g = spawn(m, kGuardian, -100.0f, 1.0f, -100.0f);
    a.frame();
    m.run(gv::part_create, {g, 0x80164F40});
    vuderu::store_u32(r, g + 0xA8, g_actor);
    vuderu::store_u8(r, g + 0x90, 15);
    vuderu::store_u16(r, g + 0xA2, 0x800);
    // The fan: sixteen moving objects across the grid.
    for (uint32_t k = 0; k < 16; ++k) {
        const uint32_t f = spawn(m, kFan, -600.0f + 80.0f * static_cast<float>(k), 1.0f, 200.0f, 1024 + 136 * k);
        vuderu::store_f32(r, f + 0x40, 0.0f);
    }
    // The four shots, held in place between frames.
    struct Shot {
        uint32_t o;
        float x, y, z;
    };
    Shot shots[4] = {{spawn(m, kArc, -300.0f, 30.0f, -300.0f), -300.0f, 30.0f, -300.0f},
                     {spawn(m, kStraight, 100.0f, 5.0f, 100.0f, 2048), 100.0f, 5.0f, 100.0f},
                     {spawn(m, kOrb, 300.0f, 5.0f, -300.0f), 300.0f, 5.0f, -300.0f},
                     {spawn(m, kHoming, -500.0f, 5.0f, 400.0f), -500.0f, 5.0f, 400.0f}};
    const auto hold = [&] {
        vuderu::store_u16(r, g + 0x3C, 0);
        for (Shot& s : shots) {
            a.f32(s.o + 0x94, s.x);
            a.f32(s.o + 0x98, s.y);
            a.f32(s.o + 0x9C, s.z);
            for (uint32_t i = 0; i < 12; i += 4) a.f32(s.o + 0x40 + i, s.o == shots[0].o && i == 4 ? 1.0f : 0.5f);
            vuderu::store_u16(r, s.o + 0x3C, 0);
        }
    };
    for (int i = 0; i < 10; ++i) {
        hold();
        a.frame();
    }
    for (auto _ : state) {
        hold();
        a.frame();
    }
    uint32_t flying = 0;
    for (const Shot& s : shots) flying += a.state_of(s.o) == fv::moving_object_move_step;
    state.counters["shots_flying"] = flying;
    state.counters["guardian_state"] = vuderu::load_u8(r, g + 0x90);
    if (flying != 4 || vuderu::load_u8(r, g + 0x90) != 15 || a.state_of(g) != fv::moving_object_move_step)
        state.SkipWithError("the guardian in state 15 with four shots flying");
}
BENCHMARK(BM_guardian_frame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
