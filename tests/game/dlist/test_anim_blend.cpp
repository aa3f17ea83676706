// Animation blending: the weights against the MIPS oracle, the end of a blend
// (target reference, blend time 0, reset byte), the hold flag, the mask and the
// short way round.
#include "tests/game/dlist/anim_oracle_golden.h"
#include "tests/game/anim_fixture.h"

namespace {

using namespace game;
using gametest::AnimTest;
namespace a = game::anim;

// The current animation keeps every angle at 0 and scale at 0.0; the target has
// angle (1000, 2000, 3000) and scale 1.0, so a blended part's scale is the weight.
class Blend : public AnimTest {
protected:
    // Table ids of the two animations, set in SetUp; a part's reference holds one or the other,
    // which tells whether its blend has finished.
    uint32_t current = 0, target = 0;
    void SetUp() override {
        AnimTest::SetUp();
        Anim from, to;
        from.tracks = to.tracks = 32;
        from.vectors = to.vectors = 2;
        from.vector = [](uint32_t, uint32_t, uint32_t) { return std::array<int16_t, 3>{0, 0, 0}; };
        // Vector 0 of a track is its angles, vector 1 its scales in 1/256 units, so 256 reads as
        // 1.0.
        to.vector = [](uint32_t, uint32_t, uint32_t e) {
            return e == 0 ? std::array<int16_t, 3>{1000, 2000, 3000} : std::array<int16_t, 3>{256, 256, 256};
        };
        current = add_anim(0, from);
        target = add_anim(1, to);
    }
    Ref to(uint16_t frame = 2) { return {target, frame, a::kLoop, 1.0f}; }
    // Passes the reference as three words (id, frame with flags, speed) and then the blend length.
    // The result is 1 on the call that finishes the blend and 0 before that.
    uint32_t blend(uint16_t length, const Ref& r) {
        return run_args(vram::model_animate_blend, {kTable, kModel, r.id, r.w1(), r.w2(), length});
    }
    float weight_of(uint32_t i) { return f32(state(i) + 0x18); }
};

TEST_F(Blend, WeightsMatchTheMipsOracle) {
    build_model(3, {current, 0, 0, 1.0f});
    for (const auto& g : animgolden::kWeights) {
        SCOPED_TRACE(testing::Message() << std::bit_cast<float>(g.t) << " of " << g.b);
        // A finished blend leaves the target in the parts' references, so each golden case has to
        // put the current animation back first.
        for (uint32_t i = 0; i < 3; ++i) plant_ref(state(i) + 0x5C, {current, 0, 0, 1.0f});
        // The time is planted in part 1 alone. Part 2 must still show the same weight, since it
        // takes its time from the first part.
        mem().u32(state(1) + 0x50, g.t);
        blend(g.b, to());
        EXPECT_EQ(std::bit_cast<uint32_t>(weight_of(1)), g.w);
        EXPECT_EQ(std::bit_cast<uint32_t>(weight_of(2)), g.w);
    }
}

TEST_F(Blend, FourStepsOfFourThenTheTargetReference) {
    build_model(4, {current, 0, 0, 1.0f});
    // A value other than 0 beforehand, so that the 0.0 read after each step proves a write.
    mem().f32(0x801BC028, 9.0f);
    std::vector<float> weights;
    std::vector<uint32_t> results;
    for (int n = 0; n < 4; ++n) {
        results.push_back(blend(4, to(2)));
        weights.push_back(weight_of(1));
        EXPECT_EQ(f32(0x801BC028), 0.0f) << "the model does not move during a blend";
        // The fourth call ends the blend and resets time and references, so the running state can
        // be checked after the first three calls only.
        if (n < 3) {
            EXPECT_EQ(f32(state(3) + 0x50), static_cast<float>(n + 1)) << "every part carries the first one's time";
            EXPECT_EQ(mem().u32(state(2) + 0x5C), current);
            EXPECT_EQ(mem().u8(kModel + 0x76), 0u);
        }
    }
    // The weight is (time + 1) / (length + 1): with length 4 the times 0 to 3 give 1/5 to 4/5. It
    // never reaches 1.0, because the target reference takes over after the last step.
    EXPECT_EQ(weights, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 1}));
    for (uint32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(f32(state(i) + 0x50), 0.0f) << i;
        EXPECT_EQ(ref_at(state(i) + 0x5C).id, target) << i;
        EXPECT_EQ(ref_at(state(i) + 0x5C).frame, 2u) << i;
    }
    EXPECT_EQ(ref_at(kModel + 0x1C).id, target) << "the root blend hands the body's reference on";
    EXPECT_EQ(ref_at(state(0) + 0x5C).id, target);
    EXPECT_EQ(mem().u8(kModel + 0x76), 1u) << "the next step moves the model by nothing";
    // The angles went 80 % of the way: 1000 x 0.8 in single precision.
    EXPECT_EQ(angles(2), (std::array<int16_t, 3>{800, 1600, 2400}));
}

