// The fading sprite form's five rows: the alpha step and end threshold of each
// (a byte that wraps, so a faint sprite lives on), the cancel byte, the growth
// constant and the sprite following its object. The sprite is made by the red
// puff's real init routine.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"
#include "tests/game/listing_check.h"

namespace fading_sprites_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The five routines work on one sprite record and keep their progress in it: +0x4B is the alpha,
// and a run takes a step off it and returns 0 once the result is below the row's threshold. A test
// plants the alpha, runs one or more frames and reads the record back.
class FadingSprites : public UpdateTest {
protected:
    FadingSprites() {
        init(fov::red_puff_setup);
        // The growth per frame of sprite_grow_fade_update, then that of
        // sprite_grow_fade_update_alt. Different values tell the two apart, and eighths are exact
        // in binary, so the float comparisons can be exact.
        put_f64(0x8021ABA8, 0.125);
        put_f64(0x8021A9F8, 0.375);
    }
    uint32_t sprite() { return rec(0); }
    // Frames until the routine ends the sprite (0 when it still lives after `limit`).
    int frames_to_end(uint32_t routine, int limit = 40) {
        // The ending call is counted, so a sprite that ends on its first run gives 1. The default
        // limit lies well above the longest life expected here, 16 frames, and stops the loop if a
        // sprite fails to end.
        for (int n = 1; n <= limit; ++n)
            if (run(routine, object, kTable) == 0) return n;
        return 0;
    }
};

TEST_F(FadingSprites, EachRowEndsItsSpriteOnTheFrameItsAlphaStepAndThresholdGive) {
    // The alpha is lowered first and compared after. The plain fade takes 16 and ends below 25: 40
    // gives 24 and ends, 41 gives 25 and lives one frame more. From 255, fourteen steps leave 31
    // and the fifteenth leaves 15. The cancellable row also takes 16 but ends below 16; the
    // growing row takes 24 and ends below 25.
    struct Row {
        uint32_t routine;
        uint8_t alpha;
        int frames;
    } rows[] = {
        {fov::sprite_fade_update, 25, 1},
        {fov::sprite_fade_update, 40, 1},
        {fov::sprite_fade_update, 41, 2},
        {fov::sprite_fade_update, 255, 15},  // ceil((255 - 24) / 16)
        {fov::sprite_fade_update, 10, 16},   // wraps to 250, then 15 more
        {fov::sprite_follow_fade_update, 41, 2},
        {fov::sprite_fade_update_cancellable, 31, 1},  // 15 is below 16
        {fov::sprite_fade_update_cancellable, 32, 2},  // 16 is not
        {fov::sprite_grow_fade_update, 48, 1},
        {fov::sprite_grow_fade_update, 49, 2},         // 25 is not below 25
        {fov::sprite_grow_fade_update_alt, 255, 10},   // 255 - 24 x 10 = 15
        {fov::sprite_grow_fade_update_alt, 20, 11},    // 20 - 24 wraps to 252, then 10 more
    };
    // The wrapping rows hold because the comparison sees the stored byte: 10 - 16 becomes 250 and
    // is not below 25. Comparing the signed difference, -6, would end the sprite on its first
    // frame.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.routine << std::dec << " alpha " << int{row.alpha});
        // The cancel byte has to be 0 here, or the cancellable rows would end on frame 1 whatever
        // their alpha.
        mem().u8(sprite() + 0x4B, row.alpha).u8(0x801BBD76, 0);
        EXPECT_EQ(frames_to_end(row.routine), row.frames);
    }
}

TEST_F(FadingSprites, TheCancelByteEndsTheCancellableSpriteAtOnceAndUntouched) {
    mem().u8(sprite() + 0x4B, 200).u8(0x801BBD76, 1);
    // The cancel byte is tested before the alpha is touched, so the record still holds 200
    // although the sprite has ended.
    EXPECT_EQ(run(fov::sprite_fade_update_cancellable, object, kTable), 0u);
    EXPECT_EQ(mem().u8(sprite() + 0x4B), 200u);
    // Same sprite, with the cancel byte still 1: the plain fade takes its usual step, 200 - 16 =
    // 184.
    EXPECT_EQ(run(fov::sprite_fade_update, object, kTable), 1u) << "the plain fade ignores it";
    EXPECT_EQ(mem().u8(sprite() + 0x4B), 184u);
}

