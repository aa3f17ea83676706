// The arena encounter in area 50 through the program's frame: the beast, the
// second actor, the room objects, the marker and trigger C made from the
// module's templates; the beast comes in on flags 318 and 320, the second
// actor on flags 319 and 320 (its intro volley stood in for: it hands over
// to the wait for flag 320 as the volley's settle wait does; its watch a
// recorder); the beast rages on the requests the second actor's drops make
// (stood in for: the request byte set each frame) until its limit and dies;
// the main segment's defeat sequence a recorder; the stages the rams advance (stood in for) collapse the floor; the finale,
// installed as the fourth ram installs it, ends in stage 100, and trigger C's
// script runs.
#include "game/area_50/second_actor.h"
#include "tests/game/area_modules/arena_fixture.h"

namespace arena_program_test {

using namespace gametest::area_modules;  // NOLINT

class ArenaProgram : public ArenaTest {
protected:
    static constexpr uint32_t kEnd = 0x12340015;  // a script's end command
    ArenaProgram() {
        image_u32(0x80257618, kEnd);  // trigger C's script
        image_template(0x80258ECC, 0x4D4B4348, a50::routine_empty_80241D7C);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        grouped = &fake(vram::sound_play_grouped);
        fake(game::area_50::second_actor::kVolleyAim).does([](uint8_t* r, vuderu_context* c) {
            game::call(r, c, vram::object_set_state, static_cast<uint32_t>(c->r4), a50::file18_second_actor_wait_flag_320);
        });
        watch = &fake(game::area_50::second_actor::kWatch);
        // The main segment's defeat sequence reads model data the stand-in
        // model lacks: it reports its last step on its fifth frame.
        defeat = &fake(vram::func_80129554_1021D24).returns({0, 0, 0, 0, 1});
        mem().u8(player + 0x63, 1);
    }
    // A frame with the player standing in front of the beast's place.
    void frame() {
        hold_player(150.0f, 200.0f, 230.0f);
        run(vram::main_frame);
    }
    Fake *grouped{}, *watch{}, *defeat{};
};

TEST_F(ArenaProgram, TheBeastRagesToItsLimitAndDiesTheFloorFallsAndTheFinaleStartsTriggerC) {
    animation_frames = 12;
    const uint32_t beast_o = place(tmpl(kBeast), 4, 0, 2000, 1000, 248);
    const uint32_t floor_o = place(tmpl(kFloor), 8, 0, 0, 0, 971);
    const uint32_t trigger = place(tmpl(kTriggerC), 10, 0, 0, 0, 70);
    frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_wait_flag_318);
    add_parts(beast_o, 24);
    // The second actor, standing back at the room's edge.
    const uint32_t second = place(tmpl(kSecondActor), 5, 0, 2000, 3500, 248);
    frame();
    add_parts(second, 8);
    const uint32_t marker = place(tmpl(kMarker), 9, 0, 0, 0, 976);
    set_flag(318);
    set_flag(319);
    for (int i = 0; i < 400 && state(beast_o) != a50::file18_beast_wait_flag_320; ++i) frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_wait_flag_320);
    EXPECT_EQ(mem().u32(arena::second_actor), second);
    EXPECT_EQ(state(second), a50::file18_second_actor_wait_flag_320) << "after its intro volley";
    set_flag(320);
    for (int i = 0; i < 60 && state(beast_o) != a50::file18_beast_watch; ++i) frame();
    ASSERT_EQ(state(beast_o), a50::file18_beast_watch);
    EXPECT_EQ(state(second), game::area_50::second_actor::kWatch);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    const uint32_t second_part = part(second, 0);
    const auto tracked = [this](uint32_t key) {
        for (uint32_t i = 0; i < 3; ++i)
            if (mem().u32(0x801BEB50 + 16 * i) == key) return true;
        return false;
    };
    EXPECT_TRUE(tracked(second_part)) << "the arming tracks its first part";
    // The drops ask for rages every frame; four accepted, the fourth the last.
    uint32_t rages = 0, frames = 0;
    bool raging = false;
    while (state(beast_o) != vram::release_kind_actor && frames < 8000) {
        mem().u8(arena::beast_rage_request, 1);
        frame();
        ++frames;
        const bool now = state(beast_o) == a50::file18_beast_rage;
        if (now && !raging) ++rages;
        raging = now;
    }
    EXPECT_EQ(rages, 4u);
    EXPECT_EQ(defeat->count(), 5u);
    EXPECT_EQ(state(beast_o), vram::release_kind_actor);
    EXPECT_EQ(mem().u8(arena::beast_defeated_flag), 1u);
    EXPECT_EQ(mem().u8(arena::beast_rage_count), 4u);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{1403, 1403, 1403, 1403, 633}));
    // The rams' stages: the floor's models, then its fall out of the room.
    for (uint8_t s = 1; s <= 4; ++s) {
        mem().u8(arena::stage, s);
        frame();
    }
    ASSERT_EQ(state(floor_o), a50::file18_floor_fall);
    for (int i = 0; i < 200 && under(area, floor_o); ++i) frame();
    EXPECT_FALSE(under(area, floor_o));
    // The fourth ram's finale: stage 100, then trigger C's script.
    mem().u16(slot(second) + 0x78, 1);
    run(vram::object_set_state, second, a50::file18_finale_start);
    EXPECT_EQ(state(trigger), a50::file18_trigger_c_setup);
    for (int i = 0; i < 600 && mem().u8(arena::stage) != 100; ++i) frame();
    ASSERT_EQ(mem().u8(arena::stage), 100u);
    EXPECT_EQ(mem().u32(arena::second_actor), 0u);
    EXPECT_EQ(children(marker).size(), 1u) << "the finale's child under the marker";
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(ids(grouped), std::vector<uint32_t>{74}) << "trigger C's script ran to its end";
    EXPECT_FALSE(tracked(second_part)) << "its release gave the tracked part up";
    EXPECT_NE(state(second), a50::file18_finale_end);
}

}  // namespace arena_program_test
