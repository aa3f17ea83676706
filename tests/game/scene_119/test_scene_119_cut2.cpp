// Scene 119's second cut through file 45's rows on the kit's fakes: the
// camera's first shot and sound, the two later shots placing the kind-47
// actors; the lights without a pulse; the six support parts and part 2
// hidden; the walker's four controllers (a missing parent reported and that
// creation skipped) and its four phases; the kind-45 and kind-47 actors'
// two-phase steps (phases outside their range stay); the director's fades.
#include <bit>
#include <vector>

#include "game/scene_119/cut2_camera.h"
#include "game/scene_119/cut2_cast.h"
#include "game/scene_119/cut2_closing.h"
#include "game/scene_119/cut2_kind47.h"
#include "game/scene_119/cut2_stage.h"
#include "game/vram/scene_119.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_119_cut2_test {

namespace s119 = ::game::scene_119;
namespace sv = ::game::step_services;

// Runs single steps of the second cut against recording fakes. A test seeds memory and the fakes'
// answers, runs a step by its address, then checks the step number returned, the memory and the
// recorded calls. Calls pile up until clear_calls, so a test that looks at one step's calls alone
// has to clear the earlier ones first.
class Scene119Cut2 : public scenetest::SupportSceneTest {
protected:
    Scene119Cut2() : SupportSceneTest(s119::kFile, 4, 6, 8) {
        // Plants 26 floats, one per word, each with its own value: offset 0 holds 0.5, offset 0x20
        // holds 8.5 and the last word 25.5. A step that loads the word next to the right one is
        // then off by 1.0 and fails.
        for (uint32_t a = 0x801E8CA0; a <= 0x801E8D04; a += 4) setf(a, static_cast<float>(a - 0x801E8CA0) / 4.0f + 0.5f);
    }
    // Works the value out from the address instead of reading memory, so a step that overwrote a
    // float could not change what is expected. It holds only for word addresses within the planted
    // range; for example at(0x801E8CC0) is 0x20 / 4 + 0.5 = 8.5.
    static float at(uint32_t a) { return static_cast<float>(a - 0x801E8CA0) / 4.0f + 0.5f; }  // [a] as planted
    // The (slot, animation, h1, h2, f) of each request of `service` made.
    std::vector<std::vector<uint32_t>> requests(uint32_t service) {
        std::vector<std::vector<uint32_t>> out;
        // Four arguments come from the registers and the fifth from the first stack word. That
        // fifth one is a float kept as raw bits, which is why expected rows spell it b(10.0f).
        for (const auto& c : calls_to(service)) out.push_back({c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]});
        return out;
    }
    // Lets a float stand in the same list as integer arguments and be compared bit for bit.
    static uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
};

TEST_F(Scene119Cut2, TheFirstShotPlaysSound114OnceAndTheShotsWaitForTheMessageScript) {
    EXPECT_EQ(run_step(0x801E3F70), 1);
    // The whole sequence is compared, so an extra call or another order fails as well as a missing
    // one.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{114}));
    // Index 2 is the eye call, third in the sequence above. Its first coordinate must come from
    // the planted word at offset 4, which is 1.5.
    EXPECT_EQ(calls()[2].f12, at(0x801E8CA4));
    EXPECT_EQ(calls()[2].f14, 12.5f);
    // Step 3 goes on at step 33 or later of actor 7, and only with the list done.
    const std::vector<uint32_t> list = {7, 0, 33};
    // One list entry is three words, here actor 7, 0 and step 33; the count word beside the list
    // says how many entries there are.
    mem().u32(scenetest::kWaitList, 7).u32(scenetest::kWaitList + 4, 0).u32(scenetest::kWaitList + 8, 33).u32(scenetest::kWaitCount, 1);
    struct Case {
        int32_t message;
        uint32_t count;
        int32_t next;
    };
    // The steps that pass are bracketed: 32 stays, 33 and 34 go on to step 4, and 40 stays again.
    // Step 33 with a count of 0 also stays, so the step of actor 7 alone is not enough.
    for (const Case& c : {Case{32, 1, 3}, Case{33, 0, 3}, Case{33, 1, 4}, Case{34, 1, 4}, Case{40, 1, 3}}) {
        set_slot_step(7, 0, c.message);
        mem().u32(scenetest::kWaitCount, c.count);
        // The number returned is the step to run next, so 3, the step's own number, means it
        // stays.
        EXPECT_EQ(run_step(0x801E400C), c.next) << c.message << ' ' << c.count;
    }
}

