// Scene 118's cast set-up and kind-41 actor script through file 44's rows on
// the kit's fakes: its listing; the three kinds into request slots 0-2 and the
// controller chain (a missing parent reported and that creation skipped); the
// first placement waiting for the actor; the leap over [0x801ECEE4] frames with
// two sparks a frame; the glide and its end; the two runs beside the
// animation; the drop and the fall that speeds up for 30 frames.
#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/scene_118/kind41.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_kind41_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

// Checks an actor script in two ways: its table of rows against the expected order, and single
// steps run by routine address on fake memory. A step returns the number of the step to run next,
// so returning its own number means it waits. Planted answers, the clock and the frame timer
// decide when a step leaves; the recorded calls and the actor's position show what it did. Phase
// words and timers outlive the step that set them, so several tests run a preceding step first to
// get the state that a later one needs.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene118Kind41 : public scenetest::SupportSceneTest {
protected:
    Scene118Kind41() : SupportSceneTest(s118::kFile, 3, 10) {}
    float x() { return member(0, 0x04); }
    float y() { return member(0, 0x08); }
    float z() { return member(0, 0x0C); }
    // Keeps the order and the repeats of the recorded calls, so comparing against this list also
    // fails on an extra or a swapped call.
    std::vector<uint32_t> vrams_called() {
        std::vector<uint32_t> v;
        for (const auto& c : calls()) v.push_back(c.vram);
        return v;
    }
};

TEST(Scene118Kind41Listing, TheScriptIs61StepsWithFiveByHandAndRestsAt59) {
    const auto v = script_seen::vrams<&s118::kind41_script>();
    ASSERT_EQ(v.size(), 61u);
    EXPECT_EQ(v.front(), 0x801E6948u);
    EXPECT_EQ(v.back(), 0x801E80F4u);
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1], v[i]) << i;
    EXPECT_EQ((std::vector<uint32_t>{v[2], v[12], v[24], v[27], v[29], v[30], v[38], v[39], v[40], v[52], v[58], v[59]}),
              (std::vector<uint32_t>{0x801E6AA0, 0x801E6DE8, 0x801E7014, 0x801E71AC, 0x801E7420, 0x801E7624, 0x801E7A7C,
                                     0x801E7BC8, 0x801E7C60, 0x801E7E9C, 0x801E80B4, 0x801E80E4}));
    const std::set<int32_t> by_hand = {27, 29, 30, 38, 39};
    // Running sum of the row lengths. Each row must begin where the one before it ended, which
    // rules out gaps and overlaps among the 61 steps.
    int32_t expected = 0;
    for (const auto& r : script_seen::info_of<&s118::kind41_script>) {
        EXPECT_EQ(r.index, expected);
        expected += static_cast<int32_t>(r.count);
        // These five carry -1 and not a fixed successor; the tests below see each of them return
        // either its own number or the following one, depending on state.
        if (by_hand.count(r.index)) {
            EXPECT_EQ(r.next, -1) << r.index;
        } else if (r.index >= 59) {
            EXPECT_EQ(r.next, r.index) << "a rest";
        } else if (r.count == 1) {
            EXPECT_EQ(r.next, r.index + 1) << r.index;
        }
    }
    EXPECT_EQ(expected, 61);
    script_seen::Seen seen;
    s118::kind41_script.each([&](const auto& row) { script_seen::seen_row(seen, row); });
    EXPECT_EQ(seen.thresholds, (std::vector<int32_t>{7, 12, 57})) << "the dialogue's rendezvous";
}

