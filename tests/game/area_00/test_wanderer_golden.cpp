// The wanderer's line arithmetic against the MIPS oracle
// (tests/game/oracle/area_wanderer_oracle.c): the settling correction with its product in
// double, and the walk back's double step.
#include "tests/game/area_00/area_00_fixture.h"

namespace wanderer_golden_test {

using namespace gametest::area_modules;  // NOLINT

// Both tests run one routine repeatedly on a single placed actor and compare raw float words, so a
// difference in the last bit fails.
class WandererGolden : public GateTest {
protected:
    WandererGolden() {
        image_f64(0x80249B48, 0.37);
        image_f64(0x80249B50, 0.3);
        image_f64(0x80249B58, 0.0);  // never settled: every frame corrects
    }
    void SetUp() override {
        GateTest::SetUp();
        // The blend, animation and parts-vector routines are faked, so the routines under test run
        // without the real ones.
        fake(vram::model_blend_step).returns({0});
        fake(vram::model_animate).returns({0});
        fake(vram::set_parts_vector);
        actor = place(kGateTemplate, 9, 0, 0, 0, kKind);
        // The part has to exist before its pointer is read back from actor + 0x24 below.
        run(vram::part_create, actor, part_template(62, 0x57414E44, 1, 0x8000, 0));
        mem().u32(actor + 0x5C, 0x80371D00).fill(0x80371D00, 0xE0, 0);
        s = mem().u32(mem().u32(actor + 0x24) + 0x2C);
    }
    // s is the part's position record, with x at +4 and z at +12.
    uint32_t actor = 0, s = 0;
};

TEST_F(WandererGolden, SettlingOntoTheLineMatchesTheOracleBitForBit) {
    constexpr uint32_t kGolden[][3] = {
        {0x4125329Fu, 0x419AC4CAu, 0x3E7CB640u},
        {0x4126C6F6u, 0x419B8EF5u, 0x3DCA2B66u},
        {0x412768B3u, 0x419BDFD3u, 0x3D21BCCDu},
        {0x4127A965u, 0x419C002Cu, 0x3C8164CDu},
        {0x4127C346u, 0x419C0D1Du, 0x3BCF099Au},
        {0x4127CDA0u, 0x419C124Au, 0x3B25999Au},
    };
    // Seeded once, outside the loop: each call starts from the previous result, so the rows depend
    // on their order. Both coordinates rise by about 0.2468, then 0.0987, each step about 0.4 of
    // the one before.
    mem().f32(s + 4, 0x1.427f8cp+3f).f32(s + 12, 19.0993f).u16(actor + 0x9C, 30);
    for (const auto& g : kGolden) {
        run(a0::func_8024373C_11160AC, actor, am::kGatheredParts);
        EXPECT_EQ(mem().u32(s + 4), g[0]);
        EXPECT_EQ(mem().u32(s + 12), g[1]);
    }
}

TEST_F(WandererGolden, TheWalkBackStepsInDoubleAsTheOracle) {
    // Each call takes 0.37, the constant at 0x80249B48, from both coordinates: x goes 7.3, 6.93,
    // 6.56, 6.19.
    constexpr uint32_t kGolden[][2] = {{0x40DDC290u, 0xC0516BB9u}, {0x40D1EB86u, 0xC06919CDu}, {0x40C6147Cu, 0xC08063F1u}};
    mem().f32(s + 4, 7.3f).f32(s + 12, -2.9022f);
    for (const auto& g : kGolden) {
        run(a0::func_80243688_1115FF8, actor, am::kGatheredParts);
        EXPECT_EQ(mem().u32(s + 4), g[0]);
        EXPECT_EQ(mem().u32(s + 12), g[1]);
    }
}

}  // namespace wanderer_golden_test
