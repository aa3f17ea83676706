// Scene 105's steps through file 31's rows on the kit's fakes: the camera's
// path from the first frame and its fixed view; the lights; the model at the
// origin; the cast's chain; placements waiting for their actor (nothing
// written or requested before, once on the first frame it exists); the
// kind-47 sequence one state a frame; the meeting needing the list even when
// the message script is past its step; the fades never begun while one runs
// (the clock and the skip halfword untouched while they wait); the message
// step leaving a0 as it came.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_105/cast.h"
#include "game/scene_105/messages.h"
#include "game/scene_105/scene_105.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_105_steps_test {

namespace sv = ::game::step_services;
namespace s105 = ::game::scene_105;
using scene_101_test::member_record;

// Runs single steps of the scene's scripts by their addresses and checks the step number each
// returns, the services it calls and the memory it writes. A step that has to wait returns its own
// number, and the same step returns the next number once its condition holds, so most tests run
// one address twice with the condition changed in between. Memory, the clock, the script slots'
// steps and the recorded calls are shared by the statements of a test. Recorded calls pile up
// until clear_calls, so where a test clears them decides what its later counts include.
constexpr uint32_t kManager = 0x80500000;

// GoogleTest builds a fresh fixture object for each test, so the mapping in the constructor is
// done again every time and precedes any run_step.
class Scene105Steps : public scenetest::SceneTest {
protected:
    // A code file's rows come in several parts, and each is mapped so that the tests can reach its
    // routines by address.
    Scene105Steps() {
        for (const auto part : game::code_file_rows(s105::kFile)) map(part);
    }
    // Floats live in the test memory as the raw bits of a 32-bit word, so f and setf cast bits and
    // never convert the value.
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
};

// Follows the camera script from its first step through the path to the fixed view. The data
// floats are planted after the first step has run, since only the later steps' use of them is
// looked at.
TEST_F(Scene105Steps, TheCameraStartsItsPathAtOnceAndHoldsAFixedViewUntilTheMeeting) {
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_path_timer_start}));
    setf(0x801E2DF0, 7.0f);
    setf(0x801E2E10, -3.0f);
    int frames = 0;
    // The clock moves only after a call that stayed. Calls at 0.0, 0.1 and so on up to 4.4 s
    // return 1, which makes 45, and the call at 4.5 s returns 2 and ends the loop. The limit of
    // 400 only stops a path that would never finish.
    for (; frames < 400 && run_step(0x801E1C28) == 1; ++frames) advance_us(100'000);
    EXPECT_EQ(frames, 45) << "4.5 s at 0.1 s a call, then 2";
    const auto path = calls_to(sv::camera_path_step_no_fovy);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0].f12, 0.0f);
    EXPECT_EQ(path[0].f14, 4.5f);
    // Calls have not been cleared since the first step, so the one timer start counted here is
    // that step's own.
    EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), 1u) << "the path does not restart its timer";
    EXPECT_EQ(run_step(0x801E1CEC), 3);
    // Two of the four values checked are planted here, so they must be read from these data words.
    // The other two, -0.6 and -42.2, are not planted by the test.
    setf(0x801E2E14, 1.5f);
    setf(0x801E2E20, 2.5f);
    EXPECT_EQ(run_step(0x801E1CFC), 4);
    EXPECT_EQ(camera(0x30), 1.5f);
    EXPECT_EQ(camera(0x38), -0.6f);
    EXPECT_EQ(camera(0x40), 2.5f);
    EXPECT_EQ(camera(0x44), -42.2f);
}

