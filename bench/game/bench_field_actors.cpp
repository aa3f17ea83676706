// A room of 12 wandering residents of code file 10 (the field actors' waiting
// state) through the object pass, the player outside their talk radius: each
// frame every actor runs its pose and talk checks (selection, field sub-mode,
// proximity), its blend gate, its notice step and then turns toward the player
// it has noticed (now and then pausing with its sound) or toward its wander
// target. The actors are objects of the real pools with a part and an actor
// slot record each, set as the resident's set-up leaves them, in an empty
// collision area; code files 9 and
// 10 are mapped; the angle tables are built by their rules; the model's
// animation step and blend are stand-ins (the kind's animation data is the
// dump's; a blend ends at once).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/field/field.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace gv = game::vram;
namespace fv = game::field::vram;
namespace af = game::field::actor_field;

constexpr uint32_t kActors = 12;
constexpr uint32_t kTemplates = 0x80770000, kPlacements = 0x80771000, kSlots = 0x801BD980;
constexpr uint32_t kPlayerPart = 0x80760000, kPlayerState = 0x80760100, kView = 0x80760200, kViewState = 0x80760300;

void no_op(uint8_t*, vuderu_context*) {}
void blend_finished(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1; }

void plant_tables(uint8_t* r) {
    for (uint32_t i = 0; i <= 2048; ++i) {
        vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        vuderu::store_u16(r, 0x80046934 + 2 * i,
                          static_cast<uint16_t>(std::lround(std::atan(i / 2048.0) * 8192.0 / (2.0 * M_PI))));
    }
    game::store_f64(r, 0x8018D530, 1.0 / 4535.0);  // random_number's scale
}

void BM_field_actors_waiting(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    for (uint32_t file : {9u, game::field::kFile})
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::model_animate), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::model_animate_blend), blend_finished);
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    m.run(gv::heap_init, {0x80400000, 0x300000});
    m.run(gv::objects_init, {150, 500, 400, 250, 300});  // as start_area
    plant_tables(r);
    // The player: its root part 100 units from the room's centre.
    vuderu::store_u32(r, game::gs::at(game::gs::player_root_part), kPlayerPart);
    vuderu::store_u32(r, kPlayerPart + 0x2C, kPlayerState);
    vuderu::store_f32(r, kPlayerState + 4, 100.0f);
    // The camera view part, its eye above the room (the sound-when-seen test looks from there).
    vuderu::store_u32(r, game::gs::at(game::gs::camera_view_part), kView);
    vuderu::store_u32(r, kView + 0x2C, kViewState);
    vuderu::store_f32(r, kViewState + 0x34, 200.0f);
    const uint32_t room[5] = {0x524F4F4D, 0x1000, 0, 0, 0}, actor[5] = {0x41435452, 0x100, 0, fv::resident_wander_state, 0};
    const uint32_t part[4] = {0x41505254, 1, (0x8000u << 16) | 0, 0};
    for (uint32_t k = 0; k < 5; ++k) {
        vuderu::store_u32(r, kTemplates + 4 * k, room[k]);
        vuderu::store_u32(r, kTemplates + 0x20 + 4 * k, actor[k]);
    }
    for (uint32_t k = 0; k < 4; ++k) vuderu::store_u32(r, kTemplates + 0x40 + 4 * k, part[k]);
    const uint32_t parent = m.run(gv::object_create, {kTemplates});
    // An empty collision area: the view's segment test finds nothing in the way.
    vuderu::store_u32(r, game::gs::at(game::gs::parent_class27), m.run(gv::object_create, {kTemplates}));
    for (uint32_t i = 0; i < kActors; ++i) {
        const uint32_t o = m.run(gv::object_create_child, {parent, kTemplates + 0x20});
        const uint32_t rec = kPlacements + 0x20 * i;
        const float x = static_cast<float>(i % 4) * 30.0f - 45.0f, z = static_cast<float>(i / 4) * 30.0f - 30.0f;
        vuderu::store_u16(r, rec + 6, static_cast<uint16_t>(static_cast<int16_t>(x * 10.0f)));
        vuderu::store_u16(r, rec + 0x0A, static_cast<uint16_t>(static_cast<int16_t>(z * 10.0f)));
        vuderu::store_u32(r, o + af::placement, rec);
        vuderu::store_u32(r, o + af::slot, kSlots + 224 * i);
        vuderu::store_u16(r, kSlots + 224 * i + 0x0C, 1);
        vuderu::store_u8(r, o + af::radius, 20);
        vuderu::store_u16(r, o + 0x90, 100);  // turn step
        vuderu::store_u16(r, o + 0x9A, 40);   // wander range
        const uint32_t p = m.run(gv::part_create, {o, kTemplates + 0x40});
        const uint32_t s = vuderu::load_u32(r, p + 0x2C);
        vuderu::store_f32(r, s + 4, x);
        vuderu::store_f32(r, s + 12, z);
        vuderu::store_u16(r, s + 0x12, static_cast<uint16_t>(i * 700 & 0x1FFF));
    }
    for (int i = 0; i < 120; ++i) m.run(gv::objects_run, {});
    for (auto _ : state) m.run(gv::objects_run, {});
    uint32_t noticing = 0, waiting = 0;
    for (uint32_t o = vuderu::load_u32(r, parent + 0x08); o != 0; o = vuderu::load_u32(r, o)) {
        const uint32_t s = vuderu::load_u32(r, o + 0x1C);
        waiting += s == fv::resident_wander_state || s == fv::resident_pause_state;
        noticing += vuderu::load_u8(r, o + af::noticing);
    }
    state.counters["actors"] = waiting;
    state.counters["noticing"] = noticing;
    if (waiting != kActors) state.SkipWithError("every actor should still be waiting");
}
BENCHMARK(BM_field_actors_waiting)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
