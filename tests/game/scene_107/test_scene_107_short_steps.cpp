// The short conversation's steps through file 33's rows on the kit's fakes:
// the camera's first step, two-path step 34, step 48's height, step 55's
// mapping from the placement read back and step 56's hold; the set-up's wait,
// counted file records, the actor-3 part's copied bytes and a set-up without
// a part; the cast's chain (each option before its creation, the updates
// last; a missing parent skipped and said once); the spawns at their exact
// microseconds in order; the walk against the MIPS rows with footsteps on
// every matching frame and none on the ending one; stage words out of range;
// the fades waiting for a running one; a message exchange.
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "game/code_files.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_107/short_camera.h"
#include "game/scene_107/short_kind41.h"
#include "game/scene_107/short_kind52.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_107/scene_107_moves_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_107_short_steps_test {

namespace sv = ::game::step_services;
namespace s107 = ::game::scene_107;
using scene_101_test::member_record;

// Runs the steps one at a time by address: a test puts data words, stage words, slot steps or the
// clock in place, calls run_step and compares the step number it gives back, the step's own number
// meaning it held and the next one that it went on. What the step did is then read from two
// places, the emulated memory and the list of service calls the fakes recorded. That list grows
// until clear_calls, so a test that counts calls a second time clears it first. Clock, memory,
// answers and call list are shared by all run_step calls of one test.
constexpr uint32_t kManager = 0x80500000;

class Scene107ShortSteps : public scenetest::SceneTest {
protected:
    // Maps the file's rows first, so that the floats a test writes afterwards replace the values
    // the steps would read from the mapped data. The planted chain has three members under the
    // manager: the tests use member 0 for the kind-41 actor and member 2 for the kind-52 actor.
    Scene107ShortSteps() {
        for (const auto part : game::code_file_rows(s107::kFile)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, 3);
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // Stores the float's bit pattern as a 32-bit word, the form in which the steps' data and the
    // actors' records hold it; f reads it back the same way.
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    // The path timer restarted as a step before would.
    void act_restart() {
        // The start goes through the service itself, so path time counts from the present clock.
        // The call is then cleared, or it would stand first in the list a test compares.
        run(sv::camera_path_timer_start, 0, 0);
        clear_calls();
    }
    // Looks the record up by member number at each call. In the fields used here 0x04 is x, 0x08
    // the height and 0x0C is z.
    float member(uint32_t n, uint32_t field) { return f(member_record(kManager, n) + field); }
};

TEST_F(Scene107ShortSteps, CameraStepZeroSetsNearAndFovyAndPassesAtOnce) {
    // 33.0 is planted in the data word, so finding it in the fovy call below proves that the step
    // reads the word and holds no constant of its own.
    setf(0x801F44F0, 33.0f);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    // The whole list is compared, so an extra call or a changed order fails too; the path timer
    // has to start last, after the clock test has let the step through.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_fovy, sv::scene_clock_passed,
                                               sv::support_sound_play, sv::camera_path_timer_start}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
    EXPECT_EQ(calls()[1].f12, 33.0f);
    EXPECT_EQ(calls()[3].a[0], 119u);
}

