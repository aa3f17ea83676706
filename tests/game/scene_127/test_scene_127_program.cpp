// Scene 127 through the game's frame: area 90 entered through start_area as
// scene 127 (the library's scene 27) loads files 25 and 53 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the module's twelve scripts from step tables
// behind file 53's data (the camera on actor 0; the lights on actor 1; the
// set build, part 8's fade-in, the burst, the effect waves and the pulses on
// actor 3's slots 0-4, the set object's, whose gathered table the set parts'
// steps read; the cast, the kind-45 and the
// kind-286 actors on actor 4's slots 0-2; the closing fade on actor 6; the
// messages on actor 7) frame by frame through the real cast manager, the
// kind-41, kind-45 and kind-286 controllers, the library's effects and the
// support module, until every script rests. The message script's 21 triples
// name the scripts whose waits have its done steps as their thresholds.
#include <algorithm>
#include <array>
#include <set>

#include "game/scene_127/camera.h"
#include "game/scene_127/cast.h"
#include "game/scene_127/effects.h"
#include "game/scene_127/kind286.h"
#include "game/scene_127/kind45.h"
#include "game/scene_127/lights.h"
#include "game/scene_127/messages.h"
#include "game/scene_127/pulses.h"
#include "game/scene_127/scene_127.h"
#include "game/scene_127/stage_build.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_127/scene_127_golden.h"

namespace scene_127_run_test {

using namespace scene_100_run_test;
namespace s127 = game::scene_127;
namespace golden = scene_127_oracle;
using A = std::array<uint32_t, 3>;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;
// Each done step of the message script, its list and the listed steps of the
// camera, the cast and the kind-45 actor (0: not listed).
const std::vector<ListedPoint> kPoints = {
    {6, 0x801E94A0, {0, 0, 16}},   {9, 0x801E94AC, {0, 24, 0}},  {12, 0x801E94B8, {0, 29, 0}}, {15, 0x801E94C4, {0, 30, 17}},
    {20, 0x801E94DC, {0, 35, 22}}, {23, 0x801E94F4, {7, 0, 23}}, {28, 0x801E950C, {9, 0, 28}}, {31, 0x801E9524, {0, 0, 29}},
    {36, 0x801E9530, {0, 0, 34}},  {39, 0x801E953C, {10, 0, 35}}, {44, 0x801E9554, {12, 0, 40}}, {47, 0x801E956C, {0, 0, 41}},
    {52, 0x801E9578, {0, 0, 46}},  {55, 0x801E9584, {0, 0, 47}}, {60, 0x801E9590, {0, 0, 52}},
};
// The effect objects' templates in the library's data: the first two
// waves' own setups with their part templates; the third wave's objects idle.
constexpr uint32_t kSparkleObject = 0x801DA53C, kEmberObject = 0x801DA580, kListCObject = 0x801DA5C4;
constexpr uint32_t kIdleState = 0x801EFF80;
constexpr uint32_t kEffectTypes[] = {0x46580000, 0x46580001, 0x46580002};

class Scene127Run : public Scene100Run {
protected:
    Scene127Run() {
        using event_scene_test::step_table;
        scene_id_ = 127;
        scene_number_ = 27;
        module_file_ = s127::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s127::camera_script>()}},
                  {1, {step_table<&s127::light_script>()}},
                  {3, {step_table<&s127::set_build_script>(), step_table<&s127::part8_script>(), step_table<&s127::burst_script>(),
                       step_table<&s127::wave_script>(), step_table<&s127::pulse_script>()}},
                  {4, {step_table<&s127::cast_script>(), step_table<&s127::kind45_script>(), step_table<&s127::kind286_script>()}},
                  {6, {step_table<&s127::closing_script>()}},
                  {7, {step_table<&s127::message_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    // The module's floats: 1.0 + (a - 0x801E98A0) / 256, a few units each.
    static float data(uint32_t a) { return 1.0f + static_cast<float>(a - 0x801E98A0) / 256.0f; }
    void add_to_dump(FileBytes& f25, FileBytes& f53) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k286});
        for (uint32_t a = 0x801E98A0; a <= 0x801E9988; a += 4) f53.single(a, data(a));
        for (uint32_t n = 0; n < 8; ++n) f53.words(s127::kTemplates + 16 * n, {0x51, 10 + n, (1u << 16) | 12, kLightParams});
        // The waves' records: positions and rates, a period of 40 frames.
        const std::pair<uint32_t, uint32_t> lists[] = {{s127::kWave1, 28}, {s127::kWave2, 32}, {s127::kWave3, 32}};
        const uint32_t counts[] = {20, 55, 60};
        for (uint32_t l = 0; l < 3; ++l)
            for (uint32_t k = 0; k < counts[l]; ++k) {
                const uint32_t r = lists[l].first + lists[l].second * k;
                for (uint32_t w = 0; w < 6; ++w) f53.single(r + 4 * w, static_cast<float>(k) + 0.25f * static_cast<float>(w));
                f53.words(r + 24, {40});
                if (lists[l].second == 32) f53.words(r + 28, {40});
            }
        plant_lists(f53, kPoints);
        const std::pair<uint32_t, uint32_t> effects[] = {
            {kSparkleObject, sl::vram::sparkle_setup_state}, {kEmberObject, sl::vram::ember_setup_state}, {kListCObject, kIdleState}};
        for (uint32_t n = 0; n < 3; ++n) f25.words(effects[n].first, {kEffectTypes[n], 4, 0, effects[n].second, 0});
        for (uint32_t t : {0x801DA550u, 0x801DA594u}) f25.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 286u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1136u, 882u, 1137u, 1139u, 1140u, 1141u}) plant_asset_kind(kind);
        neighbour(kIdleState);
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) { points_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF); });
    }
    bool all_rest() {
        return slot_step(0, 0) == 14 && slot_step(1, 0) == 7 && slot_step(3, 4) == 5 && slot_step(3, 0) == 10 && slot_step(3, 1) == 6 &&
               slot_step(3, 2) == 7 && slot_step(3, 3) == 7 && slot_step(4, 0) == 44 && slot_step(4, 1) == 59 && slot_step(4, 2) == 10 &&
               slot_step(6, 0) == 8 && slot_step(7, 0) == 63;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    A ambient() {
        return {mem().u8(sl::lights::kBlock + sl::lights::ambient), mem().u8(sl::lights::kBlock + sl::lights::ambient + 1),
                mem().u8(sl::lights::kBlock + sl::lights::ambient + 2)};
    }
    // The set object's effect children of each wave's type.
    std::array<uint32_t, 3> effects() {
        std::array<uint32_t, 3> n{};
        if (mem().u32(kSetPair) == 0) return n;
        for (uint32_t o : children(mem().u32(kSetPair)))
            for (uint32_t t = 0; t < 3; ++t) n[t] += mem().u32(o + 0x10) == kEffectTypes[t];
        return n;
    }
    std::vector<uint32_t> points_;
};

