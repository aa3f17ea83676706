#pragma once
// A field actor for the states of the resident, leaping, orbiting, greeting,
// hopping and dropping types, over Field I's collision fixture (a player with
// its root part, the angle tables): code file 10's rows at their addresses, an
// actor object with a first part, its state record, its actor slot record and
// a placement record, a camera view part, and stand-ins: the camera request
// (answers 0, 1 or 2 as scripted), the model's step, blend and attachment
// points (scripted results; point n at (100 + n, 200 + n, 300 + n)), and
// recording fakes of the file's other services the states call (answers
// scripted per test). The random seed and the real `random_number`, the
// real vector and angle routines.
#include <array>
#include <bit>
#include <deque>
#include <map>
#include <vector>

#include "game/code_files.h"
#include "game/field/actor_type_steps.h"
#include "game/field/field.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

namespace ab = game::field::actor_steps;
namespace abc = game::field::actor_steps::callee;

class ActorBTest : public FieldTest {
protected:
    static constexpr uint32_t kGathered = 0x8008DA88;
    static constexpr uint32_t kActor = 0x80640000, kActorPart = 0x80640100, kActorState = 0x80640200;
    static constexpr uint32_t kSlot = 0x801BD980, kPlacementRecord = 0x80640400;
    static constexpr uint32_t kView = 0x80306000, kViewState = 0x80306100;
    static constexpr uint32_t kRandomScale = 0x8018D530;  // double: what scales a draw

    ActorBTest() {
        for (auto part : game::code_file_rows(game::field::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        mem().fill(kActor, 0xB4, 0).fill(kActorPart, 0x34, 0).fill(kActorState, 0x70, 0).fill(kSlot, 0xE0, 0);
        mem().fill(kPlacementRecord, 0x20, 0);
        mem().u32(kActor + 0x24, kActorPart).u32(kActorPart + 0x2C, kActorState).u32(kActor + 0x5C, kSlot);
        mem().u32(kActor + 0x38, kPlacementRecord);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState);
        place_actor(0.0f, 0.0f, 0.0f, 0);
        installs = &fake(game::vram::object_set_state).does([this](uint8_t*, vuderu_context* c) {
            installed.push_back(static_cast<uint32_t>(c->r5));
            mem().u32(static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
        });
        animate = &fake(game::vram::model_animate).does([this](uint8_t*, vuderu_context* c) { c->r2 = next(steps); });
        blends = &fake(game::vram::model_blend_step).does([this](uint8_t*, vuderu_context* c) { c->r2 = next(blending); });
        points = &fake(game::vram::model_point_world_position).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4), n = static_cast<uint32_t>(c->r7);
            mem().f32(out, 100.0f + n).f32(out + 4, 200.0f + n).f32(out + 8, 300.0f + n);
        });
        faces = &fake(game::vram::object_face_player);
        sounds = &fake(game::vram::sound_play_twin);
        ensures = &fake(game::field::vram::field_service_object_ensure);
        for (uint32_t a : {game::field::vram::object_sound_if_seen, game::field::vram::camera_ease_toward, game::field::vram::object_height_above_ground,
                           game::field::vram::player_near_object, game::field::vram::player_below_object_near, game::field::vram::player_below_object_far,
                           game::field::vram::placement_point_get, game::field::vram::object_home_from_placement, game::field::vram::object_wander_target_step,
                           game::field::vram::player_in_home_circle, game::field::vram::player_in_home_square, game::field::vram::object_turn_toward_point,
                           game::field::vram::heading_vector_20,
                           game::field::vram::object_faces_player, game::field::vram::player_on_turn_side, game::field::vram::object_notice_step,
                           game::field::vram::object_make_solid, game::field::vram::actor_talk_begin, game::field::vram::object_fall_speed_step,
                           game::field::vram::field_parts_vector_apply, game::field::vram::object_height_over_150, game::field::vram::object_facing_relation,
                           game::field::vram::object_may_act, game::field::vram::placement_mask_allows, abc::actor_effect_stop,
                           game::field_effects::vram::model_variant_animation, game::vram::set_parts_vector,
                           game::vram::set_parts_vector_18, game::vram::clear_parts_state_34})
            services[a] = &fake(a);
        service(game::field::vram::object_may_act).returns({1});
        service(game::field::vram::camera_ease_toward).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const auto w = [&](unsigned n) { return n < 4 ? static_cast<uint32_t>((&c->r4)[n]) : game::load_u32(rdram, sp + 0x10 + 4 * (n - 4)); };
            const auto fl = [&](unsigned n) { return std::bit_cast<float>(w(n)); };
            eases.push_back({w(0), fl(1), fl(2), {fl(3), fl(4), fl(5)}, fl(6), {fl(7), fl(8), fl(9)}, fl(10), fl(11)});
            c->r2 = next(ease_answers);
        });
        submode(0);
        put_f64(mem(), kRandomScale, 1.0 / 4535.0);
        set_seed(1);
    }

    Fake& service(uint32_t vram) { return *services.at(vram); }
    void submode(uint16_t m) { mem().u16(gs(game::gs::field_sub_mode), m); }
    void set_seed(uint16_t s) { mem().u16(gs(game::gs::random_seed), s); }
    void place_actor(float x, float y, float z, int16_t heading) {
        mem().f32(kActorState + 4, x).f32(kActorState + 8, y).f32(kActorState + 12, z)
            .u16(kActorState + 0x12, static_cast<uint16_t>(heading));
    }
    void set_eye(float x, float y, float z) { mem().f32(kViewState + 0x30, x).f32(kViewState + 0x34, y).f32(kViewState + 0x38, z); }
    void set_look(float x, float y, float z) { mem().f32(kViewState + 0x3C, x).f32(kViewState + 0x40, y).f32(kViewState + 0x44, z); }

    // One frame of the actor's state routine, as the object pass calls it.
    void frame() { run(state(), kActor, kGathered); }
    // `n` frames, or fewer when the state changes.
    void frames_in(uint32_t routine, int n) {
        set_state(routine);
        for (int i = 0; i < n && state() == routine; ++i) frame();
    }
    uint32_t state() { return mem().u32(kActor + 0x1C); }
    void set_state(uint32_t routine) { mem().u32(kActor + 0x1C, routine); }
    uint16_t blend_counter() { return mem().u16(kSlot + 0x78); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    static uint32_t fbits(float v) { return std::bit_cast<uint32_t>(v); }

    // One `camera_ease_toward` call.
    struct Ease {
        uint32_t owner;
        float tolerance, eye_fraction;
        std::array<float, 3> eye;
        float look_fraction;
        std::array<float, 3> look;
        float fov_fraction, fov;
    };
    std::vector<Ease> eases;
    std::deque<uint32_t> ease_answers;  // in turn (0 once spent)
    std::vector<uint32_t> installed;
    std::deque<uint32_t> steps, blending;  // the model's step and blend results, in turn (0 once spent)
    Fake *installs{}, *animate{}, *blends{}, *points{}, *faces{}, *sounds{}, *ensures{};
    std::map<uint32_t, Fake*> services;

private:
    static uint32_t next(std::deque<uint32_t>& q) {
        if (q.empty()) return 0;
        const uint32_t v = q.front();
        q.pop_front();
        return v;
    }
};

}  // namespace gametest
