// The camera move request: the one-owner rule, speed resolution, target set 1,
// and the move step carrying a gradual move out frame by frame, with a
// controller that behaves as the camera controllers do (apply and release in
// mode 1, the blend wrapper in mode 2).
#include <array>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"

namespace {
using gametest::bitsf;
using gametest::fbits;
namespace vram = game::vram;
namespace gsf = game::gs;
namespace cam = game::camera;

// Non-zero and distinct on purpose: the block stores the owner as a plain word, and 0 there means
// that nobody holds it.
constexpr uint32_t kOwnerA = 0x80250000, kOwnerB = 0x80250100, kController = 0x80250200;
constexpr uint32_t kBlendState = 0x80111111, kMainState = 0x80122222;

// The tests fill this by position, so the member order matters. The members with defaults come
// last and let most tests stop after the look-at target; only the test that checks the stored kind
// spells out all of them.
struct Request {
    uint32_t owner;
    uint32_t mode;
    // Units per frame. Passing cam::kKeep for one of the two speeds asks the request to derive it
    // from the other one's frame count.
    float eye_speed;
    std::array<float, 3> eye;
    float look_speed;
    std::array<float, 3> look;
    float fov_step = 0.0f, fov = 45.0f;
    int16_t roll_step = -1, roll = -1;
    uint32_t kind = 0;
};

class CameraMoveRequest : public gametest::CameraTest {
protected:
    // The base set-up has to run first, since the lines after it write to the emulated memory. The
    // camera starts at the origin looking along +z at (0, 0, 50), and the distances quoted in the
    // tests are measured from there.
    void SetUp() override {
        CameraTest::SetUp();
        const float eye[] = {0, 0, 0}, look[] = {0, 0, 50};
        place_camera(eye, look, nullptr, 45.0f);
        mem().f32(kSlot + 0x4C, 1.0f);  // up (0, 1, 0)
        set_state_ = &fake(vram::object_set_state);
    }

    // Passes the 17 arguments in the routine's own order, which differs from the struct's: kind
    // comes before mode. Floats travel as bit patterns, and the 16-bit roll values are
    // sign-extended, so -1 arrives as 0xFFFFFFFF. The first two arguments are fixed because no
    // test here looks at them.
    uint32_t request(const Request& r) {
        return run_args(vram::camera_move_request,
                        {0x80260000, 123, r.owner, r.kind, r.mode, fbits(r.eye_speed), fbits(r.eye[0]), fbits(r.eye[1]),
                         fbits(r.eye[2]), fbits(r.look_speed), fbits(r.look[0]), fbits(r.look[1]), fbits(r.look[2]),
                         fbits(r.fov_step), fbits(r.fov), static_cast<uint32_t>(r.roll_step), static_cast<uint32_t>(r.roll)});
    }
    // One frame of the camera controller: what its main and blend states do with the block.
    void controller_frame() {
        // With nothing accepted the frame leaves the block alone, so the owner and busy values of
        // a finished move survive until the owner's next request collects them.
        if (mem().u8(gs(gsf::req_accepted)) == 0) return;
        switch (mem().u8(gs(gsf::req_mode))) {
        case 1:
            // Slot 1 is the target set that the request has written. It is applied before the
            // release, because after the release the owner word is 0 and another owner may take
            // the block.
            run(vram::camera_apply_slot, 1);
            run(vram::func_8011A7FC_1012FCC);
            break;
        // The wrapper steps the move and, on arrival, sets the given state on the controller;
        // kMainState is what the tests look for in the recorded call.
        case 2: run(vram::func_8011AA54_1013224, kController, kMainState); break;
        // Any other mode is dropped: accepted and mode go to 0, while owner and busy stay as they
        // were.
        default: mem().u8(gs(gsf::req_accepted), 0).u8(gs(gsf::req_mode), 0);
        }
    }
    struct Block {
        uint8_t accepted, mode;
        uint32_t owner;
        int8_t busy;
    };
    Block block() {
        return {mem().u8(gs(gsf::req_accepted)), mem().u8(gs(gsf::req_mode)), mem().u32(gs(gsf::req_owner)),
                static_cast<int8_t>(mem().u8(gs(gsf::req_busy)))};
    }
    // The eye and look-at of the present view, which the steps change; the requested targets lie
    // apart from it in the block.
    std::array<float, 3> eye() { return {f32(kSlot + 0x30), f32(kSlot + 0x34), f32(kSlot + 0x38)}; }
    std::array<float, 3> look() { return {f32(kSlot + 0x3C), f32(kSlot + 0x40), f32(kSlot + 0x44)}; }

