// The field camera controller: its entry checks, the modes' transitions under
// the camera's answers 0, 1 and 2, the follow-behind candidates, the framing,
// reset and path modes.
#include <cmath>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace field_camera_test {

namespace v = game::field_control::vram;
using gametest::FieldHit;
using gametest::FieldPoint;
using gametest::FieldSegment;

// The controller finds the camera by two steps: the game state's camera_view_part points at kView,
// and the word at kView + 0x2C points at kSlot, which holds the eye and look-at floats. kCamera is
// passed in as the argument and comes back as the owner of each checked move request.
constexpr uint32_t kView = 0x80306000, kSlot = 0x80306100, kCamera = 0x80307700;
// kMode is one byte that the controller both reads and rewrites. kStateBits is read as a halfword,
// so tests that write it use u16.
constexpr uint32_t kMode = 0x801E4010, kStateBits = 0x801BCAE0;

// Every test starts with an active camera, no encounter and a clear line of sight, so a test only
// has to set up the condition it is about. The move request is not faked here: each test calls
// fake_camera_move_request with the answers it needs.
class FieldCamera : public gametest::FieldTest {
protected:
    FieldCamera() {
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kSlot);
        mem().u8(gs(game::gs::camera_active), 1);
        // The fake is kept by pointer because a test changes its answer later, in the middle of
        // its sequence of frames.
        encounter = &fake(game::vram::get_encounter_flag).returns({0});
        // Scripting the segments again also restarts the recorded list, which is why tests can
        // count segments from zero after each new script.
        script_segments(game::vram::segment_hit_test_filter1, [](const FieldSegment&) { return FieldHit{}; });
        camera_at({1, 30, 1}, {10, 2, -5});
    }
    // Writes straight into the slot: the eye's x, y and z at +0x30, +0x34 and +0x38, the look-at's
    // at +0x3C, +0x40 and +0x44. The faked request moves nothing, so these values stay the
    // starting point of each later frame until camera_at is called again.
    void camera_at(FieldPoint eye, FieldPoint look) {
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kSlot + 0x30 + 4 * i, eye[i]).f32(kSlot + 0x3C + 4 * i, look[i]);
    }
    // Runs one controller pass from a forced mode and returns the mode byte it leaves. The mode is
    // overwritten on each call, so consecutive calls do not continue from the last transition
    // unless the caller passes that mode in.
    uint32_t frame(uint32_t mode) {
        mem().u8(kMode, static_cast<uint8_t>(mode));
        run(v::field_camera_controller, kCamera);
        return mem().u8(kMode);
    }
    static FieldPoint eye(const gametest::CameraRequest& r) { return {r.eye[0], r.eye[1], r.eye[2]}; }
    static FieldPoint look(const gametest::CameraRequest& r) { return {r.look[0], r.look[1], r.look[2]}; }
    gametest::Fake* encounter;
};

// Each condition is set alone and undone before the next, since a leftover one would mask the
// check after it. Checks that do nothing leave mode 6 as it was, while the others drop it to 0.
TEST_F(FieldCamera, EntryChecksComeBeforeTheMode) {
    auto& requests = fake_camera_move_request({0});
    // Mode numbers beyond the handled range are left in place and ask the camera for nothing,
    // which the request count at the end confirms.
    EXPECT_EQ(frame(16), 16u);
    EXPECT_EQ(frame(0xFF), 0xFFu);
    mem().u8(gs(game::gs::camera_active), 0);
    EXPECT_EQ(frame(6), 6u) << "camera inactive: nothing";
    mem().u8(gs(game::gs::camera_active), 1);
    mem().u32(kPlayer + 0x24, 0);
    EXPECT_EQ(frame(6), 6u) << "player without parts: nothing";
    // The root part has to be back, or the frames below would stop at the missing parts and keep
    // mode 6.
    mem().u32(kPlayer + 0x24, kRoot);
    mem().u8(gs(game::gs::field_camera_block), 1);
    EXPECT_EQ(frame(6), 0u);
    mem().u8(gs(game::gs::field_camera_block), 0);
    mem().u8(0x801BBE44, 2).u8(0x801BBE45, 8).u8(0x801BBE46, 1);
    // Bit 0x100 lets mode 6 stay in mode 6. Without it the mode would leave for 12 or 13, and the
    // result could not tell the 2-8-1 case apart.
    mem().u16(kStateBits, 0x100);
    EXPECT_EQ(frame(6), 6u) << "program 2-8-1 reads as 0";
    mem().u8(0x801BBE46, 2);
    EXPECT_EQ(frame(6), 0u);
    // The three program bytes go back to 0 so that the mode 0 expected next can come only from the
    // encounter flag.
    mem().u8(0x801BBE44, 0).u8(0x801BBE45, 0).u8(0x801BBE46, 0);
    encounter->returns({1});
    EXPECT_EQ(frame(6), 0u);
    EXPECT_EQ(requests.calls.size(), 1u) << "only the 2-8-1 frame asked the camera";
}

