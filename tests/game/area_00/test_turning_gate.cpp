// The turning gate pair of code file 13: its answer to the green gate's flag 1
// and to flag 3, its camera moves, flag 4 and its removal.
#include "tests/game/area_00/area_00_fixture.h"

namespace turning_gate_test {

using namespace gametest::area_modules;  // NOLINT

class TurningGate : public GateTest {};

TEST_F(TurningGate, AnswersTheGreenGatesFlag1ThenFlag3AndEndsWithFlag4) {
    requests->answers = {0};
    const uint32_t gate = place_gate(100);  // the player within 15.0 at once
    const uint32_t turn = place_turning_gate();
    run(vram::main_frame);
    ASSERT_EQ(state(turn), a0::func_802410F4_1113A64);
    EXPECT_EQ(f32(compact(turn, 0) + 4), 676.3f);
    EXPECT_EQ(f32(compact(turn, 0) + 0x0C), 240.0f);
    EXPECT_EQ(f32(compact(turn, 1) + 0x0C), 260.0f);
    EXPECT_EQ(y(turn, 0), 1.0f);
    EXPECT_EQ(mem().u32(turn + 0x2C) & 0x20, 0x20u);
    // It waits while the green gate plays its sequence to flag 1.
    place_player(3.0f, 0, 4.0f, 0);
    EXPECT_GT(frames_in(turn, a0::func_802410F4_1113A64, 600), 340u);
    ASSERT_TRUE(flag(1)) << "on the frame the green gate sets flag 1 (it runs first)";
    ASSERT_EQ(state(gate), a0::func_80240F00_1113870);
    ASSERT_EQ(state(turn), a0::func_802411A8_1113B18);
    EXPECT_EQ(mem().u16(am::script::kCode), 6u);
    EXPECT_EQ(mem().u16(am::script::kGo), 1u);
    EXPECT_EQ(f32(am::script::kTargetX), 3.0f);
    EXPECT_EQ(f32(am::script::kTargetZ), 4.0f);
    EXPECT_EQ(mem().u16(am::script::kBlock), 0x1100u);
    EXPECT_EQ(f32(am::script::kBlock + 0x04), 1.0f);
    EXPECT_EQ(f32(am::script::kBlock + 0x14), 650.5f);
    EXPECT_EQ(f32(am::script::kBlock + 0x18), 332.0f);
    EXPECT_EQ(frames_in(turn, a0::func_802411A8_1113B18), 16u);
    EXPECT_EQ(y(turn, 0), -31.0f);
    EXPECT_EQ(frames_in(turn, a0::func_80241200_1113B70), 65u);
    EXPECT_EQ(heading(turn, 1), 4160);
    EXPECT_TRUE(flag(2));
    // Flag 3 (the message event's end) stood in for by the test.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(turn), a0::func_80241264_1113BD4);
    run(vram::event_flag_set, 3);
    EXPECT_EQ(frames_in(turn, a0::func_80241264_1113BD4), 1u);
    EXPECT_EQ(frames_in(turn, a0::func_802412A8_1113C18), 33u);
    const size_t before = requests->calls.size();
    requests->answers = {1};  // C1 is asked whatever it answers
    EXPECT_EQ(frames_in(turn, a0::func_802412FC_1113C6C), 64u);
    EXPECT_EQ(requests->calls.size() - before, 64u);
    // C1 as asked on each of those frames.
    const CameraRow c1{0x80249958, 386, 0, 2, 1.0f, {600.0f, 52.0f, 195.0f}, 1.0f, {640.0f, 33.0f, 253.0f}};
    for (size_t i = before; i < requests->calls.size(); ++i) expect_row(requests->calls[i], c1, turn, "C1");
    EXPECT_EQ(heading(turn, 1), 4160 - 64 * 64);
    EXPECT_EQ(y(turn, 0), 1.0f);
    // C2 until it answers 0, C3 once, flag 4, then removal on the engaged bit.
    requests->answers.assign(requests->calls.size() + 2, 1);  // the next two calls answer 1, the third 0
    requests->answers.push_back(0);
    const size_t c2_from = requests->calls.size();
    EXPECT_EQ(frames_in(turn, a0::func_80241428_1113D98), 3u);
    EXPECT_EQ(requests->calls.size() - c2_from, 3u);
    const CameraRow c2{0x80249994, 398, 0, 2, 1.0f, {600.0f, 52.0f, 195.0f}, 1.0f, {640.0f, 33.0f, 253.0f}};
    for (size_t i = c2_from; i < requests->calls.size(); ++i) expect_row(requests->calls[i], c2, turn, "C2");
    run(vram::main_frame);  // 0x802414F8
    EXPECT_EQ(state(turn), a0::func_802415D8_1113F48);
    const gametest::CameraRequest& c3 = requests->calls.back();
    EXPECT_EQ(c3.kind, 2u) << "a3: the camera handed back";
    EXPECT_EQ(c3.mode, 1u) << "motion kind 1: at once";
    EXPECT_EQ(c3.eye[0], 610.0f);
    EXPECT_EQ(c3.look[0], 620.0f);
    EXPECT_EQ(c3.look[2], 318.0f);
    expect_row(c3, CameraRow{0x802499D0, 408, 2, 1, 0.0f, {610.0f, 21.0f, 248.0f}, 0.0f, {620.0f, 18.0f, 318.0f}}, turn, "C3");
    EXPECT_EQ(mem().u16(am::script::kGo), 2u);
    EXPECT_TRUE(flag(4));
    run(vram::main_frame);
    EXPECT_TRUE(under(area, turn));
    mem().u8(0x801BC025, 1);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, turn));
    std::vector<uint32_t> ids = sound_ids();
    EXPECT_EQ(std::vector<uint32_t>(ids.begin() + 3, ids.end()), (std::vector<uint32_t>{451, 453, 452, 454}));
}

TEST_F(TurningGate, AFlagAlreadySetIsActedOnInTheWaitsFirstFrame) {
    run(vram::event_flag_set, 1);
    const uint32_t turn = place_turning_gate();
    run(vram::main_frame);
    EXPECT_EQ(frames_in(turn, a0::func_802410F4_1113A64), 1u);
}

}  // namespace turning_gate_test
