// Scene 114 through the game's frame: area 90 entered through start_area as
// scene 114 (the library's scene 14) loads files 25 and 40 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the library's
// director runs file 40's scripts from step tables behind its data, frame by
// frame through the real support module and kernel, on the test's clock.
// The opening: the camera on actor 0 and the set-up script, short script D,
// the pulse and the effect models on actor 3's slots 0-3 (test data) until
// the effect models' step 2, after their first model at 4.3 s; the effect
// spawner a stand-in that logs its calls. The whole cut: every script of the
// file on the actors its waits name (the support cast on actor 3, the cast
// on actor 4; as test data the camera on 0, the lights on 1, actor 2's part
// on 2, the fade on 6) through the real cast manager, controllers and effect
// library, to the fade to white and every script's rest.
#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <vector>

#include "game/scene_114/camera.h"
#include "game/scene_114/cast.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/props.h"
#include "game/scene_114/scene_114.h"
#include "game/scene_114/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_114_run_test {

using namespace scene_100_run_test;
namespace s114 = game::scene_114;

using event_scene_test::step_table;

// Scene 114 (the library's scene 14) from file 40, its step tables behind its data; its props.
class Scene114Module : public Scene100Run {
protected:
    Scene114Module() {
        scene_id_ = 114;
        scene_number_ = 14;
        module_file_ = s114::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cut_end_us_ = {60'000'000};
    }
    uint32_t prop_part(uint32_t n) { return listed_part(s114::kActor3Pair, n); }
    uint32_t prop(uint32_t n) { return listed_record(s114::kActor3Pair, n); }
};

class Scene114Run : public Scene114Module {
protected:
    Scene114Run() {
        cuts_ = {{{0, {step_table<&s114::camera_script>()}},
                  {3, {step_table<&s114::setup_script>(), step_table<&s114::short_d_script>(), step_table<&s114::pulse_script>(),
                       step_table<&s114::effect_model_script>()}}}};
    }
    void add_to_dump(FileBytes&, FileBytes& f40) override {
        // Parts 2-6's template (compact records).
        f40.words(s114::kModuleTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The camera's first path: 100 s from eye x -4.1 to 9.5; its other floats 1.0, the field of view 40.0.
        for (uint32_t a = 0x801E84F0; a < 0x801E87D4; a += 4) f40.single(a, 1.0f);
        f40.single(0x801E84F0, 40.0f);
        f40.single(0x801E84F4, 100.0f);
        for (uint32_t d : {0x801E87D8u, 0x801E87E8u}) f40.dword(d, 1e6);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {1092u, 611u, 615u, 167u}) plant_asset_kind(kind);
        models_ = &neighbour(sv::lib::spawn_effect_model, [this](uint8_t*, vuderu_context* c) {
            model_x_.push_back(std::bit_cast<float>(static_cast<uint32_t>(c->r5)));  // before the clock's call takes a1
            model_us_.push_back(scene_us());
            c->r2 = 1;
        });
    }
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    Fake* models_ = nullptr;
    std::vector<uint64_t> model_us_;
    std::vector<float> model_x_;
};