// The modes' own transitions, by the camera's answer.
TEST_F(FieldCamera, ModeTransitionsUnderTheCamerasAnswers) {
    struct Row {
        // The inputs are the mode, the state bits and the camera's answer; next is the mode byte
        // afterwards. For example {12, 0x100, 0, 1, 1, 0, 2} means that mode 12 with bit 0x100 and
        // answer 0 goes to mode 1 after one request with option 0 and kind 2.
        uint32_t mode, bits, answer, next;
        std::size_t requests;
        // These names are crossed with the request's fields: option is compared with the request's
        // kind, and kind with the request's mode.
        uint8_t option, kind;
    } rows[] = {
        {1, 0, 0, 0, 1, 2, 1},        {1, 0, 1, 1, 1, 2, 1},        {1, 0, 2, 1, 1, 2, 1},
        {5, 0x100, 2, 6, 1, 0, 1},    {5, 0, 0, 12, 0, 0, 0},       {6, 0x100, 2, 6, 1, 0, 1},
        {7, 0, 2, 8, 1, 0, 1},        {8, 0, 0, 8, 1, 0, 1},        {8, 0x80, 2, 1, 1, 0, 1},
        {8, 0x800, 0, 1, 1, 0, 1},    {9, 0, 0, 13, 0, 0, 0},       {9, 4, 0, 9, 1, 0, 1},
        {10, 0, 0, 13, 0, 0, 0},      {10, 0x200, 0, 10, 1, 0, 1},  {11, 0x4, 0, 11, 1, 0, 1},
        {12, 0x100, 0, 1, 1, 0, 2},   {12, 0x100, 1, 12, 1, 0, 2},  {12, 0x100, 2, 12, 1, 0, 2},
        {12, 0x200, 2, 1, 1, 0, 2},   {12, 0x800, 2, 1, 1, 0, 2},   {13, 0, 0, 0, 1, 2, 1},       {13, 0, 2, 13, 1, 2, 1},
        {2, 0, 0, 2, 1, 0, 1},        {3, 0, 0, 3, 1, 0, 1},        {4, 0, 0, 4, 1, 0, 1},
    };
    // Modes 2 to 4 probe through this second segment routine, which the fixture's default script
    // does not cover.
    script_segments(v::field_segment_blocked, [](const FieldSegment&) { return FieldHit{}; });
    for (const Row& r : rows) {
        // A new fake for each row gives a new call list, so the count and calls[0] belong to this
        // row alone.
        auto& requests = fake_camera_move_request({r.answer});
        mem().u16(kStateBits, static_cast<uint16_t>(r.bits));
        EXPECT_EQ(frame(r.mode), r.next) << "mode " << r.mode << " answer " << r.answer;
        ASSERT_EQ(requests.calls.size(), r.requests) << "mode " << r.mode;
        // Rows such as mode 5 without bit 0x100 change mode without asking the camera, so there is
        // no first call to look at.
        if (r.requests == 0) continue;
        EXPECT_EQ(requests.calls[0].owner, kCamera);
        EXPECT_EQ(requests.calls[0].kind, r.option) << "mode " << r.mode;
        EXPECT_EQ(requests.calls[0].mode, r.kind) << "mode " << r.mode;
        EXPECT_EQ(requests.calls[0].fov, 35.0f);
        EXPECT_EQ(requests.calls[0].roll, -1);
        if (r.mode == 12) {
            EXPECT_EQ(requests.calls[0].eye_speed, 1.5f) << "the timed reset's eye speed";
        }
    }
}