TEST_F(Scene118Kind41, TheKindsAreLoadedIntoSlotsZeroToTwoAndTheControllersChained) {
    EXPECT_EQ(run_step(0x801E6948), 1);
    const std::vector<uint32_t> one = {sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                       sv::cast_set_transition_request_slot};
    std::vector<uint32_t> want;
    for (int k = 0; k < 3; ++k) want.insert(want.end(), one.begin(), one.end());
    EXPECT_EQ(vrams_called(), want);
    const auto loads = calls_to(sv::load_kind_files), anims = calls_to(sv::cast_set_anim_request_slot),
               trans = calls_to(sv::cast_set_transition_request_slot);
    ASSERT_EQ(loads.size(), 3u);
    // Entry k of each table belongs to request slot k. The transition word lies 4 bytes after the
    // animation word of the same slot.
    const uint32_t kinds[] = {41, 45, 328}, records[] = {0x801E0A48, 0x801E0A60, 0x801E0A78},
                   anim_words[] = {0x801DAC70, 0x801DAD28, 0x801DB374}, trans_words[] = {0x801DAC74, 0x801DAD2C, 0x801DB378};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(loads[k].a[0], kinds[k]);
        EXPECT_EQ(loads[k].a[1], records[k]);
        EXPECT_EQ(anims[k].a[0], k);
        EXPECT_EQ(anims[k].a[1], anim_words[k]);
        EXPECT_EQ(trans[k].a[0], k);
        EXPECT_EQ(trans[k].a[1], trans_words[k]);
    }
    clear_calls();
    EXPECT_EQ(run_step(0x801E6A14), 2);
    EXPECT_EQ(vrams_called(), (std::vector<uint32_t>{sv::object_create_child, sv::cast_k45_set_attachment,
                                                      sv::cast_k45_set_attachment_variant, sv::object_create_child,
                                                      sv::lib::cast_k328_use_kind_47, sv::object_create_child,
                                                      sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    ASSERT_EQ(made.size(), 3u);
    // Each creation takes the controller made just before it as its parent, so the three form a
    // chain and are not siblings under the manager.
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[1].a[0], made[2].a[0]}),
              (std::vector<uint32_t>{kManager, kManager + 0x1000, kManager + 0x2000}));
    // Each address is 0x14 below the animation word given to the matching slot above, for example
    // 0x801DAC5C + 0x14 = 0x801DAC70.
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[1], made[1].a[1], made[2].a[1]}),
              (std::vector<uint32_t>{0x801DAC5C, 0x801DAD14, 0x801DB360}));
}

TEST_F(Scene118Kind41, AControllerWhoseParentReadsZeroIsReportedAndNotCreated) {
    mem().u32(kManager + 0x08, 0);  // C1 was not created: M has no first child
    int32_t next = 0;
    const std::string said = said_by(0x801E6A14, next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    const auto made = calls_to(sv::object_create_child);
    // The later creations hang on the parent that reads zero, so both are skipped, yet the step
    // still enables updates and goes on to 2.
    ASSERT_EQ(made.size(), 1u) << "only C1's creation, under M";
    EXPECT_EQ(made[0].a[0], kManager);
    EXPECT_EQ(calls_to(sv::cast_enable_updates).size(), 1u);
}

// Step 32's guarded request: nothing while a transition is pending, then
// (0, 0x01B80037, 0, 256, 6.0) and on.
TEST_F(Scene118Kind41, StepThirtyTwoAsksItsAnimationOnceNoTransitionIsPending) {
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E79CC), 32);
    EXPECT_TRUE(SupportSceneTest::requests(sv::cast_request_anim).empty());
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E79CC), 33);
    EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x01B80037, 0, 256, 6.0f}}));
}

TEST_F(Scene118Kind41, TheFirstPlacementWaitsForTheActorsPart) {
    const uint32_t c1 = kManager + 0x1000;
    mem().u32(c1 + 0x24, 0);
    // A stale x here, and a nonzero heading planted further down, mean that the values expected at
    // the end can only come from the step's own writes.
    set_member(0, 0x04, 7.0f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(0x801E6AA0), 2);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    mem().u32(c1 + 0x24, c1 + 0x100);
    mem().u16(member_state(0) + 0x12, 0x1234);
    EXPECT_EQ(run_step(0x801E6AA0), 3);
    EXPECT_EQ(x(), 48.0f);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(z(), -48.0f);
    EXPECT_EQ(heading(0), 0u);
    const auto req = calls_to(sv::cast_request_anim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{req[0].a[0], req[0].a[1], req[0].a[2], req[0].a[3], req[0].stack[0]}),
              (std::vector<uint32_t>{0, 0x01B80030, 0, 256, bits(4.0f)}));
}