TEST_F(Scene107ShortSteps, StepThirtyFourRunsBothPathsAndAdvancesOnlyAfterTheSecond) {
    setf(0x801F45D8, 2.0f);  // the first path's end time from the data
    mem().u32(s107::kShortCameraStage, 0);
    act_restart();
    int frames = 0;
    // The step runs before the clock moves, so call 1 sees 0 s. Call 21 sees 2.0 s, ends the first
    // path and restarts the timer; call 31 sees 1.0 s on it and advances, which leaves 30 calls
    // that returned 34. The bound of 200 ends the loop if the step holds for good.
    for (; frames < 200 && run_step(0x801E27C8) == 34; ++frames) advance_us(100'000);
    EXPECT_EQ(mem().u32(s107::kShortCameraStage), 1u) << "the stage word keeps 1";
    EXPECT_EQ(frames, 30) << "20 frames of the first path (its ending call restarts), 10 of the second, then advances";
    // f14 carries the path's end time in each call: the first call has the 2.0 from the data, the
    // last one the second path's 1.0.
    std::vector<float> t1s;
    for (const auto& c : calls_to(sv::camera_path_step_no_fovy)) t1s.push_back(c.f14);
    EXPECT_EQ(t1s.front(), 2.0f);
    EXPECT_EQ(t1s.back(), 1.0f);
    // The clear matters here: the path calls of the loop above would otherwise still be in the
    // list that has to be empty.
    mem().u32(s107::kShortCameraStage, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x801E27C8), 34) << "any other stage stays";
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scene107ShortSteps, StepFortyEightSetsTheKind52ActorsHeightAfterItsPath) {
    setf(0x801F46D0, 7.25f);
    // Restart and then 1,000,001 microseconds: the path is over at the step's first call, so a
    // single run both ends it and sets the height.
    act_restart();
    advance_us(1'000'001);
    EXPECT_EQ(run_step(0x801E2F44), 49);
    EXPECT_EQ(member(2, 0x08), 7.25f);
    // Without the kind-52 object: said once, nothing written through the chain.
    mem().u32(kManager + 0x2000 + 0x08, 0);
    // The timer is started afresh so that the step meets the same finished path as before and
    // differs only in the missing object.
    act_restart();
    advance_us(1'000'001);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E2F44), 49);
    const std::string said = testing::internal::GetCapturedStderr();
    // The message names the step by its address, which is what tells a reader of the log which
    // step met the broken chain.
    EXPECT_NE(said.find("0x801E2F44"), std::string::npos) << said;
}

TEST_F(Scene107ShortSteps, StepFiftyFivePlacesThenMapsFromThePositionReadBack) {
    setf(0x801F472C, -3.0f);
    setf(0x801F4730, -41.0f);
    setf(0x801F4740, 0.5f);
    // One microsecond short of 12 s the step must hold and map nothing; at exactly 12,000,000 it
    // goes on, so the limit itself counts as passed.
    set_clock_us(11'999'999);
    EXPECT_EQ(run_step(0x801E33A4), 55);
    EXPECT_TRUE(calls_to(sv::effect_mapping_set).empty());
    set_clock_us(12'000'000);
    EXPECT_EQ(run_step(0x801E33A4), 56);
    EXPECT_EQ(member(0, 0x04), -3.0f);
    EXPECT_EQ(member(0, 0x0C), -41.0f);
    const auto map = calls_to(sv::effect_mapping_set);
    ASSERT_EQ(map.size(), 1u);
    // The mapping's x is the data's offset plus the actor's x after placing, 0.5 + -3.0 = -2.5,
    // and its second value is the actor's z unchanged. Placing therefore has to come before
    // mapping.
    EXPECT_EQ(map[0].f12, 0.5f + -3.0f);
    EXPECT_EQ(map[0].f14, -41.0f);
    // The third float travels in an integer register, unlike the first two in f12 and f14, so its
    // bits are compared.
    EXPECT_EQ(map[0].a[2], std::bit_cast<uint32_t>(0.8f));
    const auto anim = calls_to(sv::cast_request_anim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].a[1], 0x03480031u);
    EXPECT_EQ(called().back(), sv::camera_path_timer_start);
    // Without the kind-41 object: said once, no mapping, the step goes on.
    mem().u32(kManager + 0x08, 0);
    // The clock still stands at 12 s, so the step runs through again at once; without the clear
    // the mapping call of the first run would be counted against this one.
    clear_calls();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E33A4), 56);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x801E33A4"), std::string::npos);
    EXPECT_TRUE(calls_to(sv::effect_mapping_set).empty());
}

