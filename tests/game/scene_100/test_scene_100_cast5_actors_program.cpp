// Scene 100's five-member cast's cut end to end through the game's frame: the
// area entered through start_area, the library's director plays the opening
// and the four-member cast's cut and then cut 2, whose actors 2, 3, 4 and 6 run
// the five-member cast's actors' scripts of file 26 (actors 0 and 1 its
// camera's and lights'); at set times actor 3's parts, the cast's requests and
// roots, actor 4's signal, the fades, text slot 0 and the sound requests hold
// what the scripts give them.
#include <algorithm>

#include "game/support/routine.h"
#include "game/scene_100/cast5_stage.h"
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_cast.h"
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_100/cast5_sounds.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_cast5_run_test {

using namespace scene_100_run_test;

constexpr uint32_t kCaption = 0x801FC400;

class Scene100Cast5Run : public Scene100Run {
protected:
    Scene100Cast5Run() {
        using event_scene_test::step_table;
        // Cut 1 runs no scripts here (its own test plays it): a second of
        // nothing between the opening and cut 2.
        cuts_.at(1).clear();
        cut_end_us_.at(1) = 1'000'000;
        cuts_.push_back({{0, {step_table<&s100::cast5_camera_script>()}},
                         {1, {step_table<&s100::cast5_light_script>()}},
                         {2, {step_table<&s100::cast5_actor2_script>()}},
                         {3, {step_table<&s100::cast5_actor3_script>(), step_table<&s100::cast5_effect_script>()}},
                         {4, {step_table<&s100::cast5_setup_script>(), step_table<&s100::cast5_k321_script>(),
                              step_table<&s100::cast5_k284_script>(), step_table<&s100::cast5_k87_script>(),
                              step_table<&s100::cast5_k87b_script>()}},
                         {6, {step_table<&s100::cast5_fade_script>(), step_table<&s100::cast5_caption_script>(),
                              step_table<&s100::cast5_sound_script>()}}});
        cut_end_us_.push_back(125'000'000);
    }

    void add_to_dump(FileBytes& f25, FileBytes& f26) override {
        Scene100Run::add_to_dump(f25, f26);
        const auto fl = &game::f32_bits;
        for (const auto cast : {sl::Cast::k43, sl::Cast::k321, sl::Cast::k284, sl::Cast::k87b}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 12, kLightParams});
        }
        // The row: scroll 2, conveyor 5 wrapping at 374, parked beyond 1000 at 20 a frame (both runs).
        f26.words(0x801FC830, {fl(2.0f), fl(1000.0f), fl(20.0f), fl(20.0f), fl(5.0f), fl(374.0f), fl(1000.0f), fl(20.0f),
                               fl(20.0f), fl(5.0f), fl(374.0f), fl(40.0f)});
        // The caption (23 bytes) and the two texts that replace it.
        const char* caption = "FIVE OF THEM CAME BACK.";
        for (uint32_t i = 0; i < 23; ++i) f26.bytes.at(kCaption - kFile26 + i) = static_cast<uint8_t>(caption[i]);
        f26.word(s100::kCast5Caption, kCaption);
        f26.words(s100::kCast5TextA, {0x45460000, 0x47480000});
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {43u, 321u, 284u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        // Actors 2's and 3's kinds; the kind-284 and kind-321 attachments' kinds.
        for (uint32_t kind : {0x260u, 0xA6u, 609u, 610u}) plant_asset_kind(kind);
    }

    // Part n of actor 3's driver object along its part list: its compact record's x.
    float row_x(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s100::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n; ++i) p = mem().u32(p + 0x10);
        return f32(mem().u32(p + 0x30) + 4);
    }
    size_t played(uint32_t id) { return static_cast<size_t>(std::count(sounds_.begin(), sounds_.end(), id)); }
};

