// What the player's sequences do with a missing object, part or record (0 or
// outside RDRAM where the game expects one): one report, the write or call
// skipped, no read through the missing word; the sequence goes on where the
// game's own steps allow.
#include "game/vram/scene_module.h"
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace act = game::scene_module::act;
namespace vr = game::scene_module::vram;

class MissingRecords : public PlayerSequenceTest {};

TEST_F(MissingRecords, ATargetWithoutItsFirstPartLeavesTheWalkWhereItIs) {
    mem().u32(act::target, 0x80313000).fill(0x80313000, 0x40, 0).u8(act::sub_state, 0);
    set_flags(0x0040);
    run(vr::walk_to_target_sequence, player(), kParts, kHeader, 0);
    EXPECT_EQ(mem().u8(act::sub_state), 0);
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_TRUE(installs->calls().empty());
}

TEST_F(MissingRecords, AStateWithoutItsModelHeaderOrRootChangesNothing) {
    mem().u32(player() + 0x5C, 0);
    for (uint32_t state : {vr::player_hit_state, vr::knockback_air_state, vr::marker_state_begin, vr::pickup_state_give,
                           vr::func_8037BE10_1305420, vr::posture_spot_place_state})
        step(state);
    mem().u32(player() + 0x5C, kHeader).u32(0x801BBCD0, 0);
    for (uint32_t state : {vr::knockback_slide_state, vr::marker_state_act, vr::posture_spot_hold_state})
        step(state);
    EXPECT_TRUE(installs->calls().empty());
    EXPECT_EQ(animate->count() + blends->count() + probes->count(), 0u);
}

TEST_F(MissingRecords, AGlowWithoutItsGatheredPartStillCountsItsFrames) {
    record({game::vram::model_animation_step, game::field_effects::vram::effect_colour_step});
    const uint32_t glow = child_in_class(parents().area, 4);
    mem().u32(kParts, 0).u8(game::scene_module::marker::glow_busy, 1).u16(0x8038A8F8, 80);
    run(vr::glow_state_follow, glow, kParts);
    EXPECT_EQ(mem().u16(0x8038A8F8), 81);
    EXPECT_EQ(mem().u8(game::scene_module::marker::glow_busy), 0);
    EXPECT_EQ(state_of(glow), vr::spark_state_finish);
}

TEST_F(MissingRecords, ASparkWhoseParentIsGoneIsStillDestroyed) {
    const uint32_t s = child_in_class(parents().area, 4);
    mem().u32(s + 0x0C, 0);
    record({game::vram::object_destroy});
    run(vr::spark_state_finish, s, kParts);
    EXPECT_EQ(firsts(game::vram::object_destroy), (std::vector<uint32_t>{s}));
}

}  // namespace