TEST_F(Scene107ShortSteps, StepFiftySixHoldsTheKind41ActorOnEveryFrameButTheLast) {
    setf(0x801F475C, -12.0f);
    // Path time runs 0, 0.2 and 0.4 s over the three held frames and 0.6 s at the fourth call,
    // where the path has ended.
    act_restart();
    for (int frame = 0; frame < 3; ++frame) {
        // 99.0 is put back before every call. Written once, it would be replaced on the first
        // frame and the later frames would pass without the step writing anything.
        setf(member_record(kManager, 0) + 0x0C, 99.0f);
        EXPECT_EQ(run_step(0x801E34CC), 56);
        EXPECT_EQ(member(0, 0x0C), -12.0f) << frame;
        advance_us(200'000);
    }
    setf(member_record(kManager, 0) + 0x0C, 99.0f);
    EXPECT_EQ(run_step(0x801E34CC), 57);
    EXPECT_EQ(member(0, 0x0C), 99.0f) << "not on the frame the path ends";
}

TEST_F(Scene107ShortSteps, TheEffectResourcesWaitForActor2AndCountOnlyLoadedFiles) {
    set_slot_step(2, 0, 0);
    EXPECT_EQ(run_step(0x801E3BA0), 0);
    // The actor's record is looked up and nothing else happens: no file is loaded and nothing
    // counted while actor 2's slot 0 is still at step 0.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record}));
    set_slot_step(2, 0, 1);
    // load_kind_file_first answers 0 for kind 1084, 1 for 1085.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::load_kind_file_first), [](uint8_t*, vuderu_context* c) {
        // r4 is the call's first argument, here the kind, and r2 its return value.
        c->r2 = c->r4 == 1085 ? 1 : 0;
    });
    clear_calls();
    EXPECT_EQ(run_step(0x801E3BA0), 1);
    // One file record for two kinds, because the load that answered 0 adds none. The cast resource
    // is counted for both, whatever the load answered.
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 1u);
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 2u);
    EXPECT_EQ(mem().u32(0x8038DF74), 12288u);
    EXPECT_EQ(mem().u32(0x8038DF80), 6144u);
}

TEST_F(Scene107ShortSteps, TheActor3PartCopiesTheStateBytesOfThatFrame) {
    constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kPart = 0x80522000, kRecord = 0x80523000;
    // Builds by hand what the gathering would leave: the pair's first word leads to the holder,
    // its second to the table, and both the table's entry 0 and the holder's word at 0x24 lead to
    // the part, whose word at 0x30 is the record the step fills.
    mem().u32(s107::kActor3Pair, kHolder).u32(s107::kActor3Pair + 4, kTable).u32(kTable, kPart).u32(kHolder + 0x24, kPart);
    mem().u32(kPart + 0x30, kRecord).u32(kPart + 0x10, 0);
    mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
    answer(sv::object_gather_parts, 1);
    EXPECT_EQ(run_step(0x801E3C64), 2);
    EXPECT_EQ((std::vector<uint32_t>{mem().u8(kRecord + 0x4C), mem().u8(kRecord + 0x4D), mem().u8(kRecord + 0x4E), mem().u8(kRecord + 0x4F)}),
              (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0xC01DA0E8u);
    EXPECT_EQ(mem().u32(kRecord + 0x24), 0x400u);
    EXPECT_EQ(f(kRecord + 0x0C), 65.0f);
    // A source byte changes after the step has run; the record keeps the old 1, so it holds copies
    // made on that frame.
    mem().u8(0x801BCB22, 9);
    EXPECT_EQ(mem().u8(kRecord + 0x4C), 1u) << "later changes do not reach the part";
    // No part made: nothing written through entry 0, said once.
    mem().u32(kHolder + 0x24, 0).u32(kRecord + 0x30, 0);
    // Entry 0 of the table still leads to the old part and the record's word at 0x30 was just
    // zeroed, so a write through the stale entry would show in the last check.
    answer(sv::object_gather_parts, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E3C64), 2);
    // The second run lies inside the same capture, so a message repeated on each run would appear
    // twice in the text.
    EXPECT_EQ(run_step(0x801E3C64), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E3C64"), std::string::npos) << said;
    // The search starts one character past the first hit; finding nothing there proves that the
    // address was printed once.
    EXPECT_EQ(said.find("0x801E3C64", said.find("0x801E3C64") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0u);
}

TEST_F(Scene107ShortSteps, TheCastChainSetsEachOptionBeforeItsCreationAndEnablesLast) {
    EXPECT_EQ(run_step(0x801E507C), 2);
    const std::vector<uint32_t> order = {sv::object_create_child,         sv::cast_k283_set_attachment, sv::cast_k283_set_attachment_variant,
                                         sv::object_create_child,         sv::cast_k52_set_attachment,  sv::cast_k52_set_attachment_variant,
                                         sv::object_create_child,         sv::cast_enable_updates};
    EXPECT_EQ(called(), order);
    const auto made = calls_to(sv::object_create_child);
    // The three parents are the manager and the first two members: each creation hangs its child
    // under the member before it, so the chain grows in depth and not side by side.
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[1].a[0], made[2].a[0]}),
              (std::vector<uint32_t>{kManager, kManager + 0x1000, kManager + 0x2000}))
        << "each parent read from the chain at its call";
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[1], made[1].a[1], made[2].a[1]}),
              (std::vector<uint32_t>{0x801DAC5C, 0x801DB64C, 0x801DB71C}));
    EXPECT_EQ(calls_to(sv::cast_k52_set_attachment)[0].a[0], 1u);
    // The kind-41 object missing: its children's parents are read as 0, said, those creations skipped.
    mem().u32(kManager + 0x08, 0);
    clear_calls();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E507C), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x801E507C"), std::string::npos);
    // With the manager's link at 0 both later parents read as 0. Of three creations only the one
    // under the manager is left, and the updates are still enabled after it.
    EXPECT_EQ(calls_to(sv::object_create_child).size(), 1u);
    EXPECT_EQ(called().back(), sv::cast_enable_updates);
}

