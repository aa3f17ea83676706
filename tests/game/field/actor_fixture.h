#pragma once
// A field actor over the player in the field (PlayerTest: the player moved by
// the test, its root part, the camera view part): the object pools with their
// heap past code file 10, the class parents, an actor made under the area
// parent from a planted placement record, and stand-ins for what its entry
// needs: the kind's resources (scripted: resident or not), the kind actor's
// creation (an actor slot record and a root part with a full state record at
// the placement point, the ready routine installed for the next frame), the
// camera request (answering 0, 1 or 2 as scripted) and the random seed, which
// the test sets.
#include <bit>
#include <vector>

#include "game/field/field.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/field_player/player_fixture.h"

namespace gametest {

// The fields of an actor's placement record the test gives.
struct ActorPlacement {
    uint16_t kind = 5;
    int16_t x = 0, y = 0, z = 0, heading = 0;  // tenths of a unit (heading in 8192 a turn)
    uint16_t flag_a = 0;
    uint8_t count = 0;
    uint16_t flag_b = 0, flag_c = 0;
    uint8_t type = 0, mode = 0, parameter = 0, radius = 0;
    uint16_t mask = 0;
};

class ActorTest : public PlayerTest {
protected:
    static constexpr uint32_t kPlacement = 0x80640000;  // placement records, 0x40 apart
    static constexpr uint32_t kSlots = 0x801BD980;       // actor slot records, 224 bytes each
    static constexpr uint32_t kActorTemplate = kTemplates + 0x800;
    static constexpr uint32_t kActorType = 0x41435452;
    static constexpr uint32_t kRandomScale = 0x8018D530;  // double of the main segment's data

    void SetUp() override {
        init_objects(60, 40, 8, 40, 20, 0x80700000);
        parents = plant_parents();
        kind_resources = &fake(game::vram::request_kind_resources).returns({1});
        kind_actors = &fake(game::vram::create_kind_actor_default).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t o = static_cast<uint32_t>(c->r4);
            const uint32_t ready = game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10);
            give_model(o);
            mem().u32(o + game::field::actor_field::ready, ready).u32(o + 0x1C, ready);
            c->r2 = o;
        });
        mem().u16(gs(game::gs::random_seed), 1);
        put_f64(mem(), kRandomScale, 1.0 / 4535.0);  // draws spread over 0..n-1
    }

    // A placement record n with the test's fields.
    uint32_t plant_placement(const ActorPlacement& p, uint32_t n = 0) {
        namespace pl = game::field::placement;
        const uint32_t r = kPlacement + 0x40 * n;
        mem().fill(r, 0x40, 0);
        mem().u16(r + pl::kind, p.kind).u16(r + pl::x, static_cast<uint16_t>(p.x)).u16(r + pl::y, static_cast<uint16_t>(p.y))
            .u16(r + pl::z, static_cast<uint16_t>(p.z)).u16(r + pl::heading, static_cast<uint16_t>(p.heading));
        mem().u16(r + pl::flag_a, p.flag_a).u8(r + pl::count, p.count).u16(r + pl::flag_b, p.flag_b)
            .u16(r + pl::flag_c, p.flag_c);
        mem().u8(r + pl::type, p.type).u8(r + pl::mode, p.mode).u8(r + pl::parameter, p.parameter)
            .u8(r + pl::radius, p.radius).u16(r + pl::mask, p.mask);
        return r;
    }
    // An actor placed from placement record n, its state routine `state`.
    uint32_t place_actor(const ActorPlacement& p, uint32_t state, uint32_t n = 0) {
        mem().words(kActorTemplate + 0x20 * n, {kActorType, 0x100, 0, state, 0});
        const uint32_t o = run(game::vram::object_create_child, parents.area, kActorTemplate + 0x20 * n);
        mem().u32(o + game::field::actor_field::placement, plant_placement(p, n));
        return o;
    }
    // An actor as its ready routine finds it: placed, with its model (slot
    // record, root part at the placement point), the state `state`.
    uint32_t ready_actor(const ActorPlacement& p, uint32_t state, uint32_t n = 0) {
        const uint32_t o = place_actor(p, state, n);
        give_model(o);
        return o;
    }
    // The kind actor's model on the object: a slot record and a root part from
    // the pools (with a full state record).
    void give_model(uint32_t o) {
        const uint32_t n = models++;
        const uint32_t slot = kSlots + 224 * (n % 16);
        mem().fill(slot, 224, 0);
        mem().u16(slot + 0x0C, 1).u32(o + game::field::actor_field::slot, slot);
        const uint32_t part = run(game::vram::part_create, o, part_template(40, 0x41435450, 1, 0x8000, 0));
        const uint32_t rec = mem().u32(part + 0x2C);
        mem().u8(part + 0x22, 1);
        const uint32_t r = mem().u32(o + game::field::actor_field::placement);
        if (r != 0)
            for (uint32_t k = 0; k < 3; ++k)
                mem().f32(rec + 4 + 4 * k, static_cast<float>(static_cast<int16_t>(mem().u16(r + 6 + 2 * k))) / 10.0f);
        mem().u16(rec + 0x12, r != 0 ? mem().u16(r + 0x0C) : 0);
    }

    // One frame of the object's state routine as the object pass calls it.
    void frame(uint32_t o) {
        run(game::vram::object_gather_parts, o);
        run(mem().u32(o + 0x1C), o, kPartTable);
    }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    uint32_t root_state(uint32_t o) { return mem().u32(mem().u32(o + 0x24) + 0x2C); }
    FieldPoint root(uint32_t o) {
        const uint32_t r = root_state(o);
        return {f32(r + 4), f32(r + 8), f32(r + 12)};
    }
    void set_root(uint32_t o, float x, float y, float z, int16_t yaw) {
        const uint32_t r = root_state(o);
        mem().f32(r + 4, x).f32(r + 8, y).f32(r + 12, z).u16(r + 0x12, static_cast<uint16_t>(yaw));
    }
    uint16_t yaw(uint32_t o) { return mem().u16(root_state(o) + 0x12); }
    uint32_t slot(uint32_t o) { return mem().u32(o + game::field::actor_field::slot); }

    // Event flags through the game's own routines.
    bool flag(uint32_t n) { return run(game::vram::event_flag_test, n) != 0; }
    void set_flag(uint32_t n, bool on = true) { run(on ? game::vram::event_flag_set : game::vram::event_flag_clear, n); }

    // The camera request's answers in turn (0 done, 1 moving, 2 refused).
    CameraRequests& camera(std::initializer_list<uint32_t> answers) { return fake_camera_move_request(answers); }
    void seed(uint16_t s) { mem().u16(gs(game::gs::random_seed), s); }
    // The draw `random_number`(n) gives from the current seed, the seed left as it was.
    uint32_t next_draw(uint32_t n) {
        const uint16_t s = seed();
        const uint32_t r = run(game::vram::random_number, n);
        seed(s);
        return r;
    }
    uint16_t seed() { return mem().u16(gs(game::gs::random_seed)); }

    Parents parents{};
    uint32_t models = 0;
    Fake *kind_resources{}, *kind_actors{};
};

}  // namespace gametest
