#pragma once
// The guardian of areas 30-39 in area 31, run by code file 10's real
// moving-object framework: the spawn template and the init and update tables
// planted in file 10's data name the guardian's set-up and update (kind 40)
// and its shots' routines (kinds 9-14, as the guardian fires them: 9 the arc
// shot, 10 the straight shot, 11 its trail, 12 the homing orb, 13 the orb, 14
// the spark wave), with their kind records and level values. The kind-247
// actor is made by the real actor_spawn from a planted template; its routine
// stands in for the model: ready after two frames, a root part at the
// guardian's place, every move or command 3 carrying it to its target at once.
// Particles, class-4 effects (file 56), field actors and positional sounds are
// recorded; tracked objects are objects of the area planted in the game
// state's four words.
#include <array>
#include <bit>
#include <vector>

#include "game/area_30/guardian.h"
#include "game/field/moving_objects.h"
#include "game/records/game_state.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest::area_modules {

namespace fv = game::field::vram;
namespace mo = game::field::moving_object;

struct ParticleCall {
    float x, y, z, vx, vy, vz, f;
    uint8_t a[3], b[3], c;
    int32_t d;
    float e;
    uint8_t type, flag;
};
struct SpawnCall {
    float x, y, z, vx, vy, vz;
    uint32_t pitch, heading, roll, kind, byte, word;
};
struct EffectCall {
    float x, y, z;
    uint32_t type;
};

class GuardianTest : public Area30Test {
protected:
    static constexpr uint8_t kGuardian = 40, kArc = 9, kStraight = 10, kTrail = 11, kHoming = 12, kOrb = 13, kWave = 14;
    static constexpr uint32_t kRecords = 0x80371000;  // the kinds' records, 0x20 bytes each
    static constexpr uint32_t kActorTemplate = 0x80183300, kActorRoutine = kRoutines + 0x200,
                              kTrackedRoutine = kRoutines + 0x240;
    static constexpr uint32_t kShapeLive = 0x80392100, kShapeDefeated = 0x80392200;
    static constexpr uint32_t kTracked = 0x801BBDFC;  // game state +0x20C: four words
    static constexpr uint32_t kMarkers = 0x801BEB50;  // the display slots' three rows
    static constexpr float kFalloff = 0.5f;
    static constexpr float kStart[3] = {100.0f, -20.0f, 0.0f};

