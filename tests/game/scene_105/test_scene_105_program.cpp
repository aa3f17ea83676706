// Scene 105 end to end through the game's frame: area 90 entered through
// start_area as scene 105 loads files 25 and 31 by the code-set loader and
// file 100 as the scene module from a synthetic dump; the library's director
// runs the eight scripts from the step tables in file 31's data (camera 0,
// lights 1, the model on actor 2, the cast 4, the fades 6, the message 7)
// frame by frame through the real cast manager, controllers and support
// module, until every script rests: the camera's path then its fixed view, the
// two lights, the model at the origin, the chain of three placed, the
// kind-47 sequence one state a frame, the message and the meeting, the fade
// in at 1 s and the fade out with sound 10, never over a running fade.
#include <algorithm>

#include "game/scene_105/camera.h"
#include "game/scene_105/cast.h"
#include "game/scene_105/fades.h"
#include "game/scene_105/lights_and_models.h"
#include "game/scene_105/messages.h"
#include "game/scene_105/scene_105.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_105_run_test {

using namespace scene_100_run_test;
namespace s105 = game::scene_105;

class Scene105Run : public Scene100Run {
protected:
    Scene105Run() {
        using event_scene_test::step_table;
        scene_id_ = 105;
        scene_number_ = 5;
        module_file_ = s105::kFile;
        module_bytes_ = event_scene_test::kFile44Bytes;
        cuts_ = {{{0, {step_table<&s105::camera_script>()}},
                  {1, {step_table<&s105::lights_script>()}},
                  {2, {step_table<&s105::model_script>()}},
                  {4, {step_table<&s105::cast_script>(), step_table<&s105::kind45_script>(), step_table<&s105::kind47_script>()}},
                  {6, {step_table<&s105::fade_script>()}},
                  {7, {step_table<&s105::message_script>()}}}};
        cut_end_us_ = {120'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f31) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k45, sl::Cast::k47}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        // The camera path's and the fixed view's floats.
        for (uint32_t a = 0x801E2DF0; a <= 0x801E2E20; a += 4) f31.single(a, 2.0f);
        f31.single(0x801E2E14, -5.5f);
        // The meeting: the camera at its step 4, the kind-47 member (actor 4's slot 2) at its step 6.
        f31.words(s105::kTriples, {0, 0, 4, 4, 2, 6});
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        plant_asset_kind(1082);
    }
};

TEST_F(Scene105Run, TheSingleCutPlaysThroughTheDirectorUntilEveryScriptRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s105::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 105u);
    size_t fades = fade_->count();
    int fades_over_a_fade = 0, frames = 0, camera_path_done = -1, meeting_camera = -1, meeting_kind47 = -1, meeting_message = -1;
    std::vector<uint32_t> sequence;  // the kind-47 sequence word on each frame step 5 ran
    uint64_t fade_in_us = 0;
    for (; frames < 60 * 60; ++frames) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t camera = slot_step(0, 0), kind47 = slot_step(4, 2), message = slot_step(7, 0);
        frame();
        if (fade_->count() > fades) {
            if (fading) ++fades_over_a_fade;
            if (fades == 0) fade_in_us = scene_us();
        }
        fades = fade_->count();
        if (camera == 1 && slot_step(0, 0) == 2) camera_path_done = frames;
        if (camera == 4 && slot_step(0, 0) == 5) meeting_camera = frames;
        if (kind47 == 6 && slot_step(4, 2) == 7) meeting_kind47 = frames;
        if (message == 4 && slot_step(7, 0) == 5) meeting_message = frames;
        if (kind47 == 5) sequence.push_back(mem().u32(s105::kKind47Sequence));
        if (slot_step(0, 0) == 6 && slot_step(1, 0) == 5 && slot_step(2, 0) == 5 && slot_step(4, 0) == 7 && slot_step(4, 1) == 6 &&
            slot_step(4, 2) == 8 && slot_step(6, 0) == 7 && slot_step(7, 0) == 7)
            break;
    }
    ASSERT_LT(frames, 60 * 60) << "camera " << slot_step(0, 0) << ", lights " << slot_step(1, 0) << ", model " << slot_step(2, 0)
                               << ", cast " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", kind 47 "
                               << slot_step(4, 2) << ", fades " << slot_step(6, 0) << ", message " << slot_step(7, 0);
    // The camera's path ran its 4.5 s, then the fixed view.
    EXPECT_GE(camera_path_done, 4 * 60);
    EXPECT_LE(camera_path_done, 5 * 60);
    EXPECT_EQ(f32(kCameraSlot + 0x30), -5.5f);
    EXPECT_EQ(f32(kCameraSlot + 0x38), -0.6f);
    EXPECT_EQ(f32(kCameraSlot + 0x44), -42.2f);
    // The meeting: the camera and the kind-47 member within a frame of the message script.
    ASSERT_GE(meeting_message, 0);
    EXPECT_LE(std::abs(meeting_camera - meeting_message), 1);
    EXPECT_LE(std::abs(meeting_kind47 - meeting_message), 1);
    // The lights, the model at the origin with its word.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    const uint32_t part = mem().u32(mem().u32(s105::kActor2Pair) + 0x24);
    ASSERT_NE(part, 0u);
    const uint32_t rec = mem().u32(part + 0x2C);
    ASSERT_NE(rec, 0u);
    EXPECT_EQ(mem().u32(rec + 0x30), 0x8017AE98u);
    EXPECT_EQ(f32(rec + 0x1C), 1.0f);
    // The chain of three under the cast manager, each placed.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three members";
    for (uint32_t n = 0; n < 3; ++n) ASSERT_NE(root(n), 0u) << n;
    EXPECT_EQ(f32(root(0) + 0x04), 11.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 0x1333u);
    EXPECT_EQ(f32(root(1) + 0x0C), -45.0f);
    EXPECT_EQ(f32(root(2) + 0x04), -4.0f);
    EXPECT_EQ(mem().u16(root(2) + 0x12), 0xC71u);
    // The kind-47 sequence: 0, 1, 2 in order, each state entered on a frame of its own.
    ASSERT_FALSE(sequence.empty());
    EXPECT_EQ(sequence.front(), 0u);
    for (size_t i = 1; i < sequence.size(); ++i) EXPECT_LE(sequence[i], sequence[i - 1] + 1) << i;
    EXPECT_EQ(sequence.back(), 2u);
    // One message; two fades, the first at 1 s, neither over a running one; sound 10 with the second.
    EXPECT_EQ(message_->count(), 1u);
    EXPECT_EQ(message_->calls()[0].a[0], s105::kMessage);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_GE(fade_in_us, 1'000'000u);
    EXPECT_LT(fade_in_us, 1'000'000u + 2 * kFrameUs);
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 10u), sounds_.end());
}

}  // namespace scene_105_run_test
