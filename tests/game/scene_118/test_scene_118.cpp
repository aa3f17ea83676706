// Scene 118's camera and dialogue scripts: their listings against the scene's
// tables, and a run of both through code file 44's rows until their end steps,
// the other scripts of the scene played by stand-ins that wait on the same
// rendezvous; the same run driven by the script library's commands, clock,
// timers and step waits.
#include <map>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_118/camera.h"
#include "game/scene_118/dialogue.h"
#include "game/scene_118/scene_118.h"
#include "game/script_library/library_records.h"
#include "game/script_library/script_library.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/scene_118.h"
#include "game/vram/script_library.h"
#include "services/sdk_replacements.h"
#include "tests/game/scene_steps/scene_fixture.h"
#include "tests/game/scene_steps/script_seen.h"

namespace {

using namespace game::steps;  // NOLINT
using script_seen::forms_of;
using game::scene_118::camera_script;
using game::scene_118::dialogue_script;
namespace sv = game::step_services;

// What a listing test reads: the routines' addresses and step numbers.
template <const auto* S>
std::vector<uint32_t> addresses() {
    std::vector<uint32_t> out;
    for (const auto& row : script_routines<S>) out.push_back(row.vram);
    return out;
}

template <const auto* S>
void expect_well_formed(uint32_t first, uint32_t last, std::size_t steps) {
    const auto v = addresses<S>();
    ASSERT_EQ(v.size(), steps);
    EXPECT_EQ(v.front(), first);
    EXPECT_EQ(v.back(), last);
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1], v[i]) << i;
    int32_t expected = 0;
    for (const RowInfo& r : script_seen::info_of<S>) {
        EXPECT_EQ(r.index, expected);
        expected += static_cast<int32_t>(r.count);
    }
    EXPECT_EQ(expected, static_cast<int32_t>(steps));
}

TEST(Scene118Listing, TheCameraScriptIs52StepsFrom0x801E1BE0To0x801E2DE8) {
    expect_well_formed<&camera_script>(0x801E1BE0, 0x801E2DE8, 52);
    EXPECT_EQ(game::scene_118::vram::camera_script, 0x801E1BE0u);
    // The pass runs: 4-5, 12-13, 17, 22-23, 27-28, 32-34, 40-41.
    std::vector<std::pair<int32_t, uint32_t>> runs;
    for (const RowInfo& r : script_seen::info_of<&camera_script>)
        if (r.count > 1) runs.push_back({r.index, r.count});
    EXPECT_EQ(runs, (std::vector<std::pair<int32_t, uint32_t>>{{4, 2}, {12, 2}, {22, 2}, {27, 2}, {32, 3}, {40, 2}}));
    // Nine listed waits on actor 7's slot 0, at these steps and on these of its steps.
    std::vector<std::pair<int32_t, int32_t>> listed;
    for (const auto& [step, t] : forms_of<ActorStep>(camera_script))
        if (t.actor == 7) listed.push_back({step, t.step});
    EXPECT_EQ(listed, (std::vector<std::pair<int32_t, int32_t>>{
                          {6, 7}, {8, 12}, {9, 15}, {11, 20}, {24, 43}, {26, 48}, {36, 57}, {37, 60}, {39, 63}}));
    EXPECT_EQ(forms_of<ListDone>(camera_script).size(), 9u);
    EXPECT_EQ(forms_of<CameraPath>(camera_script).size(), 7u);
    EXPECT_EQ(forms_of<PathTimerStart>(camera_script).size(), 7u);
    EXPECT_EQ(forms_of<CameraCut>(camera_script).size(), 15u);
    EXPECT_EQ(forms_of<CameraNear>(camera_script).size(), 1u);
    EXPECT_EQ(forms_of<CameraShake>(camera_script).size(), 1u);
    const auto last = script_seen::info_of<&camera_script>.back();
    EXPECT_EQ(last.next, 51);
}

