// One object pass over a room of 30 of code file 10's moving objects in the
// benchmarks' area of 64 collision objects: six each of fuse walkers, turret
// cannons, hover gunners, walking mines and puff turrets, spawned through the
// real class-1 spawner and set up by their real init routines from planted
// init and update tables, round a player who stands among them; and the shots,
// puffs, after-images and flashes they make as they play (also code file 10's
// routines: the puffs, the straight bolt, the fading sprites). Their probes
// meet the area's bumpy floors. Sounds, file 56's effects and launch, the
// drops and the kinds' asset lookups are stand-ins; the creatures that end are
// replaced so 30 stay in the room.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/collision_area.h"
#include "game/code_files.h"
#include "game/field/moving_objects.h"
#include "game/field_control/field_control.h"
#include "game/field_objects/field_objects.h"
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace gv = game::vram;
namespace fv = game::field::vram;
namespace fov = game::field_objects::vram;
namespace mo = game::field::moving_object;

constexpr uint32_t kTemplates = 0x80470000, kPlayerPart = 0x80471000, kPartRecord = 0x80472000, kTypeRecord = 0x80473000;
constexpr uint32_t kCreatures = 30;
// The room's subtypes: the creatures, then what they make.
constexpr uint8_t kWalker = 1, kCannon = 2, kGunner = 3, kMine = 4, kTurret = 5;
constexpr uint8_t kPuff = 16, kAfterimage = 18, kShot = 19, kTrail = 20, kFlash = 21, kLobbed = 23;
struct Row {
    uint8_t type;
    uint32_t init, update;
};
const Row kRows[] = {
    {kWalker, fov::fuse_walker_setup, fov::fuse_walker_update},
    {kCannon, fov::turret_cannon_setup, fov::turret_cannon_update},
    {kGunner, fov::hover_gunner_setup, fov::hover_gunner_update},
    {kMine, fov::walking_mine_setup, fov::walking_mine_update},
    {kTurret, fov::puff_turret_setup, fov::puff_turret_update},
    {kPuff, fov::turret_puff_setup, fov::puff_update},
    {kAfterimage, fov::gunner_afterimage_setup, fov::sprite_fade_update},
    {kShot, fov::null_setup, fov::straight_bolt_update},
    {kTrail, fov::bolt_trail_setup, fov::sprite_fade_update},
    {kFlash, fov::muzzle_flash_setup, fov::sprite_fade_update},
    {kLobbed, fov::null_setup, fov::straight_bolt_update},
};

void no_op(uint8_t*, vuderu_context*) {}
void answers_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
uint32_t g_next = 0;

uint32_t count(uint8_t* r, uint32_t parent, bool creatures) {
    uint32_t n = 0;
    for (uint32_t o = vuderu::load_u32(r, parent + 0x08); o != 0; o = vuderu::load_u32(r, o))
        if (vuderu::load_u32(r, o + 0x10) == 0x4D4F5645 && (vuderu::load_u8(r, o + mo::type) <= kTurret) == creatures) ++n;
    return n;
}

// A creature on a ring round the player, facing it, through the real spawner.
void spawn_creature(gamebench::GameMachine& m) {
    const uint32_t k = g_next++;
    const float angle = static_cast<float>(k) * 0.7f, radius = 20.0f + static_cast<float>(k % 5) * 10.0f;
    m.ctx.f12.fl = radius * std::sin(angle);
    m.ctx.f14.fl = 1.0f;
    const uint32_t z = std::bit_cast<uint32_t>(radius * std::cos(angle));
    const uint8_t type = kRows[k % 5].type;
    m.run(fv::spawn_moving_object_class1, {0, 0, z, 0, 0, 0, 0, 0, 0, type, 0x02, 0});
}