TEST_F(FadingSprites, TheGrowingAndFollowingRowsMoveTheSpriteAndTheOthersDoNot) {
    struct Row {
        uint32_t routine;
        float growth;
        bool follows;
    } rows[] = {
        {fov::sprite_fade_update, 0.0f, false},
        {fov::sprite_fade_update_cancellable, 0.0f, false},
        {fov::sprite_follow_fade_update, 0.0f, true},
        {fov::sprite_grow_fade_update, 0.125f, true},
        {fov::sprite_grow_fade_update_alt, 0.375f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.routine);
        const uint32_t s = sprite();
        // Alpha 255 keeps the sprite alive through the single frame of each row. The negative
        // position cannot be mistaken for the object's 7, 8, 9 set below, so a sprite that stays
        // put is told from one that follows.
        mem().u8(s + 0x4B, 255).f32(s + 4, -1.0f).f32(s + 8, -2.0f).f32(s + 12, -3.0f).f32(s + 0x18, 1.0f).f32(s + 0x1C, 2.0f);
        mem().f32(s + 0x20, 5.0f).u8(0x801BBD76, 0);
        place(7.0f, 8.0f, 9.0f, 0, 0, 0);
        ASSERT_EQ(run(row.routine, object, kTable), 1u);
        // Growth is added, not multiplied: with 0.125 the scales 1.0 and 2.0 become 1.125 and
        // 2.125, where a factor would have made the second 2.25.
        EXPECT_EQ(f32(s + 0x18), 1.0f + row.growth);
        EXPECT_EQ(f32(s + 0x1C), 2.0f + row.growth);
        EXPECT_EQ(f32(s + 0x20), 5.0f) << "z scale untouched";
        // A following sprite takes the object's position outright, in one frame and with no
        // offset.
        EXPECT_EQ(f32(s + 4), row.follows ? 7.0f : -1.0f);
        EXPECT_EQ(f32(s + 8), row.follows ? 8.0f : -2.0f);
        EXPECT_EQ(f32(s + 12), row.follows ? 9.0f : -3.0f);
    }
}

TEST_F(FadingSprites, AGatheredTableWithoutItsPartEndsTheSprite) {
    // Slot 0 is the sprite's own entry. The routine has to notice the zero and return 0, the same
    // answer as for a sprite that has faded out.
    mem().u32(kTable, 0);
    EXPECT_EQ(run(fov::sprite_follow_fade_update, object, kTable), 0u);
}

// The update routines' rows, the fading sprite form's five among them, once
// each in code file 10 at their addresses.
TEST(MovingObjectUpdateListing, TheUpdateRowsStandOnceAtTheirAddressesInCodeFile10) {
    // Each entry ties a constant to its address and its name, so moving or renaming a routine
    // means changing all three here. The entries are not in address order: puff_turret_update at
    // 0x8020CBC0 comes after colour_sparkle_run at 0x80216188.
    const std::vector<Listed> listed = {
        Listed{fov::hover_spitter_update, 0x80209698, "hover_spitter_update"},
        Listed{fov::fuse_walker_update, 0x8020A7D4, "fuse_walker_update"},
        Listed{fov::spit_shot_update, 0x8020BCE0, "spit_shot_update"},
        Listed{fov::sprite_follow_fade_update, 0x8020C030, "sprite_follow_fade_update"},
        Listed{fov::sprite_grow_fade_update_alt, 0x8020C0A0, "sprite_grow_fade_update_alt"},
        Listed{fov::burst_puff_update, 0x8020C150, "burst_puff_update"},
        Listed{fov::proximity_mine_update, 0x8020C39C, "proximity_mine_update"},
        Listed{fov::puffer_update, 0x8020C61C, "puffer_update"},
        Listed{fov::sprite_fade_update_cancellable, 0x8020E7C0, "sprite_fade_update_cancellable"},
        Listed{fov::sprite_fade_update, 0x8020EAA0, "sprite_fade_update"},
        Listed{fov::sprite_grow_fade_update, 0x8020EAE4, "sprite_grow_fade_update"},
        Listed{fov::breakable_faller_update, 0x8020FB98, "breakable_faller_update"},
        Listed{fov::thrown_bomb_update, 0x802113B4, "thrown_bomb_update"},
        Listed{fov::breakable_static_update, 0x80211760, "breakable_static_update"},
        Listed{fov::breakable_pulsing_update, 0x802119A8, "breakable_pulsing_update"},
        Listed{fov::blast_column_run, 0x80215D84, "blast_column_run"},
        Listed{fov::colour_sparkle_run, 0x80216188, "colour_sparkle_run"},
        Listed{fov::puff_turret_update, 0x8020CBC0, "puff_turret_update"},
        Listed{fov::puff_update, 0x8020D358, "puff_update"},
        Listed{fov::hover_gunner_update, 0x8020D5DC, "hover_gunner_update"},
        Listed{fov::straight_bolt_update, 0x8020E81C, "straight_bolt_update"},
        Listed{fov::turret_cannon_update, 0x8020EB94, "turret_cannon_update"},
        Listed{fov::homing_missile_update, 0x8020F4D4, "homing_missile_update"},
        Listed{fov::walking_mine_update, 0x80210160, "walking_mine_update"},
        Listed{fov::hopping_shooter_update, 0x80211E34, "hopping_shooter_update"},
        Listed{fov::spinning_top_run, 0x80213594, "spinning_top_run"},
        Listed{fov::bursting_orb_run, 0x80214D20, "bursting_orb_run"},
        Listed{fov::falling_bomb_run, 0x80215604, "falling_bomb_run"}};
    expect_registered_once(game::field_objects::kFile, listed);
}

}  // namespace fading_sprites_test
