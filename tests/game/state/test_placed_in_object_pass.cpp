// Placed objects through the kernel's object pass: a trigger zone, a sliding
// door on the zone's event flag and a rotating decoration, created with their
// first states in their templates and run frame by frame by objects_run. The
// player walks into the zone, the door slides open for counter + 1 frames, and
// slides back once the flag is cleared.
#include <gtest/gtest.h>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace gametest {
namespace {

using namespace game;

class PlacedInObjectPass : public MainTest {
protected:
    static constexpr uint32_t kParts = 0x80710000;  // object i's part at + 0x100 i, its record at + 0x80
    static constexpr uint32_t kSpawns = 0x80712000;
    static constexpr uint32_t kPlayerPart = 0x80713000, kPlayerRec = 0x80713100;
    static constexpr uint16_t kFlag = 12;
    Parents parents{};

    void SetUp() override {
        parents = plant_area();
        run(vram::clear_event_flags);
        // The door faces heading 0: cosine 1, sine 0.
        fake(vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->r4 == 0 ? 1.0f : 0.0f; });
        fake(vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->r4 == 0 ? 0.0f : 1.0f; });
        mem().fill(kPlayerPart, 0x40, 0).fill(kPlayerRec, 0x50, 0).u32(kPlayerPart + 0x2C, kPlayerRec);
        mem().u32(gs(gs::player_root_part), kPlayerPart).f32(kPlayerRec + 4, 500.0f);
    }
    // An object of the area with its first state, one part placed at x and a
    // spawn record naming the flag.
    uint32_t place(uint32_t i, uint32_t state, float x) {
        const uint32_t o = run(vram::object_create_child, parents.class346, object_template(20 + i, 0x504C4330 + i, 0x100, 0, state));
        EXPECT_NE(o, 0u);
        const uint32_t part = kParts + 0x100 * i, rec = part + 0x80, spawn = kSpawns + 0x20 * i;
        mem().fill(part, 0x100, 0).u32(part + 0x30, rec).f32(rec + 4, x);
        mem().fill(spawn, 0x20, 0).u16(spawn + 0x14, kFlag);
        mem().u32(o + 0x24, part).u32(o + 0x38, spawn);
        return o;
    }
    float x_of(uint32_t i) { return std::bit_cast<float>(mem().u32(kParts + 0x100 * i + 0x84)); }
};

TEST_F(PlacedInObjectPass, PlayerEntersTheZoneAndTheDoorOpensThenClosesOnTheFlag) {
    const uint32_t zone = place(0, vram::trigger_zone_wait, 0.0f);
    mem().u16(zone + 0x90, 5);  // 50 units
    const uint32_t door = place(1, vram::flag_marker_wait_set, 100.0f);
    mem().u8(kSpawns + 0x20 + 0x11, 3).u8(kSpawns + 0x20 + 0x12, 20);  // 4 frames at 2 units
    place(2, vram::placed_part_turn_until_encounter, 0.0f);
    const uint32_t turn_rec = kParts + 0x200 + 0x80;

    for (int f = 0; f < 3; ++f) run(vram::objects_run);
    EXPECT_EQ(run(vram::event_flag_test, kFlag), 0u) << "the player is far";
    EXPECT_EQ(x_of(1), 100.0f);
    EXPECT_EQ(mem().u16(turn_rec + 0x10), static_cast<uint16_t>(-12)) << "the decoration turns every frame";

    mem().f32(kPlayerRec + 4, 49.0f);  // walks in
    run(vram::objects_run);
    EXPECT_NE(run(vram::event_flag_test, kFlag), 0u);
    EXPECT_EQ(mem().u32(zone + 0x1C), vram::idle_state_routine_3) << std::hex << mem().u32(zone + 0x1C);
    std::vector<float> xs;
    for (int f = 0; f < 7; ++f) {
        run(vram::objects_run);
        xs.push_back(x_of(1));
    }
    // The door saw the flag on the zone's frame or the next; then four frames of 2 units.
    EXPECT_EQ(xs.back(), 108.0f);
    EXPECT_EQ(mem().u32(door + 0x1C), vram::flag_marker_wait_clear) << std::hex << mem().u32(door + 0x1C);

    run(vram::event_flag_clear, kFlag);
    for (int f = 0; f < 7; ++f) run(vram::objects_run);
    EXPECT_EQ(x_of(1), 100.0f);
    EXPECT_EQ(mem().u32(door + 0x1C), vram::flag_marker_wait_set);
    EXPECT_EQ(run(vram::event_flag_test, kFlag), 0u) << "the zone fired once";
}

}  // namespace
}  // namespace gametest
