// Scene 101's cut 2 through the director: a one-second first cut, then cut
// 2's thirteen scripts (camera actor 0, lights 1, the stage, five gated
// scripts and the column actor 3 slots 0-6, the cast 4, fades, sounds and
// sound 353 actor 6 slots 0-2) with the first cut's conductor as actor 7's
// slot 0, whose steps 4 and 91 the sound script's gates key on (its wait
// lists name the sound script there). Played to the conductor's rest: the
// meetings pass together, the lights turn, the column scrolls and wraps, the
// member is placed once, the fades never overlap and the timeline's sounds,
// all of whose times have passed, come one a frame.
#include <cmath>

#include "game/scene_101/cut2_stage.h"
#include "game/scene_101/cut2_timing.h"
#include "tests/game/scene_101/scene_101_fixture.h"

namespace scene_101_run_test {

class Scene101CutTwoRun : public Scene101Run {
protected:
    Scene101CutTwoRun() {
        using event_scene_test::step_table;
        cuts_ = {{},
                 {{0, {step_table<&s101::cut2_camera_script>()}},
                  {1, {step_table<&s101::cut2_light_script>()}},
                  {3, {step_table<&s101::cut2_stage_script>(), step_table<&s101::cut2_gated1_script>(),
                       step_table<&s101::cut2_gated2_script>(), step_table<&s101::cut2_gated3_script>(),
                       step_table<&s101::cut2_gated4_script>(), step_table<&s101::cut2_gated5_script>(),
                       step_table<&s101::cut2_column_script>()}},
                  {4, {step_table<&s101::cut2_cast_script>()}},
                  {6, {step_table<&s101::cut2_fade_script>(), step_table<&s101::cut2_sound_script>(),
                       step_table<&s101::cut2_sound353_script>()}},
                  {7, {step_table<&s101::cut1_conductor_script>()}}}};
        cut_end_us_ = {1'000'000, 900'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f27) override {
        Scene101Run::add_to_dump(f25, f27);
        // The conductor's 47 triples: the sound script at its gates (steps 2
        // and 3) in the lists of wait tests 4 and 91, the rest the stage at rest.
        for (uint32_t at = 0x801F4134; at < 0x801F4368; at += 12) f27.words(at, {3, 0, 4});
        f27.words(0x801F4134, {6, 1, 2});  // the first list, wait test 4
        f27.words(0x801F4134 + 12 * kListOf91, {6, 1, 3});
        f27.single(0x801F592C, 3.0f);    // half the angle's limit
        f27.single(0x801F5930, 0.25f);   // the angle's step
        f27.single(0x801F5934, 1.0f);    // light 1's phases
        f27.single(0x801F5938, -0.5f);
        f27.single(0x801F593C, 1.25f);   // part 5's scale
        f27.single(0x801F5940, 2.0f);    // the member's y and z
        f27.single(0x801F5944, -45.0f);
        for (uint32_t a = 0x801F5904; a <= 0x801F5928; a += 4) f27.single(a, 4.0f);
        f27.single(0x801F5910, 2.0f);    // the path's end time
    }
    // The first triple of wait test 91's list (the 24th test; lists of 3, 3, 1 x 11, 2, 1 x 4, 2 x 5 before it).
    static constexpr uint32_t kListOf91 = 3 + 3 + 11 + 2 + 4 + 10;

    int8_t direction(uint32_t light, uint32_t axis) {
        return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(light) + axis));
    }
};