TEST_F(Scene119Cut2, TheSecondAndThirdShotsPlaceBothKindFortySevenActors) {
    // Step 4 of the camera script. It sets the camera, writes both actors' places and headings,
    // and asks three animations, all in one call.
    EXPECT_EQ(run_step(0x801E4060), 5);
    EXPECT_EQ(member(2, 0x04), -217.0f);
    EXPECT_EQ(member(2, 0x08), 0.0f);
    // 8.5 as planted. The two values for the other actor follow from the next two words, 9.5 and
    // 10.5, so swapped actors or axes would show.
    EXPECT_EQ(member(2, 0x0C), at(0x801E8CC0));
    EXPECT_EQ(heading(2), 200u);
    EXPECT_EQ(member(3, 0x04), at(0x801E8CC4));
    EXPECT_EQ(member(3, 0x0C), at(0x801E8CC8));
    EXPECT_EQ(heading(3), 2048u);
    // The walker in slot 0 gets a request here too, ahead of slots 2 and 3; the order of the rows
    // is the order of the calls.
    EXPECT_EQ(requests(sv::cast_request_anim),
              (std::vector<std::vector<uint32_t>>{{0, 0x0348007A, 0, 256, b(10.0f)}, {2, 0x0320001A, 0, 256, b(10.0f)}, {3, 0x0320001A, 0, 256, b(10.0f)}}));
    EXPECT_EQ(calls_to(sv::camera_set_near).size(), 1u);
    // Without this the three requests of the shot before would still be in the list compared
    // below.
    clear_calls();
    EXPECT_EQ(run_step(0x801E4318), 8);
    EXPECT_EQ(member(2, 0x04), at(0x801E8CD8));
    EXPECT_EQ(member(2, 0x0C), at(0x801E8CDC));
    EXPECT_EQ(heading(2), 2048u);
    EXPECT_EQ(member(3, 0x04), at(0x801E8CE0));
    EXPECT_EQ(member(3, 0x0C), at(0x801E8CE4));
    EXPECT_EQ(heading(3), 288u);
    // Only slots 2 and 3 are asked this time. Slot 2 takes a different animation, with 1 and 1.0
    // where the other rows have 256 and 10.0.
    EXPECT_EQ(requests(sv::cast_request_anim),
              (std::vector<std::vector<uint32_t>>{{2, 0x03200039, 0, 1, b(1.0f)}, {3, 0x0320001A, 0, 256, b(10.0f)}}));
    const auto look = calls_to(sv::camera_set_look_at)[0];
    // The first two coordinates arrive in float registers and the third in integer register a2 as
    // raw bits. All three are turned into bits so that one comparison covers them.
    EXPECT_EQ((std::vector<uint32_t>{b(look.f12), b(look.f14), look.a[2]}), (std::vector<uint32_t>{b(at(0x801E8CD4)), b(14.5f), b(-40.2f)}));
}

// The shots write the kind-47 actors without testing them: a missing link
// on the way is reported and that field skipped, the rest of the shot made.
TEST_F(Scene119Cut2, AShotWithAMissingKindFortySevenActorSkipsOnlyItsFields) {
    // Clears the link word at offset 8 of the controller before it in the chain, so the walk to
    // slot 3 ends in zero.
    mem().u32(kManager + 0x3000 + 0x08, 0);  // no second kind-47 controller
    int32_t next = 0;
    // Gives back the text reported during the step and writes the step number into next, so the
    // report and the going on can both be checked.
    const std::string said = said_by(0x801E4060, next);
    EXPECT_EQ(next, 5);
    EXPECT_FALSE(said.empty());
    // Slot 2 is reached by an earlier link that is still whole, so its fields must be written as
    // usual.
    EXPECT_EQ(member(2, 0x04), -217.0f);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 3u) << "every request still asked";
    EXPECT_EQ(calls_to(sv::camera_set_look_at).size(), 1u);
}