// The script's values written out again from the scene's listing, not from the
// table: every camera cut, every clock time, every step wait on actor 4, the
// path timer starts, the near distance and the shake, two camera paths, and
// every form of step 0.
std::vector<uint32_t> raw(std::initializer_list<Val> values) {
    std::vector<uint32_t> out;
    for (const Val v : values) out.push_back(v.raw);
    return out;
}
std::vector<uint32_t> raw(const CameraCut& c) {
    return raw({c.fovy, c.eye.x, c.eye.y, c.eye.z, c.look.x, c.look.y, c.look.z});
}
std::vector<uint32_t> raw(const CameraPath& p) {
    std::vector<uint32_t> out = raw({p.t0, p.t1});
    for (const Vec3& v : {p.eye0, p.eye1, p.look0, p.look1})
        for (const uint32_t w : raw({v.x, v.y, v.z})) out.push_back(w);
    for (const uint32_t w : raw({p.fovy0, p.fovy1})) out.push_back(w);
    out.push_back(p.fovy ? 1 : 0);
    return out;
}

TEST(Scene118Listing, TheCameraScriptHoldsTheListedValues) {
    using W = Val;
    const auto w = [](uint32_t a) { return word(a); };
    const std::vector<std::pair<int32_t, std::vector<uint32_t>>> cuts = {
        {0, raw({w(0x801EDB2C), 57.5f, w(0x801EDB30), -32.7f, 48.0f, w(0x801EDB34), -48.0f})},
        {2, raw({w(0x801EDB48), w(0x801EDB4C), w(0x801EDB50), -53.3f, w(0x801EDB54), w(0x801EDB58), -45.7f})},
        {3, raw({w(0x801EDB5C), w(0x801EDB60), w(0x801EDB64), -17.5f, w(0x801EDB68), w(0x801EDB6C), 0.4f})},
        {7, raw({w(0x801EDB70), -16.5f, w(0x801EDB74), 16.5f, w(0x801EDB78), w(0x801EDB7C), -0.9f})},
        {10, raw({w(0x801EDB80), w(0x801EDB84), w(0x801EDB88), -13.0f, w(0x801EDB8C), w(0x801EDB90), 6.8f})},
        {16, raw({w(0x801EDBB0), w(0x801EDBB4), w(0x801EDBB8), -88.1f, w(0x801EDBBC), w(0x801EDBC0), -51.1f})},
        {18, raw({w(0x801EDBC4), w(0x801EDBC8), w(0x801EDBCC), -85.5f, w(0x801EDBD0), w(0x801EDBD4), -78.3f})},
        {19, raw({w(0x801EDBD8), w(0x801EDBDC), w(0x801EDBE0), -3.9f, w(0x801EDBE4), w(0x801EDBE8), -3.9f})},
        {25, raw({w(0x801EDC0C), w(0x801EDC10), w(0x801EDC14), -16.2f, w(0x801EDC18), w(0x801EDC1C), -0.7f})},
        {31, raw({w(0x801EDC48), w(0x801EDC4C), w(0x801EDC50), -85.5f, w(0x801EDC54), w(0x801EDC58), -78.3f})},
        {35, raw({w(0x801EDC5C), w(0x801EDC60), w(0x801EDC64), 35.4f, w(0x801EDC68), 7.5f, 3.5f})},
        {38, raw({w(0x801EDC6C), 106.5f, w(0x801EDC70), -3.1f, w(0x801EDC74), 5.0f, 6.1f})},
        {42, raw({w(0x801EDC78), w(0x801EDC7C), w(0x801EDC80), -3.0f, w(0x801EDC84), w(0x801EDC88), 6.9f})},
        {47, raw({w(0x801EDCC8), w(0x801EDCCC), w(0x801EDCD0), 34.5f, w(0x801EDCD4), w(0x801EDCD8), 28.7f})},
        {48, raw({w(0x801EDCDC), w(0x801EDCE0), w(0x801EDCE4), -67.7f, -130.0f, w(0x801EDCE8), 24.7f})},
    };
    std::vector<std::pair<int32_t, std::vector<uint32_t>>> got_cuts;
    for (const auto& [step, c] : forms_of<CameraCut>(camera_script)) got_cuts.push_back({step, raw(c)});
    EXPECT_EQ(got_cuts, cuts);

    std::vector<std::pair<int32_t, uint64_t>> clocks;
    for (const auto& [step, t] : forms_of<Clock>(camera_script)) clocks.push_back({step, t.us});
    EXPECT_EQ(clocks, (std::vector<std::pair<int32_t, uint64_t>>{
                          {0, 2'000'000}, {2, 4'000'000}, {3, 6'000'000}, {15, 660'000}, {18, 4'159'999},
                          {19, 6'460'000}, {20, 7'289'999}, {29, 660'000}, {31, 1'650'000}, {42, 0},
                          {43, 990'000}, {45, 1'149'999}, {47, 1'980'000}}));

    std::vector<std::tuple<int32_t, int32_t, int32_t>> actor4;
    for (const auto& [step, t] : forms_of<ActorStep>(camera_script))
        if (t.actor == 4) actor4.push_back({step, t.slot, t.step});
    EXPECT_EQ(actor4, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{14, 2, 38}, {48, 1, 51}, {49, 2, 66}}));

    std::vector<int32_t> timer_starts;
    for (const auto& [step, t] : forms_of<PathTimerStart>(camera_script)) {
        timer_starts.push_back(step);
        EXPECT_TRUE(t.fovy) << step;
    }
    EXPECT_EQ(timer_starts, (std::vector<int32_t>{0, 15, 20, 29, 43, 45, 49}));

    const auto nears = forms_of<CameraNear>(camera_script);
    ASSERT_EQ(nears.size(), 1u);
    EXPECT_EQ(nears[0].first, 0);
    EXPECT_EQ(nears[0].second.d.raw, W(5.0f).raw);
    const auto shakes = forms_of<CameraShake>(camera_script);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].first, 18);
    EXPECT_EQ(shakes[0].second.pattern, 2);
    EXPECT_EQ(shakes[0].second.mode, 0);

    std::map<int32_t, std::vector<uint32_t>> paths;
    for (const auto& [step, p] : forms_of<CameraPath>(camera_script)) paths[step] = raw(p);
    EXPECT_EQ(paths[1], raw({0.0f, 2.0f, 48.0f, 6.7f, -106.0f, 48.0f, w(0x801EDB3C), -106.0f, 48.0f, w(0x801EDB38),
                             -48.0f, 48.0f, w(0x801EDB38), -48.0f, w(0x801EDB40), w(0x801EDB44), W::bits(1)}));
    EXPECT_EQ(paths[16], raw({0.0f, 1.5f, -5.7f, 10.8f, w(0x801EDBA0), w(0x801EDBA4), w(0x801EDBA8), -43.0f,
                              w(0x801EDB94), 15.0f, w(0x801EDB98), w(0x801EDB94), w(0x801EDBAC), w(0x801EDB98),
                              w(0x801EDB9C), w(0x801EDB9C), W::bits(1)}));

    // Step 0: near distance first on every call, the clock test, the held cut
    // and the timer start at T; on at T, else stay.
    const RowInfo first = script_seen::info_of<&camera_script>.front();
    EXPECT_EQ(first.next, 1);
    EXPECT_EQ(first.stay, 0);
    std::size_t forms_at_0 = 0;
    camera_script.each([&](const auto& row) {
        if constexpr (requires { row.trigger.t; })
            if (row.index == 0)
                forms_at_0 = game::steps::pack_size_v<std::decay_t<decltype(row.trigger.t)>> +
                             game::steps::pack_size_v<std::decay_t<decltype(row.before.a)>> +
                             game::steps::pack_size_v<std::decay_t<decltype(row.then.a)>> +
                             game::steps::pack_size_v<std::decay_t<decltype(row.hold.a)>>;
    });
    EXPECT_EQ(forms_at_0, 4u);
}

// The sixteen rendezvous as the scene lists them: the done step, its table and
// count; the tables follow each other from 0x801ED27C: 27 triples, ending at
// 0x801ED3BF (the scene's prose says 28).
TEST(Scene118Listing, TheDialogueScriptIs75StepsWithEightMessagesAndSixteenRendezvous) {
    expect_well_formed<&dialogue_script>(0x801EB12C, 0x801EC008, 75);
    const std::vector<std::tuple<int32_t, uint32_t, uint32_t>> rendezvous = {
        {4, 0x801ED27C, 1},  {7, 0x801ED288, 3},  {12, 0x801ED2AC, 3}, {15, 0x801ED2D0, 2},
        {20, 0x801ED2E8, 2}, {23, 0x801ED300, 1}, {28, 0x801ED30C, 1}, {31, 0x801ED318, 1},
        {36, 0x801ED324, 1}, {43, 0x801ED330, 1}, {48, 0x801ED33C, 1}, {57, 0x801ED348, 4},
        {60, 0x801ED378, 2}, {63, 0x801ED390, 2}, {66, 0x801ED3A8, 1}, {71, 0x801ED3B4, 1}};
    const auto sets = forms_of<WaitListSet>(dialogue_script);
    const auto dones = forms_of<ListDone>(dialogue_script);
    ASSERT_EQ(sets.size(), 16u);
    ASSERT_EQ(dones.size(), 16u);
    uint32_t next_table = 0x801ED27C, triples = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto& [done, table, count] = rendezvous[i];
        EXPECT_EQ(sets[i].first + 1, done);
        EXPECT_EQ(dones[i].first, done);
        EXPECT_EQ(sets[i].second.table, table);
        EXPECT_EQ(sets[i].second.count, count);
        EXPECT_EQ(table, next_table);
        next_table = table + 12 * count;
        triples += count;
    }
    EXPECT_EQ(triples, 27u);
    EXPECT_EQ(next_table, 0x801ED3C0u);
    EXPECT_EQ(forms_of<WaitListClear>(dialogue_script).size(), 16u);
    std::vector<uint32_t> texts;
    for (const auto& [step, m] : forms_of<MessageStart>(dialogue_script)) {
        texts.push_back(m.text);
        EXPECT_EQ(m.delay.raw, 0u);
    }
    EXPECT_EQ(texts, (std::vector<uint32_t>{0x801EC020, 0x801EC10C, 0x801EC210, 0x801EC42C, 0x801EC4A0, 0x801EC540,
                                            0x801EC628, 0x801EC6B4}));
    const auto message_steps = forms_of<MessageDone>(dialogue_script);
    ASSERT_EQ(message_steps.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(message_steps[i].first, forms_of<MessageStart>(dialogue_script)[i].first + 1);
}

// Code file 44's rows: every script, no address twice, all inside the file.
TEST(Scene118Listing, CodeFile44HoldsEveryScriptOnce) {
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(game::scene_118::kFile))
        for (const auto& row : part) {
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LT(row.vram, 0x801EC018u);
            ++rows;
        }
    EXPECT_EQ(rows, 52u + 75u + 15u + 21u + 44u + 28u + 86u + 42u + 17u + 30u + 15u + 61u + 61u + 71u)
        << "the camera, dialogue and two burst scripts; the light, stage, support cast, flash, fade, two idle and part-9 show scripts; "
           "the cast set-up and kind-41 script; the kind-45 and kind-328 scripts";
    EXPECT_EQ(rows, 618u) << "the whole file";
}

// ---- the run ----------------------------------------------------------------------------
// Stand-ins for the scene's other scripts in actor 4's slots 0, 1 and 2: pass
// steps, and a listed wait on the dialogue's done step wherever the scene lists
// them in a rendezvous.
constexpr uint32_t kSlot0 = 0x80700000, kSlot1 = 0x80701000, kSlot2 = 0x80702000;
constexpr uint32_t s0(int i) { return kSlot0 + 16u * static_cast<uint32_t>(i); }
constexpr uint32_t s1(int i) { return kSlot1 + 16u * static_cast<uint32_t>(i); }
constexpr uint32_t s2(int i) { return kSlot2 + 16u * static_cast<uint32_t>(i); }

constexpr auto kCastScript = script(  // the cast set-up and kind-41 script
    pass_steps(s0(0), 0, 15), step(s0(15), 15, listed_wait(7, 0, 7)), pass_steps(s0(16), 16, 3),
    step(s0(19), 19, listed_wait(7, 0, 12)), pass_steps(s0(20), 20, 29), step(s0(49), 49, listed_wait(7, 0, 57)),
    end_step(s0(50), 50));
constexpr auto kKind45Script = script(
    pass_steps(s1(0), 0, 28), step(s1(28), 28, listed_wait(7, 0, 57)), step(s1(29), 29, listed_wait(7, 0, 60)),
    pass_steps(s1(30), 30, 3), step(s1(33), 33, listed_wait(7, 0, 63)), step(s1(34), 34, listed_wait(7, 0, 66)),
    pass_steps(s1(35), 35, 3), step(s1(38), 38, listed_wait(7, 0, 71)), pass_steps(s1(39), 39, 16),
    end_step(s1(55), 55));
constexpr auto kKind328Script = script(
    pass_steps(s2(0), 0, 9), step(s2(9), 9, listed_wait(7, 0, 4)), step(s2(10), 10, listed_wait(7, 0, 7)),
    pass_steps(s2(11), 11, 3), step(s2(14), 14, listed_wait(7, 0, 12)), step(s2(15), 15, listed_wait(7, 0, 15)),
    pass_steps(s2(16), 16, 3), step(s2(19), 19, listed_wait(7, 0, 20)), step(s2(20), 20, listed_wait(7, 0, 23)),
    pass_steps(s2(21), 21, 3), step(s2(24), 24, listed_wait(7, 0, 28)), step(s2(25), 25, listed_wait(7, 0, 31)),
    pass_steps(s2(26), 26, 3), step(s2(29), 29, listed_wait(7, 0, 36)), pass_steps(s2(30), 30, 29),
    step(s2(59), 59, listed_wait(7, 0, 57)), pass_steps(s2(60), 60, 10), end_step(s2(70), 70));

struct Slot {
    int actor, slot;
    std::vector<uint32_t> table;  // the step table: step n's routine
};

template <const auto* S>
std::vector<uint32_t> step_table() {
    return addresses<S>();
}

class Scene118Run : public scenetest::SceneTest {
protected:
    Scene118Run() {
        for (const auto part : game::code_file_rows(game::scene_118::kFile)) map(part);
        map(script_routines<&kCastScript>);
        map(script_routines<&kKind45Script>);
        map(script_routines<&kKind328Script>);
        // The scene file's floats: camera values and path lengths of about a second.
        for (uint32_t a = 0x801EDB2C; a <= 0x801EDD04; a += 4) mem().f32(a, 1.0f + static_cast<float>(a - 0x801EDB2C) / 400.0f);
        // The wait tables: (actor, slot, step) of each listed script.
        const std::vector<std::array<uint32_t, 3>> triples = {
            {4, 2, 9},                                                    // 4
            {0, 0, 6}, {4, 0, 15}, {4, 2, 10},                            // 7
            {0, 0, 8}, {4, 0, 19}, {4, 2, 14},                            // 12
            {0, 0, 9}, {4, 2, 15},                                        // 15
            {0, 0, 11}, {4, 2, 19},                                       // 20
            {4, 2, 20}, {4, 2, 24}, {4, 2, 25}, {4, 2, 29},               // 23, 28, 31, 36
            {0, 0, 24}, {0, 0, 26},                                       // 43, 48
            {0, 0, 36}, {4, 0, 49}, {4, 1, 28}, {4, 2, 59},               // 57
            {0, 0, 37}, {4, 1, 29}, {0, 0, 39}, {4, 1, 33},               // 60, 63
            {4, 1, 34}, {4, 1, 38}};                                      // 66, 71
        uint32_t at = 0x801ED27C;
        for (const auto& t : triples)
            for (uint32_t w : t) mem().u32(at, w), at += 4;
        slots_ = {{0, 0, step_table<&camera_script>()},
                  {4, 0, step_table<&kCastScript>()},
                  {4, 1, step_table<&kKind45Script>()},
                  {4, 2, step_table<&kKind328Script>()},
                  {7, 0, step_table<&dialogue_script>()}};
    }

    // One frame as the library runs it: every actor's slots in order, each
    // returned step stored; then the clock and the frame counter move on.
    void frame(int n) {
        for (Slot& s : slots_) {
            const int32_t now = slot_step(s.actor, s.slot);
            ASSERT_GE(now, 0);
            ASSERT_LT(static_cast<std::size_t>(now), s.table.size());
            const int32_t next = run_step(s.table[static_cast<std::size_t>(now)]);
            set_slot_step(s.actor, s.slot, next);
            if (next != now) left_[{s.actor, s.slot, now}] = n;
        }
        advance_us(16'667);
        next_frame();
        if (message_shown() && ++shown_frames_ >= 20) {
            close_message();
            shown_frames_ = 0;
        }
    }

    std::vector<Slot> slots_;
    std::map<std::tuple<int, int, int32_t>, int> left_;  // (actor, slot, step) -> the frame it moved on
    int shown_frames_ = 0;
};

TEST_F(Scene118Run, BothScriptsReachTheirEndStepsAndEveryRendezvousPassesTogether) {
    int n = 0;
    for (; n < 20000 && !(slot_step(0, 0) == 51 && slot_step(7, 0) == 74); ++n) frame(n);
    ASSERT_EQ(slot_step(0, 0), 51) << "the camera script stopped at its step " << slot_step(0, 0);
    ASSERT_EQ(slot_step(7, 0), 74) << "the dialogue script stopped at its step " << slot_step(7, 0);
    frame(n);  // the end steps rest
    EXPECT_EQ(slot_step(0, 0), 51);
    EXPECT_EQ(slot_step(7, 0), 74);
    EXPECT_EQ(wait_count(), 0u);
    EXPECT_FALSE(message_shown());
    EXPECT_EQ(std::bit_cast<float>(mem().u32(0x801BBE8C)), 5.0f);

    // Each rendezvous: the dialogue leaves its done step in the frame in which
    // the last listed script arrives (its step stored earlier in that frame) or
    // later; each listed script leaves its listed step in that frame, or in the
    // next when it ran before the last arrival was stored (a script sees the
    // others' steps as last stored). None leaves before the dialogue.
    const std::map<int32_t, std::vector<std::tuple<int, int, int32_t>>> listed = {
        {4, {{4, 2, 9}}},
        {7, {{0, 0, 6}, {4, 0, 15}, {4, 2, 10}}},
        {12, {{0, 0, 8}, {4, 0, 19}, {4, 2, 14}}},
        {15, {{0, 0, 9}, {4, 2, 15}}},
        {20, {{0, 0, 11}, {4, 2, 19}}},
        {23, {{4, 2, 20}}}, {28, {{4, 2, 24}}}, {31, {{4, 2, 25}}}, {36, {{4, 2, 29}}},
        {43, {{0, 0, 24}}}, {48, {{0, 0, 26}}},
        {57, {{0, 0, 36}, {4, 0, 49}, {4, 1, 28}, {4, 2, 59}}},
        {60, {{0, 0, 37}, {4, 1, 29}}},
        {63, {{0, 0, 39}, {4, 1, 33}}},
        {66, {{4, 1, 34}}}, {71, {{4, 1, 38}}}};
    int previous = -1;
    for (const auto& [done, scripts] : listed) {
        ASSERT_TRUE(left_.count({7, 0, done})) << done;
        const int when = left_[{7, 0, done}];
        EXPECT_GT(when, previous);
        previous = when;
        for (const auto& key : scripts) {
            ASSERT_TRUE(left_.count(key)) << done;
            EXPECT_GE(left_[key], when) << "rendezvous " << done << ": actor " << std::get<0>(key) << " slot "
                                        << std::get<1>(key) << " step " << std::get<2>(key);
            EXPECT_LE(left_[key], when + 1) << "rendezvous " << done;
        }
    }
    // Eight messages, each shown and closed; seven camera paths ran to their ends.
    EXPECT_EQ(calls_to(sv::message_sequence_start).size(), 8u);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 7u);
    std::size_t ended = 0;
    for (const auto& [key, when] : left_)
        if (std::get<0>(key) == 0 && (std::get<2>(key) == 1 || std::get<2>(key) == 16 || std::get<2>(key) == 21 ||
                                      std::get<2>(key) == 30 || std::get<2>(key) == 44 || std::get<2>(key) == 46 ||
                                      std::get<2>(key) == 50))
            ++ended;
    EXPECT_EQ(ended, 7u);
}

// The script library's routines that the scene calls and that are built (the
// scene clock test and the step wait test) answer every call of a whole run as
// the fixture's fakes do: each call goes to both, the fake's answer is kept.
TEST_F(Scene118Run, TheFakesOfTheBuiltLibraryRoutinesAnswerAsTheRoutinesThroughAWholeRun) {
    namespace lib = game::script_library;
    std::map<uint32_t, vuderu_func*> built;
    for (const auto part : game::code_file_rows(lib::kFile))
        for (const auto& row : part) built[row.vram] = row.func;
    // The library routines the built ones call, at their addresses.
    for (const uint32_t vram : {lib::vram::step_reached, lib::vram::step_waits_noop, lib::vram::actor_record_get})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), built.at(vram));
    std::map<uint32_t, int> compared;
    for (const uint32_t vram : {sv::scene_clock_passed, sv::step_wait_done}) {
        ASSERT_TRUE(built.count(vram));
        fake(vram).does([this, vram, &built, &compared](uint8_t* r, vuderu_context* c) {
            const vuderu_context before = *c;
            handle(vram, r, c);
            const uint32_t by_fake = static_cast<uint32_t>(c->r2);
            vuderu_context real = before;
            built[vram](r, &real);
            EXPECT_EQ(static_cast<uint32_t>(real.r2), by_fake) << std::hex << vram << " at " << std::dec << clock_us();
            ++compared[vram];
        });
    }
    int n = 0;
    for (; n < 20000 && !(slot_step(0, 0) == 51 && slot_step(7, 0) == 74); ++n) frame(n);
    EXPECT_EQ(slot_step(7, 0), 74);
    EXPECT_GT(compared[sv::scene_clock_passed], 100);
    EXPECT_GT(compared[sv::step_wait_done], 1000);
}

