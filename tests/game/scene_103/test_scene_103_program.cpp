// Scene 103 end to end through the game's frame in script-phase mode: area 90
// entered through start_area as scene 103 loads files 25 and 29 by the
// code-set loader and file 100 as the scene module from a synthetic dump; the
// set-up script picks phase mode, and the library's phase list for the scene
// holds three phases whose checkpoints are the first steps of the next phase
// (camera 11 and 26, the kind-41 member 15 and 22, the fades 5 and 14, the
// messages 17), the third ending on time. The director runs the twelve
// scripts from the step tables in file 29's data through the real cast
// manager, controllers and support module: each phase change holds the
// scripts at their checkpoints until all are there, restarts the clock, and
// the scripts go on with their steps.
#include <algorithm>

#include "game/scene_103/camera.h"
#include "game/scene_103/cast.h"
#include "game/scene_103/fades.h"
#include "game/scene_103/followers.h"
#include "game/scene_103/lights_and_models.h"
#include "game/scene_103/messages.h"
#include "game/scene_103/scene_103.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_103_run_test {

using namespace scene_100_run_test;
namespace s103 = game::scene_103;

// The phase list in file 29's free data: three phases of kind 0 (the clock
// restarted on entry), the third ending at 30 s, then the end marker.
constexpr uint32_t kPhaseCuts = 0x801EE000, kPhases = kPhaseCuts + 0x10, kLists = kPhases + 0x100, kSteps = kLists + 0x100;
constexpr uint32_t kPhaseMask = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7);

class Scene103Run : public Scene100Run {
protected:
    Scene103Run() {
        using event_scene_test::step_table;
        scene_id_ = 103;
        scene_number_ = 3;
        cue_mode_ = 0;
        module_file_ = s103::kFile;
        module_bytes_ = event_scene_test::kFile44Bytes;
        cuts_ = {{{0, {step_table<&s103::camera_script>()}},
                  {1, {step_table<&s103::lights_script>()}},
                  {2, {step_table<&s103::set_piece_script>()}},
                  {3, {step_table<&s103::kind283_follower_script>(), step_table<&s103::kind41_follower_script>(),
                       step_table<&s103::waiting_script>()}},
                  {4, {step_table<&s103::cast_script>(), step_table<&s103::kind283_script>(), step_table<&s103::kind47_script>()}},
                  {6, {step_table<&s103::fade_script>(), step_table<&s103::closing_sound_script>()}},
                  {7, {step_table<&s103::message_script>()}}}};
        cut_end_us_ = {900'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f29) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k283, sl::Cast::k47}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        f25.words(sl::director::kPhaseStartCommand, {sl::command::kForce | sl::command::kRun, 0, 0});
        f25.word(sl::handover::kPhaseLists + 4 * scene_number_, kPhaseCuts);
        f29.word(kPhaseCuts, kPhases);
        // (lists, kind, checkpoints, -, time, -, mask): phases 1 and 2 on their checkpoints, 3 on time.
        f29.words(kPhases, {kLists, 0, 4, 0, 0, 0, kPhaseMask, 0});
        f29.words(kPhases + 0x20, {kLists + 0x40, 0, 3, 0, 0, 0, kPhaseMask, 0});
        f29.words(kPhases + 0x40, {0, 0, 0, 0, 0, 30'000'000, kPhaseMask, 0});
        f29.words(kPhases + 0x60, {0, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0});
        // Each listed actor's slot-0 checkpoint, then the end marker.
        const std::pair<uint32_t, uint32_t> first[] = {{0, 11}, {4, 15}, {6, 5}, {7, 17}}, second[] = {{0, 26}, {4, 22}, {6, 14}};
        uint32_t at = kSteps;
        for (const auto& [actor, step] : first) f29.word(kLists + 4 * actor, at), f29.words(at, {step, 0xFFFFFFFF}), at += 8;
        for (const auto& [actor, step] : second) f29.word(kLists + 0x40 + 4 * actor, at), f29.words(at, {step, 0xFFFFFFFF}), at += 8;
        // The camera's floats (times 1 s), the move's divisor, the set piece's template.
        for (uint32_t a = 0x801E6898; a <= 0x801E6B3C; a += 4) f29.single(a, 1.0f);
        f29.dword(0x801E6AF0, 1e6);
        f29.words(s103::kModulePart, {0x51, 10, (1u << 16) | 6, kLightParams});
        // The seven hand-overs: the kind-283 member (actor 4, slot 1) and the camera at their waiting steps.
        f29.words(s103::kTriples, {4, 1, 7, 0, 0, 7, 4, 1, 8, 0, 0, 9, 4, 1, 11, 0, 0, 18, 0, 0, 20, 0, 0, 22, 0, 0, 24});
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 283u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {731u, 1122u}) plant_asset_kind(kind);
        follow_ = &neighbour(sv::spawn_cast_follow_effect, 1);
    }
    Fake* follow_ = nullptr;
};

