// The lift room of areas 40-49 in area 41: the room object's set-up sets the
// lift point and spawns the eleven blocks at 95.0 in both cases; flag 317
// chooses the ride (eight parts, the player and camera placed, the base
// lighting, the ride's first state) or the idle lift; the per-frame parts
// update and the glow light (f = 1 level with the glow, 0 from 200 apart).
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace lift_room_test {

using namespace gametest::area_modules;  // NOLINT
using gametest::field_area::b;

// Plants the two templates and the floats that the lift's code reads from the module image. The
// planted values all differ, so an expected number in a test points to the image address it came
// from.
class LiftRoom : public Area40Test {
protected:
    static constexpr uint32_t kRoomTpl = 0x80258600, kBlockTemplate = 0x802585D4, kLiftPoint = 0x8025DDA0;
    LiftRoom() {
        image_template(kRoomTpl, 0x4C524F4D, a40::lift_room_setup);
        image_template(kBlockTemplate, 0x424C4F4B, a40::lift_block_setup);
        // 33.0 comes back as the lift point's height when the lift idles, and the 44.0 on the next
        // line when the ride is set up, so the pair shows which branch wrote the point.
        image_f32(0x8025C6B8, 33.0f);
        image_f32(0x8025C6D4, 44.0f);
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x8025C6BC + 4 * i, 10.0f + static_cast<float>(i));
        image_f32(0x8025C6D8, 7.5f);
        image_f32(0x8025C6DC, 21.0f);
        image_f32(0x8025C6E0, 22.0f);
        image_f32(0x8025C79C, 3000.0f);
        image_f64(0x8025C770, 1.0);
        image_f64(0x8025C788, 2.0);
        image_f64(0x8025C790, -1000.0);
        image_f32(0x8025C798, 150.0f);
    }
    void SetUp() override {
        Area40Test::SetUp();
        entries = &fake(vram::kind_entry_pointer).returns({0x80396000});
        addresses = &fake(vram::kind_entry_address);
        run(vram::main_frame);  // the player made
    }
    // The blocks are found by the tag at +0x10, the word kBlockTemplate was planted with, so other
    // children of the area do not count towards the eleven.
    std::vector<uint32_t> blocks() {
        std::vector<uint32_t> out;
        for (uint32_t o : children(area))
            if (mem().u32(o + 0x10) == 0x424C4F4B) out.push_back(o);
        return out;
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    Fake *entries{}, *addresses{};
};

TEST_F(LiftRoom, WithFlag317ClearTheLiftIdlesAndTheElevenBlocksStand) {
    const uint32_t room = place(kRoomTpl, 9, 0, 0, 0, 0);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(room), a40::lift_idle);
    EXPECT_EQ(mem().u32(room + 0x2C), 3072u);
    EXPECT_EQ(entries->calls().back().a[0], 762u);
    EXPECT_EQ(entries->calls().back().a[1], 8u);
    EXPECT_EQ(f(kLiftPoint + 4), 33.0f);
    const auto made = blocks();
    ASSERT_EQ(made.size(), 11u);
    for (uint32_t o : made) EXPECT_EQ(f(o + 0x94), 95.0f);
}

