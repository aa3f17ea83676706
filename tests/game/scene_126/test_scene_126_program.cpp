// Scene 126 end to end through the game's frame: area 90 entered through
// start_area as scene 126 (the library's scene 26) loads files 25 and 52 by
// the code-set loader and file 100 as the scene module from a synthetic dump;
// the library's director runs the module's nine scripts from step tables
// behind file 52's data (the camera on actor 0, the lights on actor 1, the
// set, the bursts and the pulses on actor 3's slots 0-2, the set object's,
// the cast on actor 4's slots 0-2, the fade on actor 6) frame by frame through
// the real cast manager, the kind-41, 285 and 286 controllers and the support
// module (the library's effect spawn a stand-in that keeps its arguments), to
// the fade to black and every script's rest.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <set>

#include "game/scene_126/bursts.h"
#include "game/scene_126/camera.h"
#include "game/scene_126/cast.h"
#include "game/scene_126/fades.h"
#include "game/scene_126/lights.h"
#include "game/scene_126/scene_126.h"
#include "game/scene_126/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_126/scene_126_golden.h"

namespace scene_126_run_test {

using namespace scene_100_run_test;
namespace s126 = game::scene_126;
namespace golden = scene_126_oracle;
using A = std::array<uint32_t, 3>;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;

class Scene126Run : public Scene100Run {
protected:
    Scene126Run() {
        using event_scene_test::step_table;
        scene_id_ = 126;
        scene_number_ = 26;
        module_file_ = s126::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s126::camera_script>()}},
                  {1, {step_table<&s126::light_script>()}},
                  {3, {step_table<&s126::set_script>(), step_table<&s126::burst_script>(), step_table<&s126::pulse_script>()}},
                  {4, {step_table<&s126::cast_script>(), step_table<&s126::kind285_script>(), step_table<&s126::kind286_script>()}},
                  {6, {step_table<&s126::fade_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f52) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k285, sl::Cast::k286});
        // The module's floats: positions of a few units, the two moves 2.0 s and 1.5 s, the scale factor 1.5.
        for (uint32_t a = 0x801E5930; a <= 0x801E5A74; a += 4) f52.single(a, data(a));
        f52.single(0x801E593C, 2.0f);
        f52.single(0x801E5978, 1.5f);
        f52.single(0x801E5A68, 1.5f);
        for (uint32_t k = 0; k < 8; ++k) f52.words(s126::part_template(k), {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 285u, 286u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1136u, 888u, 1137u}) plant_asset_kind(kind);
        // The library's one-object effect spawn, a stand-in that keeps its arguments (x, z, the last word).
        neighbour(sv::effect_object_spawn, [this](uint8_t* r, vuderu_context* c) {
            spawned_.push_back({std::bit_cast<uint32_t>(c->f12.fl), static_cast<uint32_t>(c->r6),
                                vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x1C)});
            c->r2 = 1;
        });
    }
    std::vector<std::array<uint32_t, 3>> spawned_;
    static float data(uint32_t a) { return 1.0f + static_cast<float>(a - 0x801E5930) / 64.0f; }
    bool all_rest() {
        return slot_step(0, 0) == 5 && slot_step(1, 0) == 3 && slot_step(3, 2) == 2 && slot_step(3, 0) == 5 && slot_step(3, 1) == 3 &&
               slot_step(4, 0) == 8 && slot_step(4, 1) == 6 && slot_step(4, 2) == 8 && slot_step(6, 0) == 8;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    A colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
};