TEST_F(Scene118Kind41, TheLeapCrossesItsFramesWithTwoSparksEachAndEndsWithoutAWrite) {
    // With 8 frames, q = n / 8 is exact in a float. At n = 4 the actor is at x = 0.5 * 62.5 + 48 =
    // 79.25, y = 4 * 0.25 = 1.0 and z = 16 * 0.5 - 48 = -40.
    mem().u32(s118::kLeapFrames, 8);
    setf(0x801EDD58, 16.0f);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E7134), 27);
    const auto arc = calls_to(sv::lib::arc_params_set);
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_EQ(arc[0].f12, 10.0f);
    EXPECT_EQ(arc[0].a[1], 8u);
    for (uint32_t n = 0; n < 8; ++n) {
        clear_calls();
        EXPECT_EQ(run_step(0x801E71AC), 27) << n;
        const float q = static_cast<float>(n) / 8.0f;
        EXPECT_EQ(x(), q * 62.5f + 48.0f) << n;
        EXPECT_EQ(y(), static_cast<float>(n) * 0.25f) << "the arc's height at frame n";
        EXPECT_EQ(z(), 16.0f * q - 48.0f) << n;
        const auto c = calls_to(sv::lib::spawn_flipbook_sprite_a), d = calls_to(sv::lib::spawn_flipbook_sprite_b);
        ASSERT_EQ(c.size(), 1u);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(c[0].f12, x());
        EXPECT_EQ(c[0].f14, y() + 10.5f);
        EXPECT_EQ(d[0].f14, y() + 8.0f);
        // Under the MIPS o32 convention the two leading floats travel in f12 and f14 and the later
        // arguments in a2, a3 and on the stack, so z and the four 1.0 values are compared as raw
        // bits.
        EXPECT_EQ((std::vector<uint32_t>{c[0].a[2], c[0].a[3], c[0].stack[0], c[0].stack[1], c[0].stack[2], c[0].stack[3]}),
                  (std::vector<uint32_t>{bits(z()), bits(1.0f), bits(1.0f), bits(1.0f), bits(1.0f), 20u}));
        next_frame();
    }
    clear_calls();
    // At n = 8 the step stops its timer and leaves before any write, so x stays at 102.6875 and
    // does not reach 48 + 62.5 = 110.5.
    EXPECT_EQ(run_step(0x801E71AC), 28);
    EXPECT_EQ(x(), 7.0f / 8.0f * 62.5f + 48.0f) << "the end position is never written";
    EXPECT_EQ(y(), 7.0f * 0.25f);
    EXPECT_TRUE(calls_to(sv::lib::spawn_flipbook_sprite_a).empty());
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
}