TEST_F(Scene107ShortSteps, TheSpawnsComeAtTheirExactMicrosecondsInOrder) {
    // The script's first step waits for actor 3's slot 0 to reach step 2; at 1 it holds.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E3F64), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E3F64), 1);
    // The two arrays run in parallel: entry i belongs to step 8 + i. For i = 2, step 10 holds at
    // 12,199,998 microseconds and goes on to 11 at 12,199,999.
    const uint32_t clock_steps[] = {0x801E4018, 0x801E4148, 0x801E4208, 0x801E42BC, 0x801E4374, 0x801E4424, 0x801E454C,
                                    0x801E4604, 0x801E46BC, 0x801E4774, 0x801E482C, 0x801E48E4, 0x801E4A98};
    const uint64_t times[] = {12'000'000, 12'133'333, 12'199'999, 12'399'999, 12'433'333, 12'466'666, 12'800'000,
                              12'833'333, 12'933'333, 13'199'999, 13'233'333, 13'399'999, 13'600'000};
    for (size_t i = 0; i < std::size(times); ++i) {
        set_clock_us(times[i] - 1);
        EXPECT_EQ(run_step(clock_steps[i]), static_cast<int32_t>(8 + i)) << i;
        set_clock_us(times[i]);
        EXPECT_EQ(run_step(clock_steps[i]), static_cast<int32_t>(9 + i)) << i;
    }
    const auto spawns = calls_to(sv::spawn_effect_model_mapped);
    // Thirteen steps make 17 spawns, since some make more than one. The list is not cleared in the
    // loop, so this total also shows that the runs one microsecond early spawned nothing.
    ASSERT_EQ(spawns.size(), 17u);
    // A7 before A8 (step 13), A14, A15, A16 (step 19): their x and the byte at sp+0x40.
    EXPECT_EQ(spawns[6].a[1], std::bit_cast<uint32_t>(-3.0f));
    EXPECT_EQ(spawns[7].a[1], std::bit_cast<uint32_t>(0.0f));
    EXPECT_EQ(spawns[13].a[1], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(spawns[14].a[1], std::bit_cast<uint32_t>(-4.0f));
    EXPECT_EQ(spawns[15].stack[2], 37u) << "A16's rotation z";
    EXPECT_EQ(spawns[16].stack[12], 1u) << "A17's byte";
    // stack[n] is the word at sp + 0x10 + 4n, behind the room for the four register arguments:
    // stack[0] is the fifth argument and stack[12] lies at sp+0x40.
    for (const auto& s : spawns) {
        EXPECT_EQ(s.stack[0], 0u) << "rotation x";
        EXPECT_EQ(s.stack[11], 3u) << "the u16";
        EXPECT_EQ((std::vector<uint32_t>{s.stack[8], s.stack[9], s.stack[10]}), (std::vector<uint32_t>{255, 255, 255}));
    }
}

// The cast set-up: for kinds 41, 283 and 52 in turn their files into the
// library's records, the resource counted, then the two request words of
// cast actors 0, 1 and 2.
TEST_F(Scene107ShortSteps, TheCastSetUpLoadsEachKindIntoItsRecordWithItsRequestWords) {
    // Each row is a kind, its record and its two request words. The records lie 0x18 bytes apart
    // and the words of a pair 4 bytes apart, so a row mixed with its neighbour's addresses does
    // not match.
    expect_cast_setup(0x801E4FB0, std::to_array<CastKind>({
        {41, 0x801E0A48, 0x801DAC70, 0x801DAC74},
        {283, 0x801E0A60, 0x801DB660, 0x801DB664},
        {52, 0x801E0A78, 0x801DB730, 0x801DB734}
    }));
}

// Each spawn of the two effect scripts with every argument: type, position,
// rotation y and z, scale x and y, colour 1, the byte; rotation x 0, colour 2
// white and the u16 3 in all.
TEST_F(Scene107ShortSteps, EachSpawnHasItsOwnArguments) {
    // Gives each data address a value of its own: 0x801F479C is 156 bytes in, 156 * 0.25 + 3 = 42,
    // and the next float at 0x801F47A0 gives 43. A step that reads a neighbouring word therefore
    // fails, and the quarters are exact in a float.
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801F4700) * 0.25f + 3.0f; };
    // Fills the 28 floats from the first to the last address the table names, both included.
    for (uint32_t a = 0x801F479C; a <= 0x801F4808; a += 4) setf(a, D(a));
    // Holds only what differs between spawns, in argument order; the values common to all are
    // literals in the checks below.
    struct Spawn {
        uint32_t type;
        float xyz[3];
        uint32_t rot[2];
        float scale[2];
        uint32_t colour[3];
        uint32_t byte;
    };
    // Rows stand in the order the spawns are made, 17 of the first script and 5 of the second. A
    // scale given as D(address) comes from the data, one given as 0.5 is the step's own constant.
    // Equal addresses in a pair mean one float serves both axes, as in A1; A3 reads two.
    const Spawn want[] = {
        {0, {-8.0f, 12.0f, -40.0f}, {335, 31}, {D(0x801F479C), D(0x801F479C)}, {255, 255, 255}, 2},  // A1
        {1, {-1.0f, 12.0f, -39.0f}, {346, 17}, {0.5f, 0.5f}, {255, 255, 255}, 2},  // A2
        {0, {-10.0f, 5.0f, -39.0f}, {326, 27}, {D(0x801F47A0), D(0x801F47A4)}, {255, 255, 255}, 1},  // A3
        {1, {-4.0f, 7.0f, -39.0f}, {340, 0}, {D(0x801F47A8), D(0x801F47A8)}, {255, 255, 255}, 2},  // A4
        {0, {-6.0f, 7.0f, -40.0f}, {335, 31}, {D(0x801F47AC), D(0x801F47AC)}, {255, 255, 255}, 2},  // A5
        {0, {-6.0f, 13.0f, -40.0f}, {0, 0}, {D(0x801F47B0), D(0x801F47B0)}, {255, 255, 255}, 2},  // A6
        {1, {-3.0f, 13.0f, -39.0f}, {340, 0}, {D(0x801F47B4), D(0x801F47B4)}, {255, 255, 255}, 1},  // A7
        {1, {0.0f, 10.0f, -39.0f}, {340, 0}, {D(0x801F47B8), D(0x801F47B8)}, {255, 255, 255}, 2},  // A8
        {0, {-6.0f, 15.0f, -40.0f}, {0, 0}, {D(0x801F47BC), 0.5f}, {255, 255, 255}, 2},  // A9
        {1, {-2.0f, 8.0f, -39.0f}, {0, 0}, {D(0x801F47C0), 0.5f}, {255, 255, 255}, 2},  // A10
        {0, {-3.0f, 7.0f, -40.0f}, {0, 0}, {D(0x801F47C4), D(0x801F47C8)}, {255, 255, 255}, 2},  // A11
        {0, {-5.0f, 8.0f, -40.0f}, {26, 42}, {D(0x801F47CC), D(0x801F47CC)}, {255, 255, 255}, 2},  // A12
        {1, {0.0f, 10.0f, -39.0f}, {0, 0}, {D(0x801F47D0), 0.5f}, {255, 255, 255}, 2},  // A13
        {1, {1.0f, 6.0f, -39.0f}, {23, 0}, {D(0x801F47D4), D(0x801F47D4)}, {255, 255, 255}, 2},  // A14
        {0, {-4.0f, 13.0f, -40.0f}, {31, 19}, {D(0x801F47D8), 0.5f}, {255, 255, 255}, 2},  // A15
        {0, {-4.0f, 8.0f, -40.0f}, {7, 37}, {D(0x801F47DC), 0.5f}, {255, 255, 255}, 2},  // A16
        {1, {2.0f, 10.0f, -39.0f}, {23, 16}, {D(0x801F47E0), 0.5f}, {255, 255, 255}, 1},  // A17
        {2, {-8.0f, 14.0f, -39.0f}, {335, 0}, {D(0x801F47E4), D(0x801F47E8)}, {200, 100, 40}, 1},  // B1
        {2, {-8.0f, 8.0f, -39.0f}, {335, 0}, {D(0x801F47EC), D(0x801F47F0)}, {200, 100, 40}, 1},  // B2
        {2, {-6.0f, 8.0f, -39.0f}, {0, 33}, {D(0x801F47F4), D(0x801F47F8)}, {200, 100, 40}, 1},  // B3
        {2, {-1.0f, 16.0f, -39.0f}, {0, 0}, {D(0x801F47FC), D(0x801F4800)}, {200, 100, 40}, 1},  // B4
        {2, {-3.0f, 13.0f, -38.0f}, {0, 0}, {D(0x801F4804), D(0x801F4808)}, {200, 100, 40}, 1},  // B5
    };
    const uint32_t steps[] = {0x801E4018, 0x801E4148, 0x801E4208, 0x801E42BC, 0x801E4374, 0x801E4424, 0x801E454C, 0x801E4604, 0x801E46BC,
                              0x801E4774, 0x801E482C, 0x801E48E4, 0x801E4A98, 0x801E4C2C, 0x801E4D64, 0x801E4E20, 0x801E4ED8};
    // 20 s lies past the times the clock steps wait for, so each step spawns on its single run
    // here.
    set_clock_us(20'000'000);
    for (uint32_t vram : steps) run_step(vram);
    const auto got = calls_to(sv::spawn_effect_model_mapped);
    // Checked with ASSERT because the loop pairs both lists by index; a shorter list would be read
    // past its end.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t k = 0; k < std::size(want); ++k) {
        const Spawn& w = want[k];
        const auto& c = got[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(c.a[0], w.type);
        EXPECT_EQ((std::vector<float>{std::bit_cast<float>(c.a[1]), std::bit_cast<float>(c.a[2]), std::bit_cast<float>(c.a[3])}),
                  (std::vector<float>{w.xyz[0], w.xyz[1], w.xyz[2]}));
        EXPECT_EQ((std::vector<uint32_t>{c.stack[0], c.stack[1], c.stack[2]}), (std::vector<uint32_t>{0, w.rot[0], w.rot[1]}));
        EXPECT_EQ((std::vector<float>{std::bit_cast<float>(c.stack[3]), std::bit_cast<float>(c.stack[4])}), (std::vector<float>{w.scale[0], w.scale[1]}));
        EXPECT_EQ((std::vector<uint32_t>{c.stack[5], c.stack[6], c.stack[7]}), (std::vector<uint32_t>{w.colour[0], w.colour[1], w.colour[2]}));
        EXPECT_EQ((std::vector<uint32_t>{c.stack[8], c.stack[9], c.stack[10], c.stack[11], c.stack[12]}), (std::vector<uint32_t>{255, 255, 255, 3, w.byte}));
    }
}

