// Scene 111 end to end through the game's frame: area 90 entered through
// start_area as scene 111 (the library's scene 11) loads files 25 and 37 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the module's scripts from step tables
// behind file 37's data (test data: the camera to actor 0, the lights to 1,
// actor 2's prop to 2, actor 3's prop and its eight part scripts to actor 3's
// slots 0-8, the cast to actor 4's slots 0 and 1, the fade to 6), frame by
// frame through the real cast manager, controllers and support module, on the
// test's clock, to the cut's end and the exit it requests. The effect
// spawners are stand-ins that log their calls.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/scene_111/fade.h"
#include "game/scene_111/part_motion.h"
#include "game/scene_111/scene_111.h"
#include "game/scene_111/setup.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_111_run_test {

using namespace scene_100_run_test;
namespace s111 = game::scene_111;

class Scene111Run : public Scene100Run {
protected:
    Scene111Run() {
        using event_scene_test::step_table;
        scene_id_ = 111;
        scene_number_ = 11;
        module_file_ = s111::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cuts_ = {{{0, {step_table<&s111::camera_script>()}},
                  {1, {step_table<&s111::lights_script>()}},
                  {2, {step_table<&s111::actor2_prop_script>()}},
                  {3, {step_table<&s111::actor3_prop_script>(), step_table<&s111::part1_slide_script>(),
                       step_table<&s111::part2_rise_script>(), step_table<&s111::part3_rise_script>(),
                       step_table<&s111::first_idle_script>(), step_table<&s111::second_idle_script>(),
                       step_table<&s111::glow_script>(), step_table<&s111::tracked_effect_script>(),
                       step_table<&s111::effect_model_script>()}},
                  {4, {step_table<&s111::kind41_script>(), step_table<&s111::kind45_script>()}},
                  {6, {step_table<&s111::fade_script>()}}}};
        cut_end_us_ = {31'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f37) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        // The seven parts' template (compact records).
        f37.words(s111::kPropTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The camera's points: 1.0 each, its three durations 1.0 s; the follow block's points.
        for (uint32_t a = 0x801E6B50; a <= 0x801E6D6C; a += 4) f37.single(a, 1.0f);
        const float follow[] = {10.0f, 0.0f, 20.0f, 12.0f, 30.0f, 26.0f, 14.0f, 40.0f, 16.0f, 5.0f, 24.0f, 33.0f};
        for (uint32_t k = 0; k < 12; ++k) f37.single(0x801E6D24 + 4 * k, follow[k]);
        // Microseconds per second; member 0's second walk over 2.3 s by (-55.0, 60.0), its footstep volume.
        for (uint32_t d : {0x801E6D70u, 0x801E6D78u, 0x801E6D80u, 0x801E6D88u, 0x801E6D98u, 0x801E6DA0u, 0x801E6DB8u, 0x801E6DC0u,
                           0x801E6E08u})
            f37.dword(d, 1e6);
        f37.single(0x801E6DA8, 2.3f);
        f37.single(0x801E6DAC, -55.0f);
        f37.single(0x801E6DB0, 60.0f);
        f37.single(0x801E6DB4, 1.0f);
        f37.single(0x801E6D90, 270.0f);
        f37.single(0x801E6D94, 270.0f);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1091u, 1092u, 611u, 615u, 167u}) plant_asset_kind(kind);
        tracked_ = &neighbour(sv::lib::spawn_tracked_effect_a, 1);
        models_ = &neighbour(sv::lib::spawn_effect_model, [this](uint8_t*, vuderu_context* c) {
            model_us_.push_back(scene_us());
            c->r2 = 1;
        });
    }
    void enter() {
        enter_scene([&] { mem().words(s111::kActor2Template, {0x51, 10, (1u << 16) | 6, kLightParams}); });
    }
    uint32_t support_part(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s111::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    uint32_t support_record(uint32_t n) { return support_part(n) == 0 ? 0 : mem().u32(support_part(n) + 0x30); }
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }

    Fake* tracked_ = nullptr;
    Fake* models_ = nullptr;
    std::vector<uint64_t> model_us_;
};

