// An actor in a synthetic area, frame by frame through the object pass: its
// routines A and C are the main segment's actor routines, its state routine
// walks it as the test says. It falls onto a floor and stands, rides a moving
// floor, walks into a wall and stops there, and fades out and back in. The
// collision scene is met through the real queries; only the field code's
// actor record update (code file 9) is a fake.
#include <gtest/gtest.h>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/actor_chains.h"
#include "game/state/collision_probes.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/collision_fixture.h"

namespace gametest {
namespace {

using namespace game;
namespace kp = game::kernel::part;

class ActorInArea : public CollisionTest {
protected:
    static constexpr uint32_t kSlot = 0x801BD980;
    static constexpr uint32_t kPartList = 0x80561000;
    static constexpr uint32_t kParts = 0x80560000;  // part n at +0x200 n, its full record at +0x100
    static constexpr uint32_t kWalk = kRoutines + 0x10;

    void SetUp() override {
        init_objects();
        mem().u8(0x801635F0, 0xFF);  // no type filtered out
        // The floor at y = 0 (it moves), a wall of type 0x21 facing -x at x = 50.
        floor = add_object(0, plant_mesh(kMeshes, {tri(0x01, {-1000, 0, -1000}, {-1000, 0, 3000}, {3000, 0, -1000}),
                                                   end_record()}),
                           {0, 0, 0});
        add_object(1, plant_mesh(kMeshes + 0x2000, {tri(0x21, {0, -3000, -3000}, {0, -3000, 5000}, {0, 5000, -3000}),
                                                   end_record()}),
                   {50, 0, 0});
        // The probe list: the feet and the front at mid height.
        mem().u16(probes::kList, 1).u16(probes::kList + 2, 0).u16(probes::kList + 4, 0x20).u16(probes::kList + 6, 1);
        mem().u32(probes::kList + 8, 0);
        record = &fake(actor_chains::kActorRecordUpdate);
        fake(kWalk).does([this](uint8_t* r, vuderu_context* c) { walk(r, static_cast<uint32_t>(c->r4)); });
        actor = run(vram::object_create, object_template(1, 0x41435452, 0x100, vram::actor_routine_a, kWalk,
                                                         vram::actor_routine_c));
        ASSERT_NE(actor, 0u);
        // Three parts, the slot record of slot 0 with their list words.
        for (uint32_t n = 0; n < 3; ++n) {
            const uint32_t p = kParts + 0x200 * n;
            mem().fill(p, 0x200, 0);
            mem().u32(p + kp::state, p + 0x100).u32(p + kp::owner, actor).u8(p + kp::visible, 1);
            mem().u32(p + kp::owner_next, n < 2 ? p + 0x200 : 0).u8(p + 0x100 + 0x4B, 255);
            mem().u32(kPartList + 4 * n, n);
        }
        mem().fill(kSlot, 224, 0);
        mem().u32(kSlot + 4, kPartList).u16(kSlot + 0x0C, 3);
        mem().u32(actor + 0x24, kParts).u32(actor + 0x5C, kSlot).u8(actor + 0x60, 0).u8(actor + 0x63, 1);
        // Velocity, gravity, carry, probes and the correction; gravity strength 25.
        mem().u32(actor + 0x2C, 0x20 | 0x40 | 0x80 | 0x100 | 0x200).u8(actor + 0x3E, 25);
        mem().u8(actor + 0x4C, 5).u8(actor + 0x4D, 20).u8(actor + 0x4E, 5).u32(actor + 0x54, 1 | 0x20);
        place({0, 20, 0}, 0);
    }

    // The state routine: the walk speed along the heading, and the floor's
    // carry of this frame (the field's moving floor writes it each frame).
    void walk(uint8_t* r, uint32_t o) {
        vuderu::store_f32(r, o + 0x40, walk_speed);
        for (uint32_t i = 0; i < 3; ++i) vuderu::store_f32(r, probes::kCarry + 4 * i, i == 0 ? floor_speed : 0.0f);
        if (floor_speed != 0.0f) {
            floor_x += floor_speed;
            set_pose(floor, {floor_x, 0, 0}, {0, 0, 0});
        }
    }
    void place(V3 p, int16_t heading) {
        const uint32_t rec = kParts + 0x100;
        mem().f32(rec + 4, p.x).f32(rec + 8, p.y).f32(rec + 12, p.z).u16(rec + 0x12, static_cast<uint16_t>(heading));
    }
    V3 pos() { return vec(kParts + 0x100 + 4); }
    uint32_t contact() { return mem().u32(actor + 0x30); }
    uint8_t alpha(uint32_t n) { return mem().u8(kParts + 0x200 * n + 0x100 + 0x4B); }
    void frame() { run(vram::objects_run); }

