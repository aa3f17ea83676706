// Scene 107's short conversation end to end through the game's frame: area 90
// entered through start_area as scene 107 loads files 25 and 33 by the
// code-set loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the twelve scripts from the step tables in file 33's
// data frame by frame through the real cast manager, controllers, effect
// spawner and support module, to the message script's rest. Every rendezvous
// of the 18 exchanges passes together (the listed scripts within a frame of
// the message script's wait step), the nine messages open in order, the cast
// chain of three stands, the two parts and the lights are set, the spawns
// come at their times and the two fades never start over a running one.
#include "tests/game/scene_107/scene_107_fixture.h"

namespace scene_107_run_test {

TEST_F(Scene107Run, TheShortConversationPlaysThroughTheDirectorToTheMessageScriptsRest) {
    // Actor 2's part template gives a full state record (a model part).
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s107::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 107u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up: actor 3 " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0);
    // Actor 2's part and actor 3's compact part with their words.
    const uint32_t part2 = mem().u32(mem().u32(s107::kActor2Pair) + 0x24);
    ASSERT_NE(part2, 0u);
    ASSERT_NE(mem().u32(part2 + 0x2C), 0u);
    EXPECT_EQ(mem().u32(mem().u32(part2 + 0x2C) + 0x30), 0x8017AE98u);
    const uint32_t part3 = mem().u32(mem().u32(s107::kActor3Pair) + 0x24);
    ASSERT_NE(part3, 0u);
    ASSERT_NE(mem().u32(part3 + 0x30), 0u);
    EXPECT_EQ(mem().u32(mem().u32(part3 + 0x30) + 0x30), 0xC01DA0E8u);
    EXPECT_EQ(f32(mem().u32(part3 + 0x30) + 0x0C), 65.0f);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    // The chain of three under the cast manager, the kind-41 actor placed.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three members";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 4096u);

    const auto exchanges = short_exchanges();
    std::vector<bool> fading_at_start;
    size_t fades = fade_->count();
    int fades_over_a_fade = 0;
    uint64_t spawn8_us = 0;
    for (; frames_ < 60 * 900 && slot_step(7, 0) != 81;) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t effect2 = slot_step(3, 2);
        watched_frame();
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
        if (effect2 == 8 && slot_step(3, 2) == 9) spawn8_us = scene_us();
    }
    ASSERT_EQ(slot_step(7, 0), 81) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 283 " << slot_step(4, 1) << ", kind 52 " << slot_step(4, 2) << ", messages "
                                   << slot_step(7, 0);
    const int together = expect_rendezvous(exchanges);
    EXPECT_GT(together, 20) << "rendezvous passed in one frame";
    // The nine messages, file 33's texts in order.
    ASSERT_EQ(message_->count(), 9u);
    const uint32_t texts[] = {0x801F1860, 0x801F18D4, 0x801F190C, 0x801F195C, 0x801F1A30, 0x801F1B3C, 0x801F1B84, 0x801F1C00, 0x801F1C64};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(message_->calls()[i].a[0], texts[i]) << i;
    // The effect scripts spawned at their times and rest.
    EXPECT_EQ(slot_step(3, 1), 10);
    EXPECT_EQ(slot_step(3, 2), 22);
    EXPECT_EQ(slot_step(3, 3), 13);
    EXPECT_GE(spawn8_us, 12'000'000u);
    EXPECT_LT(spawn8_us, 12'000'000u + 2 * kFrameUs);
    // The kind-283 actor parked; the fades, neither over a running one.
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(1) + 0x04), 5120.0f);
    EXPECT_EQ(slot_step(4, 1), 12);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_EQ(slot_step(6, 0), 13);
    // Sounds of the support's player: the camera's 119 first, its 535 and 120 later, the kind-52 actor's 571.
    ASSERT_FALSE(sounds_.empty());
    EXPECT_EQ(sounds_.front(), 119u);
    for (uint32_t id : {535u, 120u, 571u}) EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), id), sounds_.end()) << id;
    // After the conversation the clock waits long passed go at once: the camera and the cast reach their rests.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 62 && slot_step(4, 2) == 62 && slot_step(4, 0) == 40; }, 60 * 60), 0)
        << "camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0) << ", kind 52 " << slot_step(4, 2);
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 408u), sounds_.end());
}

}  // namespace scene_107_run_test
