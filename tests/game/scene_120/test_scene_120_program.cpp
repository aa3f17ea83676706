// Scene 120 end to end through the game's frame: area 90 entered through
// start_area as scene 120 (the library's scene 20) loads files 25 and 46 by
// the code-set loader and file 100 as the scene module from a synthetic dump;
// the library's director runs the module's twenty scripts from step tables
// behind file 46's data (the actors and slots the module's own waits name:
// the stage on actor 2, the support cast and its effects on actor 3's slots
// 0-6, the cast on actor 4's slots 0-5, the dialogue on actor 7; as test data
// the camera on 0, the lights on 1, the waiting script on 5, the fades on 6)
// frame by frame through the real cast manager, six controllers and support
// module, to the closing fades and every script's rest. Each of the 26 wait
// lists names the scripts whose listed waits have its done step as their
// threshold.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_120/camera.h"
#include "game/scene_120/cast.h"
#include "game/scene_120/dialogue.h"
#include "game/scene_120/fades.h"
#include "game/scene_120/lights.h"
#include "game/scene_120/scene_120.h"
#include "game/scene_120/stage.h"
#include "game/scene_120/support_effects.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_120/scene_120_golden.h"

namespace scene_120_run_test {

using namespace scene_100_run_test;
namespace s120 = game::scene_120;
namespace golden = scene_120_oracle;

// The dialogue's done steps, their tables, and the scripts (actor, slot, step)
// waiting on each, in the tables' order.
struct Meeting {
    int32_t done;
    uint32_t table;
    std::vector<Gate> gates;
};
const std::vector<Meeting>& meetings() {
    static const std::vector<Meeting> m = {
        {4, 0x801EAB7C, {{0, 0, 9}, {4, 3, 8}}},    {7, 0x801EAB94, {{0, 0, 10}, {4, 1, 5}}},
        {10, 0x801EABAC, {{0, 0, 12}, {4, 1, 9}}},  {13, 0x801EABC4, {{4, 1, 10}}},
        {18, 0x801EABD0, {{4, 1, 14}}},             {27, 0x801EABDC, {{4, 2, 16}}},
        {30, 0x801EABE8, {{4, 2, 17}}},             {33, 0x801EABF4, {{4, 2, 21}}},
        {36, 0x801EAC00, {{4, 2, 22}}},             {41, 0x801EAC0C, {{4, 2, 26}}},
        {44, 0x801EAC18, {{0, 0, 20}, {4, 2, 27}}}, {49, 0x801EAC30, {{0, 0, 22}, {4, 2, 31}}},
        {52, 0x801EAC48, {{0, 0, 23}}},             {57, 0x801EAC54, {{0, 0, 25}}},
        {60, 0x801EAC60, {{4, 0, 10}}},             {63, 0x801EAC6C, {{4, 0, 14}}},
        {66, 0x801EAC78, {{0, 0, 26}, {4, 2, 32}}}, {69, 0x801EAC90, {{0, 0, 28}, {4, 2, 36}}},
        {72, 0x801EACA8, {{4, 2, 37}}},             {77, 0x801EACB4, {{4, 2, 41}}},
        {80, 0x801EACC0, {{4, 2, 42}}},             {83, 0x801EACCC, {{4, 2, 45}}},
        {86, 0x801EACD8, {{4, 3, 13}}},             {91, 0x801EACE4, {{4, 3, 17}}},
        {94, 0x801EACF0, {{0, 0, 29}, {4, 3, 18}, {3, 6, 7}}},
        {99, 0x801EAD14, {{0, 0, 31}, {4, 3, 22}, {3, 6, 11}}},
    };
    return m;
}

constexpr uint32_t kSupportPair = game::steps::shapes::kActor3Pair;

class Scene120Run : public Scene100Run {
protected:
    Scene120Run() {
        using event_scene_test::step_table;
        scene_id_ = 120;
        scene_number_ = 20;
        module_file_ = s120::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s120::camera_script>()}},
                  {1, {step_table<&s120::light_script>(), step_table<&s120::light_cycle_script>()}},
                  {2, {step_table<&s120::stage_script>()}},
                  {3, {step_table<&s120::support_cast_script>(), step_table<&s120::part1_glow_script>(),
                       step_table<&s120::part2_bob_script>(), step_table<&s120::part3_pulse_script>(),
                       step_table<&s120::part4_place_script>(), step_table<&s120::part5_place_script>(),
                       step_table<&s120::part6_script>()}},
                  {4, {step_table<&s120::cast_setup_script>(), step_table<&s120::kind45_script>(),
                       step_table<&s120::kind328_script>(), step_table<&s120::kind49_script>(),
                       step_table<&s120::kind47_script_a>(), step_table<&s120::kind47_script_b>()}},
                  {5, {step_table<&s120::waiting_script>()}},
                  {6, {step_table<&s120::fade_script>()}},
                  {7, {step_table<&s120::dialogue_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f46) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k328, sl::Cast::k49, sl::Cast::k47, sl::Cast::k47b});
        // The loops' tables of kinds 45 and 49 and their scales, the model fades' scale.
        const uint64_t million = std::bit_cast<uint64_t>(1'000'000.0);
        for (const auto cast : {sl::Cast::k45, sl::Cast::k49}) {
            const auto& loop = sl::controller(cast).loops[0];
            for (uint32_t i = 0; i < 15; ++i) f25.words(loop.table + 8 * i, {f32_of(0.25f * static_cast<float>(i + 1)), i % 3});
            f25.words(loop.scale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        }
        f25.words(0x801DD228, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        // The module's floats (paths of their immediate lengths), part 6's growth span 1.5.
        for (uint32_t a = 0x801EB2A0; a <= 0x801EB3CC; a += 4) f46.single(a, 1.0f + static_cast<float>(a - 0x801EB2A0) / 256.0f);
        f46.single(0x801EB3B0, 1.5f);
        f46.words(s120::kTileScroll, {2, 3, 0, 0});
        for (const uint32_t t : {s120::kGlowTemplate, s120::kBobTemplate}) f46.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (const Meeting& m : meetings()) {
            uint32_t at = m.table;
            for (const Gate& g : m.gates) f46.words(at, {g.actor, g.slot, g.step}), at += 12;
        }
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 328u, 49u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1125u, 1126u, 1128u, 1129u}) plant_asset_kind(kind);
    }
    bool all_rest() {
        return slot_step(0, 0) == 33 && slot_step(7, 0) == 102 && slot_step(6, 0) == 12 && slot_step(4, 0) == 16 &&
               slot_step(4, 1) == 33 && slot_step(4, 2) == 47 && slot_step(4, 3) == 28 && slot_step(4, 4) == 10 &&
               slot_step(4, 5) == 10 && slot_step(3, 6) == 16 && slot_step(1, 1) == 9 && slot_step(5, 0) == 8;
    }
    uint32_t support(uint32_t n) { return listed_record(kSupportPair, n); }
    std::array<uint32_t, 3> colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }
    // One frame, each slot a meeting names (and the dialogue's) watched for the
    // frame it passes each step.
    void meeting_frame() {
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const Meeting& m : meetings())
            for (const Gate& g : m.gates) was[{g.actor, g.slot}] = 0;
        was[{7, 0}] = 0;
        for (auto& [key, step] : was) step = slot_step(static_cast<int>(key.first), static_cast<int>(key.second));
        frame();
        for (const auto& [key, step] : was)
            if (slot_step(static_cast<int>(key.first), static_cast<int>(key.second)) == step + 1) passed_[{key.first, key.second, step}] = frames_;
        ++frames_;
    }
    uint32_t visible_part8() { return mem().u8(listed_part(kSupportPair, 8) + 0x22); }
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
};

