// Scene 102's cut 5 whole through the director after a one-second first cut
// with no scripts (as the cut 2 run): its twenty-two scripts (camera actor 0,
// lights 1 with the library's light colour fade and ambient fade side by
// side, the kind-728 model 2, the seven parts with four waiting and two
// visibility scripts 3, the cast and members 1-6 actor 4, the fades, the
// effect burst (its spawns logged), the sound cue and the script of nothing
// actor 6, the dialogue 7) play to the dialogue's rest at 81 and then every
// script rests: every meeting within a frame, both fades ended (each left
// short of its end colour), parts 5 and 6 swapped at 3.0 s, eight effects,
// members 3 and 4 walked past their aims, nine messages, two game fades.
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102CutFiveRun : public Scene102Cuts {
protected:
    Scene102CutFiveRun() {
        cuts_ = {{}, cut5_actors()};
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        f25.dword(sl::lights::kFadeScale, 1e6);  // the ambient fade's microseconds per unit
        plant_controllers(f25, {sl::Cast::k50, sl::Cast::k87, sl::Cast::k87b});
        plant_screen_fade(f25);
    }
    void SetUp() override {
        Scene102Run::SetUp();
        plant_kind(50, 1050, 2050);
        spawns_ = &neighbour(game::script_library::vram::spawn_effect_model);  // logged only
    }
    Fake* spawns_ = nullptr;
    void add_cut2_data(FileBytes& f28) override { plant_cut5(f28); }
    bool rested() { return cut5_rest(); }
};

TEST_F(Scene102CutFiveRun, CutFivePlaysThroughTheDirectorUntilEveryScriptRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 120), 0);
    ASSERT_NE(part(6), 0u);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1u) << "part 5 built shown";
    EXPECT_EQ(mem().u8(part(6) + 0x22), 0u) << "part 6 built hidden";
    const auto all = cut5_gates();
    ASSERT_EQ(all.size(), 39u) << "the twenty lists' triples";
    int frames = 0, fades_from = -1, light_done = -1, ambient_done = -1, swapped = -1, walk_started = -1;
    float member3_z_after_walk = 0.0f, member4_x_after_walk = 0.0f;
    const Played p = play(all, 81, 60 * 120, [&] {
        ++frames;
        if (fades_from < 0 && slot_step(1, 0) == 7) fades_from = frames;
        if (light_done < 0 && fades_from >= 0 && mem().u32(s102::kLightFadeDone) == 1) light_done = frames;
        if (ambient_done < 0 && fades_from >= 0 && mem().u32(s102::kAmbientFadeDone) == 1) ambient_done = frames;
        if (swapped < 0 && mem().u8(part(5) + 0x22) == 0) {
            swapped = frames;
            EXPECT_EQ(mem().u8(part(6) + 0x22), 1u) << "both on one frame";
        }
        if (slot_step(4, 3) == 6 && member3_z_after_walk == 0.0f) member3_z_after_walk = f32(root(3) + 0xC);
        if (walk_started < 0 && mem().u32(s102::kCut5Member4Walk) == 2) walk_started = frames;
        if (slot_step(4, 4) == 12 && member4_x_after_walk == 0.0f) member4_x_after_walk = f32(root(4) + 4);
    });
    ASSERT_EQ(slot_step(7, 0), 81) << "frames " << p.frames << "; camera " << slot_step(0, 0) << ", cast " << slot_step(4, 0) << ", members "
                                   << slot_step(4, 1) << " " << slot_step(4, 2) << " " << slot_step(4, 3) << " " << slot_step(4, 4) << " "
                                   << slot_step(4, 5) << ", fades " << slot_step(6, 0);
    EXPECT_GT(check_meetings(p, seen<&s102::cut5_dialogue_script>(), all), 10) << "meetings passed in one frame";
    ASSERT_GT(frames_until([&] { return rested(); }, 60 * 5), 0)
        << "camera " << slot_step(0, 0) << ", members " << slot_step(4, 3) << " " << slot_step(4, 4) << ", fades " << slot_step(6, 0);
    // The light's fade over 3.0000002 s, the ambient's over 2.0, on the actor-1 timers.
    EXPECT_GE(light_done - fades_from, 3 * 60 - 2);
    EXPECT_LE(light_done - fades_from, 3 * 60 + 2);
    EXPECT_GE(ambient_done - fades_from, 2 * 60 - 2);
    EXPECT_LE(ambient_done - fades_from, 2 * 60 + 2);
    EXPECT_LT(swapped, fades_from) << "the swap at 3.0 s, the fades from 3.8 s";
    const uint32_t block = sl::lights::kBlock;
    const uint8_t red = mem().u8(block + sl::lights::ambient);
    EXPECT_GE(red, 10u);
    EXPECT_LT(red, 20u) << "the ambient left short of its end";
    EXPECT_LT(mem().u8(block + sl::lights::light_colour(0)), 10u);
    // The burst: eight effects; the cast of seven placed.
    ASSERT_EQ(spawns_->count(), 8u);
    EXPECT_EQ(spawns_->calls()[0].a[1], std::bit_cast<uint32_t>(6.0f));
    EXPECT_EQ(spawns_->calls()[7].a[3], std::bit_cast<uint32_t>(35.0f));
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 8u) << "the manager and its seven members";
    EXPECT_EQ(f32(root(0) + 4), 12.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 6257u);
    EXPECT_EQ(f32(root(1) + 4), 8.0f);
    EXPECT_EQ(mem().u16(root(2) + 0x12), 0u) << "member 2 turned to 0 once the camera reached step 4";
    EXPECT_EQ(f32(root(2) + 0xC), -6.0f);
    // Member 3 walked by -60/90 a frame for 3 s of this program's 60 frames a second: past its aim (the game's overshoot kept).
    EXPECT_LT(member3_z_after_walk, -60.0f);
    EXPECT_GT(member3_z_after_walk, -80.0f);
    // Member 4 walked from x 3.0 towards 9.0 by 6/60 a frame for 2 s at 60 frames a second: past it too.
    EXPECT_GT(walk_started, 0);
    EXPECT_GT(member4_x_after_walk, 14.0f);
    EXPECT_LT(member4_x_after_walk, 16.0f);
    EXPECT_EQ(f32(root(5) + 4), 6.5f);
    EXPECT_EQ(f32(root(6) + 4), -22.0f);
    // Nine messages in order; the fades: in from white, out to black at 79; the library's fade stopped; sounds 137 and 364.
    ASSERT_EQ(message_->count(), 9u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x80204B78u);
    EXPECT_EQ(message_->calls()[8].a[0], 0x80205284u);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(p.overlaps, 0) << "no fade started over a running one";
    EXPECT_EQ(mem().u32(game::script_library::fx::kFadeActive), 0u);
    const auto has = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); };
    for (uint32_t id : {137u, 364u}) EXPECT_TRUE(has(id)) << id;
}

}  // namespace scene_102_run_test
