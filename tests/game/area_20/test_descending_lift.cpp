// File 15's descending lift in area 22: the platform and the travelling piece
// from the part template; on flag 128 and 45 more frames the descent with the
// player's root part and the camera following, the braking and the stop as
// the MIPS oracle gives them (tests/game/oracle/area_descending_lift_oracle.c);
// 15 frames later the change to area 264, asked once, and part 0 travelling.
// Through main_frame and the object pass.
#include "tests/game/area_20/area_20_fixture.h"

namespace descending_lift_test {

using namespace gametest::area_modules;  // NOLINT

class DescendingLift : public Area20Test {
protected:
    static constexpr uint32_t kLift = 0x8025838C;  // its template in the module's data
    DescendingLift() : Area20Test(22) {
        image_template(kLift, 0x4C494654, a20::func_8024B090_1130ED0);
        image_f32(0x802593D8, 612.0f);  // part 0's z
        image_f64(0x802593E0, 0.045);   // the acceleration
        image_f64(0x802593F0, 30.0);    // the camera above the platform, going down
        image_f64(0x80259408, -0.2);    // the braking limit
        image_f64(0x80259410, 0.04);    // the braking step
        image_f64(0x80259420, 25.0);    // the camera above the platform, braking
        const uint32_t floats[] = {0x802593E8, 0x802593F8, 0x802593FC, 0x80259400,
                                   0x80259418, 0x80259428, 0x8025942C, 0x80259430};
        for (uint32_t i = 0; i < 8; ++i) image_f32(floats[i], 10.0f * static_cast<float>(i + 1));
    }
    void SetUp() override {
        Area20Test::SetUp();
        rumbles = &fake(vram::rumble_start);
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    uint32_t lift_made() {
        const uint32_t o = place(kLift, 0, 0, 0, 0, 653);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a20::func_8024B2D8_1131118);
        return o;
    }
    void f64(uint32_t at, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    float platform_y(uint32_t o) { return f32(compact(o, 1) + 8); }
    Fake* rumbles{};
};

TEST_F(DescendingLift, TheSetUpWaitsForTheFilesAndBuildsBothPartsOnEveryVisit) {
    run(vram::event_flag_set, 128);
    resources->returns({0, 0, 1});
    const uint32_t o = place(kLift, 0, 0, 0, 0, 653);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024B090_1130ED0) << "the kind's files not ready";
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024B2D8_1131118);
    ASSERT_EQ(animations->count(), 2u);
    const uint32_t kinds[2][2] = {{666, 0}, {653, 2}};
    const float at[2][3] = {{100.0f, -410.0f, 612.0f}, {100.0f, -130.0f, 744.0f}};
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(animations->calls()[i].a[1], i);
        EXPECT_EQ(animations->calls()[i].a[2], kinds[i][0]);
        EXPECT_EQ(animations->calls()[i].a[3], kinds[i][1]);
        const uint32_t c = compact(o, i);
        ASSERT_NE(c, 0u);
        EXPECT_EQ(mem().u32(part(o, i) + 0x24), 0x80000900u) << "the template's priority replaced";
        EXPECT_EQ(mem().u32(c + 0x24) & 0x400u, 0x400u);
        EXPECT_EQ(mem().u32(c + 0x30), 0xC017AF90u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(f32(c + 4 + 4 * k), at[i][k]) << i << " " << k;
        EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu) << "the area's colour";
    }
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 0x1000u);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
}