// The lights set once, no pulse; the six parts with part 0 undressed; part 2 hidden at step 3.
TEST_F(Scene119Cut2, TheStageHasNoPulseAndPartTwoIsHidden) {
    // Seeded with values other than the expected 1 and 0, so both words must really be written by
    // the step.
    mem().u32(0x801E833C, 0).u32(0x801E8340, 9);
    EXPECT_EQ(run_step(0x801E45DC), 2);
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(0x801E833C), mem().u32(0x801E8340)}), (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(calls_to(sv::scene_ambient_set).size(), 1u);
    EXPECT_EQ(run_step(0x801E46A0), 3);
    // Step 5 is this script's rest, so it returns its own number.
    EXPECT_EQ(run_step(0x801E46D0), 5);
    EXPECT_EQ(calls_to(sv::scene_ambient_set).size(), 1u) << "nothing changes the ambient after the set-up";

    // A marker in the word that parts 1 and 2 get set below; finding it unchanged shows that the
    // step left part 0's alone.
    mem().u32(record(0) + 0x30, 0x12345678);
    set_slot_step(2, 0, 2);
    // The fake reports six parts, and the step must create one for each.
    answer(sv::object_gather_parts, 6);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4918), 2);
    std::vector<uint32_t> templates;
    // The second argument names the template. Parts 0, 1, 4 and 5 share 0x801E83A0, while parts 2
    // and 3 have their own, so the position in the list matters.
    for (const auto& c : calls_to(sv::part_create)) templates.push_back(c.a[1]);
    EXPECT_EQ(templates, (std::vector<uint32_t>{0x801E83A0, 0x801E83A0, 0x801E83B0, 0x801E83C0, 0x801E83A0, 0x801E83A0}));
    EXPECT_EQ(mem().u32(record(0) + 0x30), 0x12345678u) << "part 0 gets no display word";
    EXPECT_EQ(f(record(0) + 0x1C), 1.0f);
    EXPECT_EQ(mem().u32(record(1) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(mem().u32(record(2) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(mem().u32(record(2) + 0x48), 0x00FFFF00u);
    EXPECT_EQ(mem().u32(record(3) + 0x48), 0xFFFFFF7Fu);
    EXPECT_EQ(f(record(4) + 0x04), -145.0f);

    // Runs once with part 2 shown and once with it already hidden. A step that flipped the byte
    // instead of clearing it would pass the first round and fail the second.
    for (const uint8_t shown : {1, 0}) {
        mem().u8(part(2) + 0x22, shown).u8(part(1) + 0x22, 1);
        EXPECT_EQ(run_step(0x801E4FC4), 4);
        EXPECT_EQ(mem().u8(part(2) + 0x22), 0u) << "hidden, even when already hidden";
        // Part 1 is the control: its byte was set to 1 and must stay so, which shows that only the
        // intended part is touched.
        EXPECT_EQ(mem().u8(part(1) + 0x22), 1u);
    }
}

// The flag setters (words nothing reads) and the four empty routines beside
// them, which call nothing and change nothing.
TEST_F(Scene119Cut2, TheFlagSettersSetTheirWordsAndTheEmptyRoutinesTouchNothing) {
    // Puts actor 3 at step 2 for the three wait steps below, which are each expected to go on from
    // step 0 to step 1.
    set_slot_step(3, 0, 2);
    struct Flag {
        uint32_t wait, setter, word;
    };
    // One row from the first cut and two from the second. In each, the wait is step 0 of its
    // script and the setter step 1.
    for (const Flag& f : {Flag{0x801E2E08, 0x801E2E54, 0x801E8130}, Flag{0x801E4E94, 0x801E4EE0, 0x801E83E8},
                          Flag{0x801E4F44, 0x801E4F90, 0x801E8408}}) {
        EXPECT_EQ(run_step(f.wait), 1);
        // Both words start at 7, so the 1 in the first and the 0 in the second must each come from
        // the setter.
        mem().u32(f.word, 7).u32(f.word + 4, 7);
        EXPECT_EQ(run_step(f.setter), 2);
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(f.word), mem().u32(f.word + 4)}), (std::vector<uint32_t>{1, 0})) << std::hex << f.word;
    }
    for (const uint32_t empty : {s119::vram::cut1_flag_gap, s119::vram::cut2_light_gap, s119::vram::cut2_flag_gap, s119::vram::cut2_hiding_gap}) {
        // Seeds the words that the setters and the light set-up write, so a routine that ran on
        // into its neighbour would change one of the fives.
        mem().u32(0x801E8130, 5).u32(0x801E83E8, 5).u32(0x801E8408, 5).u32(0x801E833C, 5);
        clear_calls();
        // Called with run and not run_step, as these routines are no script's step and give no
        // next step number.
        run(empty);
        EXPECT_TRUE(calls().empty()) << std::hex << empty;
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(0x801E8130), mem().u32(0x801E83E8), mem().u32(0x801E8408), mem().u32(0x801E833C)}),
                  (std::vector<uint32_t>{5, 5, 5, 5}));
    }
    // Ties the names to their addresses. Each routine starts 8 bytes before a step 1 routine;
    // 0x801E2E4C, for example, comes just ahead of the setter at 0x801E2E54.
    EXPECT_EQ((std::vector<uint32_t>{s119::vram::cut1_flag_gap, s119::vram::cut2_light_gap, s119::vram::cut2_flag_gap, s119::vram::cut2_hiding_gap}),
              (std::vector<uint32_t>{0x801E2E4C, 0x801E45D4, 0x801E4ED8, 0x801E4F88}));
}