// Checks the order in which the path's values are handed over, which the timing test above does
// not see.
TEST_F(Scene105Steps, ThePathAsksTheServiceItsTwelvePoints) {
    // Each data float of the path planted with a value of its own.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E2D00) * 0.25f + 500.0f; };
    // Neighbouring words differ by 1.0, so a swapped or shifted read shows at once: 0x801E2DF0
    // holds 240 * 0.25 + 500 = 560 and 0x801E2E10, the last of the nine, holds 568. These values
    // are exact in a float, so plain equality is enough.
    for (uint32_t a = 0x801E2DF0; a <= 0x801E2E10; a += 4) setf(a, d(a));
    // The path's timer is started directly instead of through the script's first step, and the
    // clearing after it leaves the path request as the only kind of call to look for.
    run(sv::camera_path_timer_start, 0, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E1C28), 1);
    const auto path = calls_to(sv::camera_path_step_no_fovy);
    ASSERT_EQ(path.size(), 1u);
    // Three of the twelve are fixed numbers, 78.7, 113.2 and 30.0, and the other nine are the
    // planted data floats in address order.
    const float want[12] = {78.7f,       113.2f,      d(0x801E2DF0), d(0x801E2DF4), d(0x801E2DF8), 30.0f,
                            d(0x801E2DFC), d(0x801E2E00), d(0x801E2E04), d(0x801E2E08), d(0x801E2E0C), d(0x801E2E10)};
    // The first two values travel as raw bits in integer argument registers and the remaining ten
    // on the stack, so value k sits at stack[k - 2]: value 2 at stack[0] and value 11 at stack[9].
    EXPECT_EQ(std::bit_cast<float>(path[0].a[2]), want[0]);
    EXPECT_EQ(std::bit_cast<float>(path[0].a[3]), want[1]);
    for (int k = 2; k < 12; ++k) EXPECT_EQ(std::bit_cast<float>(path[0].stack[k - 2]), want[k]) << "value " << k;
}

TEST_F(Scene105Steps, AMeetingWaitPastItsStepStillNeedsTheListDone) {
    // Each triple is actor, slot and step: actor 0 slot 0 must reach step 4, and actor 4 slot 2
    // must reach step 6. The step run next turns them into the two waits counted below.
    mem().words(s105::kTriples, {0, 0, 4, 4, 2, 6});
    set_slot_step(7, 0, 3);
    EXPECT_EQ(run_step(0x801E2950), 4);
    EXPECT_EQ(wait_count(), 2u);
    set_slot_step(7, 0, 5);  // past its step
    // The camera is at its listed step but the other script is one short of 6, so one entry is
    // open and both waiting scripts must stay, although the message script is already at 5.
    set_slot_step(0, 0, 4);
    set_slot_step(4, 2, 5);  // the kind-47 script not yet at its step
    EXPECT_EQ(run_step(0x801E1D58), 4) << "the list is not done";
    EXPECT_EQ(run_step(0x801E26A4), 6);
    // This one change completes the list, and both scripts then move on.
    set_slot_step(4, 2, 6);
    EXPECT_EQ(run_step(0x801E1D58), 5);
    EXPECT_EQ(run_step(0x801E26A4), 7);
    // The message script's slot is set back to 4, the step whose routine is run next. After the
    // two routines the list must be empty again, or its old entries would still be there for a
    // later wait.
    set_slot_step(7, 0, 4);
    EXPECT_EQ(run_step(0x801E29B8), 5);
    EXPECT_EQ(run_step(0x801E29E8), 6);
    EXPECT_EQ(wait_count(), 0u);
}

TEST_F(Scene105Steps, TheMessageStepOpensTheMessageAndLeavesA0AsItCame) {
    // The routine is entered with a marked value in each of its first two arguments. The second
    // must be replaced by the message's address, while the first has to reach the service
    // unchanged, so the routine must not use that register for anything else before the call.
    run(0x801E28EC, 0x1234u, 0x89ABCDEFu);
    const auto open = calls_to(sv::message_sequence_start);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].a[0], 0x1234u) << "a0 as it came";
    EXPECT_EQ(open[0].a[1], 0x801E2A30u);
    EXPECT_EQ(open[0].f12, 0.0f);
}

// The comparison of called() covers order as well as content: the fog is cleared before the lights
// are created, and the light count and ambient colour wait for the next step.
TEST_F(Scene105Steps, TheLightsAreTwoAndTheAmbientColour) {
    EXPECT_EQ(run_step(0x801E1DCC), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(0x801E1E08), 2);
    const auto count = calls_to(sv::scene_light_count_set);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].a[0], 2u);
    const auto amb = calls_to(sv::scene_ambient_set);
    ASSERT_EQ(amb.size(), 1u);
    EXPECT_EQ(amb[0].a[0], 53u);
    EXPECT_EQ(amb[0].a[1], 29u);
    EXPECT_EQ(amb[0].a[2], 10u);
}