// Length 0 does not follow the weight formula, which would give 1/1. The weight is 0, so the pose
// stays the current one while the references already change to the target.
TEST_F(Blend, LengthZeroFinishesAtOnceWithTheCurrentPose) {
    build_model(3, {current, 0, 0, 1.0f});
    EXPECT_EQ(blend(0, to()), 1u);
    EXPECT_EQ(weight_of(1), 0.0f);
    EXPECT_EQ(angles(1), (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(ref_at(state(2) + 0x5C).id, target);
}

TEST_F(Blend, AHeldFirstPartNeverFinishes) {
    build_model(3, {current, 0, a::kHold, 1.0f});
    // Length 2 would finish on the second call. The hold flag keeps the time at 0, so ten calls
    // give the same weight of 1/3 and the result 0.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(blend(2, to()), 0u);
    EXPECT_EQ(f32(state(1) + 0x50), 0.0f);
    EXPECT_EQ(weight_of(1), std::bit_cast<float>(0x3EAAAAABu)) << "1/3 every time";
    EXPECT_EQ(ref_at(state(1) + 0x5C).id, current);
}

TEST_F(Blend, PartsFromTwentyFiveOnKeepTheCurrentAnimation) {
    build_model(30, {current, 0, 0, 1.0f});
    // A marker in the angle field; a blend that reached these parts would overwrite it.
    for (uint32_t i = 25; i < 30; ++i) mem().u16(state(i) + 0x10, 0x1234);
    // The second call finishes the blend and the third starts from the target reference, so parts
    // 25 to 29 are checked across a restart too.
    for (int n = 0; n < 3; ++n) blend(2, to());
    for (uint32_t i = 1; i < 25; ++i) EXPECT_EQ(ref_at(state(i) + 0x5C).id, target) << i;
    for (uint32_t i = 25; i < 30; ++i) {
        EXPECT_EQ(ref_at(state(i) + 0x5C).id, current) << i;
        EXPECT_EQ(mem().u16(state(i) + 0x10), 0x1234u) << i;
    }
}

TEST_F(Blend, MaskedFormBlendsOnlyItsPartsAndTheRootOnlyWithBitZero) {
    build_model(5, {current, 0, 0, 1.0f});
    // A marker in the field the root blend would write, checked again after the call.
    mem().f32(kModel + 0x44, 5.0f);
    // Parts 3 and 4 (bits 2 and 3): the first selected part carries the time.
    const Ref r = to();
    // Bit n selects part n + 1, so 0b1100 leaves out parts 1 and 2. Length 1 finishes in this one
    // call.
    EXPECT_EQ(run_args(vram::model_animate_blend_masked, {kTable, kModel, r.id, r.w1(), r.w2(), 1, 0b1100}), 1u);
    EXPECT_EQ(ref_at(state(3) + 0x5C).id, target);
    EXPECT_EQ(ref_at(state(4) + 0x5C).id, target);
    EXPECT_EQ(ref_at(state(1) + 0x5C).id, current);
    EXPECT_EQ(ref_at(state(2) + 0x5C).id, current);
    EXPECT_EQ(f32(kModel + 0x44), 5.0f) << "no root blend without bit 0";
    EXPECT_EQ(mem().u8(kModel + 0x76), 0u);
}

// Differences are brought into half a turn either way before weighting, but the sums are not
// wrapped: 100 - 146 stays -46 instead of becoming 8046.
TEST_F(Blend, AnglesBlendTheShortWay) {
    Anim from, to_an;
    from.tracks = to_an.tracks = 1;
    from.vector = [](uint32_t, uint32_t, uint32_t) { return std::array<int16_t, 3>{8000, 100, 0}; };
    to_an.vector = [](uint32_t, uint32_t, uint32_t) { return std::array<int16_t, 3>{100, 8000, 4096}; };
    const uint32_t f = add_anim(2, from), t = add_anim(3, to_an);
    build_model(2, {f, 0, 0, 1.0f});
    run_args(vram::model_animate_blend, {kTable, kModel, t, 0, f32_bits(1.0f), 1});  // weight 0.5
    // 8000 -> 100 through 8192: +146; 100 -> 8000: -146; 0 -> 4096 is -4096 by the 13-bit rule.
    EXPECT_EQ(angles(1), (std::array<int16_t, 3>{8146, -46, -2048}));
}

TEST_F(Blend, RootBlendMovesTheBodyBetweenTheTwoRecords) {
    build_model(2, {current, 0, 0, 1.0f});
    // Records: current keyframe 0 a = 0, b = (1, 32, -1); target keyframe 2 a = (4, 1, 6), b = (5, 34, 5).
    plant_double(a::kBlendHeightScale, 16.0);
    // The factor for the body's height: 2 x 32.5 / 16 = 4.0625 in the check below.
    mem().f32(kModel + 0x34, 2.0f);
    blend(3, to(2));  // weight 0.25, target frame 2 of 3 at position 2
    // Across the ground the blend takes b - a of each record: x is 1 - 0 and 5 - 4, z is -1 - 0
    // and 5 - 6, so the weight makes no difference. The height uses b alone, 32 towards 34.
    EXPECT_EQ(f32(state(1) + 0x04), 1.0f);
    EXPECT_EQ(f32(state(1) + 0x0C), -1.0f);
    EXPECT_EQ(f32(state(1) + 0x08), (2.0f * (32.0f + (34.0f - 32.0f) * 0.25f)) / 16.0f);
    // Mirrored current: its x components negated.
    mem().u16(kModel + 0x22, a::kMirrored);
    // Puts the root's blend time back to 0, so the second call has weight 0.25 again.
    mem().f32(state(0) + 0x50, 0.0f);
    blend(3, to(2));
    // Only the current side is mirrored: x runs from -1 towards 1, and a quarter of the way is
    // -0.5.
    EXPECT_EQ(f32(state(1) + 0x04), -1.0f + (1.0f - -1.0f) * 0.25f);
}

}  // namespace
