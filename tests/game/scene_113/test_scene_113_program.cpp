// Scene 113 end to end through the game's frame: area 90 entered through
// start_area as scene 113 (the library's scene 13) loads files 25 and 39 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the seventeen scripts from step tables
// behind file 39's data (the actors the module's own gates and waits name:
// the stage and effect scripts on actor 3's slots 0-10, the cast on actor 4's
// slots 0 and 1, the sync script on actor 7; as test data the camera on 0,
// the lights on 1, the fades on 6) frame by frame through the real cast
// manager, controllers and support module. Each of the 23 wait lists names
// the scripts whose sync waits have its wait step as their threshold. The
// cut plays until every script rests.
#include <algorithm>
#include <bit>
#include <set>

#include "tests/game/scene_113/scene_113_run_data.h"

namespace scene_113_run_test {

class Scene113Run : public ColumnSceneRun<Scene113> {
protected:
    bool all_rest() {
        return at_rest([this](int a, int s) { return slot_step(a, s); });
    }
};

TEST_F(Scene113Run, TheCutPlaysThroughTheDirectorWithEveryRendezvousToTheSyncScriptsHold) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 113u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(3, 8) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up " << slot_step(3, 0) << ", column " << slot_step(3, 8) << ", kind 41 " << slot_step(4, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    for (uint32_t n = 0; n < 20; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop_part(20), 0u) << "twenty props";
    EXPECT_EQ(mem().u32(prop(3) + 0x30), 0xC01DA198u);
    EXPECT_EQ(mem().u32(prop(5) + 0x30), 0xC01D9040u);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two members";

    std::set<int> xs, greys;
    int wraps = 0, off_column = 0, laid_again_at = -1, still_after = 0;
    float prop8 = f32(prop(8) + 0x08);
    size_t messages_at_points = 0;
    while (frames_ < 60 * 150 && !all_rest()) {
        const bool column_waiting = slot_step(3, 8) <= 6;
        watched_frame();
        xs.insert(light0_x());
        if (slot_step(3, 3) >= 6) greys.insert(mem().u8(prop(3) + 0x48));
        const float y8 = f32(prop(8) + 0x08);
        if (column_waiting && slot_step(3, 8) <= 6) {
            if (y8 < prop8) ++wraps, off_column += y8 != kColumnRestart + 1.0f;  // restarted at [0x801EB360] and raised in the same call
            else off_column += y8 != prop8 + 1.0f;
        } else if (laid_again_at < 0) {
            laid_again_at = frames_;
            EXPECT_EQ(y8, kSecondColumn);
        } else {
            still_after += y8 != prop8;
        }
        prop8 = y8;
        if (message_->count() > messages_at_points) messages_at_points = message_->count();
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", sync " << slot_step(7, 0) << ", kind 41 "
                            << slot_step(4, 0) << ", kind 283 " << slot_step(4, 1) << ", fade " << slot_step(6, 0) << ", effects "
                            << slot_step(3, 9) << "/" << slot_step(3, 10);
    expect_rendezvous(scene_113_exchanges());
    // The message-mode pulse armed at 2.7 s and run: the sync script holds at 97.
    EXPECT_EQ(slot_step(7, 0), 97);
    EXPECT_GE(message_->count(), 9u) << "nine messages through the support module's sequence";
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    EXPECT_GT(wraps, 0);
    EXPECT_EQ(off_column, 0) << "prop 8 raised 1.0 every frame, restarted from 1170";
    EXPECT_GT(laid_again_at, 0);
    EXPECT_EQ(still_after, 0) << "the second column stands still";
    EXPECT_TRUE(greys.count(127) && greys.count(255)) << "prop 3's pulse";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {107u, 597u, 598u, 599u, 600u, 601u, 602u, 571u, 10u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(107), at(597));
    EXPECT_LT(at(598), at(599)) << "the timed effects before the effect models";
    EXPECT_LT(at(600), at(601));
    EXPECT_EQ(f32(root(0) + 0x04), 1.0f) << "kind 41 placed at 14,099,999 us from [0x801EB398]";
    EXPECT_EQ(f32(root(1) + 0x04), 14.0f) << "kind 283 placed last at 18.7 s";
}

}  // namespace scene_113_run_test
