// The lift's camera path in area 31: rows of the module's table walked one a
// call; immediate moves, fitted moves (rates e / n and l / n from the camera
// of the row's first call, kept across calls), holds (n + 1 calls, no
// request), the stop row; sound 537 on every call of a flagged row, text box 0
// set from the high-resolution option on flag-0x10 rows while the counter is 0.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace lift_camera_path_test {

using namespace gametest::area_modules;  // NOLINT

class LiftCameraPath : public Area30Test {
protected:
    static constexpr uint32_t kRows = 0x80249DD0;
    void SetUp() override {
        Area30Test::SetUp();
        boxes = &fake(vram::text_box_set);
        run(a30::lift_camera_path_reset);
        slot = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
        mem().f32(slot + 0x30, 1.5f).f32(slot + 0x34, 2.0f).f32(slot + 0x38, 3.25f);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(slot + 0x3C + 4 * i, 0.0f);
    }
    // Row i: eye, look-at, control byte, frame count.
    void row(uint32_t i, std::array<float, 3> eye, std::array<float, 3> look, uint8_t control, uint16_t n) {
        const uint32_t r = kRows + 28 * i;
        for (uint32_t k = 0; k < 3; ++k) mem().f32(r + 4 * k, eye[k]).f32(r + 12 + 4 * k, look[k]);
        mem().u8(r + 0x18, control).u8(r + 0x19, 0xAA).u16(r + 0x1A, n);
    }
    uint32_t index() { return mem().u8(0x8024F520); }
    std::size_t moves() { return requests->calls.size(); }
    Fake* boxes{};
    uint32_t slot = 0;
};

// Per call: the requests made and the row the path stands on after it.
TEST_F(LiftCameraPath, RowsAdvanceByTheirModes) {
    row(0, {4.0f, 6.5f, 15.0f}, {1.0f, 1.0f, 1.0f}, 0x02, 7);  // fitted
    row(1, {9.0f, 9.0f, 9.0f}, {0.0f, 0.0f, 0.0f}, 0x01, 0);   // immediate, taken in the same call
    row(2, {8.0f, 8.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, 0x03, 2);   // hold: 3 calls
    row(3, {7.0f, 7.0f, 7.0f}, {0.0f, 0.0f, 0.0f}, 0x03, 0);   // hold 0: 1 call
    row(4, {6.0f, 6.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, 0x02, 4);   // fitted, followed by a flagged immediate
    row(5, {5.0f, 5.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, 0x11, 0);
    row(6, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x00, 0);   // stop
    requests->answers = {1, 1, 0, 0};  // the fitted move under way twice, then arrived
    struct Step {
        std::size_t requests;
        uint32_t index;
    } steps[] = {{1, 0}, {1, 0}, {2, 2}, {0, 2}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {0, 6}, {0, 6}};
    int call = 0;
    for (const Step& s : steps) {
        const std::size_t before = moves();
        run(a30::lift_camera_path_step);
        EXPECT_EQ(moves() - before, s.requests) << "call " << call;
        EXPECT_EQ(index(), s.index) << "call " << call;
        ++call;
        if (call == 1) {
            EXPECT_EQ(mem().u32(0x8024F524), 0x3FEA9299u) << "e / n, the oracle's bits";
            EXPECT_EQ(mem().u32(0x8024F528), 0x3E7D5FD1u) << "l / n";
            const auto& m = requests->calls.back();
            EXPECT_EQ(m.owner, mem().u32(0x801BBCCC));
            EXPECT_EQ(m.mode, 2u);
            EXPECT_EQ(m.kind, 0u);
            EXPECT_EQ(m.eye_speed, std::bit_cast<float>(0x3FEA9299u));
            EXPECT_EQ(m.eye[2], 15.0f);
            EXPECT_EQ(m.fov, 35.0f);
            // The camera moves; the rates stay the first call's.
            mem().f32(slot + 0x30, 100.0f);
        }
        if (call == 3) {
            EXPECT_EQ(requests->calls.back().eye_speed, 1.0f) << "the immediate row's speeds";
            EXPECT_EQ(requests->calls.back().mode, 1u);
        }
    }
    EXPECT_EQ(requests->calls[1].eye_speed, std::bit_cast<float>(0x3FEA9299u)) << "kept on the second call";
}

// A refused request repeats the row; a sound row plays on every call.
TEST_F(LiftCameraPath, ASoundRowPlaysOnEveryCallAndARefusalRepeatsIt) {
    row(0, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0x21, 0);
    row(1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x23, 1);
    row(2, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x00, 0);
    requests->answers = {2, 2, 0};
    for (int i = 0; i < 6; ++i) run(a30::lift_camera_path_step);
    EXPECT_EQ(sounds->count(), 5u) << "three calls of the refused row, two of the hold";
    for (const auto& c : sounds->calls()) EXPECT_EQ(c.a[0], 537u);
    EXPECT_EQ(index(), 2u);
    EXPECT_EQ(moves(), 3u);
}

// The box: on flag 0x10 the high-resolution box only when both answers are 1;
// other rows switch it off; a hold sets it on its first call only.
TEST_F(LiftCameraPath, TheBoxFollowsTheHighResolutionOptionOnFlaggedRows) {
    struct Case {
        uint32_t active, option, key;
        int32_t x;
    } cases[] = {{1, 1, 0x8024F318, 16}, {1, 0, 0x8024F330, 0}, {0, 1, 0x8024F330, 0}};
    for (const Case& c : cases) {
        fake(vram::high_resolution_active).returns({c.active});
        fake(vram::high_resolution_option_set).returns({c.option});
        run(a30::lift_camera_path_reset);
        row(0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x13, 2);
        row(1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x00, 0);
        const std::size_t before = boxes->count();
        for (int i = 0; i < 3; ++i) run(a30::lift_camera_path_step);
        ASSERT_EQ(boxes->count() - before, 1u) << "the hold's first call only";
        const auto& b = boxes->calls()[before];
        EXPECT_EQ(b.a[0], 0u);
        EXPECT_EQ(b.a[1], c.key);
        EXPECT_EQ(static_cast<int32_t>(b.a[2]), c.x);
        run(a30::lift_camera_path_step);  // the stop row: off
        EXPECT_EQ(boxes->calls().back().a[1], 0x8024F348u);
        EXPECT_EQ(boxes->calls().back().stack[3], 0u);
    }
}

// n = 0 on a fitted row: the rates are the IEEE quotients (infinity here).
TEST_F(LiftCameraPath, AFittedRowWithNoFramesDividesByZeroTheIeeeWay) {
    row(0, {4.0f, 6.5f, 15.0f}, {0.0f, 0.0f, 0.0f}, 0x02, 0);
    row(1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0x00, 0);
    requests->answers = {1};
    run(a30::lift_camera_path_step);
    EXPECT_EQ(mem().u32(0x8024F524), 0x7F800000u);
    EXPECT_NE(mem().u32(0x8024F528) & 0x7FC00000u, 0u) << "0 / 0: NaN";
}

}  // namespace lift_camera_path_test
