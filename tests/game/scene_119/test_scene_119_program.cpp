// Scene 119 in one program run: area 90 entered through start_area as scene
// 119 (the library's scene 19) loads files 25 and 45 by the code-set loader
// and file 100 as the scene module from a synthetic dump; the director plays
// both cuts from step tables behind file 45's data, each script from step 0
// (the second cut's again from 0, under a new cast manager, the module's words
// as the first cut left them), frame by frame through the real cast manager,
// controllers and support module. Which actor and slot runs which script is
// this test's choice, as the dump's tables make it: the camera on actor 0,
// the lights and their step-wait script on actor 1, the stage on 2, the
// support cast and its five scripts on 3, the cast on 4, the director on 6,
// the message script on 7; each wait list names the scripts whose waits on
// the message script have its wait step as their threshold.
#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>
#include <tuple>

#include "game/scene_119/cut1_camera.h"
#include "game/scene_119/cut1_cast.h"
#include "game/scene_119/cut1_closing.h"
#include "game/scene_119/cut1_stage.h"
#include "game/scene_119/cut2_camera.h"
#include "game/scene_119/cut2_cast.h"
#include "game/scene_119/cut2_closing.h"
#include "game/scene_119/cut2_kind47.h"
#include "game/scene_119/cut2_stage.h"
#include "game/scene_119/scene_119.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_119/scene_119_golden.h"

namespace scene_119_run_test {

using namespace scene_100_run_test;
namespace s119 = game::scene_119;
using event_scene_test::step_table;

// A script waiting on the message script (actor 7's slot 0): its actor, slot
// and step, and the message script's wait step it meets.
struct Meet {
    uint32_t actor, slot, step;
    int32_t wait;
};
// The first cut: the kind-45 actor's two waits.
constexpr Meet kCut1Meets[] = {{4, 1, 5, 3}, {4, 1, 9, 8}};
// The second cut, in the order of the lists' triples.
constexpr Meet kCut2Meets[] = {
    {4, 2, 5, 3},   {4, 2, 9, 8},   {4, 3, 5, 11},  {4, 3, 9, 14},  {4, 3, 10, 17}, {4, 3, 14, 22}, {4, 2, 10, 25},
    {4, 2, 14, 30}, {0, 0, 3, 33},  {4, 1, 5, 33},  {0, 0, 5, 38},  {4, 1, 9, 38},  {4, 1, 10, 41}, {4, 2, 15, 41},
    {4, 1, 14, 46}, {4, 2, 19, 46}, {0, 0, 6, 49},  {4, 2, 20, 49}, {4, 3, 15, 49}, {0, 0, 8, 54},  {4, 2, 24, 54},
    {4, 3, 19, 54}};

class Scene119Run : public Scene100Run {
protected:
    static constexpr uint32_t kCut1EndUs = 24'000'000;

