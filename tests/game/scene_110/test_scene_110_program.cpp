// Scene 110 through the game's frame: area 90 entered by start_area as scene
// 110 (the library's scene 10) loads files 25 and 36 by the code-set loader
// and file 100 as the scene module from a synthetic dump; the director runs,
// from step tables behind file 36's data (test data: the camera to actor 0,
// the lights to actor 1, actor 2's prop to actor 2, actor 3's prop, the second
// emitter and the rest to actor 3's slots 0-2, the cast to actor 4's slots 0
// and 1, the fade to actor 6), frame by frame through the real support
// module, cast controllers and particle field, on the test's clock;
// spawn_point_effect is a stand-in that logs its calls. Light 0 flickers green
// and red every 22 frames, actor 3's part switches image every 22 frames, the
// second emitter spawns every 151 frames, is silent from 52.833335 s and moves
// at 63.833335 s, the first emitter spawns only from 47.833335 s. The camera
// opens once actor 3's set-up has run with one burst of 60 particles, retunes
// the field as its paths end and rests on step 21; both members play their
// scripts to their rests, each loop switched on and off on its counted frames.
#include <algorithm>
#include <bit>

#include "tests/game/scene_110/scene_110_run_data.h"

namespace scene_110_run_test {

struct Spawn {
    float x, z;
    uint64_t us;  // the scene clock at the call (frames are kFrameUs apart)
};

class Scene110Run : public Scene100Run {
protected:
    Scene110Run() {
        scene_id_ = 110;
        scene_number_ = 10;
        module_file_ = s110::kFile;
        module_bytes_ = kModuleBytes;
        tables_at_ = kTablesAt;
        cuts_ = scene_110_cuts();
        cut_end_us_ = {kCutEndUs};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f36) override { scene_110_dump(f25, f36); }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : kAssetKinds) plant_asset_kind(kind);
        for (uint32_t kind : kCastKinds) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        neighbour(sv::lib::spawn_point_effect, [this](uint8_t*, vuderu_context* c) {
            spawns_.push_back({c->f12.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)), scene_us()});
            c->r2 = 1;
        });
    }
    // The compact record of the first part in a driver object's list (0: none).
    uint32_t first_record(uint32_t pair) {
        const uint32_t object = mem().u32(pair);
        const uint32_t part = object == 0 ? 0 : mem().u32(object + 0x24);
        return part == 0 ? 0 : mem().u32(part + 0x30);
    }
    uint32_t actor3_record() { return first_record(s110::kActor3Pair); }
    std::vector<Spawn> spawns_;
    int frames_ = 0;
};

// Differences of consecutive frames in a list.
std::vector<int> gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}
// The frame a scene-clock time falls on.
int frame_of(uint64_t us) { return static_cast<int>(us / event_scene_test::kFrameUs); }