// Golden words from oracle/field_camera_oracle.c under the MIPS oracle.
TEST_F(FieldCamera, FollowBehindCandidatesInOrder) {
    // Angles count 4096 to the half turn, so 0x800 is a quarter turn. Heading 0x123 is 291: entry
    // 291 serves as its sine, and entry 1757 = 0x800 - 291 as its cosine. The planted 0.2171 is
    // not the exact sine (about 0.2213), so the expected words hold only if the table is used.
    mem().f32(0x80044930 + 4 * 291, 0.2171f).f32(0x80044930 + 4 * 1757, 0.9761f);
    place_player(10.3f, 2.7f, -5.1f, 0x123);
    camera_at({1.1f, 7.3f, 2.9f}, {9.0f, 3.0f, -4.0f});
    mem().u16(kStateBits, 0x100);
    auto& requests = fake_camera_move_request({0});
    // A blocked only by a surface of type 26: as if free, approached by an eighth.
    script_segments(game::vram::segment_hit_test_filter1, [](const FieldSegment&) { return FieldHit{.hit = true, .type = 26}; });
    EXPECT_EQ(frame(6), 6u);
    ASSERT_EQ(segments.size(), 1u);
    const auto bits = [](FieldPoint p) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]), std::bit_cast<uint32_t>(p[2])};
    };
    // Candidate A lies 30 behind the player and 8 up: x = 10.3 - 30 * 0.2171 = 3.787, y = 2.7 + 8
    // = 10.7, z = -5.1 - 30 * 0.9761 = -34.383. Comparing bit patterns also pins the rounding of
    // each operation.
    EXPECT_EQ(bits(segments[0].to), (std::array<uint32_t, 3>{0x40725E37, 0x412B3333, 0xC2098831}));
    // An eighth of the way from the old eye to A: x = 1.1 + (3.787 - 1.1) / 8 = 1.4359, y = 7.3 +
    // (10.7 - 7.3) / 8 = 7.725.
    EXPECT_EQ(bits(eye(requests.calls[0])), (std::array<uint32_t, 3>{0x3FB7CAC1, 0x40F73334, 0xBFE153F6}));
    // The look-at height is eased too, from 3.0 toward 2.7 + 4: 3 + 3.7 / 8 = 3.4625. Its x is
    // taken from the player at once, as the next check shows.
    EXPECT_EQ(std::bit_cast<uint32_t>(requests.calls[0].look[1]), 0x405D999Au);
    EXPECT_EQ(requests.calls[0].look[0], 10.3f);
    // A blocked, B free: B and Q taken as they are.
    int n = 0;
    // The counter makes the first segment of the frame hit and later ones miss, so the search ends
    // at the second candidate.
    script_segments(game::vram::segment_hit_test_filter1, [&n](const FieldSegment&) { return FieldHit{.hit = n++ == 0, .type = 3}; });
    frame(6);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(eye(requests.calls[1]), segments[1].to);
    EXPECT_EQ(look(requests.calls[1]), segments[1].from);
    EXPECT_EQ(segments[1].from, (FieldPoint{10.3f, static_cast<float>(2.7f + 4.0), -5.1f}));
    // All blocked: 10 behind, approached on every coordinate.
    script_segments(game::vram::segment_hit_test_filter1, [](const FieldSegment&) { return FieldHit{.hit = true, .type = 3}; });
    frame(6);
    EXPECT_EQ(segments.size(), 3u);
    // The look-at x is now eased as well: 9 + 1.3 / 8 = 9.1625, where candidate A took 10.3
    // directly.
    EXPECT_EQ(requests.calls[2].look[0], static_cast<float>(9.0 + (10.3f - 9.0) * 0.125));
    // Areas 12, 14 and 19 turn it off; without bit 0x100 the reset style picks 12 or 13.
    mem().u16(gs(game::gs::area_number), 14);
    EXPECT_EQ(frame(6), 0u);
    // An ordinary area is restored along with the cleared bits, since area 14 would still turn the
    // mode to 0.
    mem().u16(gs(game::gs::area_number), 3).u16(kStateBits, 0);
    EXPECT_EQ(frame(6), 13u);
    run(v::field_camera_reset_style_set, 0x101);
    EXPECT_EQ(frame(6), 12u);
}