TEST_F(Scene107ShortSteps, TheWalkIsTheMipsRowsWithFootstepsOnEveryMatchingFrame) {
    for (const auto& row : scene_107_moves_golden::kShortWalk) {
        mem().u32(0x801F481C, static_cast<uint32_t>(row[0])).u32(0x801F4818, static_cast<uint32_t>(row[1]));
        // A row holds the words for 0x801F481C and 0x801F4818, the divisor's two words, the clock
        // in microseconds and last the bits expected for z.
        mem().u32(0x801F4810, static_cast<uint32_t>(row[2])).u32(0x801F4814, static_cast<uint32_t>(row[3]));
        set_clock_us(0);
        run_step(0x801E5110);  // placed, the timer started
        // The timer was started with the clock at 0, so the row's time is also the time elapsed in
        // the walk.
        set_clock_us(row[4]);
        EXPECT_EQ(run_step(0x801E51E4), 3);
        const float z = member(0, 0x0C);
        // NaN compares unequal even to itself and its bits may vary, so for such a row only being
        // NaN is asked; the other rows must match to the bit.
        if (std::isnan(std::bit_cast<float>(static_cast<uint32_t>(row[5]))))
            EXPECT_TRUE(std::isnan(z)) << "a NaN divisor: no trap";
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(z), static_cast<uint32_t>(row[5])) << row[4];
    }
    // Footsteps: on every frame the animation stands at 10 or 28, not once per match.
    mem().u32(0x801F4810, 0x412E8480u).u32(0x801F4814, 0);
    // The rows above left the timer at some row's time; placing the actor again at clock 0 starts
    // a fresh walk.
    set_clock_us(0);
    run_step(0x801E5110);
    clear_calls();
    // The answer holds for both halfwords on a frame, so the 0 makes both questions fail. That
    // gives three sounds from four frames, the first two of them on successive frames.
    const uint32_t answers[] = {1, 1, 0, 1};
    for (uint32_t a : answers) {
        answer(sv::cast_k41.current_anim_is, a);
        advance_us(33'333);
        EXPECT_EQ(run_step(0x801E51E4), 3);
    }
    EXPECT_EQ(calls_to(sv::scene_sound_at_point).size(), 3u);
    // Halfword 10 asked first, 28 only when 10 fails (the third frame).
    std::vector<uint32_t> asked;
    for (const auto& c : calls_to(sv::cast_k41.current_anim_is)) {
        EXPECT_EQ(c.a[0], 0x0168003Eu);
        asked.push_back(c.a[1]);
    }
    EXPECT_EQ(asked, (std::vector<uint32_t>{10, 10, 10, 28, 10}));
    // The ending frame: the timer stopped, the transition asked, nothing moved or sounded.
    setf(member_record(kManager, 0) + 0x0C, 42.0f);
    // 7.5 s ends the walk. The 42.0 set just before stays, so the ending frame does not place the
    // actor a last time.
    set_clock_us(7'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E51E4), 4);
    EXPECT_EQ(member(0, 0x0C), 42.0f);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    // The animation is not even asked about on this frame: the time is tested first and the ending
    // leaves before the footsteps.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop, sv::cast_request_anim_transition}));
}

TEST_F(Scene107ShortSteps, StageWordsOutOfRangeHoldAndStepTwentyTwoStartsAtOne) {
    struct Case {
        uint32_t vram;
        uint32_t word;
        // Signed so that a case can be written as -1; stored as an unsigned word it becomes
        // 0xFFFFFFFF, far past the last stage.
        int32_t stage, stays;
    };
    // Ranges differ by step: 0 holds step 22, whose stages begin at 1, while step 31 acts at 0 and
    // still at 4, so 5 is its first value out of range.
    const Case cases[] = {{0x801E58B8, s107::kShortKind41Stage, 0, 22}, {0x801E58B8, s107::kShortKind41Stage, 4, 22},
                          {0x801E6D88, s107::kShortKind52Stage, 5, 31}, {0x801E6D88, s107::kShortKind52Stage, -1, 31},
                          {0x801E5338, s107::kShortKind41Stage, 3, 5}};
    for (const Case& c : cases) {
        mem().u32(c.word, static_cast<uint32_t>(c.stage));
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.stays) << std::hex << c.vram << " " << c.stage;
        EXPECT_TRUE(calls().empty()) << std::hex << c.vram << " " << c.stage;
        // The word is left as found, so a step entered with such a value holds on every later
        // frame until something else writes the word.
        EXPECT_EQ(mem().u32(c.word), static_cast<uint32_t>(c.stage));
    }
    // Stage 1 of step 22: the transition at once; step 31 at 0: 0x0320003F at once.
    mem().u32(s107::kShortKind41Stage, 1);
    EXPECT_EQ(run_step(0x801E58B8), 22);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition).back().a[1], 0x0348002Du);
    mem().u32(s107::kShortKind52Stage, 0);
    EXPECT_EQ(run_step(0x801E6D88), 31);
    EXPECT_EQ(calls_to(sv::cast_request_anim).back().a[1], 0x0320003Fu);
    // The last stage of step 31 advances and leaves the word at 4.
    mem().u32(s107::kShortKind52Stage, 4);
    EXPECT_EQ(run_step(0x801E6D88), 32);
    EXPECT_EQ(mem().u32(s107::kShortKind52Stage), 4u);
}

