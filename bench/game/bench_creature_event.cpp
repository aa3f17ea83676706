// One object pass of area 41 with code file 17 in the slot: creature event A
// on the frame of its reveal state (state 7) that sets every part of its
// 24-part creature (each actor_set_part_state_word gathers the parts twice,
// the creature's and then the event's), with its colour pulse and camera
// orbit, and the hovering object bobbing and asking for its particle (file
// 56's spawner stands in, counting the requests).
#include <benchmark/benchmark.h>

#include "bench/game/area_frame.h"
#include "game/area_40/area_40.h"
#include "game/vram/area_40.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"

namespace {

namespace a40 = game::area_40::vram;
using gamebench::AreaFrame;

constexpr uint32_t kEventTpl = 0x80241000, kHoverTpl = 0x80241020, kCreatureTpl = 0x80241040;
constexpr uint32_t kCreatureParts = 24;
constexpr uint32_t kEmpty = 0x802411EC;  // an empty routine of the module

uint64_t g_particles = 0;
void counted_particle(uint8_t*, vuderu_context* ctx) {
    ++g_particles;
    ctx->r2 = 1;
}

void BM_creature_event_reveal_frame(benchmark::State& state) {
    AreaFrame a(game::area_40::kFile, 41);
    uint8_t* r = a.r();
    a.module_template(kEventTpl, a40::creature_event_init_a);
    a.module_template(kHoverTpl, a40::hover_object_init);
    a.module_template(kCreatureTpl, kEmpty);
    for (uint32_t parent : {game::gs::parent_class1, game::gs::parent_class346})
        vuderu::store_u32(r, game::gs::at(parent), a.area_object);
    // Code file 9, loaded with every field area: the camera orbit.
    for (auto part : game::code_file_rows(9))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    for (uint32_t d = 0x8025D038; d <= 0x8025D050; d += 8) a.f64(d, 20.0);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::scene_module::vram::spawn_moving_object_class4),
                                           counted_particle);
    for (uint32_t vram : {game::vram::kind_entry_pointer, game::vram::kind_entry_address})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), AreaFrame::returns_0);
    // The creature as the actor code leaves it once ready: 24 parts with state
    // records, its model record giving the count.
    const uint32_t creature = a.place(kCreatureTpl, 1, 0, 0, 0, 251);
    const uint32_t part_template[4] = {0x43524541, 1, 0x8000u << 16, 0};
    a.words(AreaFrame::kHeaders + 0x40, part_template);
    for (uint32_t i = 0; i < kCreatureParts; ++i) a.m.run(game::vram::part_create, {creature, AreaFrame::kHeaders + 0x40});
    const uint32_t model = AreaFrame::kPlacements + 0x1000;
    vuderu::store_u16(r, model + 0x0C, kCreatureParts);
    vuderu::store_u32(r, creature + 0x5C, model);
    vuderu::store_u16(r, creature + 0x28, vuderu::load_u16(r, creature + 0x28) | 2);
    vuderu::store_u8(r, creature + 0x90, 0);
    vuderu::store_u32(r, 0x8025DDE0, creature);
    const uint32_t event = a.place(kEventTpl, 2, 0, 0, 0, 0);
    a.place(kHoverTpl, 3, 0, 0, 0, 0);
    a.frame();  // the set-ups
    a.frame();
    g_particles = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        a.m.run(game::vram::object_set_state, {event, a40::creature_event_reveal_a});
        vuderu::store_u16(r, event + 0x3C, 90);
        a.frame();
        ++frames;
    }
    if (a.state_of(event) != a40::creature_event_fade_in_a) state.SkipWithError("the reveal did not end");
    uint32_t last = vuderu::load_u32(r, creature + 0x24);
    for (uint32_t i = 1; i < kCreatureParts && last != 0; ++i) last = vuderu::load_u32(r, last + 0x10);
    if (last == 0 || vuderu::load_u32(r, vuderu::load_u32(r, last + 0x2C) + 0x30) != 0x8017BAD8)
        state.SkipWithError("the creature's last part was not set");
    state.counters["particles_per_frame"] = static_cast<double>(g_particles) / static_cast<double>(frames ? frames : 1);
    state.counters["creature_parts"] = kCreatureParts;
}
BENCHMARK(BM_creature_event_reveal_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