    Scene119Run() {
        scene_id_ = 119;
        scene_number_ = 19;
        module_file_ = s119::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;  // past the module's data
        managers_under_director_ = true;
        cuts_ = {{{0, {step_table<&s119::cut1_camera_script>()}},
                  {1, {step_table<&s119::cut1_light_script>(), step_table<&s119::cut1_step_wait_script>()}},
                  {2, {step_table<&s119::cut1_stage_script>()}},
                  {3, {step_table<&s119::cut1_support_cast_script>(), step_table<&s119::cut1_flag_script>(),
                       step_table<&s119::cut1_alpha_pulse_script>(), step_table<&s119::cut1_first_wait_script>(),
                       step_table<&s119::cut1_second_wait_script>(), step_table<&s119::cut1_third_wait_script>()}},
                  {4, {step_table<&s119::cut1_walker_script>(), step_table<&s119::cut1_kind45_script>()}},
                  {6, {step_table<&s119::cut1_director_script>()}},
                  {7, {step_table<&s119::cut1_message_script>()}}},
                 {{0, {step_table<&s119::cut2_camera_script>()}},
                  {1, {step_table<&s119::cut2_light_script>(), step_table<&s119::cut2_step_wait_script>()}},
                  {2, {step_table<&s119::cut2_stage_script>()}},
                  {3, {step_table<&s119::cut2_support_cast_script>(), step_table<&s119::cut2_flag_script>(),
                       step_table<&s119::cut2_hiding_script>(), step_table<&s119::cut2_first_wait_script>(),
                       step_table<&s119::cut2_second_wait_script>(), step_table<&s119::cut2_third_wait_script>()}},
                  {4, {step_table<&s119::cut2_walker_script>(), step_table<&s119::cut2_kind45_script>(),
                       step_table<&s119::cut2_kind47_script>(), step_table<&s119::cut2_kind47b_script>()}},
                  {6, {step_table<&s119::cut2_director_script>()}},
                  {7, {step_table<&s119::cut2_message_script>()}}}};
        cut_end_us_ = {kCut1EndUs, 900'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f45) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k47, sl::Cast::k47b});
        // The module's floats: the shots and placements, the walk's, the footsteps' volumes.
        for (uint32_t a = 0x801E8C30; a <= 0x801E8D04; a += 4) f45.single(a, 2.0f);
        for (uint32_t i = 0; i < 18; ++i) f45.single(s119::kWalkFloats + 4 * i, scene_119_golden::kWalkFloats[i]);
        // The scene's part templates: compact-record parts.
        for (uint32_t t : {0x801E80E8u, 0x801E80F8u, 0x801E8108u, 0x801E83A0u, 0x801E83B0u, 0x801E83C0u})
            f45.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The wait lists, each naming the scripts that meet at its wait step.
        const auto plant = [&](uint32_t at, std::span<const Meet> meets) {
            int32_t wait = -1;
            for (const Meet& m : meets) {
                EXPECT_GE(m.wait, wait) << "the triples in the lists' order";
                wait = m.wait;
                f45.words(at, {m.actor, m.slot, m.step}), at += 12;
            }
            return at;
        };
        EXPECT_EQ(plant(0x801E828C, kCut1Meets), 0x801E82A4u);
        EXPECT_EQ(plant(0x801E8610, kCut2Meets), 0x801E8718u);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1123u, 1124u}) plant_asset_kind(kind);
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) {
            point_sounds_.push_back({static_cast<uint32_t>(c->r4) & 0xFFFF, static_cast<uint32_t>(frames_)});
        });
    }

    uint32_t cut() { return mem().u32(sl::director::kCutNumber); }
    uint32_t chain_length() {
        uint32_t chain = 0;
        for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
        return chain;
    }
    std::array<uint32_t, 3> ambient() {
        const uint32_t a = sl::lights::kBlock + sl::lights::ambient;
        return {mem().u8(a), mem().u8(a + 1), mem().u8(a + 2)};
    }
    // Every slot of the cut, its step: (actor, slot) -> step.
    using Steps = std::map<std::pair<uint32_t, uint32_t>, int32_t>;
    Steps steps_now(size_t c) {
        Steps s;
        for (const auto& a : cuts_[c])
            for (uint32_t k = 0; k < a.slots.size(); ++k) s[{a.actor, k}] = slot_step(static_cast<int>(a.actor), static_cast<int>(k));
        return s;
    }
    // A cut played until `done` (or the limit): the frame on which each
    // (actor, slot) passed each of its steps.
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, int> passed_;
    void play(size_t c, int limit, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        for (int n = 0; n < limit && !done(); ++n) {
            const Steps was = steps_now(c);
            frame();
            if (each) each();
            for (const auto& [key, step] : steps_now(c))
                if (step != was.at(key)) passed_[{key.first, key.second, was.at(key)}] = frames_;
            ++frames_;
        }
    }
    // Each meeting passed within a frame of the message script's wait step.
    void expect_meetings(std::span<const Meet> meets) {
        for (const Meet& m : meets) {
            const auto w = passed_.find({7, 0, m.wait});
            const auto g = passed_.find({m.actor, m.slot, static_cast<int32_t>(m.step)});
            ASSERT_NE(w, passed_.end()) << "the message script never passed " << m.wait;
            ASSERT_NE(g, passed_.end()) << "actor " << m.actor << " slot " << m.slot << " never passed " << m.step;
            EXPECT_LE(std::abs(g->second - w->second), 1) << "wait " << m.wait << ": actor " << m.actor << " slot " << m.slot;
        }
    }
    bool rests(size_t c, const Steps& want) {
        const Steps now = steps_now(c);
        for (const auto& [key, step] : want)
            if (now.at(key) != step) return false;
        return true;
    }
    std::string where(size_t c) {
        std::string s;
        for (const auto& [key, step] : steps_now(c)) s += " " + std::to_string(key.first) + "/" + std::to_string(key.second) + ":" + std::to_string(step);
        return s;
    }
    struct PointSoundAt {
        uint32_t id, frame;
    };
    std::vector<PointSoundAt> point_sounds_;
};

