// Code file 13's wanderer: its line, step sounds, probe 20.0 ahead and wall
// turn, its stop for a near player and the walk back.
#include "tests/game/area_00/area_00_fixture.h"

namespace wanderer_test {

using namespace gametest::area_modules;  // NOLINT

// Walks the actor along a diagonal on which x + z stays constant, and drives it through its turn,
// stop and walk back. The fakes stand in for animation and collision: a test sets ended to report
// the end of an animation loop and hit to report a wall, then calls step, which also numbers the
// frames for the sound records. SetUp leaves the walk state installed but not yet run, so frame 1
// is its first.
class Wanderer : public GateTest {
protected:
    static constexpr uint32_t kPlacedTemplate = 0x80246040, kWalk = 0x80246C64;
    Wanderer() {
        image_template(kPlacedTemplate, 0x574E4452, a0::func_80243070_11159E0);
        // Plants four references 12 bytes apart, from 0x80246C64 to 0x80246C88, with values
        // 0x01680400 to 0x01680403 so that each can be told apart.
        for (uint32_t r = 0x80246C64; r <= 0x80246C88; r += 12) image_u32(r, 0x01680400 + (r - 0x80246C64) / 12);
        image_f32(0x80249B40, 0.5f);
        image_f64(0x80249B48, 0.5);
        image_f64(0x80249B50, 0.5);
        image_f64(0x80249B58, 0.01);
    }
    void SetUp() override {
        GateTest::SetUp();
        fake(vram::request_kind_resources).returns({1});
        fake(vram::model_blend_step).returns({0});
        fake(vram::set_parts_vector);
        fake(vram::random_number).returns({5});
        // The walk moves the actor one unit along +x, -z a frame (on its line).
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            // The move is tied to the walk state so that the turn and the walk back set the
            // position without interference from the fake.
            if (walker != 0 && state(walker) == a0::func_802431C4_1115B34) {
                const uint32_t s = mem().u32(mem().u32(walker + 0x24) + 0x2C);
                mem().f32(s + 4, f32(s + 4) + 1.0f).f32(s + 12, f32(s + 12) - 1.0f);
            }
            c->r2 = ended ? 1 : 0;
        });
        fake(vram::play_sound_at_position).does([this](uint8_t*, vuderu_context*) { steps.push_back(frame); });
        probes = &fake(vram::segment_hit_test).does([this](uint8_t* r, vuderu_context* c) {
            // The segment's end x is the fourth argument, raw float bits in r7, and its end z is
            // the sixth, on the stack at +0x14.
            probe_end = {std::bit_cast<float>(static_cast<uint32_t>(c->r7)),
                         std::bit_cast<float>(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x14))};
            c->r2 = hit ? 1 : 0;
        });
        place_player(300.0f, 0, 300.0f, 0);
        walker = place(kPlacedTemplate, 7, 105, 0, 203, 70);  // (10.5, 0, 20.3)
        for (int i = 0; i < 2; ++i) run(vram::main_frame);
        ASSERT_EQ(state(walker), a0::func_802431C4_1115B34);
    }
    void step(uint32_t n = 1) {
        for (uint32_t i = 0; i < n; ++i) {
            // Counted before the frame runs, so a sound played in the first step is recorded as
            // frame 1.
            ++frame;
            run(vram::main_frame);
        }
    }
    float x() { return f32(mem().u32(mem().u32(walker + 0x24) + 0x2C) + 4); }
    float z() { return f32(mem().u32(mem().u32(walker + 0x24) + 0x2C) + 12); }

    uint32_t walker = 0, frame = 0;
    bool ended = false, hit = false;
    std::vector<uint32_t> steps;
    std::pair<float, float> probe_end{};
    Fake* probes{};
};

TEST_F(Wanderer, WalksItsLineWithStepSoundsAtPhases0_210_140_70AndProbes20Ahead) {
    EXPECT_EQ(static_cast<int16_t>(mem().u16(walker + 0x9C)), 30) << "trunc(10.5 + 20.3)";
    step(260);
    // The phase byte reads 0 on frame 1 and 257 - n on frame n after that: 210 on frame 47, 140 on
    // 117, 70 on 187 and 0 again on 257.
    EXPECT_EQ(steps, (std::vector<uint32_t>{1, 47, 117, 187, 257}));
    // The heading is diagonal, so 20.0 ahead is about 14.14 on each axis. It is added to the
    // position after the frame's move, which shows that the probe comes after the animation.
    const float r = 20.0f / std::sqrt(2.0f);
    EXPECT_FLOAT_EQ(probe_end.first, x() + r);
    EXPECT_FLOAT_EQ(probe_end.second, z() - r);
    // The plain walk keeps the placement's own sum of 30.8; the truncated 30 at +0x9C comes into
    // play when the actor turns or walks back.
    EXPECT_FLOAT_EQ(x() + z(), 30.8f);
}