// The model: kind 1082's files into the support record 0x8038DD68 (not
// counted), then one part made on actor 2's object and its state record at
// the origin, unscaled, unturned, with the word 0x8017AE98.
TEST_F(Scene105Steps, TheModelIsLoadedAndItsOnePartPlacedAtTheOrigin) {
    EXPECT_EQ(run_step(0x801E1ED4), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files}));
    EXPECT_EQ((std::vector<uint32_t>{calls()[0].a[0], calls()[0].a[1]}), (std::vector<uint32_t>{1082, 0x8038DD68}));
    constexpr uint32_t kObject = 0x80540000, kTable = 0x80541000, kPart = 0x80542000, kRecord = 0x80543000;
    // Builds the chain of pointers the step follows: the object and its table in two neighbouring
    // words, the table's first entry giving the part, and the part's word at 0x2C giving the state
    // record.
    mem().u32(0x8038D850, kObject).u32(0x8038D854, kTable).u32(kTable, kPart).u32(kPart + 0x2C, kRecord);
    // The record is filled with 9.0 so that the zero position and the unit scale found afterwards
    // must have been written by the step.
    for (uint32_t field = 0x04; field <= 0x20; field += 4) setf(kRecord + field, 9.0f);
    mem().u32(kRecord + 0x30, 0x12345678);
    // The gathering service reports one part, matching the single entry planted in the table.
    answer(sv::object_gather_parts, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E1F08), 2);
    const auto made = calls_to(sv::part_create), anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[0].a[1]}), (std::vector<uint32_t>{kObject, 0x8038D830}));
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{anims[0].a[1], anims[0].a[2], anims[0].a[3]}), (std::vector<uint32_t>{0, 1082, 0}));
    EXPECT_EQ((std::vector<float>{f(kRecord + 0x04), f(kRecord + 0x08), f(kRecord + 0x0C)}), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ((std::vector<float>{f(kRecord + 0x18), f(kRecord + 0x1C), f(kRecord + 0x20)}), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(mem().u16(kRecord + 0x12), 0u);
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0x8017AE98u);
}

// Loading and creation are two steps: the first loads the kinds and sets the request slots, the
// second creates the controllers, each as the child of the one before.
TEST_F(Scene105Steps, TheCastIsAChainOfFirstChildrenWithTheKind45AttachmentOff) {
    scene_101_test::plant_cast_chain(mem(), kManager, 3);
    EXPECT_EQ(run_step(0x801E2040), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 3u);
    // The three load records lie 0x18 bytes apart, in the order of the kinds.
    const uint32_t kinds[] = {41, 45, 47}, records[] = {0x801E0A48, 0x801E0A60, 0x801E0A78};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(loads[i].a[0], kinds[i]);
        EXPECT_EQ(loads[i].a[1], records[i]);
    }
    const auto transitions = calls_to(sv::cast_set_transition_request_slot);
    ASSERT_EQ(transitions.size(), 3u);
    EXPECT_EQ(transitions[2].a[1], 0x801DB318u);
    // (slot, animation request word, transition request word) per member.
    const uint32_t words[3][3] = {{0, 0x801DAC70, 0x801DAC74}, {1, 0x801DAD28, 0x801DAD2C}, {2, 0x801DB314, 0x801DB318}};
    const auto slots = calls_to(sv::cast_set_anim_request_slot);
    ASSERT_EQ(slots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i].a[0], words[i][0]) << i;
        EXPECT_EQ(slots[i].a[1], words[i][1]) << i;
        EXPECT_EQ(transitions[i].a[0], words[i][0]) << i;
        EXPECT_EQ(transitions[i].a[1], words[i][2]) << i;
    }
    clear_calls();
    EXPECT_EQ(run_step(0x801E210C), 2);
    // The order is part of the check: both kind-45 attachment calls come before the second
    // creation, which makes the kind-45 controller, and updates are enabled only after the third
    // controller exists.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::cast_k45_set_attachment,
                                               sv::cast_k45_set_attachment_variant, sv::object_create_child,
                                               sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    EXPECT_EQ(made[0].a[0], kManager);
    EXPECT_EQ(made[1].a[0], kManager + 0x1000) << "under the kind-41 controller";
    EXPECT_EQ(made[2].a[0], kManager + 0x2000) << "under the kind-45 controller";
    EXPECT_EQ(made[2].a[1], 0x801DB300u);
}