// The reset uses separate distances for its wall test and for the eye it asks for, so the planted
// values 40, 12.5 and 14.25 all differ and a mix-up would show in the coordinates.
TEST_F(FieldCamera, QuickResetEyeAndTheWallItMeets) {
    mem().f32(0x80044930 + 4 * 291, 0.2171f).f32(0x80044930 + 4 * 1757, 0.9761f);
    place_player(10.3f, 2.7f, -5.1f, 0x123);
    put_f64(mem(), 0x801E2600, 40.0);
    put_f64(mem(), 0x801E2608, 12.5);
    put_f64(mem(), 0x801E2610, 14.25);
    mem().f32(0x801E2618, 3.5f);
    auto& requests = fake_camera_move_request({0});
    EXPECT_EQ(frame(13), 0u);
    ASSERT_EQ(requests.calls.size(), 1u);
    const gametest::CameraRequest& r = requests.calls[0];
    // With no wall met the eye is x = 10.3 - 12.5 * 0.2171 = 7.58625, y = 2.7 + 25 = 27.7 and z =
    // -5.1 - 14.25 * 0.9761 = -19.0094. So 12.5 scales the sine part and 14.25 the cosine part.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.eye[0]), 0x40F2C290u);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.eye[1]), 0x41DD999Au);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.eye[2]), 0xC198134Eu);
    EXPECT_EQ(r.look_speed, 3.5f);
    EXPECT_EQ(r.eye_speed, 1.5f) << "the timed reset's eye speed";
    EXPECT_EQ(r.kind, 2u) << "option byte 2";
    EXPECT_EQ(r.mode, 1u) << "an immediate move";
    // Type 26 is used on purpose: following treats such a surface as free, but here its resolved
    // point becomes the eye.
    script_segments(game::vram::segment_hit_test_filter1,
                    [](const FieldSegment&) { return FieldHit{.hit = true, .type = 26, .resolved = {4, 5, 6}}; });
    frame(13);
    EXPECT_EQ(eye(requests.calls[1]), (FieldPoint{4, 5, 6})) << "any hit counts in the reset";
    // The test segment: from (px, py + 15, pz) to 40 behind at py + 25 (sin h 0.2171, cos h 0.9761).
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].from, (FieldPoint{10.3f, static_cast<float>(2.7f + 15.0), -5.1f}));
    EXPECT_EQ(segments[0].to, (FieldPoint{static_cast<float>(10.3f - 40.0 * 0.2171f), static_cast<float>(2.7f + 25.0),
                                          static_cast<float>(-5.1f - 40.0 * 0.9761f)}));
}

