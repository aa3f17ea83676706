// File 15's ride and arrival scene in area 22: the ride's four steps driven by
// the object pass (past the distance while no request can be taken, the view
// on the 30th frame of the turn, the return onto the placement position with
// flag 128, which starts the descending lift), a call after its end; the
// arrival object on flags 124, 125 and 115 with the follow camera against the
// MIPS oracle (tests/game/oracle/area_follow_camera_oracle.c).
#include "game/area_20/area_20_steps.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace ride_and_arrival_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class RideAndArrival : public Area20Test {
protected:
    static constexpr uint32_t kRide = 0x802583A0, kArrival = 0x802583B4, kLift = 0x802583C8;
    static constexpr uint32_t kChildTemplate = 0x80253954;
    RideAndArrival() : Area20Test(22) {
        image_template(kRide, 0x52494445, a20::func_8024B758_1131598);
        image_template(kArrival, 0x41525256, a20::func_8024BC80_1131AC0);
        image_template(kLift, 0x4C494654, a20::func_8024B090_1130ED0);
        image_template(kChildTemplate, 0x4348494C, a20::func_8024C2F4_1132134);
        for (uint32_t a = 0x80259434; a <= 0x8025944C; a += 4) image_f32(a, static_cast<float>((a - 0x80259430) / 4));
        image_f32(0x80259710, -44.0f);
        image_f32(0x80259714, 12.5f);
        image_f64(0x80259718, 0.123);
        image_f64(0x80259720, 0.0777);
        image_f64(0x802593E0, 0.5);  // the lift's acceleration
    }
    void SetUp() override {
        Area20Test::SetUp();
        busy = &fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = player_busy ? 1 : 0; });
        fake(vram::rumble_start);
        // Ride row 2: out 30, back 24, 2.0 a frame.
        mem().u16(0x80182950 + 40, 30).u16(0x80182950 + 42, 24).f32(0x80182950 + 44, 2.0f);
    }
    // The riding object at (12.0, 0.0, -8.0) with its model part turned 0x400.
    uint32_t rider() {
        const uint32_t o = place(kRide, 1, 120, 0, -80, 0x30);
        run(vram::part_create, o, am::kPartTemplate);
        const uint32_t c = compact(o, 0);
        mem().f32(c + 4, 12.0f).f32(c + 12, -8.0f).u16(c + 0x12, 0x400);
        mem().u8(o + 0x90, 2).u8(o + 0x93, 1).f32(o + 0x94, 0.0f);
        return o;
    }
    uint8_t step(uint32_t o) { return mem().u8(o + 0x93); }
    bool player_busy = false;
    Fake* busy{};
};