TEST_F(Scene119Cut2, TheWalkerMakesFourChainedControllersAndLoadsFourSlots) {
    EXPECT_EQ(run_step(0x801E5190), 1);
    std::vector<std::vector<uint32_t>> slots;
    // Keeps the calls of both services in one list, so their order across slots is checked too.
    for (const auto& c : calls())
        if (c.vram == sv::cast_set_anim_request_slot || c.vram == sv::cast_set_transition_request_slot) slots.push_back({c.a[0], c.a[1]});
    // Each slot gets two neighbouring words, which lie 0x14 and 0x18 bytes into the template its
    // controller is made from in the next step: 0x801DAC5C + 0x14 = 0x801DAC70 for slot 0.
    EXPECT_EQ(slots, (std::vector<std::vector<uint32_t>>{{0, 0x801DAC70}, {0, 0x801DAC74}, {1, 0x801DAD28}, {1, 0x801DAD2C},
                                                         {2, 0x801DB314}, {2, 0x801DB318}, {3, 0x801DB334}, {3, 0x801DB338}}));
    std::vector<std::vector<uint32_t>> kinds;
    for (const auto& c : calls_to(sv::load_kind_files)) kinds.push_back({c.a[0], c.a[1]});
    // Three loads serve four controllers, because both kind-47 actors use the same files.
    EXPECT_EQ(kinds, (std::vector<std::vector<uint32_t>>{{41, 0x801E0A48}, {45, 0x801E0A60}, {47, 0x801E0A78}}));
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 3u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E527C), 2);
    std::vector<std::vector<uint32_t>> made;
    for (const auto& c : calls_to(sv::object_create_child)) made.push_back({c.a[0], c.a[1]});
    // Each controller is created as a child of the one before, so the parents lie 0x1000 apart and
    // the order can't change: a later parent has to be there first.
    EXPECT_EQ(made, (std::vector<std::vector<uint32_t>>{{kManager, 0x801DAC5C}, {kManager + 0x1000, 0x801DAD14},
                                                        {kManager + 0x2000, 0x801DB300}, {kManager + 0x3000, 0x801DB320}}));
    // Updates are enabled only after the last creation.
    EXPECT_EQ(called().back(), sv::cast_enable_updates);
}