TEST_F(LiftRoom, WithFlag317SetTheRideBuildsItsEightPartsAndPlacesPlayerAndCamera) {
    // Must come before the room is placed and run, because the set-up reads the flag when it picks
    // between ride and idle.
    run(vram::event_flag_set, 317);
    // Four different bytes to follow. Part 0 must hold them as 0x01020304 although the last of
    // them reads 185 by the end, so the part takes the environment before the base lighting
    // overwrites it.
    mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
    const uint32_t room = place(kRoomTpl, 9, 0, 0, 0, 0);
    // The fake takes the routine's place, so the second frame cannot advance the ride and the
    // checks below see what the set-up left.
    fake(0x8024245C);  // the ride's first state
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(room), 0x8024245Cu);
    EXPECT_EQ(blocks().size(), 11u);
    for (uint32_t i = 0; i < 8; ++i) ASSERT_NE(part(room, i), 0u) << i;
    EXPECT_EQ(part(room, 8), 0u);
    EXPECT_EQ(f(compact(room, 0) + 8), 10.0f);
    EXPECT_EQ(f(compact(room, 5) + 8), 15.0f);
    EXPECT_EQ(mem().u32(compact(room, 4) + 0x48), 0xFFFFFF9Au);
    EXPECT_EQ(mem().u32(compact(room, 3) + 0x4C), 0x0000FFFFu);
    EXPECT_EQ(mem().u32(compact(room, 0) + 0x4C), 0x01020304u) << "the environment at set-up";
    EXPECT_EQ(mem().u8(part(room, 6) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(room, 7) + 0x22), 0u);
    EXPECT_EQ(f(compact(room, 7) + 4), 162.0f);
    EXPECT_EQ(addresses->count(), 2u) << "parts 3 and 4's entries";
    EXPECT_EQ(f(kLiftPoint + 4), 44.0f);
    EXPECT_EQ(f(kState + 4), -76.0f);
    EXPECT_EQ(f(kState + 8), 7.5f);
    EXPECT_EQ(mem().u16(kState + 0x12), 2048u);
    EXPECT_EQ(mem().u16(0x801BBD7E), 1u);
    const auto& cam = requests->calls.back();
    EXPECT_EQ(cam.eye[0], -65.0f);
    EXPECT_EQ(cam.eye[1], 21.0f);
    EXPECT_EQ(cam.look[1], 22.0f);
    EXPECT_EQ(mem().u8(0x801BCB13), 255u) << "the base lighting";
    EXPECT_EQ(mem().u8(0x801BCB25), 185u);
    EXPECT_EQ(f(gs::at(gs::far_clip)), 3000.0f);
    ASSERT_GE(sounds->count(), 2u);
    EXPECT_EQ(sounds->calls()[sounds->count() - 2].a[0], 404u);
    EXPECT_EQ(sounds->calls().back().a[0], 1734u);
    // The parts update: heights follow part 0, the lift point is part 0.
    mem().f32(compact(room, 0) + 8, 60.0f);
    // The update works on the list at kGatheredParts, so the parts are gathered again before each
    // direct call.
    run(vram::object_gather_parts, room);
    run(a40::lift_parts_update, room, am::kGatheredParts);
    for (uint32_t i = 1; i < 5; ++i) EXPECT_EQ(f(compact(room, i) + 8), 60.0f) << i;
    EXPECT_EQ(f(compact(room, 5) + 8), 15.0f) << "the glow part keeps its own";
    EXPECT_EQ(f(kLiftPoint + 4), 60.0f);
    EXPECT_EQ(addresses->calls().back().a[3], 15u) << "+0x90 even: entry 15";
    // The glow light: level with the player, then 200 apart.
    struct Row {
        float glow_y;
        uint8_t green, ambient;
    } rows[] = {{9.5f, 255, 64}, {-190.5f, 0, 0}};
    // An update first lowers the glow by the 2.0 planted at 0x8025C788, then measures from the
    // player's height of 7.5. 9.5 becomes 7.5: distance 0, f = 1, green 255, ambient 64. -190.5
    // becomes -192.5: distance 200, f = 0, both bytes 0.
    for (const Row& r : rows) {
        mem().f32(compact(room, 5) + 8, r.glow_y);
        run(vram::object_gather_parts, room);
        run(a40::lift_glow_light_update, room, am::kGatheredParts);
        EXPECT_EQ(f(compact(room, 5) + 8), r.glow_y - 2.0f);
        EXPECT_EQ(mem().u8(0x801BCB1A), r.green) << r.glow_y;
        EXPECT_EQ(mem().u8(0x801BCB10), r.ambient) << r.glow_y;
    }
    // -999.0 - 2.0 = -1001.0 falls under the -1000.0 planted at 0x8025C790, so the height restarts
    // at the 150.0 from 0x8025C798.
    mem().f32(compact(room, 5) + 8, -999.0f);
    run(vram::object_gather_parts, room);
    run(a40::lift_glow_light_update, room, am::kGatheredParts);
    EXPECT_EQ(f(compact(room, 5) + 8), 150.0f) << "below the lowest height: the restart height";
}

}  // namespace lift_room_test
