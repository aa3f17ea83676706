// Scene 106's steps through file 32's rows on the kit's fakes: the kind-47
// gesture doing one thing a frame on its phase word (a stray phase holds);
// the kind-45 gestures with the timed loop on until their end switches it
// off (step 33 also asking for 0x02A80029); the kind-41 approach past z -28.0
// (strictly) with its sounds; the first stage part's environment colour
// bytes as they stand, and nothing written without parts; the camera's step 65 without a cast chain.
#include <string>
#include <vector>

#include "game/code_files.h"
#include "game/scene_106/closing.h"
#include "game/scene_106/kind45.h"
#include "game/scene_106/scene_106.h"
#include "game/scene_106/set_up.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_106_steps_test {

namespace sv = ::game::step_services;
namespace s106 = ::game::scene_106;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;

class Scene106Steps : public scenetest::SceneTest {
protected:
    Scene106Steps() {
        for (const auto part : game::code_file_rows(s106::kFile)) map(part);
    }
    void chain() { scene_101_test::plant_cast_chain(mem(), kManager, 4); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
};

// Phase by phase: what the gesture of step 6 asks, the phase word after and what it returns.
TEST_F(Scene106Steps, TheKind47GestureDoesOneThingAFrameOnItsPhaseWord) {
    struct Row {
        uint32_t phase, pending, done;
        std::vector<uint32_t> called;
        uint32_t phase_after;
        int32_t returns;
    };
    const uint32_t tp = sv::cast_k47.transition_pending, ad = sv::cast_k47.anim_done;
    const Row rows[] = {
        {0, 0, 0, {sv::cast_request_anim_transition}, 1, 6},
        {1, 1, 0, {tp}, 1, 6},
        {1, 0, 0, {tp, sv::cast_request_anim}, 2, 6},
        {2, 0, 0, {ad}, 2, 6},
        {2, 0, 1, {ad, sv::cast_request_anim_transition}, 3, 6},
        {3, 1, 1, {tp}, 3, 6},
        {3, 0, 1, {tp, sv::cast_request_anim}, 3, 7},
        {4, 0, 1, {}, 4, 6},
        {0xFFFFFFFF, 0, 1, {}, 0xFFFFFFFF, 6},
    };
    for (const Row& r : rows) {
        mem().u32(s106::kGesturePhase, r.phase);
        answer(tp, r.pending);
        answer(ad, r.done);
        clear_calls();
        EXPECT_EQ(run_step(0x801E52B0), r.returns) << r.phase;
        EXPECT_EQ(called(), r.called) << r.phase;
        EXPECT_EQ(mem().u32(s106::kGesturePhase), r.phase_after) << r.phase;
    }
    // The requests: over to G (30.0), G once (10.0), back over to the base, the base (0x100, 10.0).
    mem().u32(s106::kGesturePhase, 0);
    answer(tp, 0);
    answer(ad, 1);
    clear_calls();
    for (int k = 0; k < 4; ++k) run_step(0x801E52B0);
    const auto anims = calls_to(sv::cast_request_anim), trans = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(anims.size(), 2u);
    ASSERT_EQ(trans.size(), 2u);
    EXPECT_EQ(trans[0].a[0], 2u);
    EXPECT_EQ(trans[0].a[1], 0x0320001Cu);
    EXPECT_EQ(trans[1].a[1], s106::kBaseAnimation);
    EXPECT_EQ(anims[0].a[1], 0x0320001Cu);
    EXPECT_EQ(anims[1].a[1], s106::kBaseAnimation);
    // Step 19's one-shot is 6.0, the others 10.0.
    mem().u32(s106::kGesturePhase, 1);
    clear_calls();
    run_step(0x801E58C0);
    ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x03200027u);
}

// A gesture turns the loop on with its request; its end waits for the
// animation and turns it off; step 33's end also asks for 0x02A80029 once.
TEST_F(Scene106Steps, Kind45GesturesRunWithTheLoopOnUntilTheirEnd) {
    const uint32_t loop = sv::cast_k45.set_anim_loop, done = sv::cast_k45.anim_done;
    EXPECT_EQ(run_step(0x801E449C), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_request_anim, loop}));
    EXPECT_EQ(calls()[0].a[1], 0x02A8002Au);
    EXPECT_EQ(calls()[1].a[0], 1u) << "loop on";
    struct Row {
        uint32_t vram;
        int32_t index;
        uint32_t done;
        std::vector<uint32_t> called;
    };
    const Row rows[] = {
        {0x801E44EC, 9, 0, {done}},
        {0x801E44EC, 9, 1, {done, loop}},
        {0x801E4C3C, 33, 0, {done}},
        {0x801E4C3C, 33, 1, {done, loop, sv::cast_request_anim}},
    };
    for (const Row& r : rows) {
        answer(done, r.done);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.done ? r.index + 1 : r.index) << r.index;
        EXPECT_EQ(called(), r.called) << r.index;
        if (r.done) {
            EXPECT_EQ(calls()[1].a[0], 0u) << "loop off";
        }
    }
    EXPECT_EQ(calls()[2].a[1], 0x02A80029u);
    EXPECT_EQ(calls()[2].a[3], 0x100u);
}