TEST_F(Scene119Cut2, BothStageScriptsLoadKind1123IntoItsRecordWithNoCount) {
    // These are step 0 of the first and second cut's stage scripts, which must behave alike.
    for (const uint32_t vram : {0x801E2670u, 0x801E4770u}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), 1) << std::hex << vram;
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files})) << std::hex << vram;
        const auto loads = calls_to(sv::load_kind_files);
        // Stops the test here if the count is wrong, since the lines below index the first
        // element.
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].a[0], 1123u);
        EXPECT_EQ(loads[0].a[1], 0x8038DD68u);
    }
}

TEST_F(Scene119Cut2, AControllerWhoseParentReadsZeroIsReportedAndSkipped) {
    // The link at offset 8 of the third parent is what the fourth creation uses as its parent. The
    // three creations before it don't need this word and still take place.
    mem().u32(kManager + 0x2000 + 0x08, 0);  // the first kind-47 controller is missing
    int32_t next = 0;
    const std::string said = said_by(0x801E527C, next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(calls_to(sv::object_create_child).size(), 3u) << "the second kind-47 controller's creation skipped";
    EXPECT_EQ(calls_to(sv::cast_enable_updates).size(), 1u);
}

// The walker's four phases: (phase, pending, done) -> (next, phase after, requests made).
TEST_F(Scene119Cut2, TheWalkersFourPhasesEachWaitForTheirOwnAnswer) {
    // The fields pending and done are what the two queries answer; asked is the full list of calls
    // in order, so a query made in the wrong phase fails.
    struct Case {
        uint32_t phase, pending, done;
        int32_t next;
        uint32_t phase_after;
        std::vector<uint32_t> asked;
    };
    // Where a phase is meant to wait, the other query is given the answer that would let it
    // through. Phase 1 stays with pending 1 although done is 1, and phase 2 stays with done 0
    // although pending is 0. Phase 3 goes on to step 12 but leaves its word at 3, and phase 4 asks
    // nothing and stays.
    const Case cases[] = {
        {0, 1, 0, 11, 1, {sv::cast_request_anim_transition}},
        {1, 1, 1, 11, 1, {sv::cast_k41.transition_pending}},
        {1, 0, 0, 11, 2, {sv::cast_k41.transition_pending, sv::cast_request_anim}},
        {2, 0, 0, 11, 2, {sv::cast_k41.anim_done}},
        {2, 0, 1, 11, 3, {sv::cast_k41.anim_done, sv::cast_request_anim_transition}},
        {3, 1, 1, 11, 3, {sv::cast_k41.transition_pending}},
        {3, 0, 0, 12, 3, {sv::cast_k41.transition_pending, sv::cast_request_anim}},
        {4, 0, 1, 11, 4, {}},
    };
    for (const Case& c : cases) {
        mem().u32(s119::kWalkerPhase, c.phase);
        answer(sv::cast_k41.transition_pending, c.pending);
        answer(sv::cast_k41.anim_done, c.done);
        clear_calls();
        EXPECT_EQ(run_step(0x801E5508), c.next) << c.phase;
        EXPECT_EQ(mem().u32(s119::kWalkerPhase), c.phase_after) << c.phase;
        EXPECT_EQ(called(), c.asked) << c.phase;
    }
    // Runs the last phase again to check its arguments, as the table compares only which services
    // were called. The request equals the walker's in the camera's second shot.
    mem().u32(s119::kWalkerPhase, 3);
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    run_step(0x801E5508);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<std::vector<uint32_t>>{{0, 0x0348007A, 0, 256, b(10.0f)}}));
}

// The kind-45 actor stops its loop before the blend back, in the same call.
TEST_F(Scene119Cut2, TheKindFortyFiveLoopStopsBeforeTheBlendBack) {
    mem().u32(s119::kCut2Kind45Phase, 0);
    // Only the done query is given an answer. The pending query keeps its default, and with that
    // the second call below goes straight on.
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(run_step(0x801E58A8), 8);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k45.anim_done, sv::cast_k45.set_anim_loop, sv::cast_request_anim_transition}));
    EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop)[0].a[0], 0u);
    EXPECT_EQ(mem().u32(s119::kCut2Kind45Phase), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E58A8), 9);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<std::vector<uint32_t>>{{1, 0x02A80045, 0, 256, b(10.0f)}}));
}

