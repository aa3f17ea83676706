// The wanderer's line arithmetic against the MIPS oracle
// (oracle/wanderer_oracle.c): the settling correction with its product in
// double, and the walk back's double step.
#include "tests/game/area_modules/gate_fixture.h"

namespace wanderer_golden_test {

using namespace gametest::area_modules;  // NOLINT

// Both tests drive one placed actor and read its line position as raw float words, so a difference
// in the last bit fails.
class WandererGolden : public GateTest {
protected:
    WandererGolden() {
        image_f64(0x80249B48, 0.35);
        image_f64(0x80249B50, 0.3);
        image_f64(0x80249B58, 0.0);  // never settled: every frame corrects
    }
    void SetUp() override {
        GateTest::SetUp();
        fake(vram::model_blend_step).returns({0});
        fake(vram::model_animate).returns({0});
        fake(vram::set_parts_vector);
        actor = place(kGateTemplate, 9, 0, 0, 0, kKind);
        run(vram::part_create, actor, part_template(62, 0x57414E44, 1, 0x8000, 0));
        mem().u32(actor + 0x5C, 0x80371D00).fill(0x80371D00, 0xE0, 0);
        // s is reached through the pointer at actor + 0x24 and then the one at + 0x2C, so it can
        // be read only after part_create has run. Its floats at + 4 and + 12 are the pair under
        // test.
        s = mem().u32(mem().u32(actor + 0x24) + 0x2C);
    }
    uint32_t actor = 0, s = 0;
};

TEST_F(WandererGolden, SettlingOntoTheLineMatchesTheOracleBitForBit) {
    constexpr uint32_t kGolden[][3] = {
        {0x414DC28Fu, 0x4192147Bu, 0xBF570A3Au}, {0x4148624Eu, 0x418F645Au, 0xBEAC0826u},
        {0x41463BCDu, 0x418E511Au, 0xBE09A026u}, {0x41455F9Au, 0x418DE300u, 0xBD5C3333u},
        {0x41450785u, 0x418DB6F6u, 0xBCB02933u}, {0x4144E44Au, 0x418DA558u, 0xBC0CECCDu},
    };
    mem().f32(s + 4, 13.7f).f32(s + 12, 19.1f).u16(actor + 0x9C, 30);
    // Each call starts from the last one's result, so the rows must run in order. Both coordinates
    // drop together by 0.84, then by 0.4 times the previous step: 13.7 to 12.86 to 12.524.
    for (const auto& g : kGolden) {
        run(a0::func_8024373C_11160AC, actor, am::kGatheredParts);
        EXPECT_EQ(mem().u32(s + 4), g[0]);
        EXPECT_EQ(mem().u32(s + 12), g[1]);
    }
}

TEST_F(WandererGolden, TheWalkBackStepsInDoubleAsTheOracle) {
    // Each call takes 0.35 off both coordinates: 7.3, 6.95, 6.6, 6.25. The last word ends in 1
    // where an exact 6.25 would end in 0, so the accumulated rounding is checked too.
    constexpr uint32_t kGolden[][2] = {{0x40DE6667u, 0xC0500000u}, {0x40D33334u, 0xC0666666u}, {0x40C80001u, 0xC07CCCCCu}};
    mem().f32(s + 4, 7.3f).f32(s + 12, -2.9f);
    for (const auto& g : kGolden) {
        run(a0::func_80243688_1115FF8, actor, am::kGatheredParts);
        EXPECT_EQ(mem().u32(s + 4), g[0]);
        EXPECT_EQ(mem().u32(s + 12), g[1]);
    }
}

}  // namespace wanderer_golden_test