void BM_field_moving_objects_frame(benchmark::State& state) {
    g_next = 0;
    gamebench::Area a(true);
    gamebench::GameMachine& m = a.m;
    uint8_t* r = a.r();
    for (uint32_t file : {game::field_objects::kFile, game::field_control::kFile})  // file 10 and the field interface
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    for (uint32_t s : {game::kernel::kPartKinds[12].setup, gv::set_part_animation, gv::kind_entry_address, gv::set_part_entry_pointer,
                       gv::set_model_animation, gv::set_model_animation_ex, gv::kind_entry_pointer, gv::part_mode_display_list,
                       gv::sound_play, fv::sound_at_point_ranged, gv::spawn_param_object, gv::part_set_priority,
                       game::scene_module::vram::spawn_moving_object_class4, gv::display_slot_register, 0x8037BB4Cu,
                       gv::register_field_actor})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(fv::object_spawn_drop), answers_0);
    m.run(0x80007B70, {});
    m.run(gv::heap_init, {0x80200000, 0x100000});
    m.run(gv::objects_init, {200, 500, 400, 250, 300});
    vuderu::store_u32(r, game::gs::at(game::gs::parent_class27), gamebench::kParent);
    vuderu::store_u32(r, game::collision::kTypeFilter, gv::collision_filter_accept_all);
    // The room's parent, the spawner's template, the compact part template.
    vuderu::store_u32(r, kTemplates, 0x70000000);
    vuderu::store_u32(r, kTemplates + 4, 0x100);
    const uint32_t room = m.run(gv::object_create, {kTemplates});
    for (uint32_t parent : {game::gs::parent_area, game::gs::parent_class1, game::gs::parent_class346})
        vuderu::store_u32(r, game::gs::at(parent), room);
    const uint32_t spawn[5] = {0x4D4F5645, 0x100, 0, fv::moving_object_type_init, 0};
    for (uint32_t i = 0; i < 5; ++i) vuderu::store_u32(r, 0x802172A4 + 4 * i, spawn[i]);
    const uint32_t part[4] = {0x434F4D50, 0x100, (1u << 16) | 12u, kPartRecord};
    for (uint32_t i = 0; i < 4; ++i) vuderu::store_u32(r, 0x80164F40 + 4 * i, part[i]);
    for (const Row& row : kRows) {
        vuderu::store_u32(r, mo::kInitRoutines + 4 * row.type, row.init);
        vuderu::store_u32(r, mo::kMoveRoutines + 4 * row.type, row.update);
        for (uint32_t level = 0; level < 3; ++level) vuderu::store_f32(r, 0x802174D4 + 12 * row.type + 4 * level, 1.0f);
        vuderu::store_u32(r, mo::kTypeRecords + 4 * row.type, kTypeRecord);
    }
    // Their type record: 2 hit points at every level, the hit point at the object, radius 3.
    for (uint32_t level = 0; level < 3; ++level) vuderu::store_u8(r, kTypeRecord + level, 2);
    vuderu::store_f32(r, kTypeRecord + 0x10, 3.0f);
    // The constants of file 10's data the routines read: small steps, gravities and speeds.
    for (uint32_t addr = 0x8021A7B0; addr < 0x8021AF80; addr += 8) game::store_f64(r, addr, 0.5);
    game::store_f64(r, 0x8018D530, 1.0 / 4535.0);  // random_number's scale
    // The player's root part and its state record, standing at the room's centre.
    vuderu::store_u32(r, game::gs::at(game::gs::player_root_part), kPlayerPart);
    vuderu::store_u32(r, kPlayerPart + 0x2C, kPlayerPart + 0x100);
    vuderu::store_f32(r, kPlayerPart + 0x108, 1.0f);
    for (uint32_t n = 0; n < kCreatures; ++n) spawn_creature(m);
    const auto refill = [&] {
        for (uint32_t n = count(r, room, true); n < kCreatures; ++n) spawn_creature(m);
    };
    for (int i = 0; i < 120; ++i) {  // their states and their shots under way
        m.run(gv::objects_run, {});
        refill();
    }
    for (auto _ : state) {
        m.run(gv::objects_run, {});
        state.PauseTiming();
        refill();
        state.ResumeTiming();
    }
    state.counters["creatures"] = count(r, room, true);
    state.counters["made"] = count(r, room, false);
    state.counters["replaced"] = static_cast<double>(g_next - kCreatures);
    if (count(r, room, true) < kCreatures) state.SkipWithError("fewer than 30 creatures in the room");
}
BENCHMARK(BM_field_moving_objects_frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