TEST_F(Scene114Run, TheSetUpPulseCameraAndFirstModelPlayThroughTheDirectorToTheEffectModelsSecondStep) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 114u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 14u);
    // File 40's data in place: the camera's step table first, as the dump's file 40 holds it.
    const auto camera_table = step_table<&s114::camera_script>();
    for (uint32_t k = 0; k < camera_table.size(); ++k) EXPECT_EQ(mem().u32(tables_at_ + 4 * k), camera_table[k]) << k;
    EXPECT_EQ(camera_table.size(), 25u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 2 && slot_step(3, 1) == 3 && slot_step(3, 2) == 2; }, 30), 0)
        << "set-up " << slot_step(3, 0) << ", short D " << slot_step(3, 1) << ", pulse " << slot_step(3, 2);
    // The seven props the kernel made, parts 0 and 1 hidden, the lit parts' words.
    for (uint32_t n = 0; n < 7; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop_part(7), 0u) << "seven parts";
    EXPECT_EQ(mem().u8(prop_part(0) + 0x22), 0u);
    EXPECT_EQ(mem().u8(prop_part(1) + 0x22), 0u);
    EXPECT_NE(mem().u8(prop_part(2) + 0x22), 0u);
    EXPECT_EQ(mem().u32(prop(1) + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u32(prop(6) + 0x30), 0xC01DA198u);
    EXPECT_EQ(f32(prop(0) + 0x08), 145.0f);
    EXPECT_EQ(f32(prop(5) + 0x04), 20.0f);
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(131), at(1719)) << "the camera's opening sound, then the build's";
    EXPECT_LT(at(1719), static_cast<long>(sounds_.size()));

    std::vector<uint8_t> greys;
    int eye_back = 0;
    float eye_x = camera(0x30);
    int frames = 0;
    const auto second_step = [&] { return slot_step(3, 3) >= 2; };
    while (frames < 60 * 10 && !second_step()) {
        frame();
        ++frames;
        greys.push_back(mem().u8(prop(6) + 0x48));
        EXPECT_EQ(mem().u8(prop(6) + 0x49), greys.back());
        eye_back += camera(0x30) < eye_x;
        eye_x = camera(0x30);
    }
    ASSERT_TRUE(second_step()) << "frames " << frames;
    EXPECT_EQ(slot_step(3, 3), 2) << "the effect models wait for 5.3 s";
    EXPECT_EQ(slot_step(0, 0), 1) << "the camera still on its first path";
    EXPECT_EQ(slot_step(3, 0), 2) << "the set-up waits for 20.6 s";
    EXPECT_EQ(slot_step(3, 1), 3) << "short script D rests";
    EXPECT_EQ(slot_step(3, 2), 2) << "the pulse runs";
    EXPECT_GE(scene_us(), 4'300'000u);
    EXPECT_LT(scene_us(), 4'300'000u + 2 * kFrameUs);
    // The first model, once, at 4.3 s.
    ASSERT_EQ(model_us_.size(), 1u);
    EXPECT_GE(model_us_[0], 4'300'000u);
    EXPECT_EQ(model_x_[0], 58.0f);
    // The camera on its path: eye x from -4.1 towards 9.5 over 100 s, the field of view held.
    EXPECT_EQ(eye_back, 0);
    EXPECT_GT(camera(0x30), -4.1f);
    EXPECT_LT(camera(0x30), -4.1f + 13.6f * 0.05f);
    // The pulse climbs 128..255 and falls to 127, every frame.
    ASSERT_GT(greys.size(), 62u);
    const auto first = std::find(greys.begin(), greys.end(), 128);
    ASSERT_NE(first, greys.end());
    EXPECT_EQ(*std::max_element(greys.begin(), greys.end()), 255u);
    EXPECT_EQ(*std::min_element(first, greys.end()), 127u);
    int unchanged = 0;
    for (size_t k = 1; k < greys.size(); ++k) unchanged += greys[k] == greys[k - 1];
    EXPECT_LE(unchanged, 2 * static_cast<int>(greys.size() / 62 + 1)) << "only at the turns";
    // Part 0 still hidden before 20.6 s.
    EXPECT_EQ(mem().u8(prop_part(0) + 0x22), 0u);
}

