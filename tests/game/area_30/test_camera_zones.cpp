// The camera zone controllers of areas 30-39 placed in area 31 and run by the
// object pass: the transitions by zone, flag and the player's x, the zones'
// radius inclusive, V's switches, the glance only once, the stop bit ending A
// only in a fixed view and B only at a side, and the field camera's byte
// +0xBA3 (0 at the start, 1 at the end).
#include <bit>

#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace camera_zones_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class CameraZones : public Area30Test {
protected:
    static constexpr uint32_t kZonesA = 0x8024A400, kZonesB = 0x8024A414;
    static constexpr uint32_t kCameraByte = gs::at(gs::camera_reset_style);  // +0xBA3
    CameraZones() {
        image_template(kZonesA, 0x5A4F4E41, a30::camera_zones_a_init);
        image_template(kZonesB, 0x5A4F4E42, a30::camera_zones_b_init);
        image_f32(0x8024ED7C, -400.0f);  // A's second entry zone
        image_f32(0x8024EDAC, -300.0f);  // view 2's zone
        image_f32(0x8024EDCC, -500.0f);  // B's minus view x
        image_f32(0x8024EDD4, 500.0f);   // B's plus view x
        image_f32(0x8024EDF0, -540.0f);  // B's middle zone to the minus side
    }
    void SetUp() override {
        Area30Test::SetUp();
        fake(vram::request_kind_resources).returns({1});
        fake(fcv::player_ready).returns({1});
        stop = &fake(vram::listed_engaged_active).returns({0});
        approach = &fake(fcv::camera_approach_step).returns({1});
    }
    // One frame with the player at (x, z).
    uint32_t at(uint32_t o, float x, float z) {
        place_player(x, 0.0f, z, 0);
        run(vram::main_frame);
        return state(o);
    }
    Fake *stop{}, *approach{};
};

TEST_F(CameraZones, ControllerAMovesByItsZonesFlagsAndThePlayersX) {
    mem().u8(kCameraByte, 7);
    const uint32_t o = place(kZonesA, 1, 0, 0, 0, 0);
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_idle);
    EXPECT_EQ(mem().u8(kCameraByte), 0u) << "the byte 0 at the start";
    stop->returns({1});
    EXPECT_EQ(at(o, 230.0f, -235.0f), a30::camera_zones_a_idle) << "the stop bit: no start";
    stop->returns({0});
    EXPECT_EQ(at(o, 230.0f, -235.0f), a30::camera_zones_a_entry);
    EXPECT_EQ(fx(0x8024F4F0), -300.0f) << "V";
    EXPECT_EQ(at(o, 196.0f, 68.0f + 17.01f), a30::camera_zones_a_entry) << "17.01 away: outside";
    EXPECT_EQ(at(o, 196.0f, 68.0f + 17.0f), a30::camera_zones_a_track) << "17.0 away: inside";
    // The glance: 75 frames on its first visit (flag 189 clear, x <= 30).
    EXPECT_EQ(at(o, 30.0f, 0.0f), a30::camera_zones_a_glance);
    uint32_t n = 1;
    while (at(o, 30.0f, 0.0f) == a30::camera_zones_a_glance && n < 200) ++n;
    EXPECT_EQ(n, 76u) << "n = 0..75";
    EXPECT_EQ(at(o, 30.0f, 0.0f), a30::camera_zones_a_glance) << "x <= 30 still: back to the glance";
    EXPECT_EQ(at(o, 30.0f, 0.0f), a30::camera_zones_a_track) << "only one frame from then on";
    // With flag 189 no glance; V + 80.0 and V + 85.0 switch the low view.
    run(vram::event_flag_set, 189);
    EXPECT_EQ(at(o, -219.9f, 0.0f), a30::camera_zones_a_track);
    EXPECT_EQ(at(o, -220.0f, 0.0f), a30::camera_zones_a_track_low);
    EXPECT_EQ(at(o, -215.1f, 0.0f), a30::camera_zones_a_track_low);
    EXPECT_EQ(at(o, -215.0f, 0.0f), a30::camera_zones_a_track);
    const auto& follow = approach->calls().back();
    EXPECT_EQ(std::bit_cast<float>(follow.a[1]), -215.0f + 68.0f) << "the low view's eye at px + 68.0 before the switch";
    at(o, -215.0f, 0.0f);
    EXPECT_EQ(std::bit_cast<float>(approach->calls().back().a[1]), -215.0f + 110.0f) << "the track's eye at px + 110.0";
    // View 1: the move until it arrives, then the hold; the stop bit ends there.
    EXPECT_EQ(at(o, 221.0f, 42.0f), a30::camera_zones_a_view1_move);
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_view1_move);
    approach->returns({0});
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_view1_hold);
    stop->returns({1});
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_done);
    EXPECT_EQ(mem().u8(kCameraByte), 1u) << "the byte 1 at the end";
}

