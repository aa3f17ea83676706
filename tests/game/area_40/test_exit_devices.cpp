// The exit door and the switch device in area 41 with Field I's player
// carrying the actions out: the test's room object spawns them through file
// 17's spawners; the door waits for its enable flag outside encounters, spins
// 91 frames and gives the camera back, then both take the player inside their
// radius (inclusive), walk it up, have it act twice while turning it toward
// them, and finish: the door with an area change of type 9 to its
// destination, the switch with its flag and control given back.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace exit_devices_test {

using namespace gametest::area_modules;  // NOLINT
using gametest::field_area::b;
namespace fcv = game::field_control::vram;

class ExitDevices : public Area40Test {
protected:
    void SetUp() override {
        Area40Test::SetUp();
        requests->moves_view = true;
        // The acting animations end on their eighth frame.
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) { c->r2 = ++played % 8 == 0 ? 1 : 0; });
    }
    // The room object's first frame spawns the device through the module's spawner.
    uint32_t spawn_by_room(uint32_t spawner, float x, float z, std::array<uint32_t, 5> p) {
        made = 0;
        room->does([=, this](uint8_t* r, vuderu_context* c) {
            if (made != 0) return;
            c->f12.fl = x;
            c->f14.fl = 0.0f;
            made = game::call_args(r, c, spawner, {0, 0, b(z), p[0], p[1], p[2], p[3], p[4]});
        });
        make_room();
        run(vram::main_frame);
        return made;
    }
    std::vector<uint32_t> entries_of(uint32_t o) {
        std::vector<uint32_t> out;
        for (const auto& c : entry_pointers->calls())
            if (c.a[0] == o) out.push_back(c.a[2]);
        return out;
    }
    uint16_t player_heading() { return mem().u16(kState + 0x12); }
    uint32_t played = 0, made = 0;
};

TEST_F(ExitDevices, TheDoorWaitsForItsFlagSpinsAndSendsThePlayerToItsDestination) {
    place_player(0.0f, 0.0f, 60.0f, 0);
    const uint32_t door = spawn_by_room(a40::spawn_exit_door, 0.0f, 20.0f, {0, 400, 401, 402, 45});
    ASSERT_NE(door, 0u);
    run(vram::main_frame);
    ASSERT_EQ(state(door), a40::exit_door_wait_enable);
    EXPECT_EQ(entries_of(door), std::vector<uint32_t>{16}) << "unused look";
    EXPECT_EQ(animations->calls().back().a[2], 773u);
    const uint32_t c = compact(door, 0);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(c + 0x0C)), 20.0f) << "the part at the door";
    // Enabled during an encounter: it waits; outside one it takes the field.
    run(vram::event_flag_set, 402);
    encounter = 1;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(door), a40::exit_door_wait_enable);
    encounter = 0;
    run(vram::main_frame);
    ASSERT_EQ(state(door), a40::exit_door_show);
    EXPECT_EQ(mem().u16(0x801BBD7E), 1u);
    ASSERT_LT(frames_in(door, a40::exit_door_show, 60), 60u) << "the camera arrives behind the door";
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 332u);
    EXPECT_EQ(frames_in(door, a40::exit_door_spin, 200), 91u);
    EXPECT_EQ(mem().u16(door + 0x9C), 4095u) << "91 x 45";
    EXPECT_EQ(mem().u16(c + 0x12), 4095u);
    ASSERT_LT(frames_in(door, a40::exit_door_return_camera, 60), 60u);
    EXPECT_EQ(state(door), a40::exit_door_wait_player);
    const auto& hold = requests->calls.back();
    EXPECT_EQ(hold.owner, door);
    EXPECT_EQ(hold.kind, 2u) << "the camera held: byte argument 2";
    EXPECT_EQ(hold.eye_speed, 0.0f);
    EXPECT_EQ(hold.fov, 35.0f);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBD7E), 0u) << "the player given back";
    // The front point is (5 sin h, 20 + 5 cos h) with h = 4095: 8.0 from it, inclusive.
    run(vram::angle_sin, 4095);
    const float s = ctx().f0.fl;
    run(vram::angle_cos, 4095);
    const float co = ctx().f0.fl;
    const float fx = 0.0f + 5.0f * s, fz = 20.0f + 5.0f * co;
    place_player(fx + 8.01f, 0.0f, fz, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(door), a40::exit_door_wait_player) << "just outside";
    place_player(fx + 8.0f, 0.0f, fz, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(door), a40::exit_door_walk_up);
    const auto& onto = requests->calls.back();
    EXPECT_EQ(onto.owner, door);
    EXPECT_EQ(onto.kind, 0u);
    EXPECT_EQ(onto.eye[1], 30.0f) << "E";
    EXPECT_EQ(onto.look[1], 5.0f) << "L";
    EXPECT_EQ(onto.fov, 55.0f) << "F";
    ASSERT_LT(frames_in(door, a40::exit_door_walk_up, 60), 60u);
    // The walk's target: the door's doubles, in double.
    EXPECT_EQ(mem().u32(0x801BBDA8), b(static_cast<float>(0.0f + kDoorWalkX * s)));
    EXPECT_EQ(mem().u32(0x801BBDAC), b(static_cast<float>(20.0f + kDoorWalkZ * co)));
    EXPECT_EQ(mem().u16(0x801BBDC2), 90u);
    ASSERT_LT(frames_in(door, a40::exit_door_action3, 600), 600u) << "the walk ends";
    EXPECT_EQ(mem().u16(0x801BBDB4), 20u) << "the second action's record";
    ASSERT_LT(frames_in(door, a40::exit_door_face, 600), 600u);
    ASSERT_LT(frames_in(door, a40::exit_door_leave, 600), 600u);
    EXPECT_EQ(state(door), a40::exit_door_idle);
    EXPECT_TRUE(flag(400));
    EXPECT_TRUE(flag(401));
    EXPECT_EQ(entries_of(door).back(), 9u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 45u);
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 9u) << "area change of type 9";
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 1u);
    EXPECT_EQ(sounds->calls().back().a[0], 334u);
}

