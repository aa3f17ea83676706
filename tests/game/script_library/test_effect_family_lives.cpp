// The effect families' running states frame by frame: the texture entries each frame
// shows (flipbook indexes against MIPS goldens, tests/game/oracle/effect_objects_oracle.c),
// visibility and the frame each ends in (life 0, ember delays 0 and 10, a looping flame of
// 20, the kill word, the bubble's 90 frames), the snow flake's fall, drift and fade, the
// follow sprite, the divisions that trap with a period of 0.
#include "tests/game/script_library/effect_fixture.h"

namespace effect_family_lives_test {

using gametest::EffectLibraryTest;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

class FamilyLives : public EffectLibraryTest {
protected:
    // Entry tables: word i = 100 + i.
    void plant_table(uint32_t table, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) mem().u32(table + 4 * i, 100 + i);
    }
    // Runs the state until the object is destroyed (or `limit` frames): the entry shown
    // each frame (-1: none) and the frame it ended in (0: not ended).
    struct Run {
        std::vector<int> entries;
        std::vector<int> visible;
        int ended = 0;
    };
    Run run_frames(uint32_t routine, int limit) {
        Run out;
        const std::size_t destroys = destroy->count();
        for (int n = 1; n <= limit; ++n) {
            const std::size_t shown = entry->count();
            step(routine);
            out.entries.push_back(entry->count() > shown ? static_cast<int>(entry->calls().back().a[3]) - 100 : -1);
            out.visible.push_back(mem().u8(kPart + fx::kVisible));
            if (destroy->count() > destroys) {
                out.ended = n;
                break;
            }
        }
        return out;
    }
    static std::vector<int> seq(std::initializer_list<int> v) { return v; }
};

TEST_F(FamilyLives, FlipbookSpritesCycleTwentyEntriesAndEndAfterTheirLife) {
    plant_table(fx::kFlipbookEntries, 20);
    struct Case {
        uint16_t life;
        int ended;
    };
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{25, 26}}) {
        plant_effect();
        mem().u16(kObject + 0xB2, c.life);
        const Run r = run_frames(v::flipbook_sprite_b_run_state, 40);
        EXPECT_EQ(r.ended, c.ended) << c.life;
        for (int n = 0; n < static_cast<int>(r.entries.size()); ++n) EXPECT_EQ(r.entries[n], n % 20);
    }
}

TEST_F(FamilyLives, EmbersWaitTheirDelayThenPlayOnceOverTheirLife) {
    plant_table(fx::kEmberEntries, 8);
    struct Case {
        uint16_t delay, life;
        int first_visible, ended;
        std::vector<int> entries;  // from the first visible frame on (MIPS golden for life 13)
    };
    const Case cases[] = {{0, 13, 1, 14, {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 0}},
                          {10, 3, 11, 14, {0, 2, 5, 0}}};
    for (const Case& c : cases) {
        plant_effect();
        mem().u16(kObject + 0xAA, c.delay).u16(kObject + 0xB2, c.life);
        const Run r = run_frames(v::ember_run_state, 40);
        EXPECT_EQ(r.ended, c.ended);
        for (int n = 0; n + 1 < c.first_visible; ++n) {
            EXPECT_EQ(r.visible[n], 0) << "frame " << n + 1;
            EXPECT_EQ(r.entries[n], -1);
        }
        EXPECT_EQ(r.visible[c.first_visible - 1], 1);
        EXPECT_EQ(std::vector<int>(r.entries.begin() + c.first_visible - 1, r.entries.end()), c.entries);
    }
}

TEST_F(FamilyLives, FlameSpritesLoopOrPlayOnceAndTheKillWordEndsThem) {
    plant_table(fx::kFlameEntries, 20);
    mem().u32(fx::kFlameKill, 0);
    mem().u16(kObject + 0xAA, 20);
    Run r = run_frames(v::flame_sprite_run_state, 45);
    EXPECT_EQ(r.ended, 0) << "a looping flame never ends by itself";
    for (int n = 0; n < 45; ++n) EXPECT_EQ(r.entries[n], n % 20);
    mem().u32(fx::kFlameKill, 1);
    r = run_frames(v::flame_sprite_run_state, 5);
    EXPECT_EQ(r.ended, 1) << "killed in its next frame";
    // Once: ended in the frame its run completes; 7 frames give the MIPS indexes.
    mem().u32(fx::kFlameKill, 0);
    plant_effect();
    mem().u16(kObject + 0x90, 1).u16(kObject + 0xAA, 7);
    r = run_frames(v::flame_sprite_run_state, 20);
    EXPECT_EQ(r.ended, 7);
    EXPECT_EQ(r.entries, seq({0, 2, 5, 8, 11, 14, 17}));
    // Clearing the word again does not stop new flames; one made while it is set dies at once.
    plant_effect();
    mem().u16(kObject + 0xAA, 20).u32(fx::kFlameKill, 1);
    EXPECT_EQ(run_frames(v::flame_sprite_run_state, 3).ended, 1);
}

