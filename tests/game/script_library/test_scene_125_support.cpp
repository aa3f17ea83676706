// Scene 125's support: the dissolve's preparation over the model's listed parts, and the
// Euler angles of a normalised matrix in degrees and in angle units, their arc tangents'
// arguments and conversions against MIPS golden words
// (tests/game/oracle/library_effect_oracle.c).
#include <deque>

#include "game/vram/dlist.h"
#include "tests/game/script_library/effect_fixture.h"

namespace library_scene_125_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;
namespace gv = game::vram;

using Scene125Support = EffectLibraryTest;

// The model object leads through +0x5C to the model, which gives a word for each part and a count
// of 4. The routine is run once with an object and once without.
TEST_F(Scene125Support, DissolvePreparationBlackensTheListedPartsAndStartsAtStateZero) {
    constexpr uint32_t kModelObject = 0x80656000, kModel = 0x80656100, kWords = 0x80656200, kParts = 0x80657000;
    mem().fill(kModelObject, 0xB4, 0).u32(kModelObject + 0x5C, kModel).u32(kModel + 4, kWords).u16(kModel + 0x0C, 4);
    // One word per part, in the order the gather returns them. Part 1 holds 0xFFFFFFFF and must be
    // skipped, parts 2 and 3 must be prepared, and part 0 must stay as it is.
    mem().words(kWords, {0, 0xFFFFFFFF, 3, 9});
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t part = kParts + 0x100 * i, state = part + 0x80;
        // The fill covers the part and its state at +0x80, so a state word that still reads
        // 0x11111111 afterwards was not written. The fill has to come before the two words planted
        // on top of it.
        mem().fill(part, 0x100, 0x11).u32(part + 0x2C, state).u32(state + 0x24, i == 2 ? 0x00000015 : 0x00000016);
    }
    // The gather fills the table with the model's parts.
    neighbour(gv::object_gather_parts, [&](uint8_t*, vuderu_context* c) {
        EXPECT_EQ(static_cast<uint32_t>(c->r4), kModelObject);
        for (uint32_t i = 0; i < 4; ++i) mem().u32(kGathered + 4 * i, kParts + 0x100 * i);
    });
    mem().u32(fx::kDissolveModelWord, kModelObject).u32(fx::kDissolveState, 3);
    // The first two coordinates travel in f12 and f14 and the third as raw float bits in the third
    // integer argument, which is why two zeros precede it in the call.
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = -2.0f;
    run(v::model_dissolve_prepare, 0, 0, b(3.5f));
    EXPECT_EQ(f32(fx::kDissolvePoint), 1.0f);
    EXPECT_EQ(f32(fx::kDissolvePoint + 4), -2.0f);
    EXPECT_EQ(f32(fx::kDissolvePoint + 8), 3.5f);
    auto state = [&](uint32_t i) { return kParts + 0x100 * i + 0x80; };
    // 0x15 gains bit 0x100 and keeps its other bits.
    EXPECT_EQ(mem().u32(state(2) + 0x24), 0x115u);
    EXPECT_EQ(mem().u32(state(2) + 0x30), 0xC01D9360u);
    EXPECT_EQ(mem().u32(state(3) + 0x30), 0xC01D93B8u);
    EXPECT_EQ(mem().u32(state(3) + 0x48), 0x000000FFu);
    EXPECT_EQ(mem().u32(state(1) + 0x30), 0x11111111u) << "a part without a drawn entry is left";
    EXPECT_EQ(mem().u32(state(0) + 0x48), 0x11111111u) << "the root is left";
    EXPECT_EQ(mem().u32(fx::kDissolveState), 0u);

    // No model object: the point and the state are still set, nothing else is touched.
    mem().u32(fx::kDissolveModelWord, 0).u32(fx::kDissolveState, 3);
    // The state was put back to 3 first, so the 0 read below must come from this run and not from
    // the one before.
    run(v::model_dissolve_prepare, 0, 0, b(3.5f));
    EXPECT_EQ(mem().u32(fx::kDissolveState), 0u);
}