TEST_F(CameraZones, ControllerAsSecondEntryAndFlag190) {
    const uint32_t o = place(kZonesA, 1, 0, 0, 0, 0);
    at(o, 500.0f, 500.0f);
    EXPECT_EQ(at(o, -400.0f, -235.0f), a30::camera_zones_a_view2_move);
    approach->returns({0});
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_view2_hold);
    EXPECT_EQ(at(o, -300.0f, 75.0f + 20.0f), a30::camera_zones_a_track_flagged) << "radius 20.0 inclusive";
    stop->returns({1});
    EXPECT_EQ(at(o, 500.0f, 500.0f), a30::camera_zones_a_track_flagged) << "no end while tracking";
    stop->returns({0});
    EXPECT_EQ(at(o, -464.0f, 40.0f), a30::camera_zones_a_view2_move);
    approach->returns({1});
    // In the track state flag 190 hands to the flagged track.
    mem().u32(o + 0x1C, a30::camera_zones_a_track);
    run(vram::event_flag_set, 189);
    run(vram::event_flag_set, 190);
    EXPECT_EQ(at(o, 100.0f, 500.0f), a30::camera_zones_a_track_flagged);
}

TEST_F(CameraZones, ControllerBTakesTheSideByTheSignOfXAndFollowsTheSections) {
    const uint32_t o = place(kZonesB, 1, 0, 0, 0, 0);
    const size_t before = requests->calls.size();
    for (int i = 0; i < 17; ++i) at(o, 0.0f, 10.0f);  // the set-up, then c = 0..15
    ASSERT_EQ(requests->calls.size() - before, 1u) << "one direct move at c = 15";
    EXPECT_EQ(requests->calls.back().number, 890u) << "x = 0.0: the plus side";
    EXPECT_EQ(requests->calls.back().eye[0], 500.0f);
    EXPECT_EQ(requests->calls.back().eye[2], 140.0f);
    EXPECT_EQ(requests->calls.back().look[2], 60.0f);
    EXPECT_EQ(state(o), a30::camera_zones_b_choose);
    stop->returns({1});
    EXPECT_EQ(at(o, -1.0f, 0.0f), a30::camera_zones_b_choose) << "waits while the bit reads 1";
    stop->returns({0});
    EXPECT_EQ(at(o, -1.0f, 0.0f), a30::camera_zones_b_track_minus);
    EXPECT_EQ(at(o, -588.0f, 125.0f + 19.0f), a30::camera_zones_b_track_mid);
    // Both middle zones: the plus side wins.
    mem().f32(0x8024EDF0, 380.0f);
    EXPECT_EQ(at(o, 380.0f, 106.5f), a30::camera_zones_b_track_plus);
    // (Stepped directly from here: the field's player moves when placed far
    // from where its last frame left it.)
    place_player(342.0f, 0.0f, 125.0f, 0);
    run(a30::camera_zones_b_track_plus, o, 0);
    EXPECT_EQ(state(o), a30::camera_zones_b_track_mid);
    mem().f32(0x8024EDF0, -540.0f);
    place_player(-540.0f, 0.0f, 105.0f, 0);
    run(a30::camera_zones_b_track_mid, o, 0);
    EXPECT_EQ(state(o), a30::camera_zones_b_track_minus);
    // At a side, in its zone on the frame the bit is set: the end test runs last.
    stop->returns({1});
    place_player(-588.0f, 0.0f, 125.0f, 0);
    run(a30::camera_zones_b_track_minus, o, 0);
    EXPECT_EQ(state(o), a30::camera_zones_b_done);
    EXPECT_EQ(mem().u8(kCameraByte), 1u);
}

}  // namespace camera_zones_test