TEST_F(Scene110Run, TheLightsFlickerThePropFlipsAndBothEmittersSpawnOnTheirFrames) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 110u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 3 && slot_step(3, 1) >= 2 && slot_step(1, 0) == 2; }, 30), 0)
        << "prop " << slot_step(3, 0) << ", second emitter " << slot_step(3, 1) << ", lights " << slot_step(1, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u);
    EXPECT_EQ(fade_->count(), 0u) << "the fade waits for 0.5 s";
    uint64_t before = 0;
    ASSERT_GT(frames_until([&] { return fade_->count() == 0 ? (before = scene_us(), false) : true; }, 60), 0);
    EXPECT_LT(before, 500'000u);
    EXPECT_GE(scene_us(), 500'000u) << "black from 0.5 s";
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 2; }, 60), 0) << "fade " << slot_step(6, 0);
    EXPECT_EQ(fade_->count(), 1u);
    EXPECT_EQ(fade_->calls()[0].a[1], 0u);
    // Actor 2's prop placed from the module's floats; actor 3's with its first image.
    ASSERT_NE(first_record(s110::kActor2Pair), 0u);
    const uint32_t record2 = first_record(s110::kActor2Pair);
    EXPECT_EQ(f32(record2 + 0x08), 12.0f);
    EXPECT_EQ(f32(record2 + 0x0C), 34.0f);
    ASSERT_NE(actor3_record(), 0u);
    const uint32_t image0 = mem().u32(actor3_record() + 0x40);
    EXPECT_NE(image0, 0u);

    const uint32_t light0 = sl::lights::kBlock + sl::lights::light_colour(0);
    std::vector<int> light_switches, image_switches;
    std::vector<uint32_t> colours, images;
    int moved_step4 = -1, silent_from = -1;
    uint32_t colour = mem().u32(light0) >> 8, image = image0;
    while (frames_ < 60 * 80 && scene_us() < 66'000'000) {
        const int32_t second_was = slot_step(3, 1);
        frame();
        ++frames_;
        if (second_was == 3 && slot_step(3, 1) == 4) silent_from = frame_of(scene_us());
        if (second_was == 4 && slot_step(3, 1) == 5) moved_step4 = frame_of(scene_us());
        if ((mem().u32(light0) >> 8) != colour) colour = mem().u32(light0) >> 8, light_switches.push_back(frames_), colours.push_back(colour);
        if (mem().u32(actor3_record() + 0x40) != image) image = mem().u32(actor3_record() + 0x40), image_switches.push_back(frames_), images.push_back(image);
    }
    ASSERT_EQ(slot_step(3, 1), 5);
    EXPECT_GT(frames_, 60 * 63) << "a frame is 1/60 s";
    EXPECT_EQ(slot_step(3, 0), 3) << "the prop script never leaves step 3";
    EXPECT_EQ(slot_step(1, 0), 2) << "nor the lights their flicker";
    ASSERT_GT(light_switches.size(), 100u);
    for (const int g : gaps(light_switches)) ASSERT_EQ(g, 22);
    EXPECT_TRUE(colours[0] == 0xFF0000u || colours[0] == 0x00FF00u);
    for (size_t i = 1; i < colours.size(); ++i) ASSERT_EQ(colours[i], colours[i - 1] ^ 0xFFFF00u) << "red and green in turn " << i;
    ASSERT_GT(image_switches.size(), 100u);
    for (const int g : gaps(image_switches)) ASSERT_EQ(g, 22);
    EXPECT_EQ(std::max(images[0], images[1]) - std::min(images[0], images[1]), 1u) << "entries 0 and 1";
    EXPECT_TRUE(images[0] == image0 || images[1] == image0);
    for (size_t i = 2; i < images.size(); ++i) ASSERT_EQ(images[i], images[i - 2]) << "entries 0 and 1 in turn " << i;

    std::vector<int> first, second_a, second_b;
    for (const Spawn& s : spawns_) {
        if (s.z == -94.5f) {
            EXPECT_GE(s.us, 47'833'335u) << "the first emitter is enabled at 47.833335 s";
            EXPECT_EQ(s.x, 45.5f);
            first.push_back(frame_of(s.us));
        } else if (s.z == 44.0f) {
            EXPECT_EQ(s.x, 47.5f);
            EXPECT_LT(frame_of(s.us), silent_from);
            second_a.push_back(frame_of(s.us));
        } else {
            EXPECT_EQ(s.z, 42.0f);
            EXPECT_EQ(s.x, 45.5f);
            second_b.push_back(frame_of(s.us));
        }
    }
    ASSERT_GE(first.size(), 2u);
    for (const int g : gaps(first)) EXPECT_EQ(g, 151);
    ASSERT_GE(second_a.size(), 2u);
    for (const int g : gaps(second_a)) EXPECT_EQ(g, 151);
    ASSERT_FALSE(second_b.empty());
    EXPECT_EQ(second_b.front(), moved_step4 + 1) << "the moved emitter's first effect by step 5, the frame after";
    for (const int g : gaps(second_b)) EXPECT_EQ(g, 151);
}

// The module's camera float at a, as planted.
float planted(uint32_t a) { return static_cast<float>((a - 0x801E4F00) / 4) / 100.0f; }