TEST_F(Scene127Run, TheTwelveScriptsPlayThroughTheDirectorMeetingAtEveryRendezvousToTheirRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 127u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 40), 0)
        << "set build " << slot_step(3, 0) << ", cast " << slot_step(4, 0);
    // The set: ten parts as the builder left them; the cast chained.
    for (uint32_t n = 0; n < 10; ++n) ASSERT_NE(set_record(n), 0u) << n;
    EXPECT_EQ(f32(set_record(0) + 0x0C), 125.0f);
    EXPECT_EQ(f32(set_record(3) + 0x0C), -125.0f);
    EXPECT_EQ(f32(set_record(8) + 0x0C), data(0x801E992C));
    EXPECT_EQ(mem().u32(set_record(7) + 0x30), 0xC01DA058u);
    EXPECT_EQ(mem().u32(set_record(8) + 0x24), 768u);
    EXPECT_EQ(mem().u32(mem().u32(sv::kCameraPartWord) + 0x2C) != 0, true);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three controllers, one below the other";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);

    std::vector<A> pulsed;                 // the ambient after each frame the pulses ran
    std::vector<uint32_t> part6_alpha;     // set part 6's alpha likewise
    std::map<std::pair<int, int32_t>, uint64_t> passed_at;  // (actor * 10 + slot, step) -> the scene clock after
    std::set<uint32_t> part8_alpha;
    std::array<uint32_t, 3> most{};
    float k286_x_min = 1e9f, k286_x_max = -1e9f;
    bool pulsing_early = false;
    while (frames_ < 60 * 120 && !all_rest()) {
        const bool pulsing = slot_step(3, 4) >= 2;
        std::map<int, int32_t> was;
        for (const int key : {0, 10, 30, 31, 32, 33, 34, 40, 41, 42, 60, 70}) was[key] = slot_step(key / 10, key % 10);
        watched_frame();
        for (const auto& [key, step] : was)
            if (slot_step(key / 10, key % 10) != step) passed_at[{key, step}] = scene_us();
        if (pulsing) pulsed.push_back(ambient()), part6_alpha.push_back(mem().u8(set_record(6) + 0x4B));
        if (!pulsing && slot_step(3, 4) >= 2 && slot_step(1, 0) < 2) pulsing_early = true;
        if (slot_step(3, 1) == 2) part8_alpha.insert(mem().u8(set_record(8) + 0x4B));
        const auto e = effects();
        for (uint32_t t = 0; t < 3; ++t) most[t] = std::max(most[t], e[t]);
        if (slot_step(4, 2) == 5 && root(2) != 0) {
            k286_x_min = std::min(k286_x_min, f32(root(2) + 0x04));
            k286_x_max = std::max(k286_x_max, f32(root(2) + 0x04));
        }
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", set " << slot_step(3, 0) << ", part 8 "
                            << slot_step(3, 1) << ", burst " << slot_step(3, 2) << ", waves " << slot_step(3, 3) << ", cast "
                            << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", kind 286 " << slot_step(4, 2) << ", closing "
                            << slot_step(6, 0) << ", messages " << slot_step(7, 0);
    RecordProperty("frames", frames_);
    EXPECT_FALSE(pulsing_early);

    // Every rendezvous: the listed scripts passed their steps within a frame of the message script.
    expect_rendezvous(exchanges_of(kPoints));

    // The times: the camera's cuts, the burst, part 8, the waves, the kind-286 fade, the closing fade, the cast's transitions.
    const auto at = [&](int key, int32_t step) { return passed_at.count({key, step}) ? passed_at[{key, step}] : 0; };
    const std::pair<std::pair<int, int32_t>, uint64_t> times[] = {
        {{0, 1}, 12'300'000}, {{0, 2}, 18'699'998}, {{32, 1}, 1'299'999}, {{31, 1}, 3'299'999}, {{33, 1}, 3'299'999},
        {{42, 3}, 1'299'999}, {{60, 6}, 3'299'999}, {{40, 4}, 14'300'000}, {{40, 7}, 18'299'999},
    };
    for (const auto& [key, us] : times) {
        EXPECT_GE(at(key.first, key.second), us) << key.first << " step " << key.second;
        EXPECT_LT(at(key.first, key.second), us + 40'000) << key.first << " step " << key.second;
    }
    // The effect sequence: one state a frame, 5.3 s and 5.8 s waited for.
    EXPECT_GE(at(33, 2), 5'800'000u);
    EXPECT_LT(at(33, 2), 5'800'000u + 4 * 17'000);
    EXPECT_EQ(mem().u32(s127::kEffectState), 5u);
    EXPECT_EQ(most[0], 20u) << "the first wave's objects";
    EXPECT_EQ(effects()[0], 0u) << "switched off at 5.3 s: they removed themselves";
    EXPECT_EQ(most[1], 55u);
    EXPECT_EQ(most[2], 60u);
    // Part 8's fade-in, whole; the slides' ends; the pulses frame by frame.
    EXPECT_EQ(mem().u8(set_record(8) + 0x4B), 255u);
    EXPECT_GE(part8_alpha.size(), 200u);
    EXPECT_EQ(f32(set_record(2) + 0x04), 15.0f);
    EXPECT_EQ(f32(set_record(3) + 0x04), -15.0f);
    EXPECT_EQ(f32(set_record(9) + 0x04), 20.0f);
    ASSERT_GT(pulsed.size(), 124u);
    for (std::size_t k = 0; k < 124; ++k) {
        const std::size_t c = k % 31;
        const bool rising = (k / 31) % 2 == 0;
        const uint32_t red = rising ? golden::kRedRising[c] : golden::kRedFalling[c];
        const uint32_t grey = rising ? golden::kGreyRising[c] : golden::kGreyFalling[c];
        EXPECT_EQ(pulsed[k], (A{red, grey, grey})) << k;
        EXPECT_EQ(part6_alpha[k], rising ? golden::kAlphaRising[c] : golden::kAlphaFalling[c]) << k;
    }
    // The cast where its scripts left it.
    EXPECT_EQ(f32(root(0) + 0x0C), data(0x801E996C) - 24.0f) << "the last move's z";
    EXPECT_EQ(f32(root(0) + 0x04), data(0x801E9968) + data(0x801E9964));
    EXPECT_EQ(f32(root(2) + 0x04), 5120.0f) << "the kind-286 actor moved out";
    EXPECT_EQ(f32(root(2) + 0x08), -5.0f);
    EXPECT_GE(k286_x_min, -0.5f);
    EXPECT_LE(k286_x_max, 0.5f);
    EXPECT_LT(k286_x_min, k286_x_max) << "it trembled";
    EXPECT_EQ(mem().u32(s127::kSavedX), 0u) << "the captured x: the placement's 0.0";
    // The sounds: the camera's two, the slide's, the cast's, the kind-286 actor's, the closing fade's.
    for (uint32_t id : {145u, 1281u, 514u, 531u, 530u, 10u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    EXPECT_EQ(fade_->count(), 1u) << "the closing fade";
    // The burst's centre and spread as it was spawned.
    EXPECT_EQ((std::vector<float>{f32(0x801E0650), f32(0x801E0654), f32(0x801E0658), f32(0x801DA6EC)}),
              (std::vector<float>{0.0f, 0.0f, 43.1f, 10.0f}));
    // The kind-41 actor's point sounds while its walks stand at their frames
    // (the kind-45 actor's cue frames are not met by the synthetic animation
    // here; its cue is shown on the kit's fakes).
    std::set<uint32_t> pointed(points_.begin(), points_.end());
    for (uint32_t id : {1655u, 1659u}) EXPECT_EQ(pointed.count(id), 1u) << "point sound " << id;
}

}  // namespace scene_127_run_test
