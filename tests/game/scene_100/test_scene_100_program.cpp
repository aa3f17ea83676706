// Scene 100 end to end through the game's frame: the area entered through
// start_area loads files 25, 26 and 100 from a synthetic dump; the library's
// director plays the opening cut and the four-member cast's cut frame by frame
// on the test's clock; at set times the camera slot, the light block, actor 3's
// parts, the controllers' requests, the fade requests, text slots 0 and 1 and
// the sound requests hold what the scene's scripts give them.
#include <algorithm>

#include "game/scene_100/opening.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

TEST_F(Scene100Run, TheOpeningAndTheFourMemberCastsCutPlayThroughTheDirector) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 100u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 0u);
    EXPECT_EQ(mem().u32(s100::kCaptionLineA), 0x801FC100u) << "file 26's data";
    // The opening: the camera placed on the first frame, then drifting.
    frame();
    EXPECT_EQ(slot_step(0, 0), 1);
    EXPECT_EQ(f32(kCameraSlot + 0x38), 540.0f);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 2; }, 5), 0) << "actor 3's set-up";
    const uint32_t actor3 = mem().u32(s100::kActor3Pair);
    ASSERT_NE(actor3, 0u);
    ASSERT_NE(mem().u32(actor3 + 0x24), 0u) << "actor 3's first part";
    EXPECT_EQ(mem().u32(mem().u32(mem().u32(actor3 + 0x24) + 0x30) + 0x28), 0x0A00A100u) << "kind 161's entry 0";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u) << "the scene lights";
    const float y0 = f32(kCameraSlot + 0x34);
    for (int n = 0; n < 60; ++n) frame();
    EXPECT_NE(f32(kCameraSlot + 0x34), y0) << "drifting";
    EXPECT_EQ(fade_->count(), 1u) << "the uncovering fade at the start";
    // The caption from 3 s: 161 frames of typing, then the short texts.
    ASSERT_GT(frames_until([&] { return slot_step(6, 1) == 2; }, 400), 0);
    EXPECT_EQ(slots_[0].text, "A LONG WAY HOME ");
    EXPECT_EQ(slots_[0].y, 170);
    EXPECT_EQ(slots_[1].text, "FROM THE NORTH  ");
    EXPECT_EQ(slots_[1].y, 186);
    size_t typed = 0;
    for (uint32_t s : sounds_) typed += s == 457;
    EXPECT_EQ(typed, 32u - 8u) << "spaces are typed silently";
    frame();
    EXPECT_EQ(slots_[0].text, "AB");
    EXPECT_EQ(slots_[1].text, "CD");
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 125u), 1);
    // The covering fade at 9 s; the drift stops at 20 s; the cut ends at 21 s.
    ASSERT_GT(frames_until([&] { return fade_->count() == 2; }, 600), 0);
    EXPECT_GE(scene_us(), 9'000'000u);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 2; }, 800), 0);
    const float still = f32(kCameraSlot + 0x30);
    frame();
    EXPECT_EQ(f32(kCameraSlot + 0x30), still);
    // Cut 1: the camera at x 4096, actor 3's seven parts, the cast's chain.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 0 && f32(kCameraSlot + 0x30) == 4096.0f; }, 120), 0);
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) == 2 && slot_step(3, 0) == 2; }, 10), 0);
    const uint32_t parts = mem().u32(mem().u32(s100::kActor3Pair) + 0x24);
    ASSERT_NE(parts, 0u);
    uint32_t count = 0, part1 = 0;
    for (uint32_t p = parts; p != 0; p = mem().u32(p + 0x10)) {
        if (count == 1) part1 = p;
        ++count;
    }
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(mem().u16(mem().u32(part1 + 0x30) + 0x12), 1183u);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject + 0); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 5u) << "the cast manager and its four controllers";
    // The gauge: actor 5's part 1 draws the frame's buffer, the label and five ticks.
    const uint32_t gauge_part = mem().u32(mem().u32(mem().u32(s100::kActor5Pair) + 0x24) + 0x10);
    EXPECT_EQ(mem().u32(mem().u32(gauge_part + 0x30) + 0x30), 0xC01E0D10u);
    uint32_t rects = 0;
    for (uint32_t a = 0x801E0D10; mem().u32(a) != 0xDF000000; a += 8) rects += mem().u32(a) >> 24 == 0xE4;
    EXPECT_EQ(rects, 6u);
    // At 3.5 s cast index 0's first animation; the sound 459.
    ASSERT_GT(frames_until([&] { return scene_us() >= 3'600'000; }, 400), 0);
    EXPECT_EQ(mem().u32(0x801E0660), 0x01B80001u) << "cast index 0's request record";
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 459u), sounds_.end());
    // From 11.7 s, until the camera's first script passes its step 1, light 0 is blue.
    ASSERT_GT(frames_until([&] { return scene_us() >= 11'800'000; }, 600), 0);
    ASSERT_LT(slot_step(0, 0), 2);
    EXPECT_EQ(mem().u8(sl::lights::kBlock + 8 + 2), 80u);
    // 43.3 s: part 6 hidden, sound 1684, the flash; the gauge's list words 0 until then.
    EXPECT_EQ(mem().u32(mem().u32(gauge_part + 0x30) + 0x30), 0u);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) >= 4; }, 60 * 40), 0);
    EXPECT_GE(scene_us(), 43'300'000u);
    uint32_t part6 = parts;
    for (int k = 0; k < 6; ++k) part6 = mem().u32(part6 + 0x10);
    EXPECT_EQ(mem().u8(part6 + 0x22), 0u);
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 1684u), sounds_.end());
    // 49.8 s: the fade out once no fade runs; 74.3 s: the ring sequence of twelve.
    const size_t fades = fade_->count();
    ASSERT_GT(frames_until([&] { return fade_->count() > fades; }, 60 * 8), 0);
    EXPECT_GE(scene_us(), 49'800'000u);
    ASSERT_GT(frames_until([&] { return ring_.size() >= 3 + 1 + 12; }, 60 * 30), 0);
    EXPECT_EQ(ring_[3], 1548u);
    EXPECT_EQ(ring_.back(), 1560u);
    // To the cut's end: the last sound at 154.92 s, the time marker at its end.
    ASSERT_GT(frames_until([&] { return std::count(sounds_.begin(), sounds_.end(), 10u) == 1; }, 60 * 90), 0);
    EXPECT_GE(scene_us(), 154'919'999u);
    EXPECT_EQ(slot_step(6, 1), 7) << "the time marker";
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 14; }, 120), 0) << "the camera's last path of 4 s";
    EXPECT_GE(scene_us(), 155'919'999u);
}

}  // namespace scene_100_run_test
