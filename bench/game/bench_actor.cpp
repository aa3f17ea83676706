// One field actor's full update in an area of 64 collision objects: frame
// steps, velocity request, gravity, velocity, the floor's carry, the platform
// carry, the player's push-out, eleven probe points and the collision step,
// the fade. The field code's probe builder and collision step (code file 9)
// stand in as the main segment's own, which do the same work on their tables.
#include <benchmark/benchmark.h>

#include "bench/game/collision_area.h"
#include "game/records/game_state.h"
#include "game/state/actor_chains.h"
#include "game/state/collision_probes.h"
#include "game/vram/state.h"

vuderu_func* get_function(int32_t vram);

namespace {

using gamebench::Area;

void answer_zero(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }

void BM_actor_field_update(benchmark::State& state) {
    Area a(true);
    uint8_t* r = a.r();
    namespace ch = game::actor_chains;
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(ch::kBuildCollisionProbes),
                                           get_function(static_cast<int32_t>(game::vram::object_build_probe_points)));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(ch::kFieldCollisionStep),
                                           get_function(static_cast<int32_t>(game::vram::object_collision_step)));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(ch::kFieldPlayerAction), answer_zero);
    // The probe list: eleven direction bits in slots 0..10.
    for (uint32_t i = 0; i < 11; ++i) {
        vuderu::store_u16(r, game::probes::kList + 4 * i, static_cast<uint16_t>(1u << i));
        vuderu::store_u16(r, game::probes::kList + 4 * i + 2, static_cast<uint16_t>(i));
    }
    vuderu::store_u32(r, game::probes::kList + 44, 0);
    vuderu::store_u8(r, 0x801635F0, 0xFF);  // the third type list: every type counts
    // The actor on the first floor of the grid; its part is the player's root part.
    constexpr uint32_t kActor = 0x80600000, kPart = 0x80600100, kRec = 0x80600200, kParts = 0x80600400;
    constexpr float x = -690.0f, y = -1.5f, z = -690.0f;  // the feet in the bumps: the floor probes hit
    vuderu::store_u32(r, kActor + 0x24, kPart);
    vuderu::store_u32(r, kActor + 0x2C, 0x20 | 0x40 | 0x80 | 0x100 | 0x200);
    vuderu::store_u8(r, kActor + 0x3E, 25);
    vuderu::store_u8(r, kActor + 0x4C, 6);
    vuderu::store_u8(r, kActor + 0x4D, 24);
    vuderu::store_u8(r, kActor + 0x4E, 6);
    vuderu::store_u32(r, kActor + 0x54, 0x7FF);
    vuderu::store_u32(r, kActor + 0x5C, 0x801BD980);
    vuderu::store_u32(r, kPart + 0x2C, kRec);
    vuderu::store_u32(r, kParts, kPart);
    vuderu::store_u32(r, game::gs::at(game::gs::player_root_part), kPart);
    for (uint32_t i = 0; i < 3; ++i) vuderu::store_f32(r, game::probes::kSetA[i] + 4 * 9, i == 1 ? y + 12.0f : (i == 0 ? x : z));
    uint32_t contacts = 0;
    for (auto _ : state) {
        vuderu::store_f32(r, kRec + 4, x);
        vuderu::store_f32(r, kRec + 8, y);
        vuderu::store_f32(r, kRec + 12, z);
        a.m.run(game::vram::actor_field_update, {kActor, kParts});
        contacts += (vuderu::load_u32(r, kActor + 0x30) & 0x4) != 0;
    }
    if (contacts == 0) state.SkipWithError("the actor should stand on the floor");
}
BENCHMARK(BM_actor_field_update)->Unit(benchmark::kMicrosecond);

}  // namespace