    gametest::Fake* set_state_ = nullptr;
};

// Each pass steps the camera first and then repeats the same request, which doubles as the poll: 1
// while moving, 0 once the arrival is collected. The limit of 25 frames only keeps the loop finite
// if the move fails to end; the size check then reports it.
TEST_F(CameraMoveRequest, GradualMoveWithADerivedLookSpeedFrameByFrame) {
    // Eye 100 away at 5 a frame: 20 frames; look-at 50 away: 2.5 a frame.
    const Request r{kOwnerA, 2, 5.0f, {0, 0, -100}, cam::kKeep, {50, 0, 50}};
    EXPECT_EQ(request(r), 1u);
    EXPECT_EQ(f32(gs(gsf::req_look_speed)), 2.5f);
    EXPECT_EQ(f32(cam::kEyeFrames), 20.0f);
    Block b = block();
    EXPECT_EQ((std::array<uint32_t, 4>{b.accepted, b.mode, b.owner, static_cast<uint32_t>(b.busy)}),
              (std::array<uint32_t, 4>{1, 2, kOwnerA, 1}));
    std::vector<uint32_t> results;
    for (int frame = 1; frame <= 25; ++frame) {
        controller_frame();
        const uint32_t v = request(r);
        results.push_back(v);
        EXPECT_EQ(f32(gs(gsf::req_look_speed)), 2.5f) << "the first frame's speed is kept, frame " << frame;
        if (frame < 20) {
            EXPECT_FLOAT_EQ(eye()[2], -5.0f * frame) << frame;
            EXPECT_EQ(v, 1u) << frame;
        }
        if (v == 0) break;
    }
    // Frame 20 arrives: the step reports 0 and the move is finished; the owner's next call collects it.
    ASSERT_EQ(results.size(), 20u);
    EXPECT_EQ(eye(), (std::array<float, 3>{0, 0, -100}));
    EXPECT_EQ(look(), (std::array<float, 3>{50, 0, 50}));
    // The call that returned 0 also cleared owner and busy, so the block is free for the next
    // owner.
    b = block();
    EXPECT_EQ((std::array<uint32_t, 4>{b.accepted, b.mode, b.owner, static_cast<uint32_t>(b.busy)}),
              (std::array<uint32_t, 4>{0, 0, 0, 0}));
    // A single call over 20 frames: the wrapper leaves the controller's state alone while the move
    // runs and sets it on arrival.
    ASSERT_EQ(set_state_->count(), 1u);
    EXPECT_EQ(set_state_->calls()[0].a[0], kController);
    EXPECT_EQ(set_state_->calls()[0].a[1], kMainState);
    // The view yaw of the final view: looking from (0, 0, -100) toward (50, 0, 50).
    ctx().f12.fl = 150.0f;
    // f12 takes the z difference, 50 - (-100) = 150, and f14 the x difference, 50 - 0 = 50. The
    // expected yaw comes from the game's own arc tangent, so no angle has to be converted by hand.
    ctx().f14.fl = 50.0f;
    EXPECT_EQ(mem().u16(gs(gsf::view_yaw)), run(vram::angle_atan2));
}

TEST_F(CameraMoveRequest, GradualMoveWithADerivedEyeSpeedKeepsTheFirstFramesSpeed) {
    // Look-at 100 away at 5 a frame: 20 frames; eye 50 away: 2.5 a frame, kept
    // while the same request comes again and the eye draws nearer.
    const Request r{kOwnerA, 2, cam::kKeep, {50, 0, 0}, 5.0f, {0, 0, 150}};
    EXPECT_EQ(request(r), 1u);
    EXPECT_EQ(f32(gs(gsf::req_eye_speed)), 2.5f);
    EXPECT_EQ(f32(cam::kLookFrames), 20.0f);
    for (int frame = 1; frame < 20; ++frame) {
        controller_frame();
        EXPECT_EQ(request(r), 1u) << frame;
        EXPECT_EQ(f32(gs(gsf::req_eye_speed)), 2.5f) << frame;
        // This is the check that shows nothing is derived again. At frame 10 a new derivation
        // would find 50 / 5 = 10 frames for the look-at and 25 / 10 = 2.5 for the eye, so the
        // speed alone would look right either way.
        EXPECT_EQ(f32(cam::kLookFrames), 20.0f) << frame;
        EXPECT_FLOAT_EQ(look()[2], 50.0f + 5.0f * frame) << frame;
    }
}

TEST_F(CameraMoveRequest, RequestTable) {
    // Each case: the state before, the request, the result, and the block after.
    struct Case {
        const char* name;
        Block before;
        Request r;
        // Result codes: 0 for done or applied at once, 1 for accepted and moving, 2 for refused.
        uint32_t v0;
        Block after;
    };
    // Six different values, so that the 2.0 and 6.0 checked below can only be the eye's y and the
    // look-at's z.
    const std::array<float, 3> e{1, 2, 3}, l{4, 5, 6};
    const Case cases[] = {
        {"at once", {0, 0, 0, 0}, {kOwnerA, 1, 0, e, 0, l}, 0, {1, 1, kOwnerA, 0}},
        {"gradual", {0, 0, 0, 0}, {kOwnerA, 2, 1, e, 1, l}, 1, {1, 2, kOwnerA, 1}},
        {"another owner holds it", {1, 2, kOwnerA, 1}, {kOwnerB, 2, 1, e, 1, l}, 2, {1, 2, kOwnerA, 1}},
        {"the owner while moving", {1, 2, kOwnerA, 1}, {kOwnerA, 2, 1, e, 1, l}, 1, {1, 2, kOwnerA, 1}},
        {"the owner collects", {0, 0, kOwnerA, 1}, {kOwnerA, 2, 1, e, 1, l}, 0, {0, 0, 0, 0}},
        {"second owner after collection", {0, 0, 0, 0}, {kOwnerB, 2, 1, e, 1, l}, 1, {1, 2, kOwnerB, 1}},
        {"the owner's mode 1 re-registers", {1, 2, kOwnerA, 1}, {kOwnerA, 1, 0, e, 0, l}, 0, {1, 1, kOwnerA, 0}},
        {"busy with no owner refuses", {0, 0, 0, 1}, {kOwnerB, 2, 1, e, 1, l}, 2, {0, 0, 0, 1}},
        {"other modes register", {0, 0, 0, 0}, {kOwnerA, 7, 1, e, 1, l}, 1, {1, 7, kOwnerA, 1}},
    };
    for (const Case& c : cases) {
        // Wiped before the case's own state goes in, so that targets written by the case before
        // cannot satisfy the checks.
        for (uint32_t i = 0; i < 0x78; ++i) mem().u8(gs(0x2AD) + i, 0);
        mem().u8(gs(gsf::req_accepted), c.before.accepted).u8(gs(gsf::req_mode), c.before.mode);
        mem().u32(gs(gsf::req_owner), c.before.owner).u8(gs(gsf::req_busy), static_cast<uint8_t>(c.before.busy));
        const auto untouched = mem().bytes(gs(0x2AD), 0x78);
        EXPECT_EQ(request(c.r), c.v0) << c.name;
        const Block b = block();
        EXPECT_EQ((std::array<uint32_t, 4>{b.accepted, b.mode, b.owner, static_cast<uint32_t>(b.busy)}),
                  (std::array<uint32_t, 4>{c.after.accepted, c.after.mode, c.after.owner, static_cast<uint32_t>(c.after.busy)}))
            << c.name;
        // A refusal writes nothing when another owner holds the block. The row that is busy with
        // no owner also returns 2, yet its targets are written, so it belongs in the other branch.
        if (c.v0 == 2 && c.before.owner != 0) {
            EXPECT_EQ(mem().bytes(gs(0x2AD), 0x78), untouched) << c.name << ": nothing written";
        } else {
            EXPECT_EQ(f32(gs(gsf::req_eye_y) + 4), 2.0f) << c.name << ": target set 1 written";
            EXPECT_EQ(f32(gs(gsf::req_look_z) + 4), 6.0f) << c.name;
        }
    }
}

// Mode 1 returns 0 straight away, but its owner keeps the block until the controller has applied
// and released it. B is therefore refused in the same frame and accepted after controller_frame().
TEST_F(CameraMoveRequest, AtOnceThenAnotherOwnerInTheSameFrameThenFree) {
    const Request a{kOwnerA, 1, 0, {0, 10, -30}, 0, {0, 10, 0}, 0, 60.0f, -1, -1, 3};
    const Request b{kOwnerB, 2, 1, {9, 9, 9}, 1, {8, 8, 8}};
    mem().u8(gs(gsf::camera_code), 4).u8(gs(gsf::camera_code) + 1, 8).u8(gs(gsf::camera_code) + 2, 1);
    EXPECT_EQ(request(a), 0u);
    EXPECT_EQ(mem().u8(gs(gsf::req_kind)), 3u);
    EXPECT_EQ(mem().u8(gs(gsf::camera_code)), 0u) << "an owner other than the word +0x248 clears the camera code";
    EXPECT_EQ(request(b), 2u);
    // B asked for x = 9, so a 0 here shows that the refused call left A's target in place.
    EXPECT_EQ(f32(gs(gsf::req_eye_x) + 4), 0.0f) << "set 1 as A wrote it";
    controller_frame();
    EXPECT_EQ(eye(), (std::array<float, 3>{0, 10, -30}));
    EXPECT_EQ(f32(kSlot + 0x1C), 60.0f);
    EXPECT_EQ(block().owner, 0u);
    EXPECT_EQ(request(b), 1u);
}

// With neither speed given there is no frame count to derive from, and both come out as 0. The
// first step then ends the move with the camera still at its start, and the repeated request
// returns 0 like any finished move.
TEST_F(CameraMoveRequest, BothSpeedsDerivedGiveAMoveThatFinishesAtOnce) {
    const Request r{kOwnerA, 2, cam::kKeep, {0, 0, -100}, cam::kKeep, {0, 0, 80}};
    EXPECT_EQ(request(r), 1u);
    EXPECT_EQ(f32(gs(gsf::req_eye_speed)), 0.0f);
    EXPECT_EQ(f32(gs(gsf::req_look_speed)), 0.0f);
    controller_frame();
    EXPECT_EQ(eye(), (std::array<float, 3>{0, 0, 0})) << "speed 0 never moves";
    EXPECT_EQ(block().accepted, 0u);
    EXPECT_EQ(request(r), 0u);
}

TEST_F(CameraMoveRequest, SpeedsBelowTheirThresholdsGiveZeroDerivedSpeeds) {
    // Eye speed below T1: zero frames, so the derived look-at speed is 0.
    EXPECT_EQ(request({kOwnerA, 2, 0.001f, {0, 0, -100}, cam::kKeep, {0, 0, 80}}), 1u);
    EXPECT_EQ(f32(gs(gsf::req_look_speed)), 0.0f);
    EXPECT_EQ(f32(gs(gsf::req_eye_speed)), 0.001f);
    // The mirror: look-at speed given, eye speed derived from its frame count.
    for (uint32_t i = 0; i < 0x78; ++i) mem().u8(gs(0x2AD) + i, 0);
    EXPECT_EQ(request({kOwnerA, 2, cam::kKeep, {0, 0, -100}, 10.0f, {0, 0, 80}}), 1u);
    // The look-at goes from z = 50 to 80, 30 units at 10 a frame, which makes 3 frames; the eye's
    // 100 units are spread over the same 3.
    EXPECT_EQ(f32(cam::kLookFrames), 3.0f);
    EXPECT_FLOAT_EQ(f32(gs(gsf::req_eye_speed)), 100.0f / 3.0f);
    EXPECT_EQ(f32(gs(gsf::req_look_speed)), 10.0f);
    // These two words keep the speeds as they were asked for, kKeep included, and not the derived
    // values.
    EXPECT_EQ(f32(cam::kLastEyeSpeed), cam::kKeep);
    EXPECT_EQ(f32(cam::kLastLookSpeed), 10.0f);
}

TEST_F(CameraMoveRequest, VerticalOffsetLastsOneFrameAndRollStepsTowardItsTarget) {
    const Request r{kOwnerA, 2, 1.0f, {0, 0, -10}, 1.0f, {0, 0, 50}, 0.0f, 45.0f, 256, 1024};
    EXPECT_EQ(request(r), 1u);
    // Planted after the request. One step adds it to both eye and look-at and zeroes the word, so
    // the following step brings both back down.
    mem().f32(gs(gsf::req_offset_y), 3.0f);
    EXPECT_NE(run(vram::func_8011A3D4_1012BA4), 0u);
    EXPECT_EQ(eye()[1], 3.0f);
    EXPECT_EQ(look()[1], 3.0f);
    EXPECT_EQ(f32(gs(gsf::req_offset_y)), 0.0f);
    EXPECT_NE(run(vram::func_8011A3D4_1012BA4), 0u);
    EXPECT_EQ(eye()[1], 0.0f) << "taken off again the next frame";
    run(vram::func_8011A0F0_10128C0, kScratch);
    // The roll is read back from the view, hence the tolerance of 2 units around 512; the target
    // of 1024 is still two steps off.
    EXPECT_NEAR(static_cast<int16_t>(mem().u16(kScratch)), 512, 2) << "two steps of 256";
    // The probe says the move goes on and writes nothing.
    const auto before = mem().bytes(kSlot, 0x54);
    const auto block_before = mem().bytes(gs(0x2AD), 0x78);
    EXPECT_NE(run(vram::camera_move_step_probe), 0u);
    EXPECT_EQ(mem().bytes(kSlot, 0x54), before);
    EXPECT_EQ(mem().bytes(gs(0x2AD), 0x78), block_before);
}

TEST_F(CameraMoveRequest, ReleaseWhileMovingLeavesBusyWithNoOwnerUntilAModeOneRequest) {
    EXPECT_EQ(request({kOwnerA, 2, 1, {0, 0, -10}, 1, {0, 0, 50}}), 1u);
    // The release drops the owner but leaves busy set, so even kOwnerA, whose move it was, is now
    // refused. A mode 1 request gets through whoever makes it.
    run(vram::func_8011A7FC_1012FCC);
    EXPECT_EQ(request({kOwnerA, 2, 1, {0, 0, -10}, 1, {0, 0, 50}}), 2u);
    EXPECT_EQ(request({kOwnerB, 2, 1, {0, 0, -10}, 1, {0, 0, 50}}), 2u);
    EXPECT_EQ(request({kOwnerB, 1, 1, {0, 0, -10}, 1, {0, 0, 50}}), 0u);
}

TEST_F(CameraMoveRequest, BlendWrapperSetsTheWaitingStateWhileMoving) {
    EXPECT_EQ(request({kOwnerA, 2, 1, {0, 0, -10}, 1, {0, 0, 50}}), 1u);
    run(vram::func_8011AA0C_10131DC, kController, kBlendState, kMainState);
    // The target is 10 units away at 1 a frame, so one step cannot finish the move and the wrapper
    // picks the second argument's state, not the third's.
    ASSERT_EQ(set_state_->count(), 1u);
    EXPECT_EQ(set_state_->calls()[0].a[1], kBlendState);
    EXPECT_EQ(block().accepted, 1u);
}

TEST_F(CameraMoveRequest, CameraCode) {
    const std::array<uint8_t, 3> codes[] = {{2, 8, 1}, {1, 2, 3}, {0, 0, 0}, {255, 255, 255}};
    // The three bytes combine as a * 10000 + b * 100 + c: 1, 2, 3 gives 10203, and 255 three times
    // gives 2550000 + 25500 + 255 = 2575755. The triple 2, 8, 1 is a special case that yields 0
    // instead of 20801.
    const uint32_t expected[] = {0, 10203, 0, 2575755};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        mem().bytes(gs(gsf::camera_code), {codes[i][0], codes[i][1], codes[i][2]});
        EXPECT_EQ(run(vram::camera_code_get), expected[i]);
    }
}