// The walker's and the first kind-47 actor's placing steps: each tests its
// own actor's first part, places it from the scene's floats and asks its
// resting animation; without that part it does nothing and stays.
TEST_F(Scene119Cut2, ThePlacingStepsTestAndPlaceTheirOwnActor) {
    // Slot n has its controller at kManager + (n + 1) * 0x1000 with its first part at offset 0x24,
    // so slot 2 is found at + 0x3000.
    const uint32_t first_part[] = {kManager + 0x1000 + 0x24, kManager + 0x2000 + 0x24, kManager + 0x3000 + 0x24};
    // Saved so that each case can clear a link and put it back.
    const uint32_t part_of[] = {mem().u32(first_part[0]), mem().u32(first_part[1]), mem().u32(first_part[2])};
    struct Case {
        uint32_t vram;
        int32_t i;
        uint32_t member, other, x, z;
        uint16_t heading;
        std::vector<uint32_t> request;
    };
    // The planted values are 18.5 and 19.5 for the walker, 22.5 and 23.5 for the kind-47 actor.
    const Case cases[] = {
        {0x801E5320, 2, 0, 1, 0x801E8CE8, 0x801E8CEC, 6144, {0, 0x01B80025, 0, 256, b(9.0f)}},
        {0x801E5B00, 1, 2, 1, 0x801E8CF8, 0x801E8CFC, 2048, {2, 0x0320003A, 0, 256, b(10.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vram);
        for (uint32_t n = 0; n < 3; ++n) mem().u32(first_part[n], part_of[n]);
        mem().u32(first_part[c.other], 0);  // the other actor has no part: only this one's counts
        // The step must write 0.0 to this field, so it starts at a value that can't pass by
        // chance.
        set_member(c.member, 0x08, 99.0f);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i + 1);
        EXPECT_EQ(member(c.member, 0x04), at(c.x));
        EXPECT_EQ(member(c.member, 0x08), 0.0f);
        EXPECT_EQ(member(c.member, 0x0C), at(c.z));
        EXPECT_EQ(heading(c.member), c.heading);
        EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<std::vector<uint32_t>>{c.request}));
        // Now the other way round: the other actor has its part again and this one has none, which
        // must stop the step.
        mem().u32(first_part[c.other], part_of[c.other]);
        mem().u32(first_part[c.member], 0);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i) << "no part: stays";
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    }
}

