// Scene 118's light scripts in the event scene's run (the real frame, object pass,
// library and support module, from the synthetic dump of the event-scene
// fixture): actor 1's slots run the light script, the idle light-side script and
// the flash script; the library's light block takes three lights and the ambient
// (40, 40, 40), the ambient then pulses with a period of 60 frames, and at 6 s
// light 2 turns cyan and fades toward black over 3 s while the side scripts rest.
#include <array>
#include <vector>

#include "game/scene_118/lights.h"
#include "tests/game/script_library/event_scene_fixture.h"

namespace event_scene_118_lights_test {

using namespace event_scene_test;  // NOLINT: the run's fixture and its constants
namespace lights = sl::lights;

class LightRun : public EventSceneTest {
protected:
    LightRun() {
        cuts_ = {{{1u,
                   {step_table<&game::scene_118::light_script>(), step_table<&game::scene_118::light_idle_script>(),
                    step_table<&game::scene_118::light_flash_script>()}}}};
    }
    std::array<uint32_t, 3> colour(uint32_t at) {
        return {mem().u8(lights::kBlock + at), mem().u8(lights::kBlock + at + 1), mem().u8(lights::kBlock + at + 2)};
    }
};

TEST_F(LightRun, TheLightsAreSetThenTheAmbientPulsesAndLightTwoFlashesAtSixSeconds) {
    using A = std::array<uint32_t, 3>;
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    ASSERT_GT(frames_until([&] { return director() != 0 && director_state() == v::event_scene_run_state; }, 40), 0);
    ASSERT_GT(frames_until([&] { return slot_step(1, 0) == 2; }, 20), 0) << "the light script passed its set-up";
    EXPECT_EQ(mem().u32(lights::kCount), 3u);
    EXPECT_EQ(colour(lights::ambient), (A{40, 40, 40}));
    EXPECT_EQ(colour(lights::light_colour(0)), (A{179, 179, 179}));
    EXPECT_EQ(colour(lights::light_colour(1)), (A{179, 179, 179}));
    EXPECT_EQ(colour(lights::light_colour(2)), (A{0, 0, 0}));
    EXPECT_EQ(static_cast<int8_t>(mem().u8(lights::kBlock + lights::light_direction(0))), -64);
    EXPECT_EQ(static_cast<int8_t>(mem().u8(lights::kBlock + lights::light_direction(1) + 2)), -26);
    // From the next frame, one pulse a frame: 40 (the set-up's value), 42, 45 ... up, the top twice, down.
    std::vector<A> seen;
    for (int n = 0; n < 121; ++n) {
        frame();
        seen.push_back(colour(lights::ambient));
    }
    EXPECT_EQ(seen[0], (A{40, 40, 40}));
    EXPECT_EQ(seen[1], (A{42, 47, 47}));
    EXPECT_EQ(seen[15], (A{83, 147, 147}));
    EXPECT_EQ(seen[28], (A{121, 240, 240}));
    EXPECT_EQ(seen[29], (A{124, 247, 247}));
    EXPECT_EQ(seen[30], (A{124, 247, 247}));
    for (int n = 0; n < 60; ++n) EXPECT_EQ(seen[n], seen[n + 60]) << n;
    EXPECT_EQ(slot_step(1, 0), 13) << "the pulse goes on at the rest";
    EXPECT_EQ(slot_step(1, 1), 13) << "the idle script ran to its rest";
    EXPECT_EQ(slot_step(1, 2), 1) << "the flash waits for 6 s";
    // The flash: cyan at its start, fading while the timer runs, near black once it has gone on.
    ASSERT_GT(frames_until([&] { return slot_step(1, 2) == 2; }, 400), 0);
    EXPECT_GE(scene_us(), 6'000'000u);
    frame();
    frame();
    const A early = colour(lights::light_colour(2));
    EXPECT_GE(early[0], 120u);
    EXPECT_GE(early[1], 240u);
    EXPECT_EQ(early[1], early[2]);
    for (int n = 0; n < 90; ++n) frame();
    const A mid = colour(lights::light_colour(2));
    EXPECT_LT(mid[1], early[1]);
    EXPECT_GT(mid[1], 100u);
    ASSERT_GT(frames_until([&] { return slot_step(1, 2) >= 3; }, 200), 0);
    EXPECT_GE(scene_us(), 9'000'000u);
    const A last = colour(lights::light_colour(2));
    EXPECT_LT(last[1], 10u) << "near black, never set to it";
    EXPECT_EQ(static_cast<int8_t>(mem().u8(lights::kBlock + lights::light_direction(2) + 1)), 64);
    ASSERT_GT(frames_until([&] { return slot_step(1, 2) == 14; }, 20), 0);
}

}  // namespace event_scene_118_lights_test