TEST_F(Scene125Support, DegreesFromTheGamesArcTangentInRadians) {
    constexpr uint32_t M = 0x80658000, X = 0x80658100;
    mem().fill(M, 64, 0).f32(M, 0.6f).f32(M + 4, 0.8f).f32(M + 8, 0.25f).f32(M + 24, 0.5f).f32(M + 40, 0.75f);
    mem().f32(fx::kRadiansPerHalfTurn, 3.14159274f);
    // Answers are handed out in call order, one per call, so there must be at least as many
    // entries as calls.
    std::deque<float> radians{0.5f, -0.25f, 1.0f};
    Fake& atan_f = neighbour(gv::float_atan2, [&](uint8_t*, vuderu_context* c) {
        c->f0.fl = radians.front();
        radians.pop_front();
    });
    run(v::euler_from_matrix_degrees, M, X, X + 4, X + 8);
    ASSERT_EQ(atan_f.count(), 3u);
    // The pairs are the words at +24 and +40, then the negated word at +8 with the root of 0.6² +
    // 0.8² = 1.0, then the words at +4 and +0.
    const float args[3][2] = {{0.5f, 0.75f}, {-0.25f, std::bit_cast<float>(0x3F800000u)}, {0.8f, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(atan_f.calls()[i].f12, args[i][0]) << i;
        EXPECT_EQ(atan_f.calls()[i].f14, args[i][1]) << i;
    }
    // Each answer is multiplied by 180 and divided by the planted half turn: 0.5 gives about
    // 28.648, -0.25 about -14.324 and 1.0 about 57.296.
    EXPECT_EQ(mem().u32(X), 0x41E52EE0u);
    EXPECT_EQ(mem().u32(X + 4), 0xC1652EE0u);
    EXPECT_EQ(mem().u32(X + 8), 0x42652EE0u);

    // The float arc tangent itself: the game's, in radians.
    radians = {0.125f};
    ctx().f12.fl = 2.0f;
    ctx().f14.fl = -1.0f;
    // This entry passes both arguments on in order and returns the answer without converting it to
    // degrees.
    run(v::angle_atan2_float);
    EXPECT_EQ(ctx().f0.fl, 0.125f);
    EXPECT_EQ(atan_f.calls().back().f12, 2.0f);
    EXPECT_EQ(atan_f.calls().back().f14, -1.0f);
}

TEST_F(Scene125Support, UnitsFromAngleAtan2OverTheCosineUnlessItIsDegenerate) {
    constexpr uint32_t M = 0x80658000, X = 0x80658100;
    mem().fill(M, 64, 0).f32(M, 0.64f).f32(M + 4, 0.48f).f32(M + 8, 0.5f).f32(M + 24, 0.36f).f32(M + 40, 0.48f);
    mem().f32(fx::kDegenerateCosine, 0.001f);
    angles = {0x100, 0x200, 0x1F00};
    mem().words(X, {0xAAAAAAAA, 0xBBBBBBBB});
    run_args(v::euler_from_matrix_units, {X, X + 2, X + 4, b(0.8f), M});
    ASSERT_EQ(atan2->count(), 3u);
    // Here the cosine is an argument, 0.8, and the x and z pairs are divided by it: 0.36 / 0.8 =
    // 0.45 and 0.48 / 0.8 = 0.6, then 0.48 / 0.8 = 0.6 and 0.64 / 0.8 = 0.8. The bits are one step
    // off the nearest floats, so another order of rounding would fail.
    const uint32_t args[3][2] = {{b(-0.5f), b(0.8f)}, {0x3EE66667, 0x3F199999}, {0x3F199999, 0x3F4CCCCC}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b(atan2->calls()[i].f12), args[i][0]) << i;
        EXPECT_EQ(b(atan2->calls()[i].f14), args[i][1]) << i;
    }
    // The first answer belongs to y, although y is the second output; x takes the second answer
    // and z the third.
    EXPECT_EQ(mem().u16(X + 2), 0x100u) << "y";
    EXPECT_EQ(mem().u16(X), 0x200u) << "x";
    EXPECT_EQ(mem().u16(X + 4), 0x1F00u) << "z";

    // Below the threshold only y is written.
    angles = {0x321};
    mem().words(X, {0xAAAAAAAA, 0xBBBBBBBB});
    // 0.0005 lies under the planted limit of 0.001, so the divisions are skipped. The filler
    // 0xAAAA and 0xBBBB must survive in x and z, so a caller has to give them values beforehand.
    run_args(v::euler_from_matrix_units, {X, X + 2, X + 4, b(0.0005f), M});
    EXPECT_EQ(mem().u16(X + 2), 0x321u);
    EXPECT_EQ(mem().u16(X), 0xAAAAu);
    EXPECT_EQ(mem().u16(X + 4), 0xBBBBu);
}

}  // namespace library_scene_125_test