    GuardianTest() {
        image_f32(game::area_30::guardian::kFalloff, kFalloff);
        // The command targets: the first meeting, the walk, the firing place, the
        // ready place, the close strike, the aim, the spray, the defeat, the revisit.
        const std::pair<uint32_t, std::array<float, 3>> targets[] = {
            {0x802499E0, {60.0f, -20.0f, 0.0f}},  {0x802499EC, {40.0f, -20.0f, 0.0f}},
            {0x802499F8, {-260.0f, -20.0f, 0.0f}}, {0x80249A04, {50.0f, -20.0f, 0.0f}},
            {0x80249A10, {45.0f, -20.0f, 0.0f}},  {0x80249A1C, {55.0f, -20.0f, 0.0f}},
            {0x80249A34, {70.0f, -20.0f, 0.0f}},  {0x80249A40, {80.0f, -20.0f, 0.0f}},
            {0x80249A4C, {90.0f, -20.0f, 0.0f}}};
        for (const auto& [at, p] : targets)
            for (uint32_t i = 0; i < 3; ++i) image_f32(at + 4 * i, p[i]);
        for (const auto& [at, v] : {std::pair{0x8024F030u, 100.0}, {0x8024F038u, 0.5}, {0x8024F040u, 200.0},
                                    {0x8024F048u, 0.25}, {0x8024EE48u, 0.5}, {0x8024EE50u, 100.0}, {0x8024EE58u, 0.3},
                                    {0x8024EE60u, 0.6}, {0x8024EE68u, 50.0}, {0x8024EE70u, 0.2}, {0x8024F018u, 1.5}})
            image_f64(at, v);
        for (const auto& [at, v] : {std::pair{0x8024F050u, 0.75f}, {0x8024EFD0u, 0.125f}, {0x8024F014u, 0.4f},
                                    {0x8024F020u, 0.5f}, {0x8024F024u, 0.25f}, {0x8024F028u, 0.6f}, {0x8024F02Cu, 0.9f}})
            image_f32(at, v);
    }
    void SetUp() override {
        Area30Test::SetUp();
        plant_trig_tables(mem());
        const uint32_t spawn_template[] = {0x4D4F5645, 0x100, 0, fv::moving_object_type_init, 0};
        for (uint32_t i = 0; i < 5; ++i) mem().u32(0x802172A4 + 4 * i, spawn_template[i]);
        kind(kGuardian, a30::actor_shape_object_init, a30::func_802432CC_1142A8C, hit_points, 1.0f);
        kind(kArc, a30::arc_shot_setup, a30::arc_shot_update, 1, 1.0f);
        kind(kStraight, a30::straight_shot_setup, a30::straight_shot_update, 1, 1.0f);
        kind(kTrail, a30::shot_trail_setup, a30::shot_trail_update, 1, 1.0f);
        kind(kHoming, a30::homing_orb_setup, a30::homing_orb_update, 1, 1.0f);
        kind(kOrb, a30::orb_shot_setup, a30::orb_shot_update, 1, 1.0f);
        kind(kWave, a30::spark_wave_setup, a30::spark_wave_update, 1, 1.0f);
        // The hit point 10 above the guardian, radius 4.
        mem().f32(kRecords + 0x20 * kGuardian + 0x08, 10.0f).f32(kRecords + 0x20 * kGuardian + 0x10, 4.0f);
        // The actor: the real actor_spawn's template naming the model stand-in.
        mem().words(kActorTemplate, {0x41435452, 0x100, 0, kActorRoutine, 0});
        const uint32_t root = part_template(61, 0x524F4F54, 1, 0x8000, 0);  // a full state record
        fake(kActorRoutine).does([this, root](uint8_t* r, vuderu_context* c) { actor_frame(r, c, root); });
        entries->does([](uint8_t*, vuderu_context* c) {
            c->r2 = (c->r4 & 0xFFFF) == 247 ? ((c->r5 & 0xFF) == 2 ? kShapeLive : kShapeDefeated) : kBeltShape;
        });
        mem().fill(kShapeLive, 0x10, 0).fill(kShapeDefeated, 0x10, 0);
        fake(vram::model_point_world_position).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t actor = actor_of_model(static_cast<uint32_t>(c->r6));
            const uint32_t n = static_cast<uint32_t>(c->r7);
            points.push_back(n);
            const uint32_t s = actor != 0 ? game::load_u32(r, game::load_u32(r, actor + 0x24) + 0x2C) : 0;
            for (uint32_t i = 0; i < 3; ++i)
                game::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i,
                                (s != 0 ? game::load_f32(r, s + 4 + 4 * i) : 0.0f) + (i == 1 ? static_cast<float>(n) : 0.0f));
        });
        particles = &fake(vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto w = [&](uint32_t i) { return game::load_u32(r, sp + 0x10 + 4 * i); };
            const auto fl = [&](uint32_t i) { return std::bit_cast<float>(w(i)); };
            made_particles.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                                      std::bit_cast<float>(static_cast<uint32_t>(c->r7)), fl(0), fl(1), fl(2),
                                      {uint8_t(w(3)), uint8_t(w(4)), uint8_t(w(5))},
                                      {uint8_t(w(6)), uint8_t(w(7)), uint8_t(w(8))}, uint8_t(w(9)),
                                      static_cast<int32_t>(w(10)), fl(11), uint8_t(w(12)), uint8_t(w(13))});
            c->r2 = 1;
        });
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4).does([this](uint8_t* r, vuderu_context* c) {
            made_effects.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                                    game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x18)});
            c->r2 = 1;
        });
        field_actors = &fake(vram::register_field_actor).returns({0x8075});
        positioned = &fake(game::vram::sound_play_param2);
        grouped = &fake(game::vram::sound_play_grouped);
        launches = &fake(game::scene_module::vram::player_launch).returns({1});
        spawner = get_function(static_cast<int32_t>(fv::spawn_moving_object_class1));
        mem().words(kTracked, {0, 0, 0, 0});
        fake(kTrackedRoutine);
    }

    // Kind k of file 10's tables: set-up, update, `hp` hit points at every level
    // and level value `level`.
    void kind(uint8_t k, uint32_t setup, uint32_t update, uint8_t hp, float level) {
        const uint32_t rec = kRecords + 0x20 * k;
        mem().fill(rec, 0x20, 0).u8(rec, hp).u8(rec + 1, hp).u8(rec + 2, hp);
        mem().u32(mo::kInitRoutines + 4 * k, setup).u32(mo::kMoveRoutines + 4 * k, update).u32(mo::kTypeRecords + 4 * k, rec);
        for (uint32_t l = 0; l < 3; ++l) mem().f32(0x802174D4 + 12 * k + 4 * l, level);
    }
    // The model stand-in: ready on its second frame with a root part at the
    // guardian's place; a move (command 1) or command 3 carries it to the
    // target at once.
    void actor_frame(uint8_t* r, vuderu_context* c, uint32_t root) {
        const uint32_t a = static_cast<uint32_t>(c->r4);
        if (game::load_u32(r, a + 0x24) == 0) {
            const uint32_t part = game::call(r, c, vram::part_create, a, root);
            const uint32_t s = game::load_u32(r, part + 0x2C);
            for (uint32_t i = 0; i < 3; ++i) game::store_f32(r, s + 4 + 4 * i, kStart[i]);
            game::store_u32(r, a + 0x5C, 0x801BD980 + 224 * 3);
            actors.push_back(a);
            return;
        }
        game::store_u8(r, a + 0x90, static_cast<uint8_t>(game::load_u8(r, a + 0x90) & ~1u));
        const uint8_t command = game::load_u8(r, a + 0x91);
        if (command == 1 || command == 3) {
            commands.push_back({command, game::load_u32(r, a + 0x98), game::load_u16(r, a + 0x94)});
            const uint32_t s = game::load_u32(r, game::load_u32(r, a + 0x24) + 0x2C);
            if (move_actor)
                for (uint32_t i = 0; i < 3; ++i) game::store_u32(r, s + 4 + 4 * i, game::load_u32(r, a + 0x98 + 4 * i));
            game::store_u8(r, a + 0x91, 0);
            game::store_u8(r, a + 0x90, static_cast<uint8_t>(game::load_u8(r, a + 0x90) & ~2u));
        }
    }
    uint32_t actor_of_model(uint32_t model) const {
        for (uint32_t a : actors)
            if (vuderu::load_u32(const_cast<GuardianTest*>(this)->rdram(), a + 0x5C) == model) return a;
        return 0;
    }

    // spawn_moving_object_class1 as the guardian's creator would call it.
    uint32_t spawn(uint8_t k, float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f,
                   uint32_t heading = 0) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(fv::spawn_moving_object_class1,
                        {0, 0, bits(z), bits(vx), bits(vy), bits(vz), 0, heading, 0, k, 0, 0});
    }
    // The guardian made and run by the framework until its actor is ready
    // and its opening has begun (state 1 for `frames` frames).
    uint32_t guardian(uint32_t frames = 1) {
        const uint32_t g = spawn(kGuardian, kStart[0], kStart[1], kStart[2]);
        for (uint32_t i = 0; i < frames; ++i) run(vram::main_frame);
        return g;
    }
    // The guardian's update called once as the framework does (its parts gathered).
    void update(uint32_t g) {
        run(vram::object_gather_parts, g);
        EXPECT_EQ(run(a30::func_802432CC_1142A8C, g, am::kGatheredParts), 1u);
    }
    // The guardian put in `state` with timer `timer`, ready to step.
    void put(uint32_t g, uint8_t state, uint16_t timer = 0) { mem().u8(g + 0x90, state).u16(g + 0x3C, timer); }
    uint8_t st(uint32_t g) { return mem().u8(g + 0x90); }
    uint16_t timer(uint32_t g) { return mem().u16(g + 0x3C); }
    void place_player_at(float x, float y, float z) { mem().f32(kState + 4, x).f32(kState + 8, y).f32(kState + 12, z); }
    // A tracked object at the guardian's hit point, travelling along +x.
    uint32_t tracked_at(uint32_t g, uint32_t word = 0) {
        const uint32_t t = run(vram::object_create_child, area, object_template(40, 0x53484F54, 0x100, 0, kTrackedRoutine));
        const float x = fx(g + 0x94), y = fx(g + 0x98) + 10.0f, z = fx(g + 0x9C);
        mem().f32(t + 0x90, x).f32(t + 0x94, y).f32(t + 0x98, z).f32(t + 0x40, 1.0f).f32(t + 0x48, 0.0f);
        mem().f32(t + 0xA4, x - 20.0f).f32(t + 0xAC, z);
        mem().u32(kTracked + 4 * word, t);
        return t;
    }
    // Moving objects made since `from`, of kind k.
    std::vector<SpawnCall> spawned(uint32_t k) const {
        std::vector<SpawnCall> out;
        for (const SpawnCall& s : spawns)
            if (s.kind == k) out.push_back(s);
        return out;
    }
    // Records every class-1 spawn and passes it on to the real spawner.
    void record_spawns() {
        fake(fv::spawn_moving_object_class1).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto w = [&](uint32_t i) { return game::load_u32(r, sp + 0x10 + 4 * i); };
            spawns.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                              std::bit_cast<float>(static_cast<uint32_t>(c->r7)), std::bit_cast<float>(w(0)),
                              std::bit_cast<float>(w(1)), w(2), w(3), w(4), w(5), w(6), w(7)});
            if (pass_spawns) spawner(r, c);
            else c->r2 = 0;
        });
    }
    uint32_t positioned_sound(size_t i) const { return positioned->calls()[i].a[0]; }
    std::vector<uint32_t> positioned_ids() const { return ids(positioned); }
    static uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

    struct Command {
        uint8_t code;
        uint32_t target_x;
        uint16_t frames;
    };
    uint8_t hit_points = 3;
    bool move_actor = true, pass_spawns = true;
    std::vector<uint32_t> actors, points;
    std::vector<Command> commands;
    std::vector<ParticleCall> made_particles;
    std::vector<EffectCall> made_effects;
    std::vector<SpawnCall> spawns;
    vuderu_func* spawner = nullptr;
    Fake *particles{}, *effects{}, *field_actors{}, *positioned{}, *grouped{}, *launches{};
};

}  // namespace gametest::area_modules
