// Scene 114 through the game's frame: area 90 entered through start_area as
// scene 114 (the library's scene 14) loads files 25 and 40 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the library's
// director runs file 40's scripts from step tables behind its data, frame by
// frame through the real support module and kernel, on the test's clock.
// The step tables are the scripts' whole tables as the scene's data lists
// them, the steps another set of the module's routines gives among them
// (their addresses not mapped yet). The scripts played are those whose steps
// up to the run's end are built here (test data: the camera to actor 0; the
// set-up script, short script D, the pulse and the effect models to actor 3's
// slots 0-3); the run ends on the frame the first of them reaches a step of
// the later set (the effect models' step 2, after their first model at
// 4.3 s). The effect spawner is a stand-in that logs its calls.
#include <algorithm>
#include <bit>
#include <set>
#include <vector>

#include "game/scene_114/camera.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/props.h"
#include "game/scene_114/scene_114.h"
#include "game/scene_114/setup.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_114_run_test {

using namespace scene_100_run_test;
namespace s114 = game::scene_114;

// A script's whole step table: each built step's routine, each marked step's
// address where the mark gives it (0 for the steps after a mark's first).
template <const auto* S>
std::vector<uint32_t> whole_table() {
    std::vector<uint32_t> out;
    const auto& built = game::steps::script_vrams<S>;
    size_t next = 0;
    for (const auto& r : S->info())
        for (uint32_t k = 0; k < r.count; ++k) out.push_back(r.later ? (k == 0 ? r.vram : 0) : built[next++]);
    return out;
}
// The script's steps that are marks.
template <const auto* S>
std::set<int32_t> marked_steps() {
    std::set<int32_t> out;
    for (const auto& r : S->info())
        if (r.later)
            for (uint32_t k = 0; k < r.count; ++k) out.insert(r.index + static_cast<int32_t>(k));
    return out;
}

class Scene114Run : public Scene100Run {
protected:
    Scene114Run() {
        scene_id_ = 114;
        scene_number_ = 14;
        module_file_ = s114::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cuts_ = {{{0, {whole_table<&s114::camera_script>()}},
                  {3, {whole_table<&s114::setup_script>(), whole_table<&s114::short_d_script>(), whole_table<&s114::pulse_script>(),
                       whole_table<&s114::effect_model_script>()}}}};
        cut_end_us_ = {60'000'000};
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
    uint32_t prop_part(uint32_t n) { return listed_part(s114::kActor3Pair, n); }
    uint32_t prop(uint32_t n) { return listed_record(s114::kActor3Pair, n); }
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    // Whether a played script stands on a step the later set gives.
    bool on_a_mark() {
        const std::pair<int32_t, const std::set<int32_t>*> slots[] = {
            {slot_step(0, 0), &camera_marks_}, {slot_step(3, 0), &setup_marks_}, {slot_step(3, 3), &model_marks_}};
        return std::any_of(std::begin(slots), std::end(slots), [](const auto& s) { return s.second->count(s.first) != 0; });
    }

    std::set<int32_t> camera_marks_ = marked_steps<&s114::camera_script>(), setup_marks_ = marked_steps<&s114::setup_script>(),
                      model_marks_ = marked_steps<&s114::effect_model_script>();
    Fake* models_ = nullptr;
    std::vector<uint64_t> model_us_;
    std::vector<float> model_x_;
};

TEST_F(Scene114Run, TheSetUpPulseCameraAndFirstModelPlayThroughTheDirectorUntilTheLaterSetsFirstStep) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 114u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 14u);
    // File 40's data in place: the camera's step table first, as the dump's file 40 holds it.
    const auto camera_table = whole_table<&s114::camera_script>();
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
    while (frames < 60 * 10 && !on_a_mark()) {
        frame();
        ++frames;
        greys.push_back(mem().u8(prop(6) + 0x48));
        EXPECT_EQ(mem().u8(prop(6) + 0x49), greys.back());
        eye_back += camera(0x30) < eye_x;
        eye_x = camera(0x30);
    }
    ASSERT_TRUE(on_a_mark()) << "frames " << frames;
    EXPECT_EQ(slot_step(3, 3), 2) << "the effect models reach the later set's step first";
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

}  // namespace scene_114_run_test
