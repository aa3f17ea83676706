// Scene 110's set-up and effect scripts through the game's frame: area 90
// entered by start_area as scene 110 (the library's scene 10) loads files 25
// and 36 by the code-set loader and file 100 as the scene module from a
// synthetic dump; the director runs, from step tables behind file 36's data
// (test data: the lights to actor 1, actor 2's prop to actor 2, actor 3's prop,
// the second emitter and the rest to actor 3's slots 0-2, the fade to actor 6), frame by frame
// through the real support module, on the test's clock; spawn_point_effect is
// a stand-in that logs its calls. Light 0 flickers green and red every 22
// frames, actor 3's part switches image every 22 frames, the second emitter
// spawns every 151 frames, is silent from 52.833335 s and moves at 63.833335 s,
// the first emitter spawns only from 47.833335 s.
#include <algorithm>
#include <bit>

#include "game/scene_110/scene_110.h"
#include "game/scene_110/setup.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_110_run_test {

using namespace scene_100_run_test;
namespace s110 = game::scene_110;

struct Spawn {
    float x, z;
    uint64_t us;  // the scene clock at the call (frames are kFrameUs apart)
};

class Scene110Run : public Scene100Run {
protected:
    Scene110Run() {
        using event_scene_test::step_table;
        scene_id_ = 110;
        scene_number_ = 10;
        module_file_ = s110::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cuts_ = {{{1, {step_table<&s110::lights_script>()}},
                  {2, {step_table<&s110::actor2_prop_script>()}},
                  {3, {step_table<&s110::actor3_prop_script>(), step_table<&s110::second_emitter_script>(),
                       step_table<&s110::rest_script>()}},
                  {6, {step_table<&s110::fade_script>()}}}};
        cut_end_us_ = {70'000'000};
    }
    void add_to_dump(FileBytes&, FileBytes& f36) override {
        f36.single(0x801E51E8, 12.0f);
        f36.single(0x801E51EC, 34.0f);
        f36.single(0x801E51F0, 0.5f);
        f36.single(0x801E51F4, 0.75f);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {162u, 1090u}) plant_asset_kind(kind);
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

}  // namespace scene_110_run_test
