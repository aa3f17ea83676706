// File 17's door and switch spawners and its positional voice in area 41: the
// devices made in class 2 from the templates at the start of the module's
// data, with their position and halfword parameters; sound 393's pan and
// volume from the source's place seen from the player, the camera and its eye.
#include <array>
#include <bit>

#include "tests/game/area_40/area_40_fixture.h"

namespace shared_spawners_test {

using namespace gametest::area_modules;  // NOLINT
using gametest::field_area::b;

class SharedSpawners : public Area40Test {
protected:
    // The parameters in a3 and the stack words from +0x10 (five words always).
    uint32_t spawn(uint32_t routine, float x, float y, float z, std::array<uint32_t, 5> p) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(routine, {0, 0, b(z), p[0], p[1], p[2], p[3], p[4]});
    }
    uint32_t eye_slot() { return mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C); }
};

TEST_F(SharedSpawners, TheDoorSpawnerMakesAClass2ObjectWithItsPositionAndFiveHalfwords) {
    const uint32_t door = spawn(a40::spawn_exit_door, 12.5f, -3.25f, 400.0f, {0x11110800, 0x2222FFFF, 7, 0x10013, 45});
    ASSERT_NE(door, 0u);
    EXPECT_EQ(mem().u32(door + 0x10), 0x444F4F52u) << "the template at 0x80258590";
    EXPECT_EQ(mem().u8(door + 0x34), 2u) << "class 2";
    EXPECT_TRUE(under(kParent, door)) << "under class 2's parent";
    EXPECT_EQ(mem().u32(door + 0x90), b(12.5f));
    EXPECT_EQ(mem().u32(door + 0x94), b(-3.25f));
    EXPECT_EQ(mem().u32(door + 0x98), b(400.0f));
    const uint16_t want[5] = {0x0800, 0xFFFF, 7, 0x0013, 45};
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u16(door + 0x9C + 2 * i), want[i]) << i;
    run(vram::main_frame);
    EXPECT_EQ(state(door), a40::exit_door_wait_enable) << "the object pass runs its set-up";
}

TEST_F(SharedSpawners, TheSwitchSpawnerTakesFourHalfwordsAndLeavesA4AsCreationLeftIt) {
    const uint32_t sw = spawn(a40::spawn_switch_device, -1.0f, 0.0f, 2.0f, {0x1000, 928, 10, 250, 0xBEEF});
    ASSERT_NE(sw, 0u);
    EXPECT_EQ(mem().u32(sw + 0x10), 0x53574954u) << "the template at 0x802585A4";
    const uint16_t want[4] = {0x1000, 928, 10, 250};
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(mem().u16(sw + 0x9C + 2 * i), want[i]) << i;
    EXPECT_EQ(mem().u16(sw + 0xA4), 0u) << "the fifth word is not the switch's";
}

TEST_F(SharedSpawners, AFullPoolMakesNothingAndAnswers0) {
    uint32_t made = 0;
    while (spawn(a40::spawn_exit_door, 0.0f, 0.0f, 0.0f, {1, 2, 3, 4, 5}) != 0 && made < 200) ++made;
    ASSERT_LT(made, 200u);
    EXPECT_EQ(spawn(a40::spawn_switch_device, 0.0f, 0.0f, 0.0f, {1, 2, 3, 4, 5}), 0u);
}

// Eye at the origin looking along +z; the player at (0, 0, -50).
TEST_F(SharedSpawners, TheVoiceFollowsTheSourcesDirectionAndDistanceUnclamped) {
    run(vram::main_frame);  // the player made
    run(vram::main_frame);
    const uint32_t slot = eye_slot();
    for (uint32_t i = 0; i < 3; ++i) mem().f32(slot + 0x30 + 4 * i, 0.0f).f32(slot + 0x3C + 4 * i, 0.0f);
    mem().f32(slot + 0x44, 100.0f);
    place_player(0.0f, 0.0f, -50.0f, 0);
    struct Row {
        float x, y, z;
        int16_t pan, volume;
    } rows[] = {
        {0, 0, 200, 0, 0},         {0, 0, 450, 0, -64},   {0, 0, 0, 0, 51},        {0, 0, 1000, 0, -204},
        {300, 0, -50, -127, -26},  {-300, 0, -50, 127, -26}, {0, 120, 160, 0, 0},
    };
    for (const Row& r : rows) {
        const std::size_t before = voices->count();
        ctx().f12.fl = r.x;
        ctx().f14.fl = r.y;
        run(a40::positional_voice_update, 0, 0, b(r.z));
        ASSERT_EQ(voices->count(), before + 2);
        const auto& pan = voices->calls()[before];
        const auto& volume = voices->calls()[before + 1];
        EXPECT_EQ(pan.a[0], 393u);
        EXPECT_EQ(pan.a[1], 2u);
        EXPECT_EQ(static_cast<int32_t>(pan.a[2]), r.pan) << r.x << " " << r.z;
        EXPECT_EQ(volume.a[0], 393u);
        EXPECT_EQ(volume.a[1], 1u);
        EXPECT_EQ(static_cast<int32_t>(volume.a[2]), r.volume) << r.x << " " << r.y << " " << r.z;
    }
}

}  // namespace shared_spawners_test