TEST_F(Scene119Run, BothCutsPlayThroughTheDirectorEachScriptFromStepZero) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s119::kStageTemplate, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 119u);
    EXPECT_EQ(cut(), 0u);

    // ---- the first cut ----
    const Steps cut1_rest = {{{0, 0}, 8}, {{1, 0}, 5}, {{1, 1}, 5}, {{2, 0}, 5}, {{3, 0}, 5}, {{3, 1}, 5}, {{3, 2}, 5},
                             {{3, 3}, 4}, {{3, 4}, 4}, {{3, 5}, 4}, {{4, 0}, 20}, {{4, 1}, 11}, {{6, 0}, 8}, {{7, 0}, 11}};
    std::set<std::array<uint32_t, 3>> ambients;
    std::set<uint32_t> alphas;
    int walking = 0, out_of_view = 0;
    std::set<float> bobbing;
    play(0, 60 * 30, [&] { return rests(0, cut1_rest); }, [&] {
        ambients.insert(ambient());
        const uint32_t p2 = listed_record(s119::kActor3Pair, 2);
        if (p2 != 0) alphas.insert(mem().u8(p2 + 0x4B));
        if (slot_step(0, 0) == 1) {
            ++walking;
            out_of_view += root(0) != 0 && f32(root(0) + 0x04) == 5120.0f;
            if (f32(kCameraSlot + 0x34) >= 16.0f) bobbing.insert(f32(kCameraSlot + 0x34));
        }
    });
    ASSERT_TRUE(rests(0, cut1_rest)) << "frames " << frames_ << ":" << where(0);
    EXPECT_LT(scene_us(), kCut1EndUs) << "every script rests before the cut's end";
    expect_meetings(kCut1Meets);
    // The frame timer started by step 0 has counted a frame by the walk's
    // first call: frames 1-119 walk, the 120th goes on.
    EXPECT_EQ(walking, 120) << "step 0's frame and the walk's 119";
    EXPECT_EQ(out_of_view, walking - 1) << "out of view from the walker's step 10, a frame after its turn";
    EXPECT_EQ(*bobbing.begin(), 16.0f);
    EXPECT_EQ(*bobbing.rbegin(), 18.0f);
    EXPECT_GE(bobbing.size(), 10u) << "the bob's heights";
    EXPECT_EQ(f32(root(0) + 0x04), -113.0f) << "placed back at the last shot";
    EXPECT_EQ(f32(root(0) + 0x08), 10.5f);
    EXPECT_EQ(f32(root(0) + 0x0C), 30.0f);
    EXPECT_EQ(f32(root(1) + 0x04), -120.5f) << "the kind-45 actor";
    EXPECT_EQ(chain_length(), 3u) << "the manager and the first cut's two controllers";
    EXPECT_TRUE(ambients.count({40, 40, 40}) && ambients.count({124, 247, 247})) << "the ambient pulse runs";
    EXPECT_TRUE(alphas.count(0) && alphas.count(246)) << "support part 2's alpha pulse";
    EXPECT_EQ(f32(kCameraSlot + 0x38), 42.0f) << "the last shot";
    EXPECT_EQ(f32(kCameraSlot + 0x44), 31.6f);
    EXPECT_EQ(fade_->count(), 1u) << "the fade to black";
    EXPECT_EQ(message_->count(), 1u);
    const size_t footsteps = std::count_if(point_sounds_.begin(), point_sounds_.end(), [](const PointSoundAt& p) { return p.id == 1655; });
    EXPECT_GE(footsteps, 8u) << "the walk's seven and the turn's";

    // ---- the second cut: every script from step 0, a new manager, the module's words kept ----
    ASSERT_GT(frames_until([&] { return cut() == 1; }, 60 * 30), 0) << "the second cut";
    EXPECT_LT(slot_step(7, 0), 3) << "the message script from step 0 again";
    EXPECT_LE(slot_step(4, 2), 1) << "the first kind-47 actor's script from step 0";
    EXPECT_LT(slot_step(0, 0), 3) << "the camera's second script from step 0";
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 30), 0) << "the walker's controllers";
    EXPECT_EQ(chain_length(), 5u) << "the new manager and the second cut's four controllers only";
    const uint32_t ambient_counter = mem().u32(s119::kAmbientPulse.counter), alpha_counter = mem().u32(s119::kAlphaPulse.counter);
    const uint32_t bob = mem().u32(s119::kBobHeight);
    // Frame 0 never ran: the flag first flipped at frame 10, so frame 89 fell to 16.0.
    EXPECT_EQ(bob, std::bit_cast<uint32_t>(16.0f)) << "the first cut's last bob, kept";
    const Steps cut2_rest = {{{0, 0}, 12}, {{1, 0}, 5}, {{1, 1}, 5}, {{2, 0}, 5}, {{3, 0}, 5}, {{3, 1}, 5}, {{3, 2}, 5},
                             {{3, 3}, 4}, {{3, 4}, 4}, {{3, 5}, 4}, {{4, 0}, 12}, {{4, 1}, 16}, {{4, 2}, 26}, {{4, 3}, 21},
                             {{6, 0}, 8}, {{7, 0}, 57}};
    std::set<std::array<uint32_t, 3>> ambients2;
    int words_changed = 0;
    play(1, 60 * 60, [&] { return rests(1, cut2_rest); }, [&] {
        ambients2.insert(ambient());
        words_changed += mem().u32(s119::kAmbientPulse.counter) != ambient_counter ||
                         mem().u32(s119::kAlphaPulse.counter) != alpha_counter || mem().u32(s119::kBobHeight) != bob;
    });
    ASSERT_TRUE(rests(1, cut2_rest)) << "frames " << frames_ << ":" << where(1);
    expect_meetings(kCut2Meets);
    EXPECT_EQ(words_changed, 0) << "the first cut's words as it left them";
    EXPECT_EQ(ambients2, (std::set<std::array<uint32_t, 3>>{{40, 40, 40}})) << "no pulse in the second cut";
    const uint32_t part2 = listed_part(s119::kActor3Pair, 2);
    ASSERT_NE(part2, 0u);
    EXPECT_EQ(mem().u8(part2 + 0x22), 0u) << "support part 2 hidden";
    EXPECT_EQ(mem().u32(listed_record(s119::kActor3Pair, 1) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(f32(root(2) + 0x04), 2.0f) << "the first kind-47 actor at the third shot's [0x801E8CD8]";
    EXPECT_EQ(mem().u16(root(2) + 0x12), 2048u);
    EXPECT_EQ(mem().u16(root(3) + 0x12), 288u);
    EXPECT_EQ(message_->count(), 1u + 6u);
    EXPECT_EQ(fade_->count(), 1u + 2u) << "in from black and out to black";
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 114u), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 10u), 1);
}

}  // namespace scene_119_run_test