TEST_F(FieldCamera, FollowAtAnAngleByTheAreasParityAndTheGroundBelow) {
    auto& requests = fake_camera_move_request({0});
    script_segments(v::field_segment_blocked, [](const FieldSegment&) { return FieldHit{}; });
    // The eye starts at the player's own x and already at height 25, so the sign of its x movement
    // shows the side, and an unchanged y shows that 25 is the target.
    camera_at({10, 25, -5}, {10, 2, -5});
    mem().u16(gs(game::gs::area_number), 3);
    frame(3);
    mem().u16(gs(game::gs::area_number), 4);
    frame(3);
    ASSERT_EQ(requests.calls.size(), 2u);
    // Heading 0: behind is -z; the odd area turns the eye toward -x, the even toward +x.
    EXPECT_LT(requests.calls[0].eye[0], 10.0f);
    EXPECT_GT(requests.calls[1].eye[0], 10.0f);
    EXPECT_EQ(requests.calls[0].eye[1], 25.0f) << "no ground: the eye approaches 25";
    frame(4);
    // From 25 toward 20 by an eighth gives 24.375.
    EXPECT_EQ(requests.calls[2].eye[1], static_cast<float>(25.0 + (20.0 - 25.0) * 0.125)) << "mode 4 approaches 20";
    // The ground probe is vertical, 30 straight behind the player at heading 0 and from 30 above
    // to 30 below the player's y of 2. The sideways turn is not part of it.
    EXPECT_EQ(segments[0].from, (FieldPoint{10, 32, -35}));
    EXPECT_EQ(segments[0].to, (FieldPoint{10, -28, -35}));
}

// A step byte selects how mode 2 shifts the stored heights. The four planted doubles differ, so
// each expected height shows which amount was applied.
TEST_F(FieldCamera, HeightStepsAndThePlacementInFront) {
    auto& requests = fake_camera_move_request({0});
    put_f64(mem(), 0x801E25B0, 2.0);
    put_f64(mem(), 0x801E25B8, 3.0);
    put_f64(mem(), 0x801E25C0, 4.0);
    put_f64(mem(), 0x801E25C8, 5.0);
    script_segments(v::field_segment_blocked, [](const FieldSegment&) { return FieldHit{.hit = true, .resolved = {0, 9, 0}}; });
    // Pairs of eye and look-at y, starting from 30 and 2. Step 1 adds 2 and 3, giving 32 and 5.
    // Step 2 lowers the look-at by 5 to -3 and puts the eye 25 below the overhead hit at y 9,
    // giving -16. Steps 0 and 3 leave both as they are.
    const float heights[4][2] = {{30, 2}, {32, 5}, {9 - 25, -3}, {30, 2}};
    for (uint8_t step = 0; step < 4; ++step) {
        mem().u8(0x8021AFC8, step);
        EXPECT_EQ(frame(2), 2u);
        EXPECT_EQ(requests.calls.back().eye[1], heights[step][0]) << int(step);
        EXPECT_EQ(requests.calls.back().look[1], heights[step][1]) << int(step);
        EXPECT_EQ(requests.calls.back().eye[0], 1.0f);
    }
    ASSERT_EQ(segments.size(), 1u) << "only step 2 tests overhead";
    EXPECT_EQ(segments[0].from, (FieldPoint{10, 32, -35}));
    EXPECT_EQ(segments[0].to, (FieldPoint{10, 2, -35}));
    // Mode 7 with A and B blocked takes C untested, 50 away and 8 up.
    script_segments(game::vram::segment_hit_test_filter1, [](const FieldSegment&) { return FieldHit{.hit = true, .type = 26}; });
    EXPECT_EQ(frame(7), 8u);
    EXPECT_EQ(segments.size(), 2u);
    const gametest::CameraRequest& r = requests.calls.back();
    // C lies at an angle of -0x600, which is -67.5 degrees, giving x near -36.19 and z near 14.13.
    // The tolerance leaves room for the difference between the library's sine and the one the
    // controller uses.
    EXPECT_NEAR(r.eye[0], 10.0 + 50.0 * std::sin(-0x600 * M_PI / 4096), 0.01);
    EXPECT_NEAR(r.eye[2], -5.0 + 50.0 * std::cos(-0x600 * M_PI / 4096), 0.01);
    EXPECT_EQ(r.eye[1], 10.0f);
    EXPECT_EQ(look(r), (FieldPoint{10, 10, -5}));
}

