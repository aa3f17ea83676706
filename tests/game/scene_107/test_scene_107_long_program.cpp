// Scene 107's long conversation end to end through the game's frame: after
// the short conversation's cut ends at 120 s, the director begins cut 1 and
// plays the long conversation's nine scripts from file 33's step tables
// frame by frame to the message script's rest: all 48 rendezvous pass
// together (the listed scripts within a frame of the message script's wait
// step), the 21 messages open in order, the kind-283 and kind-52 actors make
// their timed moves, the fades never start over a running one.
#include "tests/game/scene_107/scene_107_fixture.h"

namespace scene_107_run_test {

TEST_F(Scene107Run, TheLongConversationPlaysAfterTheShortOneToItsMessageScriptsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s107::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(7, 0) == 81; }, 60 * 120), 0) << "the short conversation";
    const size_t short_messages = message_->count();
    ASSERT_GT(frames_until([&] { return mem().u32(sl::director::kCutNumber) == 1; }, 60 * 120), 0) << "cut 1 never began";
    EXPECT_EQ(slot_step(7, 0), 0) << "the records start again";
    passed_.clear();
    frames_ = 0;
    size_t fades = fade_->count();
    const size_t fades_before = fades;
    int fades_over_a_fade = 0;
    float kind283_z_mid = 0.0f;
    for (; frames_ < 60 * 900 && slot_step(7, 0) != 193;) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        watched_frame();
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
        if (slot_step(4, 1) == 15 && mem().u32(s107::kLongKind283Stage) == 2 && root(1) != 0) kind283_z_mid = f32(root(1) + 0x0C);
    }
    ASSERT_EQ(slot_step(7, 0), 193) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                    << ", kind 283 " << slot_step(4, 1) << ", kind 52 " << slot_step(4, 2);
    const auto exchanges = long_exchanges();
    size_t gates = 0;
    for (const Exchange& e : exchanges) gates += e.gates.size();
    const int together = expect_rendezvous(exchanges);
    EXPECT_EQ(gates, 100u);
    EXPECT_GT(together, 50) << "rendezvous passed in one frame";
    // The 21 messages after the short conversation's nine, file 33's texts in order.
    ASSERT_EQ(message_->count() - short_messages, 21u);
    EXPECT_EQ(message_->calls()[short_messages].a[0], 0x801F1CB8u);
    EXPECT_EQ(message_->calls().back().a[0], 0x801F2A10u);
    // The kind-283 actor's move ran from z -10.0 towards -39.0; the kind-52 actor moved along x from 35.0.
    EXPECT_LT(kind283_z_mid, -10.0f);
    EXPECT_GT(kind283_z_mid, -39.0f);
    ASSERT_NE(root(2), 0u);
    EXPECT_LT(f32(root(2) + 0x04), 35.0f);
    EXPECT_GT(f32(root(2) + 0x04), 35.0f - 13.0f);
    EXPECT_EQ(fade_->count() - fades_before, 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_GE(slot_step(0, 0), 75) << "the camera follows to its last sync";
}

}  // namespace scene_107_run_test
