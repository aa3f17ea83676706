// File 15's proximity walk in area 22: the two trigger points (the second
// only when the player is not within the first), flag 126 recorded at the
// trigger, flags 115 and 119 cleared, the message, walk, animation and fixed
// view, the turn toward 0 until flag 119, the follow camera's release.
#include "tests/game/area_20/area_20_fixture.h"

namespace proximity_walk_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class ProximityWalk : public Area20Test {
protected:
    static constexpr uint32_t kWalk = 0x802583DC, kChildTemplate = 0x802541F4;
    ProximityWalk() : Area20Test(22) {
        image_template(kWalk, 0x57414C4B, a20::func_8024D230_1133070);
        image_template(kChildTemplate, 0x4348494C, a20::func_8024D898_11336D8);
        for (uint32_t a = 0x80259A68; a <= 0x80259A80; a += 4) image_f32(a, static_cast<float>((a - 0x80259A60) / 4));
        image_f64(0x80259A88, 0.5);
        image_f64(0x80259A90, 0.5);
    }
    void SetUp() override {
        Area20Test::SetUp();
        busy = &fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = player_busy ? 1 : 0; });
        within = &fake(fcv::player_within_radius).does([this](uint8_t*, vuderu_context* c) {
            points.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))});
            c->r2 = (points.back()[0] == 540.0f ? near_first : near_second) ? 1 : 0;
        });
    }
    bool player_busy = false, near_first = false, near_second = false;
    std::vector<std::array<float, 3>> points;
    Fake *busy{}, *within{};
};

// The points tested per frame: the first alone when the player is within it.
TEST_F(ProximityWalk, TheSecondPointIsTestedOnlyWhenThePlayerIsNotWithinTheFirst) {
    for (bool first : {false, true}) {
        run(vram::event_flag_clear, 126);
        const uint32_t o = place(kWalk, 4, 0, 0, 0, 0x30);
        run(vram::main_frame);
        ASSERT_EQ(state(o), a20::func_8024D2A4_11330E4);
        points.clear();
        run(vram::main_frame);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0], (std::array<float, 3>{540.0f, -60.0f, 25.0f}));
        EXPECT_EQ(points[1], (std::array<float, 3>{560.0f, -100.0f, 25.0f}));
        (first ? near_first : near_second) = true;
        points.clear();
        run(vram::main_frame);
        EXPECT_EQ(points.size(), first ? 1u : 2u) << first;
        EXPECT_EQ(state(o), a20::func_8024D384_11331C4) << first;
        EXPECT_TRUE(flag(126));
        near_first = near_second = false;
        run(vram::object_destroy, o);
    }
    // Flag 126 set: a new object idles at once.
    const uint32_t later = place(kWalk, 4, 0, 0, 0, 0x30);
    run(vram::main_frame);
    EXPECT_EQ(state(later), a20::func_8024D898_11336D8);
}

TEST_F(ProximityWalk, TheWalkPlaysThroughItsStatesAndTheFollowCameraReleasesThePlayer) {
    hold_player();
    place_player(600.0f, 0.0f, 0.0f, 0x300);
    const uint32_t o = place(kWalk, 4, 0, 0, 0, 0x30);
    run(vram::main_frame);
    run(vram::event_flag_set, 115);
    run(vram::event_flag_set, 119);
    near_second = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024D384_11331C4);
    EXPECT_TRUE(flag(126));
    EXPECT_FALSE(flag(115));
    EXPECT_FALSE(flag(119));
    EXPECT_NE(mem().u32(0x8025A2E0), 0u);
    EXPECT_TRUE(under(o, mem().u32(0x8025A2E0)));
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x802542B0u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u) << "held";
    // The walk waits for the message and for the player.
    idle->returns({0});
    field_held();
    run(vram::main_frame);
    EXPECT_TRUE(action_log.empty());
    idle->returns({1});
    mem().u16(gs::at(gs::field_sub_mode), 1);
    run(vram::main_frame);
    EXPECT_TRUE(action_log.empty());
    field_held();
    player_busy = true;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024D424_1133264);
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 2u);
    EXPECT_EQ(action_log[0].f32(0), 2.0f);
    EXPECT_EQ(action_log[0].f32(4), 3.0f);
    EXPECT_EQ(action_log[0].u32(0x10), 0x0168003Fu);
    EXPECT_EQ(action_log[0].u16(0x1A), 250u);
    run(vram::main_frame);
    EXPECT_EQ(action_log.size(), 1u);
    player_busy = false;
    requests->calls.clear();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024D564_11333A4);
    ASSERT_EQ(action_log.size(), 2u);
    EXPECT_EQ(action_log[1].code, 5u);
    EXPECT_EQ(action_log[1].f32(8), 10.0f);
    ASSERT_EQ(requests->calls.size(), 1u);
    expect_row(requests->calls[0], CameraRow{0, 0, 0, 1, 0.0f, {4.0f, -117.0f, 5.0f}, 0.0f, {6.0f, 7.0f, 8.0f}}, o,
               "the fixed view");
    EXPECT_EQ(f32(0x801BBDD8 + 4), -117.0f) << "staged";
    EXPECT_TRUE(flag(115));
    // The turn toward 0, every frame, also once there, until flag 119.
    for (int i = 0; i < 200; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024D564_11333A4);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0u);
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024D5DC_113341C);
    EXPECT_FALSE(flag(119)) << "cleared";
    // The follow camera: the eye x from 602.0 halves toward 600.0; exactly 1.0
    // away on the first frame goes on, 0.5 on the second releases, whatever y and z.
    mem().f32(0x801BBDD8, 602.0f);
    requests->calls.clear();
    EXPECT_EQ(frames_in(o, a20::func_8024D5DC_113341C), 2u);
    EXPECT_EQ(f32(0x801BBDD8), 600.5f);
    EXPECT_EQ(requests->calls.size(), 3u);
    EXPECT_EQ(requests->calls.back().kind, 2u);
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(state(o), a20::func_8024D898_11336D8);
}

}  // namespace proximity_walk_test
