// The second actor's opening run in area 50: the turn toward (0, 350) with
// sound 1642 at its level, the roar keeping the hit word, the walk that ends
// by the Manhattan distance below 40, the turn toward (0, 420) entered without
// a blend, the second roar into the straight charge with its timer.
#include "game/area_50/second_actor.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_opening_run_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

class ArenaOpeningRun : public ArenaTest {
protected:
    ArenaOpeningRun() {
        image_f32(0x8025C59C, 0.5f);
        image_f32(0x8025C5A0, 0.625f);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        randoms = &fake(vram::random_number).returns({7});
    }
    float level_of_last() { return std::bit_cast<float>(sounds_at->calls().back().stack[0]); }
    void at(uint32_t o, float x, float z) { mem().f32(first_state(o) + 4, x).f32(first_state(o) + 12, z); }
    Fake* randoms{};
};

TEST_F(ArenaOpeningRun, ItTurnsToThePointRoarsWalksThereTurnsAgainAndChargesStraight) {
    const uint32_t o = second_actor_in(a50::file18_second_actor_face_point_a, 0.0f, 0.0f, 2048);
    hold_player(-300.0f, 0.0f, -300.0f);
    mem().u32(arena::marker_enable, 1);
    const uint32_t turning = frames_in(o, a50::file18_second_actor_face_point_a);
    EXPECT_EQ(turning, 26u) << "25 turns of 64 bring 2048 within the window of 511, then the frame that sees it";
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    ASSERT_EQ(state(o), a50::file18_second_actor_roar_a);
    EXPECT_EQ(sounds_at->calls().back().a[3], 1642u);
    EXPECT_EQ(level_of_last(), 0.5f);
    mem().u32(o + sa::kHits, 0x55);
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_roar_a), 10u + animation_frames);
    ASSERT_EQ(state(o), a50::file18_second_actor_walk_to_point);
    EXPECT_EQ(timer(o), 71);
    EXPECT_EQ(mem().u32(o + sa::kPreviousHits), 0x55u);
    EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
    // The walk: the actor is moved by its animation (here by the test).
    for (int i = 0; i < 12; ++i) run(vram::main_frame);
    struct Case {
        float x, z;
        bool there;
    };
    for (const Case& c : {Case{0.0f, 300.0f, false}, Case{25.0f, 335.0f, false}, Case{21.0f, 369.0f, false}, Case{0.0f, 390.0f, false},
                          Case{-20.0f, 330.5f, true}}) {
        at(o, c.x, c.z);
        run(vram::main_frame);
        EXPECT_EQ(state(o) == a50::file18_second_actor_face_point_b, c.there) << c.x << " " << c.z;
    }
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 0u) << "no blend into the second turn";
    const size_t blends_before = blended.size();
    at(o, 0.0f, 350.0f);
    mem().u16(first_state(o) + 0x12, 4096);
    const uint32_t second = frames_in(o, a50::file18_second_actor_face_point_b);
    EXPECT_EQ(second, 58u) << "a half turn: 57 turns of 64 into the window";
    EXPECT_EQ(blended[blends_before], 0xA0000005u);
    ASSERT_EQ(state(o), a50::file18_second_actor_roar_b);
    EXPECT_EQ(level_of_last(), 0.625f);
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_roar_b), 10u + animation_frames);
    ASSERT_EQ(state(o), a50::file18_second_actor_charge_straight);
    EXPECT_EQ(timer(o), 71) << "the straight charge's length";
}

}  // namespace arena_opening_run_test