TEST_F(Scene100Cast5Run, TheFiveMemberCastsActorsPlayThroughTheDirector) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    // Through the opening (its two fades) and the empty cut to cut 2's first frames.
    ASSERT_GT(frames_until([&] { return fade_->count() == 2; }, 60 * 10), 0);
    const size_t fades = fade_->count();
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) == 2 && slot_step(3, 0) >= 2 && slot_step(2, 0) == 4; }, 60 * 15), 0)
        << "cut 2's set-ups";
    EXPECT_LT(scene_us(), 1'000'000u);
    // Actor 2's part of kind 608; actor 3's row of five parts of kind 166, scrolling.
    const uint32_t actor2_part = mem().u32(mem().u32(s100::kActor2Pair) + 0x24);
    ASSERT_NE(actor2_part, 0u) << "actor 2's part (its synthetic template a compact-record part: the +0x2C writes reported)";
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s100::kActor3Pair) + 0x24); p != 0 && count < 20; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 5u);
    const float x0 = row_x(0);
    frame();
    EXPECT_EQ(row_x(0), x0 + 2.0f <= 374.0f ? x0 + 2.0f : -372.0f) << "scrolled by 2 a frame";
    // The cast: five controllers chained under the cast manager, every model placed.
    for (uint32_t n = 0; n < 5; ++n) ASSERT_NE(root(n), 0u) << "cast index " << n;
    EXPECT_EQ(f32(root(0) + 4), 5120.0f) << "index 0 parked";
    EXPECT_EQ(f32(root(1) + 4), 71.0f) << "index 1 held";
    EXPECT_EQ(f32(root(3) + 4), 5120.0f) << "index 3 waiting";
    EXPECT_EQ(fade_->count(), fades + 1) << "the short fade at the start";
    // The caption from 5.5 s: 121 frames of typing at y 186, then the two texts.
    ASSERT_GT(frames_until([&] { return slot_step(6, 1) == 2; }, 60 * 9), 0);
    EXPECT_GE(scene_us(), 5'500'000u + 120 * kFrameUs);
    EXPECT_EQ(slots_[0].text, "F") << "the 24th stroke types one byte again";
    EXPECT_EQ(slots_[0].y, 186);
    frame();
    EXPECT_EQ(slots_[0].text, "EF");
    EXPECT_EQ(slots_[1].text, "GH");
    EXPECT_EQ(played(467), 1u) << "at 0.5 s";
    EXPECT_EQ(played(469), 1u) << "at 5.5 s";
    // The conveyor from 5.5 s, parked from 19.5 s: all five at 5120.
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 4; }, 60 * 20), 0);
    EXPECT_GE(scene_us(), 19'500'000u);
    for (uint32_t n = 0; n < 5; ++n) EXPECT_EQ(row_x(n), 5120.0f) << n;
    // 23.7 s: index 0's first animation in its request record.
    ASSERT_GT(frames_until([&] { return scene_us() >= 23'800'000; }, 60 * 5), 0);
    EXPECT_EQ(mem().u32(0x801E0660), 0x0168001Cu);
    EXPECT_EQ(f32(root(4) + 4), -204.0f) << "index 4 placed at 21 s";
    // 37.9 s: index 0 placed at height 15.5, waiting until its animation lands it
    // (the stand-in models do not move: the test lands it).
    ASSERT_GT(frames_until([&] { return scene_us() >= 38'000'000; }, 60 * 15), 0);
    EXPECT_EQ(slot_step(4, 0), 4);
    EXPECT_EQ(f32(root(0) + 8), 15.5f);
    for (int n = 0; n < 30; ++n) frame();
    EXPECT_EQ(slot_step(4, 0), 4) << "no landing, no move on";
    mem().f32(root(0) + 8, 0.0f);
    frame();
    EXPECT_EQ(slot_step(4, 0), 5);
    EXPECT_EQ(mem().u32(0x801E0660), 0x01B80014u);
    // 49.4 s: three ids into the ring.
    ASSERT_GT(frames_until([&] { return scene_us() >= 49'500'000; }, 60 * 27), 0);
    const uint32_t ring_ids[] = {1577, 1578, 1579};
    EXPECT_NE(std::search(ring_.begin(), ring_.end(), std::begin(ring_ids), std::end(ring_ids)), ring_.end());
    // 84.12 s: index 0's request; index 3's signal for actor 4 raised until 102.92 s.
    ASSERT_GT(frames_until([&] { return scene_us() >= 100'000'000; }, 60 * 51), 0);
    EXPECT_EQ(played(470), 1u) << "kind 284's chain at 83.87 s";
    EXPECT_EQ(slot_step(3, 1), 2) << "the effect placed at 84.12 s";
    EXPECT_EQ(slot_step(4, 3), 13);
    EXPECT_EQ(mem().u32(sl::handover::kSignals + 4 * 4), 1u) << "actor 4's signal raised on the frame";
    // 118.42 s: indices 2 to 4 run out along x; the skip fade at 123.22 s.
    ASSERT_GT(frames_until([&] { return scene_us() >= 118'500'000; }, 60 * 19), 0);
    for (uint32_t n = 2; n < 5; ++n) EXPECT_EQ(f32(root(n) + 4), 5120.0f) << n;
    const size_t before = fade_->count();
    ASSERT_GT(frames_until([&] { return fade_->count() > before; }, 60 * 6), 0);
    EXPECT_GE(scene_us(), 123'216'666u);
    EXPECT_EQ(played(10), 1u) << "at 122.72 s";
    EXPECT_EQ(slot_step(6, 2), 31);
    EXPECT_EQ(slot_step(4, 0), 18) << "kind 43 " << slot_step(4, 0) << ", 321 " << slot_step(4, 1) << ", 284 " << slot_step(4, 2)
                                   << ", 87 " << slot_step(4, 3) << ", 87b " << slot_step(4, 4) << ", camera " << slot_step(0, 0);
}

}  // namespace scene_100_cast5_run_test