// The stand-in that tests of the request's callers use in its place.
class CameraMoveStandIn : public gametest::MainTest {};
TEST_F(CameraMoveStandIn, AnswersAsScriptedAndRecordsTheRequests) {
    auto& rec = fake_camera_move_request({1, 2, 0});
    const auto call = [&](uint32_t owner, float eye_x) {
        return run_args(vram::camera_move_request,
                        {0, 0, owner, 2, 2, fbits(5), fbits(eye_x), fbits(2), fbits(3), fbits(6), fbits(7), fbits(8),
                         fbits(9), fbits(0.5f), fbits(40), 0xFFFF, 100});
    };
    EXPECT_EQ(call(kOwnerA, 1), 1u);
    EXPECT_EQ(call(kOwnerB, 11), 2u);
    EXPECT_EQ(bitsf(mem().u32(gs(gsf::req_eye_x) + 4)), 1.0f) << "a refused request writes nothing";
    EXPECT_EQ(call(kOwnerA, 1), 0u);
    // The script holds three answers; a fourth call gets the last one again.
    EXPECT_EQ(call(kOwnerA, 1), 0u);
    ASSERT_EQ(rec.calls.size(), 4u);
    const auto& r = rec.calls[1];
    EXPECT_EQ(r.owner, kOwnerB);
    EXPECT_EQ(r.kind, 2u);
    EXPECT_EQ(r.mode, 2u);
    EXPECT_EQ(r.eye[0], 11.0f);
    EXPECT_EQ(r.look[2], 9.0f);
    EXPECT_EQ(r.fov, 40.0f);
    // The argument was 0xFFFF, which the record reads as a signed 16-bit value.
    EXPECT_EQ(r.roll_step, -1);
    EXPECT_EQ(r.roll, 100);
    EXPECT_EQ(bitsf(mem().u32(gs(gsf::req_fov) + 4)), 40.0f);
    EXPECT_EQ(mem().u8(gs(gsf::req_kind)), 2u);
}

}  // namespace