TEST_F(Wanderer, AWallHitTurnsItRoundOntoItsLine) {
    step(3);
    hit = true;
    step();
    ASSERT_EQ(state(walker), a0::func_8024342C_1115D9C);
    hit = false;
    // Four moves bring x from 10.5 to 14.5, so the stored stop is 14 and the turn has to end near
    // (14, 16), on the line x + z = 30.
    const int16_t stop = static_cast<int16_t>(mem().u16(walker + 0x98));
    EXPECT_EQ(stop, static_cast<int16_t>(x()));
    // The turn goes on for as long as its animation has not ended; these frames must not finish
    // it.
    step(5);
    ended = true;
    step();
    ended = false;
    ASSERT_EQ(state(walker), a0::func_802431C4_1115B34);
    EXPECT_NEAR(x(), stop, 0.2f);
    EXPECT_NEAR(z(), 30 - stop, 0.2f);
    EXPECT_EQ(mem().u8(walker + 0x95), 1u);
    EXPECT_EQ(mem().u16(kWalk + 6) & 0x10, 0u);
    const uint32_t s = mem().u32(mem().u32(walker + 0x24) + 0x2C);
    // Taken before the next step because the half turn is applied by the walk's first frame, not
    // by the turn state. The 16-bit cast lets the difference wrap past 0xFFFF.
    const uint16_t heading = mem().u16(s + 0x12);
    step();
    EXPECT_EQ(static_cast<uint16_t>(mem().u16(s + 0x12) - heading), 0x1000u) << "the half turn on the next frame";
}

TEST_F(Wanderer, ANearPlayerStopsItWhichThenCannotStopAgainFor80Frames) {
    place_player(x() + 10.0f, 0, z(), 0);
    step();
    ASSERT_EQ(state(walker), a0::func_80243578_1115EE8);
    EXPECT_EQ(mem().u8(walker + 0x92), 65u) << "random 5 + 60";
    place_player(300.0f, 0, 300.0f, 0);
    // Leaving is noticed at the end of an idle loop, so moving the player away is not enough
    // without this.
    ended = true;
    step();
    ASSERT_EQ(state(walker), a0::func_80243688_1115FF8) << "the player has left after a loop";
    step();
    ASSERT_EQ(state(walker), a0::func_8024373C_11160AC);
    EXPECT_EQ(mem().u16(walker + 0xA0), 80u);
    ended = false;
    for (int i = 0; i < 40 && state(walker) == a0::func_8024373C_11160AC; ++i) step();
    ASSERT_EQ(state(walker), a0::func_802431C4_1115B34);
    EXPECT_NEAR(x() + z(), 30.0f, 0.02f);
    place_player(x() + 10.0f, 0, z(), 0);
    uint32_t n = 0;
    while (state(walker) == a0::func_802431C4_1115B34 && n < 200) {
        const uint32_t s = mem().u32(mem().u32(walker + 0x24) + 0x2C);
        // The walker moves one unit a frame, so the player is put back 10.0 ahead each time;
        // otherwise it could drop out of range before the rest of 80 has run out.
        place_player(f32(s + 4) + 10.0f, 0, f32(s + 12), 0);  // keep near
        step();
        ++n;
    }
    EXPECT_EQ(state(walker), a0::func_80243578_1115EE8);
    EXPECT_EQ(n, 80u) << "its rest counted down in the walk";
}

// Idle loops while the player stays near: the count (+0x92) taken down by one a
// loop; on the loop that finds it 1 it is cleared and the walk back starts
// whether or not the player is still near.
TEST_F(Wanderer, ANearPlayerHoldsItForItsCountOfIdleLoops) {
    place_player(x() + 10.0f, 0, z(), 0);
    step();
    ASSERT_EQ(state(walker), a0::func_80243578_1115EE8);
    ASSERT_EQ(mem().u8(walker + 0x92), 65u);
    // Left set, so that each following frame counts as one finished loop. After loop k the count
    // is 65 - k, and loop 65 finds 1 and clears it.
    ended = true;
    step();
    EXPECT_EQ(mem().u8(walker + 0x92), 64u);
    uint32_t loops = 1;
    while (state(walker) == a0::func_80243578_1115EE8 && loops < 300) {
        step();
        ++loops;
    }
    EXPECT_EQ(loops, 65u);
    EXPECT_EQ(state(walker), a0::func_80243688_1115FF8);
    EXPECT_EQ(mem().u8(walker + 0x92), 0u);
}

}  // namespace wanderer_test