TEST_F(Scene126Run, TheCutPlaysThroughTheDirectorToTheFadeWithEveryScriptAtItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 126u);
    std::map<std::pair<int, int32_t>, uint64_t> passed_at;  // (actor * 10 + slot, step) -> scene clock after
    std::map<std::pair<int, int32_t>, int> passed_frame;
    std::vector<A> ambient;   // after each frame of the pulses
    std::vector<uint32_t> alpha6;
    std::vector<uint32_t> growth;  // part 9's x scale each frame it is shown
    int bursts = 0, burst_frames = 0;
    float tremble = 0.0f;  // the kind-285 actor's farthest x from its captured 0.0
    while (frames_ < 60 * 40 && !all_rest()) {
        std::map<int, int32_t> was;
        for (const int key : {0, 10, 30, 31, 32, 40, 41, 42, 60}) was[key] = slot_step(key / 10, key % 10);
        const bool pulsing = slot_step(3, 2) == 2, bursting = slot_step(3, 1) == 2;
        frame();
        ++frames_;
        for (const auto& [key, step] : was)
            if (slot_step(key / 10, key % 10) != step) passed_at[{key, step}] = scene_us(), passed_frame[{key, step}] = frames_;
        if (pulsing) ambient.push_back(colour(sl::lights::ambient)), alpha6.push_back(mem().u8(set_record(6) + 0x4B));
        if (was[30] == 4) growth.push_back(mem().u32(set_record(9) + 0x18));
        if (bursting) ++burst_frames;
        const int k285 = slot_step(4, 1);
        if ((k285 == 4 || k285 == 5) && root(1) != 0) tremble = std::max(tremble, std::abs(f32(root(1) + 0x04)));
        if (bursting && slot_step(3, 1) == 3) ++bursts;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", pulses " << slot_step(3, 2) << ", set "
                            << slot_step(3, 0) << ", bursts " << slot_step(3, 1) << ", cast " << slot_step(4, 0) << ", 285 "
                            << slot_step(4, 1) << ", 286 " << slot_step(4, 2) << ", fade " << slot_step(6, 0);
    RecordProperty("frames", frames_);
    RecordProperty("bursts", bursts);
    const auto at = [&](int key, int32_t step) { return passed_at.count({key, step}) ? passed_at[{key, step}] : 0; };
    const auto frame_of = [&](int key, int32_t step) { return passed_frame.count({key, step}) ? passed_frame[{key, step}] : -1000; };

    // The set: ten parts under actor 3's driver object, part 9 the library's model, 8 and 9 hidden.
    EXPECT_EQ(parts_under(mem().u32(kSetPair)), 10u);
    EXPECT_EQ(mem().u32(set_record(9) + 0x28), 0x801D9908u);
    EXPECT_EQ(f32(set_record(0) + 0x0C), 125.0f);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 8) + 0x22), 0u);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 9) + 0x22), 0u);
    // Part 9 shown on the 17th frame of step 3, grown over the next 30 frames
    // (the timer reads 1 on the first), then hidden.
    EXPECT_EQ(frame_of(30, 3) - frame_of(30, 2), 17);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 528u), 1);
    EXPECT_EQ(growth, std::vector<uint32_t>(std::begin(golden::kGrowth) + 1, std::end(golden::kGrowth)));

    // The lights: two, and from the frame both exist the three pulses in lockstep.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{179, 179, 179}));
    ASSERT_GT(ambient.size(), 200u);
    for (std::size_t k = 0; k < ambient.size(); ++k) {
        const bool up = (k / 31) % 2 == 0;
        const std::size_t c = k % 31;
        const uint32_t r = up ? golden::kRedRise[c] : golden::kRedFall[c], g = up ? golden::kGreenRise[c] : golden::kGreenFall[c];
        ASSERT_EQ(ambient[k], (A{r, g, g})) << k;
        ASSERT_EQ(alpha6[k], up ? golden::kAlphaRise[c] : golden::kAlphaFall[c]) << k;
    }
    EXPECT_GE(at(32, 0), at(30, 1)) << "the pulses wait for the set";

    // The camera: the near distance, sounds 141 and 1280, the second move at 10.3 s, the final view after kind 286's step 6.
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 141u), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1280u), 1);
    EXPECT_GE(at(0, 2), 10'300'000u);
    EXPECT_LT(at(0, 2), 10'400'000u);
    EXPECT_GE(frame_of(0, 4), frame_of(42, 5));

    // The bursts from 11.3 s, each of 34 frames, while the kind-285 script is at step 5 or below.
    EXPECT_GE(at(31, 1), 11'300'000u);
    EXPECT_LT(at(31, 1), 11'400'000u);
    EXPECT_GT(bursts, 3);
    EXPECT_EQ(burst_frames, 34 * bursts);
    EXPECT_GE(frame_of(31, 2), frame_of(41, 5)) << "the burst running when the actor is gone is finished";
    ASSERT_EQ(spawned_.size(), 19u * static_cast<uint32_t>(bursts));
    EXPECT_EQ(spawned_[0], (std::array<uint32_t, 3>{std::bit_cast<uint32_t>(data(0x801E5A20)), 0x42173333, 40}));
    EXPECT_EQ(spawned_[1], (std::array<uint32_t, 3>{0xC0200000, 0x41FA6666, 40}));
    EXPECT_EQ(spawned_[18], (std::array<uint32_t, 3>{std::bit_cast<uint32_t>(data(0x801E5A60)), 0x42080000, 40}));
    EXPECT_EQ(spawned_[19], spawned_[0]) << "each burst the same";

    // The kind-41 actor's second animation on the 32nd frame after 8.3 s.
    EXPECT_EQ(frame_of(40, 5) - frame_of(40, 4), 32);
    // The kind-285 actor: shown at 10.3 s with sound 529, faded out over 160 frames from 11.3 s, then away at x = 5120.
    EXPECT_GE(at(41, 3), 10'300'000u);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 529u), 1);
    EXPECT_EQ(frame_of(41, 5) - frame_of(41, 4), 160) << "e = 1 ... 160";
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(1) + 0x04), 5120.0f);
    EXPECT_EQ(f32(root(1) + 0x08), -15.0f);
    EXPECT_GT(tremble, 0.0f);
    EXPECT_LE(tremble, 0.5f) << "within 0.5 of the captured x";
    // The kind-286 actor brought into view at 10.3 s, its last animation from 17.0 s.
    ASSERT_NE(root(2), 0u);
    EXPECT_EQ(f32(root(2) + 0x04), 0.0f);
    EXPECT_EQ(f32(root(2) + 0x0C), data(0x801E5A74));
    EXPECT_GE(at(42, 6), 17'000'000u);

    // The fade to black at 21.0 s with sound 10.
    EXPECT_GE(at(60, 6), 21'000'000u);
    EXPECT_LT(at(60, 6), 21'100'000u);
    EXPECT_EQ(fade_->count(), 1u);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 10u), 1);
}

}  // namespace scene_126_run_test