TEST_F(RideAndArrival, TheRideGoesOutPastItsDistanceTurnsThePlayerAndComesBackWithFlag128) {
    hold_player();
    place_player(0.0f, 0.0f, 0.0f, 0x800);
    const uint32_t o = rider();
    const uint32_t lift = place(kLift, 2, 0, 0, 0, 653);
    const uint32_t c = compact(o, 0);
    // Out: 15 frames reach 30.0; the player cannot take a request for 3 more.
    float x = 12.0f, z = -8.0f, at_distance = 0.0f;
    for (int i = 0; i < 18; ++i) {
        mem().u16(gs::at(gs::field_mode), 2).u16(gs::at(gs::field_sub_mode), 1);
        run(vram::main_frame);
        ASSERT_EQ(step(o), 1u) << i;
        if (i == 14) at_distance = f32(c + 4);
    }
    EXPECT_GT(f32(c + 4), at_distance) << "still moving";
    EXPECT_EQ(f32(o + 0x94), 36.0f) << "past the distance, one step a frame";
    EXPECT_NE(f32(c + 4), x);
    x = f32(c + 4);
    z = f32(c + 12);
    EXPECT_GT(x, 12.0f);
    EXPECT_LT(z, -8.0f) << "cos on x, -sin on z";
    field_held();
    player_busy = true;
    run(vram::main_frame);
    ASSERT_EQ(step(o), 4u);
    EXPECT_EQ(f32(c + 4), x) << "not moved in the frame of the walk";
    ASSERT_EQ(action_log.size(), 1u);
    const Action& walk = action_log[0];
    EXPECT_EQ(walk.code, 2u);
    EXPECT_EQ(walk.f32(0x00), 1.0f);
    EXPECT_EQ(walk.f32(0x04), 2.0f);
    EXPECT_EQ(walk.u16(0x0C), 0x1100u);
    EXPECT_EQ(walk.u32(0x10), 0x0168003Eu);
    EXPECT_EQ(walk.f32(0x14), 1.0f);
    EXPECT_EQ(walk.u16(0x1A), 150u);
    EXPECT_EQ(mem().u32(mem().u32(gs::at(gs::player_object)) + 0x2C) & 0x40u, 0u);
    run(vram::main_frame);
    EXPECT_EQ(step(o), 4u) << "the walk pending";
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(step(o), 2u);
    ASSERT_EQ(action_log.size(), 2u);
    EXPECT_EQ(action_log[1].code, 5u);
    EXPECT_EQ(action_log[1].u32(0x04), 0x0348007Au);
    EXPECT_EQ(action_log[1].f32(0x08), 5.0f);
    EXPECT_EQ(action_log[1].u16(0x0C), 10u);
    // The turn: the view and sound 290 on its 30th frame, the player turning.
    requests->calls.clear();
    EXPECT_EQ(frames_in(o, a20::func_8024B758_1131598, 29), 29u);
    EXPECT_EQ(step(o), 2u);
    EXPECT_EQ(requests->calls.size(), 0u);
    run(vram::main_frame);
    ASSERT_EQ(step(o), 3u);
    ASSERT_EQ(requests->calls.size(), 1u);
    const CameraRow view{0, 0, 0, 1, 0.0f, {4.0f, 3.0f, 5.0f}, 0.0f, {6.0f, 3.0f, 7.0f}};
    expect_row(requests->calls[0], view, o, "the ride's view");
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{290}));
    const uint16_t turned = mem().u16(player_state() + 0x12);
    EXPECT_GT(turned, 0x800u);
    EXPECT_LT(turned, 0x1000u);
    // Back: 12 frames of 2.0 reach 24.0; on the 12th the model is put on its
    // placement position and flag 128 set, which the lift counts.
    for (int i = 0; i < 11; ++i) run(vram::main_frame);
    EXPECT_FALSE(flag(128));
    EXPECT_GT(mem().u16(player_state() + 0x12), turned);
    run(vram::main_frame);
    EXPECT_TRUE(flag(128));
    EXPECT_EQ(f32(c + 4), 12.0f);
    EXPECT_EQ(f32(c + 12), -8.0f);
    EXPECT_EQ(mem().u16(c + 0x12), 0x400u) << "the heading kept";
    EXPECT_EQ(step(o), 3u) << "stays";
    EXPECT_EQ(mem().u16(lift + 0x3C), 1u) << "the lift, later in the pass, counts the frame of the flag";
    EXPECT_EQ(frames_in(lift, a20::func_8024B2D8_1131118), 45u) << "flag 128 starts the lift";
}

// A call after the end repeats the return step: one step back, the placement
// position again, flag 128 again, result 0; steps 0 and 5 do nothing and answer 1.
TEST_F(RideAndArrival, ACallAfterTheEndRepeatsTheLastStepAndOtherStepsDoNothing) {
    const uint32_t o = rider();
    mem().u8(o + 0x93, 3).f32(o + 0x94, 22.0f);
    EXPECT_EQ(run(a20::func_8024B758_1131598, o), 0u);
    EXPECT_TRUE(flag(128));
    run(vram::event_flag_clear, 128);
    EXPECT_EQ(f32(o + 0x94), 24.0f);
    EXPECT_EQ(run(a20::func_8024B758_1131598, o), 0u);
    EXPECT_EQ(f32(o + 0x94), 26.0f);
    EXPECT_TRUE(flag(128));
    EXPECT_EQ(f32(compact(o, 0) + 4), 12.0f);
    EXPECT_EQ(f32(o + 0x94), 26.0f);
    mem().u8(o + 0x93, 3).f32(o + 0x94, 0.0f);
    EXPECT_EQ(run(a20::func_8024B758_1131598, o), 1u) << "not yet back";
    for (uint8_t s : {0, 5}) {
        mem().u8(o + 0x93, s).f32(o + 0x94, 3.0f);
        const float x = f32(compact(o, 0) + 4);
        EXPECT_EQ(run(a20::func_8024B758_1131598, o), 1u);
        EXPECT_EQ(f32(o + 0x94), 3.0f);
        EXPECT_EQ(f32(compact(o, 0) + 4), x);
    }
}

TEST_F(RideAndArrival, WithFlag125TheArrivalMakesNothingAndIdles) {
    run(vram::event_flag_set, 125);
    const uint32_t o = place(kArrival, 3, 0, 0, 0, 608);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024C2F4_1132134);
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 0u);
}