TEST_F(Scene111Run, TheCutPlaysThroughTheDirectorLightsPropsCastAndTheFollowPath) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 111u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 3 && slot_step(4, 0) >= 3 && slot_step(1, 0) == 5; }, 30), 0)
        << "prop " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0) << ", lights " << slot_step(1, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    // Actor 2's prop and actor 3's seven parts.
    const uint32_t part2 = mem().u32(mem().u32(s111::kActor2Pair) + 0x24);
    ASSERT_NE(part2, 0u);
    EXPECT_EQ(mem().u32(mem().u32(part2 + 0x2C) + 0x30), 0x8017AE98u);
    for (uint32_t n = 0; n < 7; ++n) ASSERT_NE(support_record(n), 0u) << n;
    EXPECT_EQ(support_part(7), 0u) << "seven parts";
    EXPECT_EQ(mem().u32(support_record(3) + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u32(support_record(6) + 0x30), 0xC01DA198u);
    EXPECT_EQ(mem().u16(support_record(4) + 0x12), 0x800u);
    EXPECT_EQ(f32(support_record(4) + 0x08), 97.0f);
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(1718), at(585)) << "the build's sound, then the timer's";
    // The tracked effects: thirteen on one frame, once.
    EXPECT_EQ(tracked_->count(), 13u);
    // Two members under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two members";

    std::set<int> xs;
    int sweep_gaps_off = 0, armed_at = -1, path_from = -1, glow_changes = 0, fades_over_a_fade = 0;
    int8_t last_x = light0_x();
    uint32_t last_grey = mem().u8(support_record(6) + 0x48);
    float reference[3] = {};
    size_t fades = fade_->count();
    while (frames_ < 60 * 40 && !(slot_step(0, 0) == 17 && slot_step(4, 0) == 19 && slot_step(4, 1) == 9 && slot_step(6, 0) == 5)) {
        const int32_t camera_was = slot_step(0, 0), stage_was = static_cast<int32_t>(mem().u32(s111::kFollowStage));
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        float before[3] = {};
        for (uint32_t c = 0; c < 3 && root(0) != 0; ++c) before[c] = f32(root(0) + 0x04 + 4 * c);
        frame();
        ++frames_;
        const int8_t x = light0_x();
        xs.insert(x);
        if (x != last_x + 4 && !(last_x == 108 && x == 16)) ++sweep_gaps_off;
        last_x = x;
        if (mem().u8(support_record(6) + 0x48) != last_grey) ++glow_changes, last_grey = mem().u8(support_record(6) + 0x48);
        if (camera_was == 15 && stage_was == 0 && mem().u32(s111::kFollowStage) == 1) {
            armed_at = frames_;
            std::copy(before, before + 3, reference);  // where member 0 stood when the camera ran
            EXPECT_GE(slot_step(3, 2), 2) << "armed once actor 3's slot 2 reaches step 2";
        }
        if (camera_was == 15 && stage_was == 1 && path_from < 0) path_from = frames_;
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(0, 0), 17) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 45 " << slot_step(4, 1) << ", fade " << slot_step(6, 0);
    EXPECT_EQ(slot_step(4, 0), 19);
    EXPECT_EQ(slot_step(4, 1), 9);
    EXPECT_EQ(slot_step(6, 0), 5);
    EXPECT_GE(scene_us(), 28'800'001u) << "the lift and the rise end at 28,800,001 us";
    // The sweep: every frame by 4, 16 after 108, never 112.
    EXPECT_EQ(sweep_gaps_off, 0);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    // The follow path: armed on one frame, run from the next, about the member's place then.
    ASSERT_GT(armed_at, 0);
    EXPECT_EQ(path_from, armed_at + 1);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x50), reference[0]);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x54), reference[1] + 16.5f);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x58), reference[2]);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x28), 45.5f - 20.0f) << "eye end z offset: 45.5 - [0x801E6D2C]";
    // Part 0 slid to near -5.0 (never set to it), part 1 to near 20.0; parts 2 and 3 risen together.
    EXPECT_GT(f32(support_record(0) + 0x04), -5.1f);
    EXPECT_LT(f32(support_record(0) + 0x04), -5.0f);
    EXPECT_GT(f32(support_record(1) + 0x04), 20.0f);
    EXPECT_LT(f32(support_record(1) + 0x04), 20.1f);
    EXPECT_GT(f32(support_record(2) + 0x08), 9.0f + 120.0f);
    EXPECT_LT(f32(support_record(2) + 0x08), 9.0f + 121.0f);
    EXPECT_EQ(f32(support_record(2) + 0x08), f32(support_record(3) + 0x08));
    EXPECT_EQ(f32(support_record(4) + 0x08), 97.0f) << "parts 4 and 5 keep their place";
    EXPECT_GT(glow_changes, 60 * 20) << "part 6 glows every frame";
    // Member 0 risen from its start; member 1 lifted; the fades; the effect models.
    EXPECT_GT(f32(root(0) + 0x08), f32(s111::kKind41Start) + 100.0f) << "the rise from actor 0's step 12 to 28,800,001 us";
    EXPECT_GT(f32(root(1) + 0x08), f32(s111::kKind45Start) + 120.0f);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    ASSERT_EQ(model_us_.size(), 2u);
    EXPECT_GE(model_us_[0], 15'700'000u);
    EXPECT_LT(model_us_[0], 15'700'000u + kFrameUs);
    EXPECT_GE(model_us_[1], 18'800'001u);
    EXPECT_EQ(sounds_.end() - std::find(sounds_.begin(), sounds_.end(), 8), 1) << "sound 8 last, with the closing fade";
    // The cut plays to its end at 31 s; the director ends the scene and requests its exit area.
    ASSERT_GT(frames_until([&] { return director() == 0 || director_state() == v::event_scene_done_state; }, 60 * 5), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scene_111_run_test