TEST_F(Scene118Kind41, TheGlideMovesInDoublePrecisionAndItsEndSwapsPartsFiveAndSix) {
    setd(0x801EDD68, 1000000.0);
    setf(0x801EDD70, 0.17f);
    setd(0x801EDD78, 20.0);
    // The starts planted here, x = 110.5 and z = -32, are where the leap's formulas would arrive
    // at q = 1: 62.5 + 48 and 16 - 48.
    setd(0x801EDD80, 110.5);
    setd(0x801EDD88, -13.5);
    setd(0x801EDD90, -30.0);
    setd(0x801EDD98, -32.0);
    // Nonzero phases are planted so that the zeros expected after the glide must have been written
    // by its last call.
    mem().u32(s118::kRunAnimPhase, 7).u32(s118::kRunMovePhase, 7);
    set_clock_us(4'460'000);
    EXPECT_EQ(run_step(0x801E7360), 29) << "the timed placement starts the timer";
    advance_us(85'000);
    EXPECT_EQ(run_step(0x801E7420), 29);
    // The order of roundings matters for an exact match: the seconds are narrowed to float,
    // divided as floats and widened again, then each coordinate is worked out in double and
    // narrowed once. Here q is about 0.5, so x is about 120.5, y 6.75 and z -47.
    const double q = static_cast<double>(static_cast<float>(0.085) / 0.17f);
    EXPECT_EQ(x(), static_cast<float>(110.5 + 20.0 * q));
    EXPECT_EQ(y(), static_cast<float>(-13.5 * q + 13.5));
    EXPECT_EQ(z(), static_cast<float>(-32.0 + -30.0 * q));
    EXPECT_EQ(calls_to(sv::lib::spawn_flipbook_sprite_b).size(), 1u);
    mem().u8(part(5) + 0x22, 1);
    mem().u8(part(6) + 0x22, 0);
    // Brings the elapsed time to 85,000 + 85,001 = 170,001 us, just past the planted 0.17 s, so
    // this call ends the glide.
    advance_us(85'001);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7420), 30);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(6) + 0x22), 1u);
    // The OR is 0 only if both phase words are 0, which is the state the two runs of step 30 start
    // from.
    EXPECT_EQ(mem().u32(s118::kRunAnimPhase) | mem().u32(s118::kRunMovePhase), 0u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    EXPECT_TRUE(calls_to(sv::lib::spawn_flipbook_sprite_a).empty());
}

TEST_F(Scene118Kind41, TheRunsAndTheAnimationGoOnIndependentlyAndTheStepLeavesWhenBothAreDone) {
    // Ten different values, 1.0 to 10.0, so that reading a neighbouring address changes the
    // result. The first run then uses x = 2 + 1 * q and the second x = 7 + 6 * q.
    for (uint32_t k = 0; k < 10; ++k) setf(0x801EDDA0 + 4 * k, static_cast<float>(k + 1));
    answer(sv::cast_k41.transition_pending, 1);
    answer(sv::cast_k41.anim_done, 0);
    mem().u32(s118::kRunAnimPhase, 7).u32(s118::kRunMovePhase, 7);
    EXPECT_EQ(run_step(0x801E7420), 30) << "a glide whose timer has passed ends at once and starts the runs";
    // Drops the glide's calls, so the request counts at the end cover step 30 alone.
    clear_calls();
    std::vector<float> xs;
    int32_t next = 30;
    // Calls 0 to 4 are the first run at q = n / 5. Call 5 only switches runs and restarts the
    // timer, so calls 6 to 9 are the second run at q = 1/5 to 4/5. Call 10 ends it, and call 11
    // finds nothing left to move while the step waits for the animation.
    for (int n = 0; n < 12; ++n) {
        // The transition is released in the middle of the first run, so the animation phase
        // advances at n = 2 without disturbing the movement.
        if (n == 2) answer(sv::cast_k41.transition_pending, 0);
        next = run_step(0x801E7624);
        xs.push_back(x());
        if (n == 0) {
            EXPECT_EQ(sounds(), (std::vector<uint32_t>{605}));
            EXPECT_EQ(mem().u32(s118::kRunAnimPhase), 1u);
            EXPECT_EQ(z(), 5.0f * 0.0f - 76.5f);
        }
        if (n == 2) {
            EXPECT_EQ(mem().u32(s118::kRunAnimPhase), 2u);
        }
        next_frame();
        EXPECT_EQ(next, 30) << "the animation is not done yet";
    }
    EXPECT_EQ(mem().u32(s118::kRunMovePhase), 2u);
    EXPECT_EQ(xs[4], 2.0f + 1.0f * 0.8f) << "the first run's last write is at q = 4/5";
    EXPECT_EQ(xs[5], xs[4]) << "the switch writes nothing";
    EXPECT_EQ(xs[6], 7.0f + 6.0f * 0.2f) << "the second run's timer starts in the switching call";
    EXPECT_EQ(xs[9], 7.0f + 6.0f * 0.8f);
    EXPECT_EQ(xs[10], xs[9]);
    EXPECT_EQ(xs[11], xs[9]);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E7624), 31) << "A becomes 3 and is read again in the same call";
    // One request of each kind over thirteen calls: waiting in a phase must not repeat its
    // request.
    const auto req = calls_to(sv::cast_request_anim), tr = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(req.size(), 1u);
    ASSERT_EQ(tr.size(), 1u);
    EXPECT_EQ(tr[0].a[1], 0x01B80036u);
    EXPECT_EQ(req[0].stack[0], bits(3.0f));
}

TEST_F(Scene118Kind41, TheDropWaitsForItsTimeThenTheFallSpeedsUpForThirtyFrames) {
    setf(0x801EDDCC, 0.5f);
    setf(0x801EDDD0, 0.25f);
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E7A64), 38);
    set_clock_us(1'649'999);
    EXPECT_EQ(run_step(0x801E7A7C), 38);
    EXPECT_EQ(mem().u32(s118::kRunAnimPhase), 0u);
    // From here each call can act: two calls take the phase word from 0 to 2, and the third leaves
    // for the fall with its speed loaded from the planted 0.5.
    set_clock_us(1'650'000);
    EXPECT_EQ(run_step(0x801E7A7C), 38);
    EXPECT_EQ(run_step(0x801E7A7C), 38);
    EXPECT_EQ(mem().u32(s118::kRunAnimPhase), 2u);
    EXPECT_EQ(run_step(0x801E7A7C), 39);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{608}));
    EXPECT_EQ(f(s118::kFallSpeed), 0.5f);
    set_member(0, 0x08, 100.0f);
    // Mirrors the fall: the height drops by the current speed first and the speed grows
    // afterwards, giving 100, 99.5, 98.75, 97.75. These are multiples of 0.25, so floats hold them
    // exactly and the comparison needs no tolerance.
    float want = 100.0f, v = 0.5f;
    int calls_made = 0;
    int32_t next = 39;
    // The cap of 40 keeps a fall that never ends from hanging the test; the checks after the loop
    // then fail.
    while (next == 39 && calls_made < 40) {
        next = run_step(0x801E7BC8);
        want -= v;
        v += 0.25f;
        ++calls_made;
        EXPECT_EQ(y(), want) << calls_made;
        next_frame();
    }
    EXPECT_EQ(next, 40);
    EXPECT_EQ(calls_made, 31) << "the call that ends the fall moves it too";
    mem().u32(s118::kRunAnimPhase, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7A7C), 38);
    EXPECT_TRUE(calls().empty()) << "a phase past 2 stays and calls nothing";
}

}  // namespace scene_118_kind41_test