TEST_F(FamilyLives, SparklesLoopTheirPeriodWrapColourTwoAndEndWhenDisabled) {
    plant_table(fx::kSparkleEntries, 8);
    mem().u32(fx::kSparkleEnable, 1).u16(kObject + 0xB2, 8).u32(kRec + 0x4C, 0xFE00FFFF);
    Run r = run_frames(v::sparkle_run_state, 10);
    EXPECT_EQ(r.ended, 0);
    EXPECT_EQ(r.entries, seq({0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(r.visible[0], 1);
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0x080A09FFu) << "R, G, B + 10 each, wrapping at 256; alpha kept";
    plant_effect();
    mem().u16(kObject + 0xB2, 3);
    EXPECT_EQ(run_frames(v::sparkle_run_state, 3).entries, seq({0, 2, 5}));
    mem().u32(fx::kSparkleEnable, 0);
    EXPECT_EQ(run_frames(v::sparkle_run_state, 3).ended, 1);
    // sparkles_enable reseeds and sets the word.
    mem().u32(fx::kRandomState, 77);
    run(v::sparkles_enable);
    EXPECT_EQ(mem().u32(fx::kRandomState), 1u);
    EXPECT_EQ(mem().u32(fx::kSparkleEnable), 1u);
}

TEST_F(FamilyLives, FlameModelShowsAnEntryPerHalfPeriodForever) {
    plant_table(fx::kFlameModelEntries, 8);
    mem().u16(kObject + 0xB2, 2);
    Run r = run_frames(v::effect_model_b_run_state, 18);
    EXPECT_EQ(r.ended, 0);
    EXPECT_EQ(r.entries, seq({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(mem().u16(kObject + 0xB0), 36u) << "two a frame";
    plant_effect();
    mem().u16(kObject + 0xB2, 6);
    EXPECT_EQ(run_frames(v::effect_model_b_run_state, 7).entries, seq({0, 0, 0, 1, 1, 1, 2}));
}

using FamilyLivesDeathTest = FamilyLives;
// The game's division and modulo trap on a period of 0: the runtime's break exit.
TEST_F(FamilyLivesDeathTest, APeriodOfZeroTakesTheBreakExit) {
    plant_table(fx::kFlameModelEntries, 8);
    plant_table(fx::kSparkleEntries, 8);
    mem().u16(kObject + 0xB2, 0).u32(fx::kSparkleEnable, 1);
    EXPECT_EXIT(step(v::effect_model_b_run_state), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(step(v::sparkle_run_state), ::testing::ExitedWithCode(1), "");
}

// Drawn for life + 1 frames, alpha from 255 to 0, rising faster (MIPS), spinning; ended in the next.
TEST_F(FamilyLives, BubblesRiseFadeAndEndAfterNinetyOneFrames) {
    mem().f32(fx::kBubbleAcceleration, 2.5f).f32(kObject + 0xAC, 0.3f).u16(kObject + 0xB2, 90).f32(kRec + 0x08, 1.0f);
    mem().u16(kRec + 0x10, 0xFFF0);
    std::vector<uint32_t> alpha, y;
    int ended = 0;
    for (int n = 1; n <= 100 && ended == 0; ++n) {
        const std::size_t destroys = destroy->count();
        step(v::bubble_run_state);
        alpha.push_back(mem().u8(kRec + 0x4B));
        y.push_back(mem().u32(kRec + 0x08));
        if (destroy->count() > destroys) ended = n;
    }
    EXPECT_EQ(ended, 92);
    EXPECT_EQ(alpha[0], 255u);
    EXPECT_EQ(alpha[30], 170u);
    EXPECT_EQ(alpha[45], 127u);
    EXPECT_EQ(alpha[90], 0u);
    EXPECT_EQ(y[30], 0x4162CCCDu);
    EXPECT_EQ(y[45], 0x41BB6666u);
    EXPECT_EQ(y[90], 0x4279B334u);
    EXPECT_EQ(mem().u16(kRec + 0x10), static_cast<uint16_t>(0xFFF0 + 92 * 0x71)) << "wrapping s16";
}

// Placed by the record each frame, drifting (MIPS), below the floor it fades 8 a frame and
// re-enters at the top with alpha 128 in the 17th frame; a flake on the floor falls once more.
TEST_F(FamilyLives, SnowFlakesFallDriftFadeAndReturnToTheTop) {
    const float record[] = {10.0f, 50.0f, -10.0f, 2.0f, 1.5f, 0.25f, 0.5f};
    for (uint32_t i = 0; i < 7; ++i) mem().f32(fx::kSnowRecord + 4 * i, record[i]);
    mem().f32(fx::kSnowFloor, 0.0f).f32(fx::kSnowDriftX, 0.35f).f32(fx::kSnowDriftZ, 0.2f);
    mem().f32(kObject + 0x90, 1.0f).f32(kObject + 0x98, -1.0f).f32(kRec + 0x08, 0.0f);
    mem().u32(fx::kRandomState, 0x12345678);
    step(v::snow_flake_fall_state);
    EXPECT_EQ(f32(kRec + 0x04), 12.0f) << "centre + spread * offset, before the drift";
    EXPECT_EQ(f32(kRec + 0x0C), -12.0f);
    EXPECT_EQ(f32(kRec + 0x18), 0.25f);
    EXPECT_EQ(set_state->count(), 0u) << "on the floor it keeps falling";
    EXPECT_EQ(f32(kRec + 0x08), -0.5f);
    EXPECT_EQ(mem().u16(kObject + 0xA4), 1u);
    EXPECT_EQ(mem().u16(kObject + 0xAA), 79u);
    EXPECT_EQ(mem().u32(kObject + 0xAC), 0xBE20EDBAu);
    EXPECT_EQ(mem().u32(kObject + 0xB0), 0x3B8D5A33u);
    EXPECT_EQ(mem().u16(kObject + 0xA8), 1u);
    EXPECT_EQ(f32(kObject + 0x90), 1.0f + std::bit_cast<float>(0xBE20EDBAu));
    const uint32_t after_one = mem().u32(fx::kRandomState);
    step(v::snow_flake_fall_state);
    EXPECT_EQ(next_state(), v::snow_flake_fade_state);
    EXPECT_EQ(mem().u32(fx::kRandomState), after_one) << "no random value once below the floor";
    mem().u8(kRec + 0x4B, 128);
    int frames = 0;
    while (next_state() != v::snow_flake_fall_state && frames < 40) step(v::snow_flake_fade_state), ++frames;
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(mem().u8(kRec + 0x4B), 0x80u);
    EXPECT_EQ(f32(kRec + 0x08), 75.0f) << "top height times top factor";
    // A drift of length 0 lasts one frame.
    plant_effect();
    mem().u16(kObject + 0xA4, 1).u16(kObject + 0xAA, 0).f32(kRec + 0x08, 5.0f).f32(kObject + 0xAC, 0.5f);
    mem().u32(fx::kRandomState, 0);  // the next value's top byte is 0x00: no new drift
    step(v::snow_flake_fall_state);
    EXPECT_EQ(mem().u16(kObject + 0xA4), 0u);
    EXPECT_EQ(f32(kObject + 0x90), 0.5f);
}

// Entries 0, 1, 2, 0 of kind 732; glued to the followed part; ended below height 0 only.
TEST_F(FamilyLives, FollowSpritesFollowTheirPartUntilTheySinkBelowZero) {
    constexpr uint32_t kFollowed = 0x80620000, kFollowedRec = 0x80620100;
    mem().fill(kFollowed, 0x40, 0).u32(kFollowed + 0x30, kFollowedRec).fill(kFollowedRec, 0x50, 0);
    mem().f32(kFollowedRec + 0x04, 5.0f).f32(kFollowedRec + 0x08, 0.0f).f32(kFollowedRec + 0x0C, -5.0f);
    mem().u32(kObject + 0xA8, kFollowed).u8(kObject + 0x90, 0xFE).u8(kObject + 0x91, 0).u8(kObject + 0x92, 3);
    mem().words(0x801DA2A0, {100, 101, 102});
    Run r = run_frames(v::follow_sprite_run_state, 6);
    EXPECT_EQ(r.ended, 0) << "height 0 is not below 0";
    EXPECT_EQ(r.entries, seq({0, 1, 2, 0, 0, 1}));
    EXPECT_EQ(f32(kRec + 0x04), 3.0f);
    EXPECT_EQ(f32(kRec + 0x0C), -2.0f);
    EXPECT_EQ(entry->calls().back().a[2], 732u);
    mem().f32(kFollowedRec + 0x08, -0.25f);
    EXPECT_EQ(run_frames(v::follow_sprite_run_state, 3).ended, 1);
}

// The camera-facing angles: arc tangents of (dx, dz) and (dy, the horizontal distance) from
// the camera's eye to its look-at (MIPS), the yaw turned half a turn, both kept to 13 bits.
TEST_F(FamilyLives, SpritesFaceTheCameraFromItsEyeToItsLookAt) {
    mem().f32(kCameraRec + 0x30, 1.1f).f32(kCameraRec + 0x34, 2.2f).f32(kCameraRec + 0x38, 3.3f);
    mem().f32(kCameraRec + 0x3C, -4.7f).f32(kCameraRec + 0x40, 9.9f).f32(kCameraRec + 0x44, 0.35f);
    plant_table(fx::kSparkleEntries, 8);
    mem().u32(fx::kSparkleEnable, 1).u16(kObject + 0xB2, 8);
    angles = {0x1F00, 0x2345};
    step(v::sparkle_run_state);
    ASSERT_EQ(atan2->count(), 2u);
    EXPECT_EQ(std::bit_cast<uint32_t>(atan2->calls()[0].f12), 0xC0B99999u);
    EXPECT_EQ(std::bit_cast<uint32_t>(atan2->calls()[0].f14), 0xC03CCCCDu);
    EXPECT_EQ(std::bit_cast<uint32_t>(atan2->calls()[1].f12), 0x40F66666u);
    EXPECT_EQ(std::bit_cast<uint32_t>(atan2->calls()[1].f14), 0x40D03A41u);
    EXPECT_EQ(mem().u16(kRec + 0x12), 0x0F00u);
    EXPECT_EQ(mem().u16(kRec + 0x10), 0x0345u);
}

}  // namespace effect_family_lives_test