TEST_F(ExitDevices, TheSwitchTakesThePlayerWithin6SetsItsFlagAndGivesControlBack) {
    place_player(0.0f, 0.0f, 60.0f, 0);
    const uint32_t sw = spawn_by_room(a40::spawn_switch_device, -20.0f, 0.0f, {0x0800, 761, 3, 420, 0});
    ASSERT_NE(sw, 0u);
    run(vram::main_frame);
    ASSERT_EQ(state(sw), a40::switch_device_wait_player);
    EXPECT_EQ(animations->calls().back().a[2], 761u);
    EXPECT_EQ(animations->calls().back().a[3], 3u);
    // Heading a quarter turn: the front point (-15, 0); 6.0 from it counts.
    place_player(-15.0f, 0.0f, 6.0f, 0x1000);
    const uint16_t before = player_heading();
    run(vram::main_frame);
    ASSERT_EQ(state(sw), a40::switch_device_walk_up);
    const auto& onto = requests->calls.back();
    EXPECT_EQ(onto.owner, sw);
    EXPECT_EQ(onto.eye[0], -20.0f + 25.0f) << "D along the heading, G = 0";
    EXPECT_EQ(onto.eye[1], 20.0f);
    EXPECT_EQ(onto.look[1], 15.0f);
    EXPECT_EQ(onto.fov, 35.0f);
    ASSERT_LT(frames_in(sw, a40::switch_device_walk_up, 60), 60u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(0x801BBDA8)), -12.0f) << "8.0 in front, in single";
    ASSERT_LT(frames_in(sw, a40::switch_device_action3, 600), 600u);
    ASSERT_LT(frames_in(sw, a40::switch_device_face, 600), 600u);
    EXPECT_NE(player_heading(), before) << "turned toward the switch while acting";
    ASSERT_LT(frames_in(sw, a40::switch_device_finish, 600), 600u);
    EXPECT_EQ(state(sw), a40::switch_device_idle);
    EXPECT_TRUE(flag(420));
    EXPECT_EQ(entries_of(sw).back(), 9u);
    EXPECT_EQ(sounds->calls().back().a[0], 334u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBD7E), 0u) << "control back";
}

// A used device starts idle with the used look; the door's part turned half a turn.
TEST_F(ExitDevices, UsedDevicesGoIdleAtSetUpWithTheUsedLook) {
    run(vram::event_flag_set, 400);
    run(vram::event_flag_set, 420);
    const uint32_t door = spawn_by_room(a40::spawn_exit_door, 0.0f, 20.0f, {0x0100, 400, 401, 402, 45});
    run(vram::main_frame);
    EXPECT_EQ(state(door), a40::exit_door_idle);
    EXPECT_EQ(entries_of(door), std::vector<uint32_t>{9});
    EXPECT_EQ(mem().u16(compact(door, 0) + 0x12), 0x1100u);
    ctx().f12.fl = 5.0f;
    ctx().f14.fl = 0.0f;
    const uint32_t sw = run_args(a40::spawn_switch_device, {0, 0, b(0.0f), 0, 761, 3, 420, 0});
    run(vram::main_frame);
    EXPECT_EQ(state(sw), a40::switch_device_idle);
    EXPECT_EQ(entries_of(sw), std::vector<uint32_t>{9});
}

}  // namespace exit_devices_test
