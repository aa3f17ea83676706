// The guardian in area 31 through the game's frame: placed as a moving object
// of kind 40 whose row of file 10's planted tables names the module's set-up
// 0x80243204 and update 0x802432CC, run by the real framework with its kind-247
// actor, the flag barrier beside it. It meets the player, walks and fires every
// shot kind (each made by the real spawner and flown by the framework), is hit
// by the tracked objects until its defeat sets flag 190, and the barrier that
// flag 189 faded in fades out again.
#include <algorithm>
#include <set>

#include "game/vram/field_control.h"
#include "tests/game/area_30/guardian_fixture.h"

namespace guardian_program_test {

using namespace gametest::area_modules;  // NOLINT

class GuardianProgram : public GuardianTest {
protected:
    static constexpr uint32_t kPlaced = 0x8024A200, kBarrier = 0x8024A214;
    GuardianProgram() {
        image_template(kPlaced, 0x47554152, fv::moving_object_placed_init);
        image_template(kBarrier, 0x42415252, a30::flag_barrier_init);
    }
    void SetUp() override {
        GuardianTest::SetUp();
        fake(vram::request_kind_resources).returns({1});
        fake(game::field_control::vram::player_ready).returns({1});
        fake(game::field_control::vram::player_request_action).returns({1});
    }
    // Every moving object of the area seen flying, by kind.
    void look() {
        for (uint32_t o : children(area))
            if (mem().u32(o + 0x10) == 0x4D4F5645 && mem().u32(o + 0x1C) == fv::moving_object_move_step)
                flown.insert(mem().u8(o + 0x91));
    }
    void frame(float px, float py) {
        place_player_at(px, py, 0.0f);
        run(vram::main_frame);
        look();
    }
    std::set<uint32_t> flown;
};

TEST_F(GuardianProgram, TheGuardianMeetsThePlayerFiresEveryShotIsDefeatedAndTheBarrierFadesOut) {
    const uint32_t barrier = place(kBarrier, 2, 0, 0, 0, 926);
    const uint32_t g = place(kPlaced, 1, 1000, -200, 0, 0);
    mem().u32(mem().u32(g + 0x38) + 0x10, uint32_t{kGuardian} << 24);
    for (int i = 0; i < 40; ++i) frame(200.0f, -20.0f);
    ASSERT_EQ(mem().u32(g + 0x1C), fv::moving_object_move_step) << "set up through the planted tables";
    ASSERT_EQ(st(g), 11u) << "the opening over: waiting for the player";
    EXPECT_EQ(state(barrier), a30::flag_barrier_wait);
    frame(20.0f, -20.0f);
    EXPECT_EQ(st(g), 12u) << "the player met";
    // Walk away: the cycle runs without the close strike.
    std::set<uint32_t> states;
    for (int i = 0; i < 600 && flown.size() < 6; ++i) {
        frame(300.0f, -20.0f);
        states.insert(st(g));
    }
    EXPECT_TRUE(flag(189));
    EXPECT_EQ(state(barrier), a30::flag_barrier_fade);
    EXPECT_EQ(mem().u8(compact(barrier, 0) + 0x4B), 128u) << "faded in";
    for (uint32_t k : {kArc, kStraight, kTrail, kHoming, kOrb, kWave}) EXPECT_EQ(flown.count(k), 1u) << "kind " << k;
    for (uint32_t s : {13u, 9u, 15u, 17u, 16u}) EXPECT_EQ(states.count(s), 1u) << "state " << s;
    // Close by: the strike.
    while (st(g) != 9 && st(g) != 13 && st(g) != 14) frame(300.0f, -20.0f);
    frame(fx(g + 0x94), -20.0f);
    EXPECT_EQ(st(g), 18u);
    // The tracked objects' hits until flag 190.
    int hits = 0;
    while (!flag(190) && hits < 10) {
        tracked_at(g);
        frame(300.0f, -20.0f);
        ++hits;
    }
    EXPECT_EQ(hits, 3) << "three hit points";
    EXPECT_EQ(st(g), 7u);
    for (int i = 0; i < 91; ++i) frame(300.0f, -20.0f);
    EXPECT_EQ(st(g), 8u);
    EXPECT_EQ(field_actors->count(), 2u);
    for (int i = 0; i < 40 && state(barrier) != a30::flag_barrier_done; ++i) frame(300.0f, -20.0f);
    EXPECT_EQ(state(barrier), a30::flag_barrier_done);
    EXPECT_EQ(mem().u32(barrier + 0x2C) & 0x800, 0u);
    EXPECT_TRUE(alive(g)) << "the guardian stays";
}

}  // namespace guardian_program_test
