// Area 22 with file 15 in the slot, in the object pass: the director of the
// two fading models, the kind-48 cutscene actor (made by its creator through
// the field area's actor creation) and the sequel play the scene together on
// flags 121 and 122 (set by the test as a field script would), handing flags
// 115 and 119 back and forth, to flag 123, the hidden models and the
// encounter with the sequel's actor (a stand-in for the encounter start).
// Animations end at once, messages are idle, cameras arrive; the test moves
// the player where the director's second walk would take it.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace area_22_scene_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class Area22Scene : public Area20Test {
protected:
    static constexpr uint32_t kDirector = 0x802584C0, kCutscene = 0x802584E0, kSequel = 0x80258508;
    static constexpr uint32_t kSequelActor = 0x80371400, kScratch = 0x80372000;
    Area22Scene() : Area20Test(22) {
        image_template(kDirector, 0x44495245, a20::func_8024E3C0_1134200);
        image_template(kCutscene, 0x43555453, a20::func_8024EF34_1134D74);
        image_template(kSequel, 0x53455155, a20::func_80250814_1136654);
        image_template(0x80254A54, 0x43484931, a20::func_8024EF28_1134D68);
        image_template(0x80254A68, 0x43484932, a20::func_8024EF28_1134D68);
        image_f64(0x8025A0B0, 400.0);  // the actor's walk ends where it stands
        image_f64(0x8025A1D0, 74.0);
        image_f64(0x8025A1D8, 250.0);
    }
    void SetUp() override {
        Area20Test::SetUp();
        record_creators();
        fake(vram::request_resource_file).returns({1});
        fake(vram::get_listed_object).returns({kScratch + 0x800});
        fake(fcv::field_event_word_set);
        fake(fcv::player_action_get).returns({0});
        fake(vram::model_animate).returns({1});
        fake(vram::model_animate_blend).returns({1});
        fake(vram::set_parts_vector);
        fake(vram::message_start_if_idle);
        fake(fcv::camera_approach_step).returns({0});
        fake(vram::random_number).returns({70});
        sparks = &fake(game::scene_module::vram::spawn_moving_object_class4);
        fake(vram::screen_fade_begin);
        fake(vram::actor_spawn).returns({kSequelActor});
        fake(vram::actor_is_ready).does([](uint8_t*, vuderu_context* c) { c->r2 = static_cast<uint32_t>(c->r4) == kSequelActor ? 1 : 0; });
        fake(vram::actor_set_position);
        fake(vram::actor_set_heading);
        sequel_plays = &fake(vram::actor_command_play);
        fake(vram::actor_get_part_count).returns({0});
        fake(vram::spawn_object_in_class).returns({0});
        fake(vram::release_file_reference);
        fake(game::field::vram::field_service_object_ensure);
        encounters = &fake(vram::encounter_start).returns({1});
        fake(vram::set_pending_area_flags);
        fake(vram::sound_play_twin);
        mem().fill(kScratch, 0x1000, 0);
    }
    Fake *sparks{}, *sequel_plays{}, *encounters{};
};

TEST_F(Area22Scene, TheDirectorTheCutsceneActorAndTheSequelPlayTheSceneToTheEncounter) {
    hold_player();
    place_player(60.0f, 0.0f, 300.0f, 0);
    mem().u16(gs::at(gs::field_mode), 0).u16(gs::at(gs::field_sub_mode), 0);
    const uint32_t director = place(kDirector, 5, 0, 0, 0, 652);
    const uint32_t sequel = place(kSequel, 6, 0, 0, 0, 329);
    const uint32_t actor = made_actor(kCutscene);
    ASSERT_EQ(state(actor), a20::func_8024F024_1134E64);
    ASSERT_EQ(state(director), a20::func_8024E43C_113427C);
    run(vram::event_flag_set, 121);
    run(vram::main_frame);
    ASSERT_EQ(state(director), a20::func_8024E60C_113444C);
    run(vram::main_frame);
    ASSERT_EQ(state(director), a20::func_8024E67C_11344BC);
    // The director's first child stands as the sparks' source.
    const uint32_t source = mem().u32(0x8025A2F4);
    ASSERT_TRUE(under(director, source));
    mem().words(0x80371000, {0x53524345, 0x100, (1u << 16) | 1u, 0x80370F00});
    run(vram::part_create, source, 0x80371000);
    mem().f32(root(source) + 4, -160.0f).f32(root(source) + 8, -128.0f).f32(root(source) + 12, 450.0f);
    run(vram::event_flag_set, 122);

    std::vector<uint32_t> director_states{state(director)}, actor_states{state(actor)};
    uint32_t frames = 0;
    while (frames < 3000 && (under(area, sequel) || state(director) != a20::func_8024EF28_1134D68)) {
        if (state(director) == a20::func_8024E7EC_113462C) field_held();
        if (state(director) == a20::func_8024E9A8_11347E8) place_player(-45.0f, 0.0f, 464.0f, 0);
        run(vram::main_frame);
        ++frames;
        if (director_states.back() != state(director)) director_states.push_back(state(director));
        if (under(area, actor) && actor_states.back() != state(actor)) actor_states.push_back(state(actor));
    }
    ASSERT_LT(frames, 3000u) << "the scene ran to its end";
    // The director's whole chain, to the hidden models.
    EXPECT_EQ(director_states.size(), 14u) << "from 0x8024E67C to 0x8024EF28";
    EXPECT_EQ(state(director), a20::func_8024EF28_1134D68);
    EXPECT_EQ(mem().u8(compact(director, 0) + 0x4B), 0u);
    EXPECT_EQ(mem().u8(compact(director, 1) + 0x4B), 0u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{370})) << "the last answer's sound";
    // The actor's thirty states, its end.
    EXPECT_EQ(actor_states.size(), 28u) << "from 0x8024F024 to 0x802507D8";
    EXPECT_FALSE(under(area, actor));
    EXPECT_TRUE(flag(123));
    EXPECT_GT(sparks->count(), 70u);
    EXPECT_EQ(std::bit_cast<float>(sparks->calls()[0].a[2]), 450.0f) << "at the director's child";
    // The sequel: its actor's three animations and the encounter with it.
    EXPECT_EQ(sequel_plays->count(), 2u) << "the final move there at once, before the frame reading 72";
    ASSERT_EQ(encounters->count(), 1u);
    EXPECT_EQ(encounters->calls()[0].a[0], kSequelActor);
    EXPECT_EQ(mem().u16(0x801BBF94), 127u);
}

}  // namespace area_22_scene_test