// The whole ride: the wait counted only on flag-128 frames, the two descent
// states frame by frame with the player and the camera at the platform's
// height, the stop, and the area change.
TEST_F(DescendingLift, TheLiftDescendsBrakesStopsAndAsksForArea264Once) {
    const uint32_t o = lift_made();
    hold_player();
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u) << "nothing counted without flag 128";
    run(vram::event_flag_set, 128);
    EXPECT_EQ(frames_in(o, a20::func_8024B2D8_1131118), 46u) << "the 46th frame with the flag starts it";
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{506}));
    ASSERT_EQ(rumbles->count(), 1u);
    EXPECT_EQ(rumbles->calls()[0].a[0], 0u);
    EXPECT_EQ(rumbles->calls()[0].a[1], 1u);
    EXPECT_EQ(rumbles->calls()[0].a[2], 10u);
    EXPECT_EQ(platform_y(o), -130.0f) << "not moved yet";
    requests->calls.clear();
    // Every frame of both states: the player's root part on the platform, the
    // camera's eye and look-at at the row's height above it.
    uint32_t accelerating = 0, braking = 0;
    float speed_at_change = 0.0f, y_at_change = 0.0f;
    while (state(o) != a20::func_8024B654_1131494 && accelerating + braking < 1000) {
        const bool down = state(o) == a20::func_8024B350_1131190;
        run(vram::main_frame);
        (down ? accelerating : braking)++;
        const float y = platform_y(o);
        ASSERT_EQ(f32(player_state() + 8), y) << accelerating << " " << braking;
        const gametest::CameraRequest& r = requests->calls.back();
        const uint32_t base = down ? 0 : 4;
        EXPECT_EQ(r.site, down ? 0x80259330u : 0x80259368u);
        EXPECT_EQ(r.number, down ? 218u : 240u);
        const float h = static_cast<float>((down ? 30.0 : 25.0) + static_cast<double>(y));
        const CameraRow row{r.site, r.number, 0, 1, 0.0f, {10.0f * (base + 1), h, 10.0f * (base + 2)},
                            0.0f, {10.0f * (base + 3), h, 10.0f * (base + 4)}};
        expect_row(r, row, o, down ? "accelerating" : "braking");
        if (down && state(o) == a20::func_8024B4C4_1131304) {
            speed_at_change = f32(o + 0x44);
            y_at_change = y;
        }
    }
    EXPECT_EQ(requests->calls.size(), accelerating + braking) << "one request a frame";
    // The oracle's frames and values.
    EXPECT_EQ(accelerating, 263u);
    EXPECT_EQ(std::bit_cast<uint32_t>(speed_at_change), 0xBF847AE2u) << "past -1.0 (single precision gives 0xBF847AE3), then held";
    EXPECT_EQ(std::bit_cast<uint32_t>(y_at_change), 0xC3C36912u);
    EXPECT_EQ(braking, 56u);
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(o + 0x44)), 0xBE47AE0Au);
    EXPECT_EQ(std::bit_cast<uint32_t>(platform_y(o)), 0xC3CD1210u) << "the first height at or below -410.0";
    EXPECT_EQ(std::bit_cast<uint32_t>(requests->calls.back().eye[1]), 0xC3C09210u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{506, 508}));
    EXPECT_EQ(rumbles->count(), 2u);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    // Stopped: the platform stays, the player is no longer carried; 15 frames,
    // then the change on the frame reading 15.
    const float stop = platform_y(o);
    mem().f32(player_state() + 8, -50.0f);
    const float piece_x = f32(compact(o, 0) + 4), piece_z = f32(compact(o, 0) + 12);
    for (int i = 0; i < 15; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(gs::at(0x3A6)), 0u);
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 0u);
    EXPECT_EQ(f32(compact(o, 0) + 4), piece_x);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(gs::at(0x3A6)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 264u);
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 1u) << "the area change taken";
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 16u);
    EXPECT_EQ(mem().u8(gs::at(gs::entry_effect)), 0u);
    EXPECT_EQ(mem().u8(gs::at(gs::leaving_effect)), 1u);
    EXPECT_EQ(mem().u8(gs::at(gs::load_mode)), 0u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{506, 508, 290, 10}));
    // Part 0 moves from this frame on towards -x (heading 0x1000: cos -1, sin 0).
    EXPECT_EQ(f32(compact(o, 0) + 4), piece_x - 1.5f);
    mem().u8(gs::at(gs::change_pending), 0);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 0u) << "asked once, not again";
    EXPECT_EQ(ids(sounds).size(), 4u);
    EXPECT_EQ(f32(compact(o, 0) + 4), piece_x - 7.5f);
    EXPECT_EQ(f32(compact(o, 0) + 12), piece_z);
    EXPECT_EQ(platform_y(o), stop);
    EXPECT_EQ(f32(player_state() + 8), -50.0f);
    EXPECT_EQ(state(o), a20::func_8024B654_1131494) << "stays";
}

// After the change the piece travels along its own heading: at a quarter turn
// (0x800) and at an eighth (0x400) x moves by cos(h) * 1.5 and z by -sin(h) * 1.5.
TEST_F(DescendingLift, ThePieceTravelsAlongItsHeadingCosOnXMinusSinOnZ) {
    for (uint16_t h : {uint16_t{0x800}, uint16_t{0x400}, uint16_t{0x1800}}) {
        SCOPED_TRACE(h);
        const uint32_t o = lift_made();
        mem().u32(o + 0x1C, a20::func_8024B654_1131494).u16(o + 0x3C, 20);
        const uint32_t p0 = compact(o, 0);
        mem().u16(p0 + 0x12, h).f32(p0 + 4, 100.0f).f32(p0 + 12, 50.0f);
        run(vram::angle_cos, h);
        const double c = ctx().f0.fl;
        run(vram::angle_sin, h);
        const double sn = ctx().f0.fl;
        run(vram::main_frame);
        EXPECT_EQ(f32(p0 + 4), static_cast<float>(100.0 + c * 1.5));
        EXPECT_EQ(f32(p0 + 12), static_cast<float>(50.0 - sn * 1.5));
        EXPECT_NE(f32(p0 + 12), 50.0f) << "the heading moves z";
        run(vram::object_destroy, o);
    }
}

// A refused area change is not asked again; the area number is written all the same.
TEST_F(DescendingLift, ARefusedAreaChangeIsNotRepeated) {
    const uint32_t o = lift_made();
    mem().u32(o + 0x1C, a20::func_8024B654_1131494);
    mem().u8(gs::at(gs::change_pending), 1).u8(gs::at(gs::transition_type), 3);
    for (int i = 0; i < 16; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 264u);
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 3u) << "refused";
    mem().u8(gs::at(gs::change_pending), 0);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 0u);
}

// The braking state with exact steps (limit -0.5, step 0.125): a speed equal to
// the limit still brakes once more; a height of exactly -410.0 stops the lift
// in that frame.
TEST_F(DescendingLift, TheBrakingLimitAndTheStopHeightAreInclusive) {
    struct Case {
        float y, frames_y;
        uint32_t frames;
        float speed;
        bool stopped;
    };
    const Case cases[] = {{-391.0f, -394.5f, 6, -0.375f, false}, {-409.125f, -410.0f, 1, -0.875f, true}};
    for (const Case& k : cases) {
        const uint32_t o = lift_made();
        hold_player();
        f64(0x80259408, -0.5);
        f64(0x80259410, 0.125);
        mem().u32(o + 0x1C, a20::func_8024B4C4_1131304).f32(o + 0x44, -1.0f).f32(compact(o, 1) + 8, k.y);
        for (uint32_t i = 0; i < k.frames; ++i) run(vram::main_frame);
        EXPECT_EQ(f32(o + 0x44), k.speed) << k.y;
        EXPECT_EQ(platform_y(o), k.frames_y) << k.y;
        EXPECT_EQ(state(o) == a20::func_8024B654_1131494, k.stopped) << k.y;
        run(vram::object_destroy, o);
    }
}

}  // namespace descending_lift_test