TEST_F(Scene107ShortSteps, TheFadesWaitForARunningFade) {
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(2'000'000);
    // The clock is already at 2 s, so only the running fade holds the step; the empty call list
    // shows that the byte is tested before the clock.
    EXPECT_EQ(run_step(0x801E7864), 0);
    EXPECT_TRUE(calls().empty()) << "the clock is not tested while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    // A value other than 0 is planted so that the clearing by step 0 can be seen; the same value
    // is planted again for step 11, which must keep it.
    mem().u16(sv::kSkipHalfword, 2);
    EXPECT_EQ(run_step(0x801E7864), 1);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].stack[0], 30u);
    EXPECT_EQ(fades[0].stack[2], 2u);
    // Step 10 waits for 15.1 s: one microsecond earlier it holds, at the exact time it begins its
    // fade.
    set_clock_us(15'099'999);
    EXPECT_EQ(run_step(0x801E799C), 10);
    set_clock_us(15'100'000);
    EXPECT_EQ(run_step(0x801E799C), 11);
    EXPECT_EQ(calls_to(sv::support_fade_begin).back().stack[0], 15u);
    EXPECT_EQ(calls_to(sv::support_fade_begin).back().stack[2], 1u);
    // Step 11 has no clock to wait for here, only the fade: with the byte set it stays at 11, and
    // once the byte is 0 it goes on.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E7A24), 11);
    mem().u8(sv::kFadeRunningByte, 0);
    mem().u16(sv::kSkipHalfword, 2);
    EXPECT_EQ(run_step(0x801E7A24), 12);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u) << "step 11 clears nothing";
}