// Each placement step, its member, where and which animation.
struct PlacementCase {
    // The field stay is the number returned while the actor is missing, and success returns stay +
    // 1. The field member counts along the chain from 0 and is also the first argument of the
    // animation request.
    uint32_t vram;
    int32_t stay;
    uint32_t member;
    float x, z;
    uint16_t heading;
    uint32_t anim;
};
constexpr PlacementCase kPlacements[] = {
    {0x801E2190, 2, 0, 11.0f, -30.0f, 0x1333, 0x0348007A},
    {0x801E22EC, 1, 1, 0.0f, -45.0f, 0, 0x02A8005C},
    {0x801E244C, 1, 2, -4.0f, -39.0f, 0xC71, 0x0320001A},
};

TEST_F(Scene105Steps, APlacementWaitsForItsActorThenPlacesAndRequestsOnce) {
    for (const PlacementCase& c : kPlacements) {
        scene_101_test::plant_cast_chain(mem(), kManager, 3);
        // The planted objects lie 0x1000 apart after the manager, so member 2 is at 0x80503000.
        const uint32_t object = kManager + 0x1000 * (c.member + 1), rec = member_record(kManager, c.member);
        mem().u32(object + 0x24, 0);  // no actor yet
        // A marker value: if the step wrote a position before the actor existed, 99.0 would be
        // gone.
        setf(rec + 0x04, 99.0f);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.stay) << std::hex << c.vram;
        EXPECT_TRUE(calls().empty()) << "nothing requested";
        EXPECT_EQ(f(rec + 0x04), 99.0f) << "nothing written";
        mem().u32(object + 0x24, object + 0x100);
        EXPECT_EQ(run_step(c.vram), c.stay + 1);
        EXPECT_EQ(f(rec + 0x04), c.x);
        EXPECT_EQ(f(rec + 0x08), 0.0f);
        EXPECT_EQ(f(rec + 0x0C), c.z);
        EXPECT_EQ(mem().u16(rec + 0x12), c.heading);
        const auto req = calls_to(sv::cast_request_anim);
        ASSERT_EQ(req.size(), 1u);
        EXPECT_EQ(req[0].a[0], c.member);
        EXPECT_EQ(req[0].a[1], c.anim);
        EXPECT_EQ((std::vector<uint32_t>{req[0].a[2], req[0].a[3]}), (std::vector<uint32_t>{0, 0x100})) << c.member;
        EXPECT_EQ(std::bit_cast<float>(req[0].stack[0]), 10.0f) << c.member;
    }
}

constexpr uint32_t kSequenceWord = 0x801E2C00;  // the kind-47 member's state word