TEST_F(Scene101CutTwoRun, CutTwoPlaysThroughTheDirectorToTheConductorsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    // The first cut ends after a second; cut 2's scripts start at step 0.
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 120), 0);
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 18u) << "the stage's eighteen parts";
    EXPECT_EQ(mem().u32(piece(5) + 0x30), 0xC01D9110u);
    EXPECT_EQ(f32(piece(5) + 0x1C), 1.25f) << "F(0x801F593C)";
    EXPECT_EQ(mem().u8(piece(5) + 0x4B), 127u);
    EXPECT_EQ(mem().u16(piece(3) + 0x12), 4096u);
    EXPECT_EQ(f32(piece(4) + 0x08), 11.0f);

    std::map<int32_t, int> conductor_passed, sound_gate_passed;
    int fades_started_over_a_fade = 0, frames = 0;
    size_t fades = fade_->count();
    std::vector<std::pair<uint32_t, int>> heard;  // sound, frame
    std::vector<uint64_t> heard_us;
    int timeline_frame = -1;
    float y6 = 0.0f;
    bool wrapped = false;
    for (; frames < 60 * 900 && (slot_step(7, 0) != 136 || slot_step(6, 1) != 10); ++frames) {
        const int32_t conductor = slot_step(7, 0), sound_step = slot_step(6, 1);
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const size_t heard_before = sounds_.size();
            y6 = piece(6) != 0 ? f32(piece(6) + 8) : 0.0f;
        frame();
        if (slot_step(7, 0) == conductor + 1) conductor_passed[conductor] = frames;
        if (slot_step(6, 1) == sound_step + 1) sound_gate_passed[sound_step] = frames;
        if (fade_->count() > fades && fading) ++fades_started_over_a_fade;
        fades = fade_->count();
        for (size_t i = heard_before; i < sounds_.size(); ++i) heard.push_back({sounds_[i], frames}), heard_us.push_back(scene_us());
        if (sound_step == 8 && slot_step(6, 1) == 9) timeline_frame = frames;
        if (piece(6) != 0 && slot_step(3, 6) == 2 && f32(piece(6) + 8) < y6) wrapped = true;
    }
    ASSERT_EQ(slot_step(7, 0), 136) << "frames " << frames << "; sounds at " << slot_step(6, 1) << " camera " << slot_step(0, 0)
                                    << " lights " << slot_step(1, 0) << " fade " << slot_step(6, 0) << " cast " << slot_step(4, 0)
                                    << " column " << slot_step(3, 6) << " heard " << sounds_.size();
    // The sound script's gates pass with the conductor's wait tests 4 and 91.
    ASSERT_TRUE(sound_gate_passed.count(2) && sound_gate_passed.count(3));
    EXPECT_LE(std::abs(sound_gate_passed[2] - conductor_passed[4]), 1);
    EXPECT_LE(std::abs(sound_gate_passed[3] - conductor_passed[91]), 1);
    // Sounds in order; the timeline's five on consecutive frames (every time passed long ago).
    const std::vector<uint32_t>& ids = sounds_;
    const std::vector<uint32_t> expected = {343, 353, 344, 137, 1681, 1709, 102, 346, 345, 348, 349, 350, 351, 1708};
    ASSERT_GE(ids.size(), expected.size());
    std::vector<uint32_t> ours;
    for (uint32_t id : ids)
        if (std::find(expected.begin(), expected.end(), id) != expected.end()) ours.push_back(id);
    EXPECT_EQ(ours, expected);
    // The timeline from its step: 348 at once (4 s long passed), then each at its time, to the frame.
    const size_t t = heard.size() - 5;
    EXPECT_EQ(heard[t].second, timeline_frame + 1);
    const uint64_t times[] = {4'000'000, 13'000'000, 22'000'000, 24'000'000, 30'000'000};
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_GE(heard_us[t + i], times[i]) << heard[t + i].first;
        EXPECT_LT(heard_us[t + i], times[i] + 17'000) << heard[t + i].first;
    }
    EXPECT_EQ(slot_step(6, 1), 10) << "the sound script rests";
    // The lights: two, cyan, turned about x: directions (20, trunc(cos a x 80), trunc(sin a x 80)).
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(slot_step(1, 0), 2);
    const float a = f32(s101::kCut2LightAngle);
    EXPECT_LE(a, 6.0f) << "restarted past twice F(0x801F592C)";
    EXPECT_GT(a, 0.0f) << "turned from 0.0 by 0.25 a frame";
    for (uint32_t k = 0; k < 2; ++k) {
        EXPECT_EQ(direction(k, 0), 20) << "about x";
        EXPECT_EQ(mem().u8(sl::lights::kBlock + sl::lights::light_colour(k)), 0u);
        EXPECT_EQ(mem().u8(sl::lights::kBlock + sl::lights::light_colour(k) + 1), 255u);
    }
    EXPECT_EQ(mem().u8(sl::lights::kBlock + sl::lights::ambient), 50u) << "step 1's 60 overwritten";
    // The column scrolled and wrapped, its pieces spaced 70.0 apart modulo 840.
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(slot_step(3, 6), 2);
    for (uint32_t k = 7; k <= 17; ++k) {
        const float d = std::fmod(f32(piece(k) + 8) - f32(piece(6) + 8) + 840.0f, 840.0f);
        EXPECT_FLOAT_EQ(d, 70.0f * static_cast<float>(k - 6)) << "part " << k;
    }
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(slot_step(3, s), 4) << "gated script " << s;
    // The member placed at (0, F(0x801F5940), F(0x801F5944)).
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(slot_step(4, 0), 4);
    EXPECT_EQ(f32(root(0) + 8), 2.0f);
    EXPECT_EQ(f32(root(0) + 0xC), -45.0f);
    // The camera flew its path and rests; two fades, never one over another.
    EXPECT_EQ(slot_step(0, 0), 4);
    EXPECT_EQ(slot_step(6, 0), 4);
    EXPECT_EQ(fades_started_over_a_fade, 0);
    EXPECT_EQ(fade_->count(), 2u) << "in at the start, out at 4.2 s";
    EXPECT_EQ(slot_step(6, 2), 4);
}

}  // namespace scene_101_run_test
