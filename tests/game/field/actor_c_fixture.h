#pragma once
// The field actors' talk camera, light shows, flash and effects over the actor
// fixture: stand-ins for the actors' shared services they call
// (`camera_ease_toward` answering as scripted and recording its targets,
// `player_near_object` as scripted, the talk start and encounter start
// recorded, `vec3_between` as its Part gives it), the model's attachment point
// 6 at a fixed place, the pose blends, turns, colours, sounds and kind
// animations recorded, the main segment's part template of kind 12 (a compact
// record) and random_number's scale (the seed is the test's).
#include <bit>
#include <deque>
#include <vector>

#include "game/field/actor_camera.h"
#include "game/field/field.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/field/actor_fixture.h"

namespace gametest {

namespace fv = game::field::vram;
namespace av = game::field::actor_var;

// One `camera_ease_toward` call: tolerance, fraction (the three are checked
// equal), eye, look-at, field of view.
struct Ease {
    uint32_t owner;
    float tolerance, fraction;
    FieldPoint eye, look;
    float fov;
};

class ActorCTest : public ActorTest {
protected:
    static constexpr FieldPoint kPoint6{3.0f, 12.0f, 40.0f};
    static constexpr uint32_t kLights = 0x80181590;  // light set 0: ambient +0, directional +8, direction +0x10
    static constexpr uint32_t kEffectPartTemplate = 0x80164F40;
    static constexpr uint32_t kRandomScale = 0x8018D530;  // double: random_number's 1 / 4535

    void SetUp() override {
        ActorTest::SetUp();
        ease = &fake(fv::camera_ease_toward).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto fl = [&](unsigned n) {
                return std::bit_cast<float>(n < 4 ? static_cast<uint32_t>((&c->r4)[n]) : game::load_u32(r, sp + 0x10 + 4 * (n - 4)));
            };
            eases.push_back({static_cast<uint32_t>(c->r4), fl(1), fl(2), {fl(3), fl(4), fl(5)}, {fl(7), fl(8), fl(9)}, fl(11)});
            EXPECT_EQ(fl(2), fl(6));
            EXPECT_EQ(fl(2), fl(10));
            c->r2 = ease_answers.empty() ? 0 : ease_answers.front();
            if (!ease_answers.empty()) ease_answers.pop_front();
        });
        near = &fake(fv::player_near_object);
        talk_begin = &fake(fv::actor_talk_begin);
        encounter = &fake(fv::actor_encounter_start);
        fake(fv::vec3_between).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29), out = static_cast<uint32_t>(c->r4);
            const auto fl = [](uint64_t v) { return std::bit_cast<float>(static_cast<uint32_t>(v)); };
            const float a[3] = {fl(c->r5), fl(c->r6), fl(c->r7)};
            for (uint32_t i = 0; i < 3; ++i)
                game::store_f32(r, out + 4 * i, std::bit_cast<float>(game::load_u32(r, sp + 0x10 + 4 * i)) - a[i]);
        });
        fake(game::vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
            for (uint32_t i = 0; i < 3; ++i) game::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i, kPoint6[i]);
        });
        blends = &fake(game::vram::model_blend_step);
        turns = &fake(game::vram::object_face_player);
        colours = &fake(game::vram::set_object_parts_color1);
        kinds = &fake(game::vram::load_object_kind).returns({1});
        part_anims = &fake(game::vram::set_part_animation);
        model_anims = &fake(game::vram::set_model_animation_ex);
        part_colours = &fake(game::vram::set_part_colors);
        pulses = &fake(game::vram::pulse_part_colors);
        releases = &fake(fv::file_release_deferred).returns({1});
        put_f64(mem(), kRandomScale, 1.0 / 4535.0);
        mem().words(kEffectPartTemplate, {0, 0x100, 12, kEffectPartTemplate + 0x10}).fill(kEffectPartTemplate + 0x10, 0x40, 0);
    }

    // An actor ready at (x, y, z) tenths with relation byte `relation`, in `state`.
    uint32_t talking_actor(uint32_t state, uint8_t relation = 0, int16_t x = 0, int16_t y = 0, int16_t z = 300) {
        const uint32_t o = ready_actor({.x = x, .y = y, .z = z}, state);
        mem().u8(o + game::field::actor_field::relation, relation);
        return o;
    }
    FieldPoint vec(uint32_t at) { return {f32(at), f32(at + 4), f32(at + 8)}; }
    std::array<uint8_t, 3> ambient() { return {mem().u8(kLights), mem().u8(kLights + 1), mem().u8(kLights + 2)}; }
    std::array<uint8_t, 3> directional() { return {mem().u8(kLights + 8), mem().u8(kLights + 9), mem().u8(kLights + 10)}; }
    std::array<int8_t, 3> direction() {
        return {static_cast<int8_t>(mem().u8(kLights + 16)), static_cast<int8_t>(mem().u8(kLights + 17)),
                static_cast<int8_t>(mem().u8(kLights + 18))};
    }
    bool alive(uint32_t o) { return mem().u32(o + 0x1C) != 0 && in_tree(parents.area, o); }
    bool in_tree(uint32_t root, uint32_t o) {
        for (uint32_t c = mem().u32(root + 0x08); c != 0; c = mem().u32(c))
            if (c == o || in_tree(c, o)) return true;
        return false;
    }
    void put_double(uint32_t at, double v) { put_f64(mem(), at, v); }

    std::vector<Ease> eases;
    std::deque<uint32_t> ease_answers;  // in turn, then 0
    Fake *ease{}, *near{}, *talk_begin{}, *encounter{}, *blends{}, *turns{}, *colours{}, *kinds{}, *part_anims{},
        *model_anims{}, *part_colours{}, *pulses{}, *releases{};
};

}  // namespace gametest