    uint32_t actor = 0, floor = 0;
    float walk_speed = 0.0f, floor_speed = 0.0f, floor_x = 0.0f;
    Fake* record = nullptr;
};

TEST_F(ActorInArea, FallsRidesWalksIntoAWallAndFades) {
    // Falling: one unit a frame faster, until the feet's probe meets the floor.
    std::vector<float> heights;
    int landed = -1;
    for (int f = 0; f < 12 && landed < 0; ++f) {
        frame();
        heights.push_back(pos().y);
        if ((contact() & 0x4) != 0) landed = f;
    }
    ASSERT_GE(landed, 0) << "never reached the floor";
    EXPECT_FLOAT_EQ(heights[0], 19.0f);
    EXPECT_FLOAT_EQ(heights[1], 17.0f);
    EXPECT_FLOAT_EQ(heights[2], 14.0f);
    EXPECT_EQ(f32(actor + 0x44), 0.0f) << "the fall stopped";
    const float standing = pos().y;
    EXPECT_GT(standing, 0.0f);
    EXPECT_LT(standing, 1.5f);
    for (int f = 0; f < 5; ++f) {
        frame();
        EXPECT_FLOAT_EQ(pos().y, standing) << "stands";
        EXPECT_EQ(contact() & 0x6, 0x6u) << "on the floor now and before";
    }
    EXPECT_EQ(record->count(), static_cast<std::size_t>(landed + 6)) << "routine A each frame";
    EXPECT_EQ(record->calls().back().a[1], kSlot);

    // Riding the moving floor: carried half a unit a frame.
    floor_speed = 0.5f;
    for (int f = 1; f <= 10; ++f) {
        frame();
        EXPECT_FLOAT_EQ(pos().x, 0.5f * f);
        EXPECT_FLOAT_EQ(pos().y, standing);
    }
    floor_speed = 0.0f;

    // Walking +x into the wall: it stops short of it and stays.
    place({pos().x, pos().y, 0}, 2048);
    walk_speed = 2.0f;
    int stopped = -1;
    float last = pos().x;
    for (int f = 0; f < 40; ++f) {
        frame();
        if (pos().x == last && stopped < 0) stopped = f;
        last = pos().x;
    }
    ASSERT_GE(stopped, 0) << "never stopped";
    EXPECT_LT(last, 45.0f);
    EXPECT_GT(last, 40.0f);
    EXPECT_EQ(contact() & (0x80 | 0x40 | 0x4), 0x80u | 0x40u | 0x4u) << "the wall of type 0x21, faced, still on the floor";
    for (int f = 0; f < 3; ++f) {
        frame();
        EXPECT_EQ(pos().x, last);
    }
    walk_speed = 0.0f;

    // Fading out: 25 a frame until 0, parts 1 and 2; then back in.
    mem().u8(kSlot + 0x9C, 1);
    int frames = 0;
    while (mem().u8(kSlot + 0x9C) == 1 && frames < 20) {
        frame();
        ++frames;
        EXPECT_EQ(alpha(1), frames < 11 ? 255 - 25 * frames : 0) << frames;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(mem().u8(kSlot + 0x9C), 2u);
    EXPECT_EQ(alpha(2), 0u);
    EXPECT_EQ(alpha(0), 255u) << "part 0 never fades";
    frame();
    EXPECT_EQ(alpha(1), 0u) << "stays out";
    mem().u8(kSlot + 0x9C, 3);
    frames = 0;
    while (mem().u8(kSlot + 0x9C) == 3 && frames < 20) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "0, 25, ..., 225, 250 then 255";
    EXPECT_EQ(alpha(1), 255u);
    EXPECT_EQ(mem().u8(kSlot + 0x9C), 0u);
    EXPECT_EQ(pos().x, last) << "stood still all along";
}

TEST_F(ActorInArea, AnEncounterInPhaseEightHoldsRoutineCButNotRoutineA) {
    mem().u8(gs(gs::encounter_flag), 1).u8(gs(gs::encounter_phase), 8);
    frame();
    EXPECT_EQ(pos().y, 20.0f) << "no gravity, no motion";
    EXPECT_EQ(record->count(), 1u) << "routine A runs on";
    mem().u8(gs(gs::encounter_phase), 7);
    frame();
    EXPECT_EQ(pos().y, 19.0f);
}

}  // namespace
}  // namespace gametest