// The approach: the transition only strictly past -28.0; the sound on any
// frame the animation stands at 12 or 30; the second sound once no
// transition is pending.
TEST_F(Scene106Steps, TheKind41ApproachTurnsStrictlyPastMinus28AndSoundsOnItsHalfwords) {
    chain();
    const uint32_t z = member_record(kManager, 0) + 0x0C;
    struct Row {
        float z;
        uint32_t at_12_or_30;
        size_t transitions, sounds;
        uint32_t state_after;
    };
    const Row rows[] = {{-27.0f, 0, 0, 0, 0}, {-28.0f, 1, 0, 1, 0}, {-28.5f, 0, 1, 0, 1}};
    for (const Row& r : rows) {
        mem().u32(s106::kApproachState, 0);
        setf(z, r.z);
        answer(sv::cast_k41.current_anim_is, r.at_12_or_30);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3E2C), 3) << r.z;
        EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), r.transitions) << r.z;
        EXPECT_EQ(calls_to(sv::scene_sound_at_point).size(), r.sounds) << r.z;
        EXPECT_EQ(mem().u32(s106::kApproachState), r.state_after) << r.z;
    }
    // State 1: held while a transition is pending, then the second sound and on.
    answer(sv::cast_k41.transition_pending, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3E2C), 3);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E3E2C), 4);
    ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].a[3], 0x678u);
    // A stray state holds and does nothing.
    mem().u32(s106::kApproachState, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3E2C), 3);
    EXPECT_TRUE(calls().empty());
}

// The stage parts: the first copies the environment colour bytes of that
// frame, the second is parked at x 5120.0; with no part gathered nothing is
// written, said once.
TEST_F(Scene106Steps, TheStagePartsCopyTheColourBytesOfThatFrameAndWriteNothingWithoutParts) {
    constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kPart0 = 0x80522000, kPart1 = 0x80522100, kRecord0 = 0x80523000,
                       kRecord1 = 0x80523100;
    mem().u32(s106::kActor3Pair, kHolder).u32(s106::kActor3Pair + 4, kTable).u32(kTable, kPart0).u32(kTable + 4, kPart1);
    mem().u32(kHolder + 0x24, kPart0).u32(kPart0 + 0x10, kPart1).u32(kPart1 + 0x10, 0);
    mem().u32(kPart0 + 0x30, kRecord0).u32(kPart1 + 0x30, kRecord1);
    mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
    answer(sv::object_gather_parts, 2);
    EXPECT_EQ(run_step(0x801E37A4), 2);
    EXPECT_EQ((std::vector<uint32_t>{mem().u8(kRecord0 + 0x4C), mem().u8(kRecord0 + 0x4D), mem().u8(kRecord0 + 0x4E),
                                     mem().u8(kRecord0 + 0x4F)}),
              (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(mem().u32(kRecord0 + 0x30), 0xC01DA0E8u);
    EXPECT_EQ(mem().u32(kRecord0 + 0x24), 0x400u);
    EXPECT_EQ(f(kRecord0 + 0x0C), 65.0f);
    EXPECT_EQ(f(kRecord1 + 0x04), 5120.0f);
    mem().u8(0x801BCB22, 9);
    EXPECT_EQ(mem().u8(kRecord0 + 0x4C), 1u) << "later changes do not reach the part";
    mem().u32(kHolder + 0x24, 0).u32(kRecord0 + 0x30, 0).u32(kRecord0 + 0x4C, 0);
    answer(sv::object_gather_parts, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E37A4), 2);
    EXPECT_EQ(run_step(0x801E37A4), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E37A4"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E37A4", said.find("0x801E37A4") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(mem().u32(kRecord0 + 0x30), 0u);
    EXPECT_EQ(mem().u32(kRecord0 + 0x4C), 0u);
}

// Step 65 without a cast chain: the view is set, the member's z is not
// written anywhere, and the step moves on.
TEST_F(Scene106Steps, CameraStep65WithoutTheCastChainSetsTheViewAndWritesNoDepth) {
    mem().u32(sv::kCastManagerObjectWord, 0);
    setf(0x801EB99C, -12.5f);
    EXPECT_EQ(run_step(0x801E318C), 66);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
    chain();
    EXPECT_EQ(run_step(0x801E318C), 66);
    EXPECT_EQ(f(member_record(kManager, 1) + 0x0C), -12.5f) << "member 1 (kind 45) once the chain stands";
}

}  // namespace scene_106_steps_test
