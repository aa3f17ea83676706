// Scene 127's listing against the scene's tables: every step's routine
// address as the module lays them out, the rests, the message script's steps
// the other scripts wait on, the module routines at their addresses, and code
// file 53's rows, none twice and all inside the module's image.
#include <set>
#include <vector>

#include "game/code_files.h"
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
#include "game/vram/scene_127.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_127_listing_test {

namespace s127 = game::scene_127;
using script_seen::vrams;
using V = std::vector<uint32_t>;

using Listed = gametest::ListedSteps;

// Routines 16 bytes apart from `first`, n of them.
V run_of(uint32_t first, uint32_t n) {
    // Counts on 16 bytes at a time: run_of(0x801E6AA0, 5) gives 0x801E6AA0, 0x801E6AB0 and so on
    // to 0x801E6AE0, and the next script's first routine follows at 0x801E6AF0. An n of 0 gives an
    // empty list.
    V out;
    for (uint32_t k = 0; k < n; ++k) out.push_back(first + 16 * k);
    return out;
}
// Keeps the parts in the order given, which matters because an address's position in the result is
// its step number. For the lights, two addresses and a run of six make steps 0 to 7.
V joined(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One entry per script: its name, the addresses read from its step table, and the addresses
// wanted, written by hand. The index in the wanted list is the step number, so an address added or
// dropped in the middle renumbers all that follow. The last test also takes its step count from
// these lists.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s127::camera_script>(),
         {0x801E1BE0, 0x801E1C6C, 0x801E1CEC, 0x801E1DD8, 0x801E1EDC, 0x801E2068, 0x801E2078, 0x801E2088, 0x801E20DC,
          0x801E2140, 0x801E2194, 0x801E21E8, 0x801E2250, 0x801E22A4, 0x801E22B4}},
        {"lights", vrams<&s127::light_script>(), joined({{0x801E22C4, 0x801E2300}, run_of(0x801E238C, 6)})},
        {"set build", vrams<&s127::set_build_script>(),
         joined({{0x801E23EC, 0x801E2500, 0x801E2DE0, 0x801E2E38}, run_of(0x801E2EF8, 4), {0x801E2F38, 0x801E2F88, 0x801E3028}})},
        {"part 8", vrams<&s127::part8_script>(), joined({{0x801E3038, 0x801E307C, 0x801E30C8}, run_of(0x801E31EC, 4)})},
        {"burst", vrams<&s127::burst_script>(), joined({{0x801E322C, 0x801E3270, 0x801E32BC}, run_of(0x801E32F8, 5)})},
        {"waves", vrams<&s127::wave_script>(), joined({{0x801E3348, 0x801E338C, 0x801E33D4}, run_of(0x801E359C, 5)})},
        {"pulses", vrams<&s127::pulse_script>(), {0x801E35EC, 0x801E3F3C, 0x801E3F98, 0x801E3FD0, 0x801E4008, 0x801E4040}},
        {"cast", vrams<&s127::cast_script>(),
         {0x801E4078, 0x801E4144, 0x801E41C8, 0x801E4284, 0x801E4294, 0x801E42F8, 0x801E4350, 0x801E4360, 0x801E43C4,
          0x801E441C, 0x801E442C, 0x801E4490, 0x801E44F4, 0x801E4630, 0x801E46C8, 0x801E4710, 0x801E4774, 0x801E4824,
          0x801E4888, 0x801E48EC, 0x801E4A28, 0x801E4A80, 0x801E4A90, 0x801E4AA0, 0x801E4AB0, 0x801E4B04, 0x801E4B4C,
          0x801E4BA4, 0x801E4BFC, 0x801E4C54, 0x801E4CA8, 0x801E4CFC, 0x801E4D0C, 0x801E4D1C, 0x801E4D2C, 0x801E4D3C,
          0x801E4D90, 0x801E4DA0, 0x801E4DB0, 0x801E4E10, 0x801E4E74, 0x801E4FE0, 0x801E5078, 0x801E50DC, 0x801E5134}},
        {"kind 45", vrams<&s127::kind45_script>(),
         {0x801E5144, 0x801E5188, 0x801E5260, 0x801E5270, 0x801E52B0, 0x801E52F8, 0x801E5350, 0x801E53A8, 0x801E5400,
          0x801E5458, 0x801E5520, 0x801E5530, 0x801E5540, 0x801E5590, 0x801E55E8, 0x801E564C, 0x801E56A4, 0x801E56F8,
          0x801E574C, 0x801E579C, 0x801E57F4, 0x801E5858, 0x801E58B0, 0x801E5904, 0x801E5958, 0x801E59A8, 0x801E5A00,
          0x801E5A64, 0x801E5ABC, 0x801E5B10, 0x801E5B64, 0x801E5BB4, 0x801E5C0C, 0x801E5C70, 0x801E5CC8, 0x801E5D1C,
          0x801E5D70, 0x801E5DC0, 0x801E5E18, 0x801E5E7C, 0x801E5ED4, 0x801E5F28, 0x801E5F7C, 0x801E5FCC, 0x801E6024,
          0x801E607C, 0x801E60E0, 0x801E6134, 0x801E6188, 0x801E61D8, 0x801E6230, 0x801E6294, 0x801E62EC, 0x801E6340,
          0x801E6350, 0x801E6360, 0x801E63C0, 0x801E6424, 0x801E64CC, 0x801E6524}},
        {"kind 286", vrams<&s127::kind286_script>(),
         joined({{0x801E6534, 0x801E6584, 0x801E66E4, 0x801E6790, 0x801E67E4, 0x801E691C}, run_of(0x801E6AA0, 5)})},
        {"closing", vrams<&s127::closing_script>(), joined({{0x801E6AF0}, run_of(0x801E6B2C, 5), {0x801E6B7C, 0x801E6BF8, 0x801E6C20}})},
        {"messages", vrams<&s127::message_script>(),
         {0x801E6C30, 0x801E6C40, 0x801E6C50, 0x801E6C84, 0x801E6CB4, 0x801E6CDC, 0x801E6D2C, 0x801E6D5C, 0x801E6D84,
          0x801E6DD4, 0x801E6E04, 0x801E6E2C, 0x801E6E7C, 0x801E6EAC, 0x801E6ED4, 0x801E6F3C, 0x801E6F6C, 0x801E6FA0,
          0x801E6FD0, 0x801E6FF8, 0x801E7060, 0x801E7090, 0x801E70B8, 0x801E7120, 0x801E7150, 0x801E7184, 0x801E71B4,
          0x801E71DC, 0x801E7244, 0x801E7274, 0x801E729C, 0x801E72EC, 0x801E731C, 0x801E7350, 0x801E7380, 0x801E73A8,
          0x801E73F8, 0x801E7428, 0x801E7450, 0x801E74B8, 0x801E74E8, 0x801E751C, 0x801E754C, 0x801E7574, 0x801E75DC,
          0x801E760C, 0x801E7634, 0x801E7684, 0x801E76B4, 0x801E76E8, 0x801E7718, 0x801E7740, 0x801E7790, 0x801E77C0,
          0x801E77E8, 0x801E7838, 0x801E7868, 0x801E789C, 0x801E78CC, 0x801E78F4, 0x801E7944, 0x801E7974, 0x801E799C,
          0x801E79AC}},
    };
}