TEST_F(Scene103Run, TheScenePlaysItsThreePhasesThroughTheDirectorsPhaseMode) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s103::kSupportPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u32(sl::director::kModeCues), 0u);
    size_t fades = fade_->count();
    int fades_over_a_fade = 0;
    uint32_t last_phase = 0;
    std::vector<uint32_t> held_at;  // each phase change: the camera's, the kind-41 member's and the fades' steps
    std::vector<std::pair<uint32_t, uint64_t>> fade_at;  // (phase, scene µs) of each fade begun
    float kind283_x_before_exit = 0.0f;
    int frames = 0;
    for (; frames < 60 * 200 && (slot_step(6, 0) != 23 || slot_step(6, 1) != 10); ++frames) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        frame();
        const uint32_t phase = mem().u32(sl::handover::kPhaseNumber);
        if (phase != last_phase) {
            held_at.insert(held_at.end(), {static_cast<uint32_t>(slot_step(0, 0)), static_cast<uint32_t>(slot_step(4, 0)),
                                           static_cast<uint32_t>(slot_step(6, 0))});
            EXPECT_LT(scene_us(), 2 * kFrameUs) << "the clock restarts with the phase";
            last_phase = phase;
        }
        if (fade_->count() > fades) {
            if (fading) ++fades_over_a_fade;
            fade_at.push_back({phase, scene_us()});
        }
        fades = fade_->count();
        if (slot_step(4, 1) == 14 && root(1) != 0) kind283_x_before_exit = f32(root(1) + 0x04);
    }
    ASSERT_EQ(slot_step(6, 0), 23) << "frames " << frames << ", phase " << mem().u32(sl::handover::kPhaseNumber) << "; camera "
                                   << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0) << ", kind 283 " << slot_step(4, 1)
                                   << ", fades " << slot_step(6, 0) << ", messages " << slot_step(7, 0);
    EXPECT_EQ(mem().u32(sl::handover::kPhaseNumber), 2u);
    // Each change released the scripts on their checkpoints; the camera's wait of 0 µs passes on that frame.
    EXPECT_EQ(held_at, (std::vector<uint32_t>{11 + 1, 15, 5, 26 + 1, 22, 14}));
    // Six fades in their phases, never over a running one; the last at 20 s of the third.
    ASSERT_EQ(fade_at.size(), 6u);
    const uint32_t phases[] = {0, 1, 1, 2, 2, 2};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(fade_at[i].first, phases[i]) << i;
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_GE(fade_at[5].second, 20'000'000u);
    EXPECT_LT(fade_at[5].second, 20'000'000u + 2 * kFrameUs);
    // The six messages in order; the message script rests.
    ASSERT_EQ(message_->count(), 6u);
    const uint32_t texts[] = {0x801E59D0, 0x801E5A84, 0x801E5B04, 0x801E5B80, 0x801E5DAC, 0x801E5FA4};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(message_->calls()[i].a[0], texts[i]) << i;
    EXPECT_EQ(slot_step(7, 0), 38);
    // The followers: slot 0 on the kind-283 member, slot 1 on the kind-41 member, accessors by address.
    ASSERT_EQ(follow_->count(), 2u);
    EXPECT_EQ(follow_->calls()[0].a[0], 0u);
    EXPECT_EQ(follow_->calls()[0].a[1], 0x801D5288u);
    EXPECT_EQ(follow_->calls()[1].a[0], 1u);
    EXPECT_EQ(follow_->calls()[1].a[1], 0x801CE394u);
    // The placements of each phase: the kind-283 member parked, the kind-41 member's y held.
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(1) + 0x04), 5120.0f);
    EXPECT_EQ(kind283_x_before_exit, -4.0f);
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x08), 0.0f);
    EXPECT_EQ(slot_step(4, 0), 23);
    ASSERT_NE(root(2), 0u);
    EXPECT_EQ(f32(root(2) + 0x04), 4.0f);
    // Sounds: the camera's 104 first; the fades' 8, 115 and 93; the closing 532 at 22.6 s.
    ASSERT_FALSE(sounds_.empty());
    EXPECT_EQ(sounds_.front(), 104u);
    for (uint32_t id : {8u, 115u, 93u, 532u}) EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), id), sounds_.end()) << id;
}

}  // namespace scene_103_run_test