class Scene114Cut : public Scene114Module {
protected:
    Scene114Cut() {
        cuts_ = {{{0, {step_table<&s114::camera_script>()}},
                  {1, {step_table<&s114::lights_script>()}},
                  {2, {step_table<&s114::actor2_script>()}},
                  {3, {step_table<&s114::setup_script>(), step_table<&s114::prop1_script>(), step_table<&s114::hold_a_script>(),
                       step_table<&s114::hold_b_script>(), step_table<&s114::short_c_script>(), step_table<&s114::short_d_script>(),
                       step_table<&s114::pulse_script>(), step_table<&s114::effect_model_script>(),
                       step_table<&s114::tracked_effect_script>(), step_table<&s114::short_e_script>()}},
                  {4, {step_table<&s114::kind41_script>(), step_table<&s114::kind45_script>()}},
                  {6, {step_table<&s114::fade_script>()}}}};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f40) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        f40.words(s114::kModuleTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The camera's paths 1 s each (all their floats 1.0), the first field of view 40.0.
        for (uint32_t a = 0x801E84F0; a < 0x801E87D4; a += 4) f40.single(a, 1.0f);
        f40.single(0x801E84F0, 40.0f);
        // Microseconds per second for every seconds timer; the descents' length; member 1's approach over 9.0 s.
        for (uint32_t d : {0x801E87D8u, 0x801E87E8u, 0x801E87F0u, 0x801E87F8u, 0x801E8808u, 0x801E8810u, 0x801E88A8u, 0x801E88B0u,
                           0x801E88E8u, 0x801E88F8u, 0x801E8900u})
            f40.dword(d, 1'000'000.0);
        for (uint32_t a : {0x801E87E0u, 0x801E8800u}) f40.single(a, s114::kDescent);
        f40.single(0x801E88F0, 9.0f);
        // Member 1's place at 20.6 s; the two tracked effects' angles.
        for (const auto& [a, v] : {std::pair{0x801E88B8u, -12.0f}, std::pair{0x801E88BCu, 145.0f}, std::pair{0x801E88C0u, 42.0f},
                                   std::pair{0x801E8854u, 45.0f}, std::pair{0x801E8858u, 135.0f}})
            f40.single(a, v);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        plant_kind(41, 1041, 2041);
        for (uint32_t kind : {1091u, 1092u, 611u, 615u, 167u}) plant_asset_kind(kind);
        // The library's spawners, watched (each call's frame and first values), then called.
        for (const auto& [vram, log] : {std::pair{sv::lib::spawn_effect_model, &models_}, std::pair{sv::lib::spawn_tracked_effect_a, &glows_},
                                        std::pair{sv::lib::spawn_tracked_effect_b, &embers_}}) {
            vuderu_func* real = vuderu::overlays::find_function(vram);
            ASSERT_NE(real, nullptr);
            const bool model = vram == sv::lib::spawn_effect_model;
            neighbour(vram, [this, real, log, model](uint8_t* r, vuderu_context* c) {
                // A model's x is a1; a tracked effect's a1 its x after the index word in a0.
                log->push_back({frames_, std::bit_cast<float>(static_cast<uint32_t>(c->r5)), model ? 0u : static_cast<uint32_t>(c->r4)});
                real(r, c);
            });
        }
        neighbour(game::vram::sound_play, [this](uint8_t*, vuderu_context* c) {
            sounds_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF);
            sound_us_[static_cast<uint32_t>(c->r4) & 0xFFFF].push_back(scene_us_now_);
        });
    }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }
    // Each script at its rest: (actor, slot, step).
    static constexpr int kRests[][3] = {{0, 0, 24}, {1, 0, 2}, {2, 0, 2}, {3, 0, 8}, {3, 1, 7}, {3, 2, 1}, {3, 3, 1}, {3, 4, 3},
                                        {3, 5, 3}, {3, 6, 2}, {3, 7, 15}, {3, 8, 3}, {3, 9, 3}, {4, 0, 40}, {4, 1, 8}, {6, 0, 5}};
    bool all_rest() {
        return std::all_of(std::begin(kRests), std::end(kRests), [&](const auto& r) { return slot_step(r[0], r[1]) == r[2]; });
    }
    std::string steps_now() {
        std::string out;
        for (const auto& r : kRests) out += " " + std::to_string(r[0]) + "/" + std::to_string(r[1]) + ":" + std::to_string(slot_step(r[0], r[1]));
        return out;
    }
    struct Spawn {
        int frame;
        float x;
        uint32_t index_word;
    };
    std::vector<Spawn> models_, glows_, embers_;
    std::map<uint32_t, std::vector<uint64_t>> sound_us_;
    uint64_t scene_us_now_ = 0;
};