TEST(Scene127Listing, EachStepIsAtItsRoutineInStepOrder) {
    // The whole lists are compared, so a missing or extra step fails as well as a wrong address. A
    // failure is reported under the script's name and the loop goes on to the other scripts.
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
}

// Each script's rest: the one step that returns its own number and nothing else.
TEST(Scene127Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    // A row stands for `count` steps from `index` on. A step that merely waits has stay equal to
    // its own number but a different next, so both must point back at the row for it to count as a
    // rest. The condition looks at the row alone, so a row of several steps adds all of them or
    // none.
    const auto rests = [](const auto& info) {
        std::vector<int32_t> out;
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k)
                if (r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
        return out;
    };
    using I = std::vector<int32_t>;
    // The braces make a list holding the one number 14, not fourteen elements, so a second rest
    // anywhere in the script would fail too. In each script the rest is the last step: the camera
    // has 15 routines, numbered 0 to 14. The program test's all_rest() waits for these same
    // numbers, so the two must change together.
    EXPECT_EQ(rests(script_seen::info_of<&s127::camera_script>), I{14});
    EXPECT_EQ(rests(script_seen::info_of<&s127::light_script>), I{7});
    EXPECT_EQ(rests(script_seen::info_of<&s127::set_build_script>), I{10});
    EXPECT_EQ(rests(script_seen::info_of<&s127::part8_script>), I{6});
    EXPECT_EQ(rests(script_seen::info_of<&s127::burst_script>), I{7});
    EXPECT_EQ(rests(script_seen::info_of<&s127::wave_script>), I{7});
    // Only the step numbers are checked here; a step that stays where it is can still do work each
    // frame.
    EXPECT_EQ(rests(script_seen::info_of<&s127::pulse_script>), I{5}) << "the pulses still run there";
    EXPECT_EQ(rests(script_seen::info_of<&s127::cast_script>), I{44});
    EXPECT_EQ(rests(script_seen::info_of<&s127::kind45_script>), I{59});
    EXPECT_EQ(rests(script_seen::info_of<&s127::kind286_script>), I{10});
    EXPECT_EQ(rests(script_seen::info_of<&s127::closing_script>), I{8});
    EXPECT_EQ(rests(script_seen::info_of<&s127::message_script>), I{63});
}