// The kind-47 actors' two-phase rows: each on its own slot, queries and word.
TEST_F(Scene119Cut2, TheKindFortySevenTwoPhaseStepsRunOnTheirOwnSlotsAndWords) {
    // The field i is the step's own number, returned while it stays, and i + 1 is expected when it
    // is through. The field f is the last argument of the final request.
    struct Row {
        uint32_t vram;
        int32_t i;
        const sv::CastKind* kind;
        uint32_t word, slot, anim;
        float f;
    };
    // Four steps belong to the first kind-47 actor and share one phase word; the last belongs to
    // the second actor, with its own queries, word and slot.
    const Row rows[] = {{0x801E5D14, 8, &sv::cast_k47, s119::kKind47Phase, 2, 0x0320003A, 10.0f},
                        {0x801E5F20, 13, &sv::cast_k47, s119::kKind47Phase, 2, 0x0320003A, 7.0f},
                        {0x801E612C, 18, &sv::cast_k47, s119::kKind47Phase, 2, 0x0320001A, 7.0f},
                        {0x801E62EC, 23, &sv::cast_k47, s119::kKind47Phase, 2, 0x0320001A, 7.0f},
                        {0x801E675C, 13, &sv::cast_k47b, s119::kKind47bPhase, 3, 0x0320001A, 7.0f}};
    for (const Row& r : rows) {
        // Both words are cleared, because rows of the same actor share a word and each run leaves
        // it changed.
        mem().u32(s119::kKind47Phase, 0).u32(s119::kKind47bPhase, 0);
        answer(r.kind->anim_done, 0);
        answer(r.kind->transition_pending, 1);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i);
        // While the animation is not done, phase 0 asks that one query and nothing else.
        EXPECT_EQ(called(), (std::vector<uint32_t>{r.kind->anim_done}));
        answer(r.kind->anim_done, 1);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i) << "the blend, staying";
        // The blend goes to the same animation that the final request asks for, with 30.0 for
        // every row.
        EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<std::vector<uint32_t>>{{r.slot, r.anim, 0, 0, b(30.0f)}}));
        EXPECT_EQ(mem().u32(r.word), 1u);
        EXPECT_EQ(run_step(r.vram), r.i) << "pending";
        answer(r.kind->transition_pending, 0);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i + 1);
        EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<std::vector<uint32_t>>{{r.slot, r.anim, 0, 256, b(r.f)}}));
        EXPECT_EQ(mem().u32(r.word), 1u) << "the word stays 1";
        // At this point done answers 1 and pending 0, the answers that let phases 0 and 1 through,
        // so the staying comes from the phase alone.
        mem().u32(r.word, 2);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i) << "a phase outside 0-1 stays for ever";
        EXPECT_TRUE(calls().empty());
        answer(r.kind->anim_done, 0);
        answer(r.kind->transition_pending, 0);
    }
    // Step 22 asks without a guard and resets the word.
    mem().u32(s119::kKind47Phase, 1);
    // A pending answer of 1 would hold a guarded step; this one must make its request all the
    // same. The reset to 0 lets step 23, the next two-phase step on this word, begin at phase 0.
    answer(sv::cast_k47.transition_pending, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E62A0), 23);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<std::vector<uint32_t>>{{2, 0x03200039, 0, 0, b(3.0f)}}));
    EXPECT_EQ(mem().u32(s119::kKind47Phase), 0u);
}

// The fades wait while one runs, even past their times; sound 10 once, with the closing fade.
TEST_F(Scene119Cut2, TheDirectorFadesInAtOnePointTwoAndOutAtTwoSecondsOnlyWhileNoFadeRuns) {
    struct Case {
        uint32_t vram;
        uint64_t us;
        uint8_t fading;
        int32_t next;
    };
    // Each step is tried one microsecond early with no fade running, then well past its time with
    // one running. Both conditions are needed, so all four cases stay.
    const Case cases[] = {{0x801E6964, 1'199'999, 0, 0}, {0x801E6964, 5'000'000, 1, 0}, {0x801E6A5C, 1'999'999, 0, 6}, {0x801E6A5C, 2'500'000, 1, 6}};
    for (const Case& c : cases) {
        set_clock_us(c.us);
        mem().u8(0x801BBD54, c.fading);
        EXPECT_EQ(run_step(c.vram), c.next) << std::hex << c.vram << std::dec << ' ' << c.us;
    }
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(0x801BBD54, 0);
    // Exactly 1.2 seconds is enough: the limit itself counts as reached.
    set_clock_us(1'200'000);
    // Seeded with 3 so that the clearing by this step shows. It is seeded again below for step 1,
    // which must leave it alone until the fade has ended.
    mem().u16(0x80089354, 3);
    EXPECT_EQ(run_step(0x801E6964), 1);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    mem().u8(0x801BBD54, 1).u16(0x80089354, 3);
    EXPECT_EQ(run_step(0x801E69EC), 1);
    EXPECT_EQ(mem().u16(0x80089354), 3u);
    mem().u8(0x801BBD54, 0);
    EXPECT_EQ(run_step(0x801E69EC), 2);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E6A5C), 7);
    // No calls were cleared in this test, so the two fades are all that were begun: the first by
    // step 0, the second by step 6. Step 1 only waited.
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 2u);
    // The fifth and seventh arguments of each fade: 8 and 2 for the opening one, 15 and 1 for the
    // closing one.
    EXPECT_EQ((std::vector<uint32_t>{fades[0].stack[0], fades[0].stack[2], fades[1].stack[0], fades[1].stack[2]}),
              (std::vector<uint32_t>{8, 2, 15, 1}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{10}));
    EXPECT_EQ(called().back(), sv::support_sound_play) << "the sound after the fade";
}

}  // namespace scene_119_cut2_test