TEST_F(Scene114Cut, TheCutPlaysThroughTheDirectorToTheFadeToWhiteWithEveryScriptAtRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 114u);
    std::set<int> xs;
    bool part1_early = false;
    float part0_top = -1000.0f, member0_stage1_top = -1000.0f, member1_low = 1000.0f;
    int member0_falls = 0;
    while (frames_ < 60 * 50 && !all_rest()) {
        scene_us_now_ = scene_us();
        const bool lifting = slot_step(4, 0) == 39 && mem().u32(s114::kLiftStage) == 1;
        const float y0_before = root(0) != 0 ? f32(root(0) + 0x08) : 0.0f;
        const bool sweeping = slot_step(1, 0) == 2;
        watched_frame();
        if (sweeping) xs.insert(light0_x());
        if (scene_us_now_ + kFrameUs < 20'600'000 && prop_part(1) != 0) part1_early |= mem().u8(prop_part(1) + 0x22) != 0;
        if (slot_step(3, 0) == 7) part0_top = std::max(part0_top, f32(prop(0) + 0x08));
        if (lifting && mem().u32(s114::kLiftStage) == 1) {
            member0_stage1_top = std::max(member0_stage1_top, f32(root(0) + 0x08));
            member0_falls += f32(root(0) + 0x08) < y0_before;
        }
        if (slot_step(4, 1) == 4 || slot_step(4, 1) == 5) member1_low = std::min(member1_low, f32(root(1) + 0x08));
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << ";" << steps_now();
    EXPECT_GT(scene_us(), 40'966'667u) << "the last ramp ends at 40,966,667 us";
    // The lights: three, light 0 swept through 16 .. 108.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    // Part 1 shown at 20.6 s, not before; part 0's last rise 147.0 + 121.0 f ending short of 268.0.
    EXPECT_FALSE(part1_early);
    EXPECT_EQ(mem().u8(prop_part(1) + 0x22), 1u);
    EXPECT_LT(part0_top, 268.0f);
    EXPECT_GT(part0_top, 266.0f);
    EXPECT_EQ(f32(prop(0) + 0x08), part0_top) << "the frame the timer passed wrote nothing";
    // Sounds: 578 and 579 at part 1's descent, 581 at 32,966,667 us, 582 at 36,466,667 us, 576 once.
    ASSERT_EQ(sound_us_[581].size(), 1u);
    EXPECT_GE(sound_us_[581][0] + kFrameUs, 32'966'667u);
    EXPECT_LT(sound_us_[581][0], 32'966'667u + kFrameUs);
    for (uint32_t id : {576u, 578u, 579u, 582u, 577u, 1719u}) EXPECT_EQ(sound_us_[id].size(), 1u) << id;
    EXPECT_GE(sound_us_[582][0] + kFrameUs, 36'466'667u);
    // Sound 580 plays on the 39th call of step 39's phase 1, only when that phase lasts so long.
    EXPECT_EQ(sound_us_[580].size(), mem().u32(s114::kPhaseOneCalls) >= 39 ? 1u : 0u) << mem().u32(s114::kPhaseOneCalls);
    // Effect models: 1 + 2 + 1 + 2 + 3 + 2 + 2 + 1 + 10, step 14's ten on ten frames in a row.
    ASSERT_EQ(models_.size(), 24u);
    for (size_t k = 15; k < 24; ++k) EXPECT_GT(models_[k].frame, models_[k - 1].frame) << k;
    EXPECT_EQ(models_[14].x, 1.0f);
    EXPECT_EQ(models_[23].x, -12.0f);
    // Tracked effects: the second set's 4 + 4 + 4 (step 13's on four frames in a row), the first set's 16 in one frame.
    ASSERT_EQ(embers_.size(), 12u);
    EXPECT_EQ(embers_[8].index_word, 0x801E8920u);
    for (size_t k = 9; k < 12; ++k) EXPECT_EQ(embers_[k].frame, embers_[k - 1].frame + 1) << k;
    ASSERT_EQ(glows_.size(), 16u);
    EXPECT_EQ(glows_.front().frame, glows_.back().frame);
    EXPECT_EQ(glows_[0].x, glows_[6].x) << "the first and the seventh alike";
    EXPECT_EQ(glows_[15].index_word, 0x801E89CCu);
    // Member 0 placed at x 7.0, then at -28.0; lifted 0 .. 122.0 in stage 1 and 122.0 + 121.0 f in stage 2, short of 243.0.
    EXPECT_EQ(f32(root(0) + 0x04), -28.0f);
    EXPECT_EQ(member0_falls, 0);
    EXPECT_LT(member0_stage1_top, 122.0f);
    EXPECT_GT(member0_stage1_top, 120.0f);
    EXPECT_LT(f32(root(0) + 0x08), 243.0f);
    EXPECT_GT(f32(root(0) + 0x08), 240.0f);
    // Member 1: from its place at 20.6 s (y 145.0) toward 25.0 over the data's 9.0 s until 30,966,667 us, the
    // phases lasting 9.03 s: a little past 25.0, unclamped. Then up; its last ramp toward 268.0.
    EXPECT_EQ(f32(root(1) + 0x04), -12.0f);
    EXPECT_LT(member1_low, 25.0f);
    EXPECT_GT(member1_low, 24.5f);
    EXPECT_LT(f32(root(1) + 0x08), 268.0f);
    EXPECT_GT(f32(root(1) + 0x08), 200.0f);
    EXPECT_EQ(fade_->count(), 1u) << "the fade to white";
}

}  // namespace scene_114_run_test