TEST_F(Scene110Run, TheCameraBurstsOnceRetunesTheFieldAndRestsWhileTheCastPlaysToItsLoops) {
    const uint32_t field = game::script_library::fx::kSnowRecord;
    auto field_word = [&](uint32_t k) { return f32(field + 4 * k); };
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    // The camera opens on the frame after actor 3's slot 0 reaches step 2: the field's parameters are the record's.
    int gate = -1, opened = -1;
    ASSERT_GT(frames_until([&] {
                  const int now = ++frames_;
                  if (gate < 0 && slot_step(3, 0) >= 2) gate = now;
                  return slot_step(0, 0) == 1 ? (opened = now, true) : false;
              },
                           30),
              0);
    EXPECT_EQ(opened, gate + 1) << "the gate opens on the frame after actor 3's set-up";
    const float opening[] = {10.0f, 50.0f, 80.0f, 1.0f, planted(0x801E4F4C), planted(0x801E4F50), planted(0x801E4F54)};
    for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(field_word(k), opening[k]) << "word " << k;
    EXPECT_EQ(f32(kCameraSlot + 0x1C), 20.0f);
    // Sixty particles under actor 3's object, made in that one frame.
    auto flakes = [&] {
        std::vector<uint32_t> out;
        for (uint32_t o : children(mem().u32(s110::kActor3Pair)))
            if (mem().u32(o + 0x10) == kFlakeType) out.push_back(o);
        return out;
    };
    EXPECT_EQ(flakes().size(), 60u);
    // The cast's chain of two; member 1 placed at once, member 0 parked.
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 3 && slot_step(4, 1) >= 2; }, 30), 0)
        << "kind 44 " << slot_step(4, 0) << ", kind 322 " << slot_step(4, 1);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two members";
    ASSERT_NE(root(0), 0u);
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(0) + 0x04), 5120.0f);
    EXPECT_EQ(f32(root(1) + 0x04), 46.0f);
    EXPECT_EQ(f32(root(1) + 0x0C), -96.5f);
    EXPECT_EQ(mem().u16(root(1) + 0x12), 0x5BEu);

    std::map<std::pair<int, int32_t>, uint64_t> passed;  // (script, step) -> the scene clock when it moved on
    const std::pair<int, int> kWatched[] = {{0, 0}, {4, 0}, {4, 1}};
    auto when = [&](int script, int32_t step) { return passed[std::pair{script, step}]; };
    auto seen = [&](int script, int32_t step) { return passed.count(std::pair{script, step}) != 0; };
    int bursts_after = 0;
    float fovy_on_done = 0;
    while (scene_us() < 68'000'000 && frames_ < 60 * 80) {
        int32_t was[3];
        for (int i = 0; i < 3; ++i) was[i] = slot_step(kWatched[i].first, kWatched[i].second);
        const float fovy_before = f32(kCameraSlot + 0x1C);
        frame();
        ++frames_;
        for (int i = 0; i < 3; ++i)
            if (slot_step(kWatched[i].first, kWatched[i].second) != was[i]) passed[std::pair{i, was[i]}] = scene_us();
        if (was[0] == 17 && slot_step(0, 0) == 18) fovy_on_done = fovy_before - f32(kCameraSlot + 0x1C);
        if (slot_step(0, 0) == 0) ++bursts_after;
    }
    EXPECT_EQ(bursts_after, 0);
    EXPECT_EQ(flakes().size(), 60u) << "one burst";
    // The camera: 2 goes on to 4, the fixed shot of step 11 until 35.5 s, step 19's until 63.833335 s, at rest on 21.
    EXPECT_EQ(slot_step(0, 0), 21) << "camera";
    EXPECT_EQ(seen(0, 3), 0u) << "step 3 never runs";
    ASSERT_TRUE(seen(0, 2));
    ASSERT_TRUE(seen(0, 11) && seen(0, 19));
    EXPECT_GE(when(0, 11), 35'500'000u);
    EXPECT_LT(when(0, 11), 35'500'000u + 2 * kFrameUs);
    EXPECT_GE(when(0, 19), 63'833'335u);
    EXPECT_LT(when(0, 19), 63'833'335u + 2 * kFrameUs);
    EXPECT_EQ(fovy_on_done, 0.0f) << "the path's last call leaves the camera as it was";
    // Step 20's cut and the field as step 19 left it: word 4 still step 0's.
    EXPECT_EQ(f32(kCameraSlot + 0x1C), planted(0x801E51D8));
    EXPECT_EQ(f32(kCameraSlot + 0x38), 25.3f);
    const float last[] = {40.0f, 50.0f, 50.0f, 0.5f, planted(0x801E4F4C), planted(0x801E51BC), planted(0x801E51C0)};
    for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(field_word(k), last[k]) << "word " << k;
    // The particles follow the field: each has fallen since step 19 and took its scale, word 5.
    for (uint32_t o : flakes()) {
        const uint32_t part = mem().u32(o + 0x24), r = part == 0 ? 0 : mem().u32(part + 0x30);
        ASSERT_NE(r, 0u);
        EXPECT_EQ(f32(r + game::script_library::fx::rec::scale_x), planted(0x801E51BC));
    }

    // Member 0: placed at 37.166667 s, its loop on the 54th counted frame and off 22 later, at rest on 13.
    EXPECT_EQ(slot_step(4, 0), 13) << "kind 44";
    EXPECT_EQ(f32(root(0) + 0x04), 44.5f);
    ASSERT_TRUE(seen(1, 4) && seen(1, 10) && seen(1, 11) && seen(1, 12));
    EXPECT_GE(when(1, 4), 37'166'667u);
    EXPECT_LT(when(1, 4), 37'166'667u + 2 * kFrameUs);
    EXPECT_EQ((when(1, 11) - when(1, 10) + kFrameUs / 2) / kFrameUs, 54u);
    EXPECT_EQ((when(1, 12) - when(1, 11) + kFrameUs / 2) / kFrameUs, 22u);
    EXPECT_EQ(mem().u32(s110::kMember0Frames), 76u);
    // Member 1: its hand-over after the camera's step 10, its loop on the 86th frame and off 35 later, at rest on 41.
    EXPECT_EQ(slot_step(4, 1), 41) << "kind 322";
    ASSERT_TRUE(seen(2, 24) && seen(0, 9));
    EXPECT_LT(when(2, 23), when(0, 9)) << "waiting at 24 before the camera is at step 10";
    EXPECT_EQ(when(2, 24), when(0, 9)) << "on in the frame the camera reaches it (actor 0 runs first)";
    ASSERT_TRUE(seen(2, 38) && seen(2, 39) && seen(2, 40));
    EXPECT_EQ((when(2, 39) - when(2, 38) + kFrameUs / 2) / kFrameUs, 86u);
    EXPECT_EQ((when(2, 40) - when(2, 39) + kFrameUs / 2) / kFrameUs, 35u);
    EXPECT_EQ(mem().u32(s110::kMember1Frames), 121u);
    for (uint32_t id : {1586u, 1587u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
}

}  // namespace scene_110_run_test