TEST_F(Scene120Run, TheCutPlaysThroughTheDirectorToTheClosingFadesWithEveryMeetingHeld) {
    using A = std::array<uint32_t, 3>;
    // The stage part's template: a part with a full state record.
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(game::steps::shapes::kFullPart, {0x53544147, 10, 1u << 16, 0}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 120u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 40), 0)
        << "support cast " << slot_step(3, 0) << ", cast set-up " << slot_step(4, 0);
    // Nine support parts, the tile scroll handed to the library's display list.
    EXPECT_EQ(parts_under(mem().u32(kSupportPair)), 9u);
    EXPECT_EQ(mem().u32(support(0) + 0x30), 0xC01DA088u);
    EXPECT_EQ(mem().u32(support(7) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(mem().u32(0x801D9FC8), 0xF200800Cu) << "s = 2, t = 3 from the stack copy";
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 9; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 7u) << "the manager and six controllers, one below the other";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);

    std::vector<A> light0;  // light 0 after each frame of the hold
    std::set<uint32_t> part8_y, glow0, bob, attachment;
    int z_pinned = 0, z_free = 0, cycle_after_hold = 0, ambient_changes = 0;
    A ambient_was = colour(sl::lights::ambient);
    while (frames_ < 60 * 280 && !all_rest()) {
        const bool holding = slot_step(0, 0) == 0, on_first_path = slot_step(0, 0) == 1;
        const A light0_was = colour(sl::lights::light_colour(0));
        meeting_frame();
        if (holding) light0.push_back(colour(sl::lights::light_colour(0)));
        else if (slot_step(0, 0) >= 2 && colour(sl::lights::light_colour(0)) != light0_was &&
                 colour(sl::lights::light_colour(0)) != A{80, 70, 90})
            ++cycle_after_hold;
        if (holding && mem().u8(listed_part(kSupportPair, 8) + 0x22) == 1) part8_y.insert(mem().u32(support(8) + 0x08));
        if (on_first_path) (f32(root(0) + 0x0C) == 0.0f ? z_pinned : z_free)++;
        if (slot_step(3, 0) == 10) glow0.insert(mem().u8(support(0) + 0x4B));
        if (slot_step(3, 2) == 10) bob.insert(mem().u32(support(2) + 0x08));
        if (slot_step(4, 1) == 19) attachment.insert(mem().u8(0x801DAD5C));
        if (slot_step(0, 0) > 0 && colour(sl::lights::ambient) != ambient_was) ++ambient_changes;
        ambient_was = colour(sl::lights::ambient);
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", dialogue " << slot_step(7, 0)
                            << ", fade " << slot_step(6, 0) << ", set-up " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1)
                            << ", kind 328 " << slot_step(4, 2) << ", kind 49 " << slot_step(4, 3) << ", part 6 "
                            << slot_step(3, 6);
    std::vector<Exchange> exchanges;
    for (const Meeting& m : meetings()) exchanges.push_back({m.done, m.gates});
    expect_rendezvous(exchanges);
    EXPECT_EQ(mem().u32(sl::handover::kStepWaitCount), 0u) << "the list cleared at step 100";
    EXPECT_GE(message_->count(), 9u) << "nine messages through the support module's sequence";
    EXPECT_EQ(fade_->count(), 2u) << "in at 0.1 s, out at 3.2 s";
    EXPECT_GT(frames_, 60 * 17) << "the opening hold and the paths alone take 17.4 s";
    RecordProperty("frames", frames_);

    // The light cycle while the camera held its opening view: the oracle's
    // colours, part 8 lowered from 30.0; none after the hold but the glow's.
    // One frame a call: the fall from its full colours, 15 dark frames
    // keeping the last, the rise from black, as the oracle's rows.
    const auto top = std::find(light0.begin(), light0.end(), A{255, 103, 128});
    ASSERT_LT(top - light0.begin() + 65, static_cast<long>(light0.size())) << "a whole cycle within the hold";
    const auto row = [](const golden::Cycle& c) { return A{c.light0[0], c.light0[1], c.light0[2]}; };
    for (int k = 0; k < 25; ++k) EXPECT_EQ(top[k], row(golden::kFalling[k])) << k;
    for (int d = 0; d < 15; ++d) EXPECT_EQ(top[25 + d], row(golden::kFalling[24])) << "dark " << d;
    for (int c = 0; c < 25; ++c) EXPECT_EQ(top[40 + c], row(golden::kRising[c])) << c;
    EXPECT_EQ(top[65], row(golden::kFalling[0]));
    EXPECT_TRUE(part8_y.count(game::f32_bits(30.0f)) && part8_y.count(golden::kLowered[49]));
    EXPECT_EQ(cycle_after_hold, 0);
    EXPECT_EQ(colour(sl::lights::light_colour(1)), (A{80, 70, 90})) << "the part-1 glow's lights";
    EXPECT_GT(ambient_changes, 100) << "the ambient pulsing with the glow";
    EXPECT_EQ(visible_part8(), 0u) << "hidden at 11.4 s";
    // The first path pinned the kind-41 actor's z every frame.
    EXPECT_GT(z_pinned, 200);
    EXPECT_EQ(z_free, 0);
    // The glows, the bob and the attachment ramp.
    EXPECT_EQ(glow0.size(), 30u);
    EXPECT_EQ(*glow0.rbegin(), 246u);
    EXPECT_TRUE(bob.count(game::f32_bits(190.0f)) && bob.count(game::f32_bits(3.0f)));
    EXPECT_TRUE(attachment.count(255) && attachment.count(129) && attachment.count(3));
    EXPECT_EQ(attachment.count(0), 0u);
    // Where the actors were left: kind 45 out at z = 5120.0, the kind-47 pair facing 3959 and 4209.
    EXPECT_EQ(f32(root(1) + 0x0C), 5120.0f);
    EXPECT_EQ(mem().u16(root(4) + 0x12), 3959u);
    EXPECT_EQ(mem().u16(root(5) + 0x12), 4209u);
    EXPECT_EQ(f32(root(3) + 0x0C), 100.0f);
    // Part 6 faded in, spun and grown, without its end values.
    EXPECT_EQ(mem().u8(support(6) + 0x4B), 250u);
    EXPECT_EQ(mem().u32(support(6) + 0x18), golden::kGrowth[110]);
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {8u, 507u, 139u, 508u, 516u, 517u, 518u, 10u})
        EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_LT(at(8), at(507)) << "the chain's sound before the first placement's";
    EXPECT_LT(at(139), at(508));
    EXPECT_LT(at(516), at(517)) << "kind 45 fades before kind 328 comes in";
    EXPECT_LT(at(517), at(518));
}

}  // namespace scene_120_run_test
