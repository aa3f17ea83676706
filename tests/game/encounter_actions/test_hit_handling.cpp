// The hit handling of the action routines: a move's projectile code, the
// hit-reaction object and a projectile's hit on the foe.
#include "game/records/kernel_records.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

TEST_F(ModuleTest, ProjectileCodeByMove) {
    // The move is taken by its low byte: 0x100 counts as move 0 and gives 1, 0xFFFFFF01 counts as
    // move 1 and gives 2. The other bytes tried here give 0.
    const struct {
        uint32_t move, code;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}, {8, 0}, {255, 0}, {0x100, 1}, {0xFFFFFF01, 2}};
    for (const auto& c : cases) EXPECT_EQ(run(ea::vram::func_8035A3D8_13150A8, c.move), c.code) << c.move;
}

TEST_F(ModuleTest, HitReactionGoesUnderTheAttackersFoeAndIsKept) {
    constexpr uint32_t kTemplate = 0x8038557C, kKept = 0x8038CC14;
    plant_template(kTemplate, 0x80399977);
    const uint32_t a = run(ea::vram::hit_reaction_create, player(), 3);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(children(other()), std::vector<uint32_t>{a});
    EXPECT_EQ(mem().u32(kKept), a);
    EXPECT_EQ(state_of(a), 0x80399977u);
    const uint32_t b = run(ea::vram::hit_reaction_create, other(), 3);
    EXPECT_EQ(children(player()), std::vector<uint32_t>{b});
    EXPECT_EQ(mem().u32(kKept), b);
    // Creation is made to fail with 0. The word still holds b at this point, so the 0 read after
    // the call shows a fresh write.
    fake(gv::object_create_child).returns({0});
    EXPECT_EQ(run(ea::vram::hit_reaction_create, player(), 1), 0u);
    EXPECT_EQ(mem().u32(kKept), 0u);  // kept even when none was made
}

TEST_F(ModuleTest, ProjectileHitWritesTheHitVectorAndTheQuarterAboutTheStruckHeading) {
    // The quarter is the direction of (dx, dz) less the struck heading, cut down to whole quarter
    // turns, with 0x2000 a full turn. (5, 1) lies at about 79 degrees and 0x1800 is 270, so the
    // difference is 169 and the quarter 1. 0x3C00 is past one turn and counts as 0x1C00, 315
    // degrees: 45 - 315 gives 90, again quarter 1.
    const struct {
        float dx, dz;
        uint16_t heading;
        uint8_t quarter;
    } cases[] = {{0.0f, 5.0f, 0, 0},      {5.0f, 0.0f, 0, 1},      {0.0f, -5.0f, 0, 2},      {-5.0f, 0.0f, 0, 3},
                 {0.0f, 5.0f, 0x1000, 2}, {5.0f, 1.0f, 0x1800, 1}, {-1.0f, 5.0f, 0x0400, 3}, {3.0f, 3.0f, 0x3C00, 1}};
    const uint32_t p = run(gv::object_create_child, player(), object_template(13, 0x7000000D, 0x10));
    for (const auto& c : cases) {
        mem().f32(p + 0x6C, 1.0f).f32(p + 0x70, 2.0f).f32(p + 0x74, 3.0f).u32(p + 0x90, other());
        // The vector is this second point less the one at +0x6C, so its height is -6 - 2 = -8 in
        // each case.
        mem().f32(p + 0x80, 1.0f + c.dx).f32(p + 0x84, -6.0f).f32(p + 0x88, 3.0f + c.dz);
        place(kOtherState, 0, 0, 0, c.heading);
        // The 9 must outlast the call: the quarter belongs in the struck side's record, not the
        // shooter's.
        mem().u32(other() + game::kernel::obj::state, 0).u8(kPlayerSide + 0x320, 9);
        mem().u32(em::kHitVector + 12, 0xA5A5A5A5);  // the word after the vector's three floats
        run(ea::vram::projectile_hit_foe, p);
        EXPECT_EQ(mem().u32(em::kHitVector + 12), 0xA5A5A5A5u);
        EXPECT_EQ(f32(em::kHitVector), c.dx);
        EXPECT_EQ(f32(em::kHitVector + 4), -8.0f);
        EXPECT_EQ(f32(em::kHitVector + 8), c.dz);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x320), c.quarter) << c.dx << " " << c.dz << " " << c.heading;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x320), 9u);
        EXPECT_EQ(state_of(other()), ea::vram::hit_reaction_state);
    }
}

}  // namespace