// The values step goes on to 3 (step 2's entry passed over); step 4 of the
// kind-45 actor's script goes on to 7.
TEST(Scene127Listing, TheStepsThatLeapGoWhereTheModuleSends) {
    // The steps leapt over keep their places in the listing: step 2 of the lights is still
    // 0x801E238C, and steps 5 and 6 of the kind-45 script are 0x801E52F8 and 0x801E5350.
    EXPECT_EQ(script_seen::info_of<&s127::light_script>[1].next, 3);
    EXPECT_EQ(script_seen::info_of<&s127::kind45_script>[4].next, 7);
}

// The message script's meetings each script waits on: the numbers of its wait-list done steps.
TEST(Scene127Listing, TheScriptsWaitOnTheMessageScriptsDoneSteps) {
    using I = std::vector<int32_t>;
    // These are step numbers of the message script, so inserting or removing a step there shifts
    // the thresholds of all three scripts.
    EXPECT_EQ(script_seen::seen<&s127::camera_script>().thresholds, (I{23, 28, 39, 44}));
    EXPECT_EQ(script_seen::seen<&s127::cast_script>().thresholds, (I{9, 12, 15, 20}));
    EXPECT_EQ(script_seen::seen<&s127::kind45_script>().thresholds, (I{6, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 60}));
    // Each done step appears among the thresholds of at least one script above, and six of them
    // (15, 20, 23, 28, 39 and 44) appear in two. That makes 4 + 4 + 13 = 21 waits, one for each
    // triple.
    const auto messages = script_seen::seen<&s127::message_script>();
    EXPECT_EQ(messages.wait_tests, (I{6, 9, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 60}));
    // The 21 triples from 0x801E94A0 in groups of one or two, each after the last.
    uint32_t next = 0x801E94A0, triples = 0;
    // A triple is three words, 12 bytes. The fourth group starts at 0x801E94C4 and holds two, so
    // the fifth must start at 0x801E94DC. The expected address grows from the counts, not from the
    // table just read, so a gap or an overlap shows up.
    for (const auto& [table, count] : messages.lists) {
        EXPECT_EQ(table, next);
        next += 12 * count, triples += count;
    }
    // The walk alone would pass if the last groups were absent; the total catches that. Nine
    // groups of one and six of two make 21.
    EXPECT_EQ(triples, 21u);
    EXPECT_EQ(messages.messages, (V{0x801E79C0, 0x801E7A10, 0x801E7AFC, 0x801E7C18, 0x801E7D8C, 0x801E7E34, 0x801E7ED4}));
}

// The module routines the steps call, at their addresses.
const V kRoutines = {0x801E3630, 0x801E3648, 0x801E3814, 0x801E382C, 0x801E39F8, 0x801E3A10, 0x801E66F4, 0x801E6738};

TEST(Scene127Listing, TheRoutinesStandAtTheirAddresses) {
    namespace v = game::scene_127::vram;
    // Compared by position, so the names must stand in the order of kRoutines. These routines lie
    // between script steps, the pulse routines after pulse step 0 and the last two after kind-286
    // step 2, but are not steps themselves and so are not in listed().
    EXPECT_EQ((V{v::part6_pulse_start, v::part6_pulse, v::part7_pulse_start, v::part7_pulse, v::ambient_pulse_start, v::ambient_pulse,
                 v::kind286_capture, v::kind286_tremble}),
              kRoutines);
    // A second set of constants for the same eight routines, held to the same list so that the two
    // sets cannot drift apart.
    EXPECT_EQ((V{s127::kPart6PulseStart, s127::kPart6PulseFrame, s127::kPart7PulseStart, s127::kPart7PulseFrame,
                 s127::kAmbientPulseStart, s127::kAmbientPulseFrame, s127::kCapture, s127::kTremble}),
              kRoutines)
        << "the addresses the steps call";
}

TEST(Scene127Listing, CodeFile53HoldsEveryStepOnceInsideTheModule) {
    // Shared by all the parts of the file, so an address repeated in two different parts is caught
    // as well.
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s127::kFile))
        for (const auto& row : part) {
            // Counted before the duplicate check, so a repeated row also upsets the totals below.
            ++rows;
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, s127::kImageStart);
            EXPECT_LT(row.vram, 0x801E79C0u) << "the code ends where the first message record begins";
        }
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    // The twelve scripts have 252 steps, and the eight routines bring the rows to 260.
    EXPECT_EQ(rows, listed_steps + kRoutines.size());
    // The fixed number catches what the sum cannot: a step dropped from both the rows and the
    // listing would leave the two sides above equal.
    EXPECT_EQ(rows, 260u);
}

}  // namespace scene_127_listing_test