TEST_F(FieldCamera, SideFramingKeepsTheEyeOffType26Walls) {
    auto& requests = fake_camera_move_request({0});
    put_f64(mem(), 0x801E25D0, 20.0);
    put_f64(mem(), 0x801E25D8, 20.0);
    // Bit 4 keeps mode 9 running; without it the mode goes to 13 with no request. The byte at
    // 0x801E4011 chooses the side.
    mem().u16(kStateBits, 4).u8(0x801E4011, 0);
    frame(9);
    ASSERT_EQ(segments.size(), 2u);
    // Side 0: the look-at target straight above the player.
    EXPECT_EQ(requests.calls[0].look[0], 10.0f);
    script_segments(game::vram::segment_hit_test_filter1,
                    [](const FieldSegment&) { return FieldHit{.hit = true, .type = 26, .resolved = {7, 8, 9}}; });
    frame(9);
    // The wall's x is taken at once. Easing from 10 would have given 9.625 instead of 7.
    EXPECT_EQ(requests.calls[1].look[0], 7.0f) << "the look-at moves to the wall's x and z";
    EXPECT_EQ(requests.calls[1].look[2], 9.0f);
    EXPECT_NE(requests.calls[1].look[1], 8.0f) << "and keeps its height";
    EXPECT_NE(eye(requests.calls[1]), (FieldPoint{7, 8, 9})) << "type 26 does not move the eye";
}

// Mode 9's side value s: 4.0 for side 1, -4.0 for side 2; the look-at target
// lies 5 s to the side (sin(h + 0x800) = 1 at heading 0), 2 s once a wall
// other than type 26 stands between look-at and eye. Approached by an eighth
// from the look-at x 10.
TEST_F(FieldCamera, SideFramingSetsTheLookAtBesideThePlayerBySide) {
    auto& requests = fake_camera_move_request({0});
    put_f64(mem(), 0x801E25D0, 20.0);
    put_f64(mem(), 0x801E25D8, 20.0);
    mem().u16(kStateBits, 4);
    struct Case {
        uint8_t side;
        bool wall;
        float look_x;
    };
    // For side 1 with a clear view the target is 5 * 4 = 20 to the side, and an eighth of that
    // moves x from 10 to 12.5. With a wall the offset is 2 * 4 = 8, so x becomes 11. Side 3 gets
    // no offset.
    for (const Case& c : {Case{1, false, 10.0f + 20.0f / 8}, Case{2, false, 10.0f - 20.0f / 8}, Case{3, false, 10.0f},
                          Case{1, true, 10.0f + 8.0f / 8}, Case{2, true, 10.0f - 8.0f / 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.side) << (c.wall ? " wall" : ""));
        mem().u8(0x801E4011, c.side);
        const bool wall = c.wall;
        script_segments(game::vram::segment_hit_test_filter1,
                        [wall](const FieldSegment&) { return FieldHit{.hit = wall, .type = 3, .resolved = {7, 8, 9}}; });
        // One fake serves all the cases, so the count is taken first to prove that this frame
        // added exactly one request.
        const std::size_t before = requests.calls.size();
        frame(9);
        ASSERT_EQ(requests.calls.size(), before + 1);
        EXPECT_NEAR(requests.calls.back().look[0], c.look_x, 1e-3f);
        if (c.wall) { EXPECT_EQ(eye(requests.calls.back()), (FieldPoint{7, 8, 9})) << "the eye on the wall"; }
    }
}

