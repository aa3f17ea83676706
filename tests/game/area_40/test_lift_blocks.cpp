// The lift shaft's blocks in area 41: spawned in class 3 at their point, they
// wait until the lift point is strictly nearer than the knock distance, fly
// off at the oracle's velocity with a puff, play sound 406 only when the high
// byte of z is 0 (where the game keeps its flag), trail particles on counter 0
// and every second frame, and are gone below -400.0.
#include <bit>
#include <cmath>

#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace lift_blocks_test {

using namespace gametest::area_modules;  // NOLINT
using gametest::field_area::b;

class LiftBlocks : public Area40Test {
protected:
    static constexpr uint32_t kBlockTemplate = 0x802585D4, kLiftPoint = 0x8025DDA0;
    LiftBlocks() {
        image_template(kBlockTemplate, 0x424C4F4B, a40::lift_block_setup);
        image_f64(0x8025C770, 40.0);
        image_f64(0x8025C778, 0.35);
        image_f64(0x8025C780, 0.5);
    }
    void SetUp() override {
        Area40Test::SetUp();
        puffs = &fake(game::scene_module::vram::spawn_moving_object_class4);
        particles = &fake(vram::spawn_param_object);
        fake(vram::random_number).returns({150, 50, 100, 20});
    }
    uint32_t block_at(float x, float y, float z) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        const uint32_t o = run(a40::spawn_lift_block, 0, 0, b(z));
        run(vram::main_frame);
        return o;
    }
    void lift_at(float x, float y, float z) { mem().f32(kLiftPoint, x).f32(kLiftPoint + 4, y).f32(kLiftPoint + 8, z); }
    Fake *puffs{}, *particles{};
};

TEST_F(LiftBlocks, ABlockIsKnockedAtTheOraclesVelocityAndFallsAway) {
    lift_at(0.0f, -500.0f, 0.0f);
    const uint32_t o = block_at(-182.0f, 95.0f, 0.0f);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u8(o + 0x34), 3u) << "class 3";
    ASSERT_TRUE(under(area, o)) << "under class 3's parent";
    ASSERT_EQ(state(o), a40::lift_block_wait);
    EXPECT_EQ(animations->calls().back().a[2], 762u);
    EXPECT_EQ(animations->calls().back().a[3], 7u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(compact(o, 0) + 8)), 95.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::lift_block_wait) << "far away";
    lift_at(-150.0f, 80.0f, 10.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a40::lift_block_fly);
    EXPECT_EQ(mem().u32(o + 0x40), 0xC0DF0A66u);
    EXPECT_EQ(mem().u32(o + 0x44), 0x409CD34Fu);
    EXPECT_EQ(mem().u32(o + 0x48), 0xC00B6680u);
    ASSERT_EQ(puffs->count(), 1u);
    EXPECT_EQ(puffs->calls()[0].f12, -182.0f);
    EXPECT_EQ(puffs->calls()[0].stack[2], 15u);
    ASSERT_EQ(sounds->count(), 1u) << "z = 0.0: its high byte 0";
    EXPECT_EQ(sounds->calls()[0].a[0], 406u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(o + 0x44), 0x4091A01Cu) << "gravity in double";
    EXPECT_EQ(mem().u32(o + 0x94), 0x42C7CD35u);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u16(c + 0x10), 8123u);
    EXPECT_EQ(mem().u16(c + 0x14), 8171u);
    // A particle on counter 0: offsets (r - 100) / 10 in double, scale 0.5 + 20 / 100.
    ASSERT_EQ(particles->count(), 1u);
    const auto& p = particles->calls()[0];
    EXPECT_EQ(p.f12, static_cast<float>(std::bit_cast<float>(mem().u32(o + 0x90)) + 5.0));
    run(vram::main_frame);
    EXPECT_EQ(particles->count(), 1u) << "not on odd counts";
    run(vram::main_frame);
    EXPECT_EQ(particles->count(), 2u);
    int frames = 0;
    while (under(area, o) && frames < 500) {
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 500) << "gone";
    EXPECT_LT(std::bit_cast<float>(mem().u32(o + 0x94)), -400.0f);
}

// The knock test is strict; the sound's flag is z's high byte: a block with
// z = 40.0 (0x42200000) stays silent.
TEST_F(LiftBlocks, TheKnockIsStrictAndOnlyAZeroHighByteOfZPlays406) {
    lift_at(-140.0f, 95.0f, 0.0f);
    const uint32_t o = block_at(-140.0f, 95.0f, 40.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::lift_block_wait) << "exactly 40.0 away";
    lift_at(-140.0f, 95.0f, 0.01f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::lift_block_fly);
    EXPECT_EQ(sounds->count(), 0u);
    EXPECT_EQ(mem().u8(o + 0x98), 0x42u) << "the high byte of z as it was";
}

}  // namespace lift_blocks_test

namespace lift_blocks_test {

// The lift point on the block itself: d = 0, the velocity's IEEE quotients
// (0 / 0: NaN), the tumble's conversion the MIPS invalid result; nothing
// faults and the block flies on.
TEST_F(LiftBlocks, ALiftPointOnTheBlockGivesNaNVelocityWithoutAFault) {
    lift_at(30.0f, 95.0f, 0.0f);
    const uint32_t o = block_at(30.0f, 95.0f, 0.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a40::lift_block_fly);
    EXPECT_TRUE(std::isnan(std::bit_cast<float>(mem().u32(o + 0x40))));
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x10), 0x1FFFu) << "trunc of NaN: 0x7FFFFFFF, its low bits";
    EXPECT_EQ(state(o), a40::lift_block_fly);
}

}  // namespace lift_blocks_test