// The arrival scene through its states; the follow camera's frames against
// the oracle, released on x alone.
TEST_F(RideAndArrival, TheArrivalHoldsThePlayerWalksAndPosesAndTheCameraFollowsInBehind) {
    hold_player();
    place_player(10.0f, 5.0f, -20.0f, 0);
    const uint32_t o = place(kArrival, 3, 0, 0, 0, 608);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024BDE8_1131C28);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000C00u);
    EXPECT_EQ(mem().u32(c + 0x30), 0x8017AD28u);
    EXPECT_EQ(f32(c + 4), -600.0f);
    EXPECT_EQ(f32(c + 0x20), 1.0f);
    EXPECT_EQ(mem().u8(part(o, 0) + 0x22), 0u) << "hidden";
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 1u);
    ASSERT_EQ(animations->count(), 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 608u);
    run(vram::event_flag_set, 115);
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024BDE8_1131C28) << "flag 124 awaited";
    run(vram::event_flag_set, 124);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024BE88_1131CC8);
    EXPECT_FALSE(flag(115));
    EXPECT_FALSE(flag(119));
    const uint32_t child = mem().u32(0x8025A2D0);
    ASSERT_NE(child, 0u);
    EXPECT_TRUE(under(o, child));
    EXPECT_EQ(mem().u8(part(o, 0) + 0x22), 1u) << "shown";
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u) << "not counted without flag 125";
    run(vram::event_flag_set, 125);
    EXPECT_EQ(frames_in(o, a20::func_8024BE88_1131CC8), 6u) << "the sixth frame with the flag";
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    ASSERT_EQ(state(o), a20::func_8024BEF0_1131D30);
    mem().u16(gs::at(gs::field_sub_mode), 1);
    run(vram::main_frame);
    EXPECT_TRUE(action_log.empty()) << "no request taken";
    field_held();
    player_busy = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024BF80_1131DC0);
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 2u);
    EXPECT_EQ(action_log[0].f32(0), -44.0f);
    EXPECT_EQ(action_log[0].f32(4), 12.5f);
    run(vram::main_frame);
    EXPECT_EQ(action_log.size(), 1u);
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(action_log.size(), 2u);
    EXPECT_EQ(action_log[1].code, 5u);
    EXPECT_EQ(action_log[1].f32(0x08), 10.0f);
    EXPECT_EQ(action_log[1].u16(0x0C), 20u);
    ASSERT_EQ(state(o), a20::func_8024BFEC_1131E2C);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024BFEC_1131E2C) << "flag 115 awaited";
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024C028_1131E68);
    // The staged target from (50, 60, 70, 80, 90, 100); the oracle releases on
    // the 29th frame, y and z still far.
    const float start[6] = {50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f};
    for (uint32_t i = 0; i < 6; ++i) mem().f32(0x801BBDD8 + 4 * i, start[i]);
    requests->calls.clear();
    EXPECT_EQ(frames_in(o, a20::func_8024C028_1131E68), 29u);
    const uint32_t oracle[6] = {0x412E3A93u, 0x41CE39A0u, 0xC264706Au, 0x4185A3A0u, 0x41E41B4Bu, 0xC1081822u};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem().u32(0x801BBDD8 + 4 * i), oracle[i]) << i;
    ASSERT_EQ(requests->calls.size(), 30u) << "a move a frame, the last one twice";
    EXPECT_EQ(requests->calls[28].kind, 0u);
    EXPECT_EQ(requests->calls[29].kind, 2u) << "the release's mode byte";
    EXPECT_EQ(std::bit_cast<uint32_t>(requests->calls[29].eye[0]), oracle[0]);
    EXPECT_EQ(requests->calls[29].mode, 1u);
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(action_log.size(), 3u);
    EXPECT_EQ(mem().u8(part(o, 0) + 0x22), 0u) << "hidden again";
    EXPECT_EQ(mem().u8(gs::at(0xBA2)), 0u);
    EXPECT_EQ(state(o), a20::func_8024C2F4_1132134);
}

// The follow camera's two rows: their smoothing doubles, the arrival's model
// hidden at the end (the proximity walk has no last steps), their final states.
TEST(FollowCameraRows, EachRowNamesItsDoublesItsLastStepsAndItsFinalState) {
    struct Case {
        const game::area_20::FollowCamera& row;
        uint32_t vram, k1, k2;
        bool hide;
        uint32_t next;
    };
    namespace st = game::area_20::steps;
    const Case cases[] = {
        {st::ride::kArrivalCamera, a20::func_8024C028_1131E68, 0x80259718, 0x80259720, true, a20::func_8024C2F4_1132134},
        {st::proximity::kCamera, a20::func_8024D5DC_113341C, 0x80259A88, 0x80259A90, false, a20::func_8024D898_11336D8}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.vram, c.vram);
        EXPECT_EQ(c.row.k1_at, c.k1) << std::hex << c.vram;
        EXPECT_EQ(c.row.k2_at, c.k2) << std::hex << c.vram;
        EXPECT_EQ(c.row.hide_model, c.hide) << std::hex << c.vram;
        EXPECT_EQ(c.row.next, c.next) << std::hex << c.vram;
    }
}

}  // namespace ride_and_arrival_test