TEST_F(FieldCamera, PathStartsAtTheTriggerNearThePlayerAndPlaysToItsEnd) {
    fake_camera_move_request({0});
    // Triggers are x, y, z triples 12 bytes apart, and an x of 0 ends the list. Here entry 0 is
    // far away, entry 1 is 10 above the player and entry 2 is the end, so the path starts at step
    // 3 * 1 = 3.
    mem().f32(0x801E0974, 500.0f).f32(0x801E0978, 0.0f).f32(0x801E097C, 0.0f);
    mem().f32(0x801E0980, 10.0f).f32(0x801E0984, 12.0f).f32(0x801E0988, -5.0f);  // 10 from the player
    mem().f32(0x801E098C, 0.0f);
    // A nonzero leftover, so the 0 read afterwards must have been written when the path started.
    mem().u16(0x801E4014, 0x7777);
    EXPECT_EQ(frame(14), 15u);
    EXPECT_EQ(mem().u8(0x801E4012), 3u);
    EXPECT_EQ(mem().u16(0x801E4014), 0u);
    mem().f32(0x801E0974, 0.0f);
    frame(14);
    EXPECT_EQ(mem().u8(0x801E4012), 0u) << "an empty trigger list";
    // Entry i near the player gives step 3 i; none near, the number of points.
    struct Walk {
        float x[4];
        uint8_t step;
    };
    const Walk walks[] = {
        {{500.0f, 500.0f, 10.0f, 0.0f}, 6}, {{500.0f, 500.0f, 500.0f, 10.0f}, 9}, {{500.0f, 500.0f, 0.0f, 10.0f}, 2},
        {{10.0f, 500.0f, 0.0f, 0.0f}, 0},
    };
    for (const Walk& w : walks) {
        for (uint32_t i = 0; i < 4; ++i)
            mem().f32(0x801E0974 + 12 * i, w.x[i]).f32(0x801E0978 + 12 * i, 12.0f).f32(0x801E097C + 12 * i, -5.0f);
        // Ends the list after the fourth entry for the rows whose x values are all nonzero.
        mem().f32(0x801E0974 + 48, 0.0f);
        mem().u8(0x801E4012, 0x55);
        EXPECT_EQ(frame(14), 15u);
        EXPECT_EQ(mem().u8(0x801E4012), w.step) << w.x[0] << " " << w.x[1] << " " << w.x[2] << " " << w.x[3];
    }
    mem().f32(0x801E0974, 0.0f);
    // Steps: 0 a jump, 1 timed over 4 frames, 2 the end.
    mem().u16(0x801E09B0, 1).u16(0x801E09B4, 2).u16(0x801E09B6, 4).u16(0x801E09B8, 0);
    // Points are 24 bytes each, eye then look-at. Step 1 gets eye (1, 1, 1) and look-at (10, 10,
    // 10), which differ from the camera only in y: 29 for the eye and 8 for the look-at.
    for (uint32_t i = 0; i < 6; ++i) mem().f32(0x801E09E0 + 24 + 4 * i, i < 3 ? 1.0f : 10.0f);
    camera_at({1, 30, 1}, {10, 2, 10});
    // The answers drive the steps: 0 finishes the jump, 1 keeps the timed move under way for a
    // frame, the next 0 finishes it, and the last belongs to the end step.
    auto& timed = fake_camera_move_request({0, 1, 0, 0});
    EXPECT_EQ(frame(15), 15u);
    EXPECT_EQ(mem().u8(0x801E4012), 1u);
    EXPECT_EQ(frame(15), 15u);
    EXPECT_EQ(timed.calls[1].mode, 2u);
    // Speed is distance over frames: 29 / 4 = 7.25 for the eye, and 8 / 4 = 2 for the look-at.
    EXPECT_EQ(timed.calls[1].eye_speed, 29.0f / 4);
    EXPECT_EQ(timed.calls[1].look_speed, 8.0f / 4);
    EXPECT_EQ(mem().u8(0x801E4013), 1u) << "under way: the speeds are kept";
    EXPECT_EQ(frame(15), 15u);
    EXPECT_EQ(mem().u8(0x801E4012), 2u);
    EXPECT_EQ(mem().u8(0x801E4013), 0u);
    EXPECT_EQ(frame(15), 0u);
    EXPECT_EQ(timed.calls[3].eye[1], 10.0f) << "the end lowers the eye by 20";
    EXPECT_EQ(timed.calls[3].kind, 2u);
    // A timed step of 0 frames: the speeds are the IEEE quotients, no trap.
    mem().u8(0x801E4012, 1).u16(0x801E09B6, 0);
    EXPECT_EQ(frame(15), 15u);
    EXPECT_TRUE(std::isinf(timed.calls[4].eye_speed));
}

}  // namespace field_camera_test