// The whole run again, driven as the actors' drivers drive it: each frame
// actor_run_command for actors 0, 4 and 7 with a forced run command, the
// scripts found through the library's step tables for scene 18, cut 0, and the
// library's own records, commands, clock, actor and frame timers and step waits
// answering the steps (the OS clock, the runtime's 64-bit arithmetic and the
// services outside the library stay the test's).
TEST_F(Scene118Run, TheScriptsRunThroughTheLibrarysCommandsClockTimersAndStepWaits) {
    namespace lib = game::script_library;
    for (const auto part : game::code_file_rows(lib::kFile))
        for (const auto& row : part)
            if (row.vram < lib::vram::load_kind_files || row.vram == lib::vram::actor_timer_start_1)
                vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    fake(game::sdk::osGetTime).does([this](uint8_t*, vuderu_context* c) {
        const uint64_t ticks = (clock_us() * 375 + 7) / 8;  // 46.875 a microsecond
        c->r2 = static_cast<uint32_t>(ticks >> 32);
        c->r3 = static_cast<uint32_t>(ticks);
    });
    fake(game::sdk::d_to_ull).does([](uint8_t*, vuderu_context* c) {
        const uint64_t v = static_cast<uint64_t>(c->f12.d);
        c->r2 = static_cast<uint32_t>(v >> 32);
        c->r3 = static_cast<uint32_t>(v);
    });
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ll_mul), __ll_mul_vuderu);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::sdk::ull_div), __ull_div_vuderu);

    // Step tables: scene 18 -> cut 0 -> actor -> lists of step tables.
    constexpr uint32_t kCuts = 0x80320000, kActors = 0x80320010, kLists = 0x80320100, kTables = 0x80321000;
    constexpr uint32_t kBuffer = 0x80320800, kRoutineTable = 0x80320900;
    mem().u32(lib::actor::kStepTables + 4 * 18, kCuts).u32(kCuts, kActors);
    for (uint32_t n = 0; n < 9; ++n) mem().u32(kActors + 4 * n, 0);
    uint32_t table_at = kTables;
    std::map<int, uint32_t> lists;
    for (const Slot& slot : slots_) {
        if (!lists.count(slot.actor)) lists[slot.actor] = kLists + 0x20 * static_cast<uint32_t>(lists.size());
        const uint32_t list = lists[slot.actor];
        mem().u32(kActors + 4 * static_cast<uint32_t>(slot.actor), list);
        mem().u32(list + 4 * static_cast<uint32_t>(slot.slot), table_at).u32(list + 4 * (slot.slot + 1u), 0);
        for (uint32_t step : slot.table) mem().u32(table_at, step), table_at += 4;
    }
    mem().u32(lib::director::kSceneNumber, 18).u32(lib::director::kCutNumber, 0).u32(lib::director::kModeCues, 1);
    run(lib::vram::scene_clock_reset);
    run(lib::vram::scene_frames_reset);
    run(lib::vram::actor_frame_timers_reset);
    run(lib::vram::actor_timers_reset);
    for (const auto& [actor, list] : lists) {
        run(lib::vram::actor_record_init, static_cast<uint32_t>(actor));
        ASSERT_EQ(run(lib::vram::actor_set_command, static_cast<uint32_t>(actor), 0x80010000u, 0x12340000u,
                      0x89ABCDEFu),
                  1u);
    }
    clear_calls();
    int n = 0;
    for (; n < 20000 && !(slot_step(0, 0) == 51 && slot_step(7, 0) == 74); ++n) {
        for (const auto& [actor, list] : lists)
            ASSERT_EQ(run(lib::vram::actor_run_command, kRoutineTable, static_cast<uint32_t>(actor), kBuffer), 1u);
        run(lib::vram::scene_frames_tick);
        advance_us(16'667);
        next_frame();
        if (message_shown() && ++shown_frames_ >= 20) {
            close_message();
            shown_frames_ = 0;
        }
    }
    EXPECT_EQ(slot_step(0, 0), 51) << "the camera script stopped at its step " << slot_step(0, 0);
    EXPECT_EQ(slot_step(7, 0), 74) << "the dialogue script stopped at its step " << slot_step(7, 0);
    EXPECT_GT(n, 1000) << "frames";
    EXPECT_EQ(mem().u32(lib::handover::kStepWaitCount), 0u);
    EXPECT_EQ(calls_to(sv::message_sequence_start).size(), 8u);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 7u);
    // None of the library's routines went to the step kit's stand-ins.
    for (uint32_t v : {sv::step_wait_done, sv::step_wait_set, sv::scene_clock_passed, sv::actor_record})
        EXPECT_TRUE(calls_to(v).empty()) << std::hex << v;
    EXPECT_EQ(mem().u32(lib::actor::kRecordTable), scenetest::kActorRecords);
    EXPECT_EQ(mem().u32(scenetest::kActorRecords + lib::actor::command), lib::command::kRun);
}

// Step 0 holds the opening view until 2 s, cutting on every frame, near first.
TEST_F(Scene118Run, TheOpeningViewIsHeldUntilTwoSecondsWithTheNearDistanceSetFirst) {
    clear_calls();
    EXPECT_EQ(run_step(0x801E1BE0), 0);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy,
                                               sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls()[3].f12, 57.5f);
    EXPECT_EQ(calls()[3].f14, 1.0f + 4.0f / 400.0f);  // [0x801EDB30]
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
}

}  // namespace