// Each call of the sequence step does at most one state's work, even when everything it waits for
// is already true.
TEST_F(Scene105Steps, TheKind47SequenceAdvancesOneStateAFrameAndEndsOnItsLastRequest) {
    EXPECT_EQ(run_step(0x801E2554), 5);
    EXPECT_EQ(mem().u32(kSequenceWord), 0u);
    ASSERT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x03200021u);
    EXPECT_EQ((std::vector<uint32_t>{calls()[0].a[0], calls()[0].a[2], calls()[0].a[3]}), (std::vector<uint32_t>{2, 0, 0}));
    EXPECT_EQ(std::bit_cast<float>(calls_to(sv::cast_request_anim_transition)[0].stack[0]), 30.0f);
    clear_calls();
    // The transition still pending: state 0 holds.
    answer(sv::cast_k47.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E25A0), 5);
    EXPECT_EQ(mem().u32(kSequenceWord), 0u);
    // Nothing pending and the animation done at once: still one state a frame.
    answer(sv::cast_k47.transition_pending, 0);
    // Both answers stay in force for the next three calls, so only the step itself can keep the
    // states apart: the word goes 0, 1, 2, and the third call returns 6.
    answer(sv::cast_k47.anim_done, 1);
    EXPECT_EQ(run_step(0x801E25A0), 5);
    EXPECT_EQ(mem().u32(kSequenceWord), 1u);
    EXPECT_EQ(run_step(0x801E25A0), 5);
    EXPECT_EQ(mem().u32(kSequenceWord), 2u);
    EXPECT_EQ(run_step(0x801E25A0), 6) << "the last request's frame";
    // The opening transition was cleared away above, but the held call was not, so a request made
    // while the transition was pending would show up here as an extra one.
    const auto anims = calls_to(sv::cast_request_anim), trans = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(anims.size(), 2u);
    ASSERT_EQ(trans.size(), 1u);
    EXPECT_EQ(anims[0].a[1], 0x03200021u);
    EXPECT_EQ(trans[0].a[1], 0x0320001Au);
    EXPECT_EQ(anims[1].a[1], 0x0320001Au);
    // Every request of member 2: (2, id, 0, flags, speed).
    for (const auto* c : {&anims[0], &trans[0], &anims[1]}) {
        EXPECT_EQ(c->a[0], 2u);
        EXPECT_EQ(c->a[2], 0u);
    }
    EXPECT_EQ(anims[0].a[3], 0u);
    EXPECT_EQ(trans[0].a[3], 0u);
    EXPECT_EQ(anims[1].a[3], 0x100u);
    EXPECT_EQ(std::bit_cast<float>(anims[0].stack[0]), 9.0f);
    EXPECT_EQ(std::bit_cast<float>(trans[0].stack[0]), 15.0f);
    EXPECT_EQ(std::bit_cast<float>(anims[1].stack[0]), 10.0f);
    // A state word out of range holds without a call.
    mem().u32(kSequenceWord, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E25A0), 5);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scene105Steps, TheFadesNeverBeginWhileOneRunsAndTheOutFadePlaysSound10) {
    mem().u8(sv::kFadeRunningByte, 1);
    mem().u16(sv::kSkipHalfword, 2);
    // The clock is already past the 1 s mark, so the running fade is the only thing holding this
    // step back.
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E2718), 0);
    EXPECT_TRUE(calls().empty()) << "the clock is not tested while a fade runs";
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u) << "the halfword untouched while it waits";
    mem().u8(sv::kFadeRunningByte, 0);
    // The limit is inclusive: 999,999 us still waits and 1,000,000 us passes.
    set_clock_us(999'999);
    EXPECT_EQ(run_step(0x801E2718), 0);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801E2718), 1);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].a[0], mem().u32(0x801D8D60));
    EXPECT_EQ(std::vector<uint32_t>(fades[0].a + 1, fades[0].a + 4), (std::vector<uint32_t>{0, 0, 0})) << "black";
    EXPECT_EQ(fades[0].stack[0], 30u);
    EXPECT_EQ(fades[0].stack[1], 0u);
    // The last stack value tells the two fades apart, 2 for the fade in and 1 for the fade out
    // below; the colour and the 30 are the same.
    EXPECT_EQ(fades[0].stack[2], 2u);
    // Set again after the first step cleared it, so that the later zero can only come from the
    // second step.
    mem().u16(sv::kSkipHalfword, 2);
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E27A0), 1);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E27A0), 2);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u) << "cleared once more after the fade in";
    // The fade out is tied to the message script: at its step 5 the wait holds, at 6 it ends.
    set_slot_step(7, 0, 5);
    EXPECT_EQ(run_step(0x801E27E0), 3);
    set_slot_step(7, 0, 6);
    EXPECT_EQ(run_step(0x801E27E0), 4);
    mem().u8(sv::kFadeRunningByte, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2820), 4);
    EXPECT_TRUE(calls().empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E2820), 5);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_fade_begin, sv::support_sound_play}));
    EXPECT_EQ(calls()[0].a[0], mem().u32(0x801D8D60));
    EXPECT_EQ(std::vector<uint32_t>(calls()[0].a + 1, calls()[0].a + 4), (std::vector<uint32_t>{0, 0, 0})) << "black";
    EXPECT_EQ(calls()[0].stack[0], 30u);
    EXPECT_EQ(calls()[0].stack[1], 0u);
    EXPECT_EQ(calls()[0].stack[2], 1u);
    EXPECT_EQ(calls()[1].a[0], 10u);
    // The script reaches its last number only when the fade it started has finished.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E2894), 5);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E2894), 6);
}

}  // namespace scene_105_steps_test