TEST_F(Scene107ShortSteps, AMessageExchangeSetsWaitsOpensAndClears) {
    // Five successive steps, 18 to 22: set the waits, wait for the others, open the message, stay
    // until it is over, clear the waits.
    const uint32_t exchange[] = {0x801E7E54, 0x801E7EB8, 0x801E7EE8, 0x801E7F1C, 0x801E7F4C};
    // Three waits of three words each: actor, slot and the step to reach. All three actors are
    // awaited at step 11 of slot 0.
    mem().words(0x801F2F64, {1, 0, 11, 2, 0, 11, 3, 0, 11});
    // A wait accepts the step itself or the one after it: 11 and 12 pass for actors 1 and 2, while
    // actor 3 at 13 holds the exchange until it is put at 12.
    set_slot_step(1, 0, 11);
    set_slot_step(2, 0, 12);
    set_slot_step(3, 0, 13);
    EXPECT_EQ(run_step(exchange[0]), 19);
    EXPECT_EQ(wait_count(), 3u);
    EXPECT_EQ(run_step(exchange[1]), 19) << "actor 3's slot two steps past";
    set_slot_step(3, 0, 12);
    EXPECT_EQ(run_step(exchange[1]), 20);
    EXPECT_EQ(run_step(exchange[2]), 21);
    EXPECT_EQ(calls_to(sv::message_sequence_start).back().a[1], 0x801F190Cu);
    EXPECT_EQ(calls_to(sv::message_sequence_start).back().f12, 0.0f);
    EXPECT_EQ(run_step(exchange[3]), 21) << "the message opens";
    EXPECT_EQ(run_step(exchange[3]), 21);
    close_message();
    EXPECT_EQ(run_step(exchange[3]), 21);
    // The step needs one more frame after the close: the first run still gives 21, the second 22.
    EXPECT_EQ(run_step(exchange[3]), 22);
    EXPECT_EQ(run_step(exchange[4]), 23);
    // The waits set by the first step of the exchange are gone, so the next exchange starts from
    // an empty list.
    EXPECT_EQ(wait_count(), 0u);
    // The message script's rest gives its own number back and so stays at 81.
    EXPECT_EQ(run_step(0x801E8BF0), 81);
}

}  // namespace scene_107_short_steps_test
