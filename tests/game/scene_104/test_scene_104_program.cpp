// Scene 104's two cuts end to end through the game's frame: area 90 entered
// through start_area as scene 104 loads files 25 and 30 by the code-set loader
// and file 100 as the scene module from a synthetic dump; the library's
// director runs both cuts' scripts from the step tables behind file 30's data
// frame by frame through the real cast manager, controllers and support
// module. The first cut: every meeting of its dialogue within a frame, the
// light changes at 2.5, 9.5, 13.5, 16.5 and 20.5 s, the six-part model built
// (part 2's entry word, parts 2 and 3 hidden and risen to just under 31.0),
// parts 0 and 1 turning 546 a frame, at 7782 when the spin-down ends, 119
// slow turns later at 23966, part 1 faded to 1, yellow at 16.5 s and 127
// again at 20.5 s, then -546 a frame; the cast placed and at rest, every
// script at its rest. The second cut: its meetings, the fades on timer (6, 0)
// (in after 1.0 with sound 113, out 2.5 after the camera's step 10), member
// 0 placed, every script at its rest.
#include <algorithm>

#include "tests/game/scene_104/scene_104_fixture.h"

namespace scene_104_run_test {

TEST_F(Scene104Run, BothCutsPlayThroughTheDirectorToTheirDialoguesRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s104::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 104u);
    const auto heading = [&](uint32_t k) { return actor3_record(k) == 0 ? 0u : mem().u16(actor3_record(k) + 0x12); };
    const auto alpha = [&](uint32_t k) { return actor3_record(k) == 0 ? 0u : mem().u8(actor3_record(k) + 0x4B); };
    // The first cut, frame by frame until every script rests.
    std::map<std::pair<uint32_t, int32_t>, uint32_t> heading_after;  // (part, step left) -> heading that frame
    std::map<int32_t, std::vector<uint32_t>> part1_after;           // step left -> colour bytes
    std::vector<int32_t> fast_turns, back_turns;                    // part 0's turn a frame in steps 2-9 and 14-17
    size_t fades = fade_->count();
    int fades_over_a_fade = 0;
    for (; frames_ < 60 * 60 && !(slot_step(0, 0) == s104::kCut1CameraRest && slot_step(3, 0) == s104::kPart0Rest &&
                                  slot_step(3, 1) == s104::kPart1Rest && slot_step(7, 0) == s104::kCut1DialogueRest);) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t p0 = slot_step(3, 0), p1 = slot_step(3, 1);
        const uint32_t h0 = heading(0);
        watched_frame();
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
        const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(heading(0) - h0));
        if (p0 >= 2 && p0 <= 9) fast_turns.push_back(turn);
        if (p0 >= 14 && p0 <= 17 && slot_step(3, 0) == p0 + (p0 < 17)) back_turns.push_back(turn);
        if (slot_step(3, 0) != p0) heading_after[{0, p0}] = heading(0);
        if (slot_step(3, 1) != p1) {
            heading_after[{1, p1}] = heading(1);
            const uint32_t r = actor3_record(1);
            part1_after[p1] = {mem().u8(r + 0x48), mem().u8(r + 0x49), mem().u8(r + 0x4A), mem().u8(r + 0x4B)};
        }
    }
    ASSERT_EQ(slot_step(7, 0), s104::kCut1DialogueRest);
    ASSERT_EQ(slot_step(0, 0), s104::kCut1CameraRest);
    EXPECT_GT(expect_rendezvous(cut1_meetings()), 0);
    // Every script at its rest.
    const std::pair<std::pair<int, int>, int32_t> rests1[] = {
        {{1, 0}, s104::kCut1LightsRest},    {{2, 0}, s104::kCut1ModelRest},      {{3, 0}, s104::kPart0Rest},
        {{3, 1}, s104::kPart1Rest},         {{3, 2}, s104::kRiseRest},           {{3, 3}, s104::kRiseRest},
        {{3, 4}, s104::kModelWaitRest},     {{3, 5}, s104::kModelWaitRest},      {{4, 0}, s104::kCut1Member0Rest},
        {{4, 1}, s104::kCut1Member1Rest},   {{4, 2}, s104::kCut1Member2Rest},    {{6, 0}, s104::kCut1FadesRest}};
    for (const auto& [slot, rest] : rests1) EXPECT_EQ(slot_step(slot.first, slot.second), rest) << slot.first << "/" << slot.second;
    // The lights change on the scene clock.
    for (const auto& [step, at] : {std::pair{9, 2'500'000ull}, {10, 9'500'000ull}, {11, 13'500'000ull}, {12, 16'500'000ull}, {13, 20'500'000ull}}) {
        EXPECT_GE(passed_us_.at({1, 0, step}), at) << step;
        EXPECT_LT(passed_us_.at({1, 0, step}), at + 2 * kFrameUs) << step;
    }
    // The model: six parts, part 2's entry word and +0x30, parts 2 and 3 hidden, 1 and 4 see-through cyan.
    for (uint32_t k = 0; k < 6; ++k) ASSERT_NE(actor3_record(k), 0u) << k;
    EXPECT_NE(mem().u32(actor3_record(2) + 0x40), 0u) << "kind 1162's entry 4";
    EXPECT_EQ(mem().u32(actor3_record(2) + 0x30), 0xC01EB6D0u);
    for (uint32_t k : {2u, 3u}) EXPECT_EQ(mem().u8(actor3_part(k) + 0x22), 0u) << k;
    EXPECT_EQ(mem().u32(actor3_record(4) + 0x30), 0xC01D9110u);
    EXPECT_EQ(f32(actor3_record(4) + 0x08), 15.0f);
    EXPECT_EQ(f32(actor3_record(5) + 0x08), 8.0f);
    // Parts 2 and 3 rose from 2 s until their timers passed 5.0, keeping the last frame's height.
    for (uint32_t k : {2u, 3u}) {
        const uint64_t ended = passed_us_.at({3, k, 13});
        EXPECT_GE(ended, 7'000'000u) << k;
        EXPECT_LT(ended, 7'000'000u + 3 * kFrameUs) << k;
        EXPECT_GT(f32(actor3_record(k) + 0x08), 30.5f) << k;
        EXPECT_LT(f32(actor3_record(k) + 0x08), 31.0f) << k;
    }
    // Parts 0 and 1: 7782 as the spin-down ends, 119 turns of 136 later 23966, held to 16.5 s.
    EXPECT_EQ(heading_after.at({0, 10}), 7782u);
    EXPECT_EQ(heading_after.at({0, 11}), 23966u);
    EXPECT_EQ(heading_after.at({0, 12}), 23966u);
    EXPECT_EQ(heading_after.at({1, 9}), 7782u);
    EXPECT_EQ(heading_after.at({1, 10}), 23966u);
    EXPECT_GE(passed_us_.at({3, 0, 10}), 9'500'000u);
    EXPECT_GE(passed_us_.at({3, 0, 12}), 16'500'000u);
    EXPECT_GE(passed_us_.at({3, 0, 13}), 20'500'000u);
    EXPECT_EQ(passed_.at({3, 0, 11}) - passed_.at({3, 0, 10}), 120) << "119 turning frames and the one that moves on";
    ASSERT_FALSE(fast_turns.empty());
    EXPECT_TRUE(std::all_of(fast_turns.begin(), fast_turns.end(), [](int32_t t) { return t == 546; }));
    ASSERT_FALSE(back_turns.empty());
    EXPECT_TRUE(std::all_of(back_turns.begin(), back_turns.end(), [](int32_t t) { return t == -546; }));
    // Part 1's colour: faded to 1 in the slow turn, yellow at 16.5 s, 127 again at 20.5 s.
    EXPECT_EQ(part1_after.at(10), (std::vector<uint32_t>{102, 229, 229, 1}));
    EXPECT_EQ(part1_after.at(11), (std::vector<uint32_t>{255, 255, 0, 1}));
    EXPECT_EQ(part1_after.at(12), (std::vector<uint32_t>{255, 255, 0, 127}));
    EXPECT_EQ(alpha(1), 127u);
    // The cast: member 0 at its third place, member 2 placed.
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x04), -3.5f);
    EXPECT_EQ(f32(root(0) + 0x0C), 44.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 0x1000u);
    ASSERT_NE(root(2), 0u);
    EXPECT_EQ(f32(root(2) + 0x04), 33.0f);
    for (uint32_t id : {132u, 590u, 1618u, 594u, 593u, 8u})
        EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), id), sounds_.end()) << id;
    // The camera's paths take their times: 1.5 s from the start, 4 and 4 s chained, the 3 s path of step 13,
    // the last three (4, 2 and 5 s) after their views.
    const auto took = [&](int32_t from, int32_t to, uint64_t us) {
        const uint64_t t = passed_us_.at({0, 0, to}) - (from < 0 ? 0 : passed_us_.at({0, 0, from}));
        EXPECT_GE(t, us) << "step " << to;
        EXPECT_LE(t, us + 2 * kFrameUs) << "step " << to;
    };
    took(-1, 1, 1'500'000);
    took(1, 2, 4'000'000);
    took(2, 3, 4'000'000);
    took(12, 13, 3'000'000);
    took(33, 34, 4'000'000);
    took(38, 39, 2'000'000);
    took(39, 40, 5'000'000);
    // The seven messages in order.
    ASSERT_EQ(message_->count(), 7u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801E96C0u);
    EXPECT_EQ(message_->calls()[6].a[0], 0x801E9C08u);
    EXPECT_EQ(fades_over_a_fade, 0);

    // The second cut, once the first one's end has passed.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) != s104::kCut1CameraRest; }, 60 * 5), 0) << "the second cut never began";
    passed_.clear();
    passed_us_.clear();
    const size_t sounds_before = sounds_.size(), fades_before = fade_->count();
    for (int n = 0; n < 60 * 60 && !(slot_step(6, 0) == s104::kCut2FadesRest && slot_step(7, 0) == s104::kCut2DialogueRest &&
                                     slot_step(0, 0) == s104::kCut2CameraRest);
         ++n) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        watched_frame();
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(7, 0), s104::kCut2DialogueRest) << "camera " << slot_step(0, 0) << " member 2 " << slot_step(4, 2);
    ASSERT_EQ(slot_step(6, 0), s104::kCut2FadesRest);
    EXPECT_GT(expect_rendezvous(cut2_meetings()), 0);
    const std::pair<std::pair<int, int>, int32_t> rests2[] = {
        {{0, 0}, s104::kCut2CameraRest},  {{1, 0}, s104::kCut2LightsRest},   {{2, 0}, s104::kCut2ModelRest},
        {{3, 0}, s104::kCut2PairRest},    {{3, 1}, s104::kCut2PairWaitRest}, {{4, 0}, s104::kCut2Member0Rest},
        {{4, 1}, s104::kCut2Member1Rest}, {{4, 2}, s104::kCut2Member2Rest}};
    for (const auto& [slot, rest] : rests2) EXPECT_EQ(slot_step(slot.first, slot.second), rest) << slot.first << "/" << slot.second;
    // The fades: in after 1.0 on timer (6, 0), with sound 113; out 2.5 after the camera reached its step 10.
    EXPECT_EQ(fade_->count() - fades_before, 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_GE(passed_us_.at({6, 0, 1}), passed_us_.at({6, 0, 0}) + 1'000'000u);
    EXPECT_LT(passed_us_.at({6, 0, 1}), passed_us_.at({6, 0, 0}) + 1'000'000u + 2 * kFrameUs);
    EXPECT_GE(passed_us_.at({6, 0, 5}), passed_us_.at({0, 0, 9}) + 2'500'000u);
    EXPECT_LT(passed_us_.at({6, 0, 5}), passed_us_.at({0, 0, 9}) + 2'500'000u + 4 * kFrameUs);
    EXPECT_NE(std::find(sounds_.begin() + static_cast<std::ptrdiff_t>(sounds_before), sounds_.end(), 113u), sounds_.end());
    took(1, 2, 3'000'000);
    took(9, 10, 3'500'000);
    // The dialogue's first list only after 4.0 on timer (7, 0).
    EXPECT_GE(passed_us_.at({7, 0, 1}), 4'000'000u);
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x04), -19.0f);
    EXPECT_EQ(f32(root(0) + 0x0C), -14.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 0xA38u);
    ASSERT_EQ(message_->count(), 11u);
    EXPECT_EQ(message_->calls()[7].a[0], 0x801E9C68u);
}

}  // namespace scene_104_run_test
