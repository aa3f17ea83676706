// The turret cannon: the watch, the turn with the 270.0 test last, the lobbed
// burst along the offsets and the flat volley, the ground (type 22 falls
// through, the landing sound only from a fall), hits and the burst open.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace turret_cannon_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The cannon is made by its real set-up routine and then put in state 2 with timer 0 and two hit
// points. Tests write the state at +0x90 and the timer at +0x3C directly to enter a phase, then
// run single frames. The faked turn gives heading 0x40 and the faked facing test says no until a
// test changes it.
class TurretCannon : public UpdateTest {
protected:
    TurretCannon() {
        put_player(1.5f, 2.5f, 60.0f);
        // The burst's three offsets in a circle of 0x2000: 0x1F00 is 0x100 to one side, then
        // straight ahead, then 0x100 to the other side.
        mem().u32(0x80217CBC, 0x1F00).u32(0x80217CC0, 0).u32(0x80217CC4, 0x100);
        put_f64(0x8021ABE8, 4.0);
        put_f64(0x8021ABF0, 1.0);
        put_f64(0x8021ABF8, -2.0);
        put_f64(0x8021AC00, 0.25);
        init(fov::turret_cannon_setup);
        // These writes must follow init(), which makes the object and would otherwise overwrite
        // them.
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u8(object + 0xAC, 0x02).u8(object + 0xB0, 2);
        step = &fake(game::field::vram::angle_step_toward).returns({0x40});
        facing = &fake(game::field::vram::angle_within).returns({0});
    }
    uint32_t frame() { return run(fov::turret_cannon_update, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    gametest::Fake *step, *facing;
};

TEST_F(TurretCannon, ItWatchesWithin250AtItsHeightAndTurnsTillItFaces) {
    struct Row {
        uint32_t near;
        float py;
        // The cannon stands at y 2.5. A player 20 below is noticed and one 20.1 below is not,
        // while 25 above is already too high. The last row is at the right height but out of
        // range.
        uint8_t state;
    } rows[] = {{1, 2.5f, 4}, {1, -17.5f, 4}, {1, -17.6f, 2}, {1, 27.5f, 2}, {0, 2.5f, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.py);
        mem().u8(object + 0x90, 2);
        within->returns({row.near});
        mem().f32(kPlayerRecord + 8, row.py);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.state);
        EXPECT_EQ(within->calls().back().a[2], std::bit_cast<uint32_t>(250.0f));
    }
    // Turning: within 45 it fires, unless the player is beyond 270 (tested last).
    for (auto [faces, near, expected] : {std::tuple{1u, 1u, 9u}, {0u, 1u, 4u}, {1u, 0u, 2u}}) {
        mem().u8(object + 0x90, 4).u16(object + 0x3C, 5);
        facing->returns({faces});
        within->returns({near});
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), expected);
        EXPECT_EQ(mem().u16(object + 0xA2), 0x40u);
        EXPECT_EQ(within->calls().back().a[2], std::bit_cast<uint32_t>(270.0f));
    }
}

TEST_F(TurretCannon, TheVolleyVariantFiresOnlyWithAClearLine) {
    // Bit 0x01 selects the volley variant, and bit 0x02 stays as the constructor set it.
    mem().u8(object + 0xAC, 0x03);
    gametest::Fake& lerp = fake(game::field::vram::angle_lerp).returns({0x50});
    facing->returns({1});
    within->returns({1});
    // With the player faced and in range, only the ground probe differs: no hit leads to state 15,
    // a hit sends the cannon back to 2.
    for (auto [wall, expected] : {std::pair{0u, 15u}, {1u, 2u}}) {
        mem().u8(object + 0x90, 4);
        ground->returns({wall});
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), expected);
        EXPECT_EQ(lerp.calls().back().a[2], std::bit_cast<uint32_t>(0.2f));
        const FakeCall& sight = ground->calls().back();
        // The line of sight starts beside the cannon: x 1.5 plus the faked sine of 0.5 gives 2.0.
        EXPECT_EQ(sight.f12, static_cast<float>(1.5 + sine));
        EXPECT_EQ(sight.f14, 7.5f) << "y + 5.0";
        EXPECT_EQ(sight.stack[0], std::bit_cast<uint32_t>(3.0f)) << "to the player's y + 0.5";
    }
}

TEST_F(TurretCannon, TheBurstLobsThreeShotsAlongTheOffsetsAndTheVolleyThreeFlatOnes) {
    // With sine 0 and cosine 1 the shots' forward distance falls wholly on z, so the expected
    // positions are plain sums.
    sine = 0.0f;
    cosine = 1.0f;
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 0).u16(object + 0xA2, 0x200);
    // Nine frames take the timer through 0 to 8, just enough for the third shot.
    for (int n = 0; n < 9; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 3u) << "at t 0, 4 and 8";
    EXPECT_EQ(state(), 11u);
    for (const Child& c : children) {
        EXPECT_EQ(c.subtype, 23u);
        EXPECT_EQ(c.flags, 0u);
        EXPECT_EQ(c.vy, 3.5f);
        EXPECT_EQ(c.vz, 0.5f);
        EXPECT_EQ(c.z, 3.5f - 6.5f) << "6.5 behind the head";
        EXPECT_EQ(c.y, 14.5f);
    }
    // The children are cleared so the volley's three shots are counted apart from the burst's.
    children.clear();
    random_answer = 0x100;
    mem().u8(object + 0x90, 15).u16(object + 0x3C, 0);
    for (int n = 0; n < 9; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].flags, 1u);
    EXPECT_EQ(children[0].vz, 1.0f);
    EXPECT_EQ(children[0].vy, 0.0f);
    EXPECT_EQ(children[0].z, 3.5f + 4.0f) << "D(0x8021ABE8) ahead";
    // One draw for each shot, each asked for with 0x555.
    EXPECT_EQ(draws, (std::vector<uint32_t>{0x555, 0x555, 0x555}));
    // At 89 the rest still holds for this frame. The next frame reaches 90 and returns to the
    // watch.
    mem().u16(object + 0x3C, 89);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 11u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u) << "rests 90 frames";
}

// The burst's angles: the heading plus each offset, wrapped (each draws the sine of its angle).
TEST_F(TurretCannon, TheBurstsShotAnglesAreTheHeadingPlusItsOffsets) {
    std::vector<uint32_t> angles;
    // This replaces the fixture's sine so that the angle passed in r4 can be recorded.
    fake(game::vram::angle_sin).does([&](uint8_t*, vuderu_context* c) {
        angles.push_back(static_cast<uint32_t>(c->r4));
        c->f0.fl = 0.0f;
    });
    mem().u8(object + 0x90, 9).u16(object + 0xA2, 0x200);
    for (uint16_t t : {0, 4, 8}) {
        mem().u16(object + 0x3C, t);
        // Each frame asks for several sines, so the list is emptied first and the shot's angle is
        // the second entry.
        angles.clear();
        ASSERT_EQ(frame(), 1u);
        ASSERT_GE(angles.size(), 2u);
        // t / 4 turns the frames 0, 4 and 8 into the offset's index. With heading 0x200 the angles
        // are 0x100 (0x2100 wrapped), 0x200 and 0x300.
        EXPECT_EQ(angles[1], (0x200u + std::array{0x1F00u, 0u, 0x100u}[t / 4]) & 0x1FFF);
    }
}

TEST_F(TurretCannon, GroundHoldsItUnlessOfType22AndOnlyAFallSounds) {
    mem().u8(object + 0xAC, 0).u8(object + 0x90, 11).u16(object + 0x3C, 0);
    struct Row {
        uint32_t hit;
        uint8_t type;
        float vy, y_after, vy_after;
        // The first two rows match because a type 22 hit counts as no ground. At -4.0 the speed
        // grows no further. A real landing takes the hit's height 0.5 and clears the speed, and it
        // sounds at -2.0 but not at -1.0.
        bool sound;
    } rows[] = {{0, 0, -1.0f, 2.5f, -1.25f, false}, {1, 22, -1.0f, 2.5f, -1.25f, false}, {0, 0, -4.0f, 2.5f, -4.0f, false},
                {1, 5, -2.0f, 0.5f, 0.0f, true},     {1, 5, -1.0f, 0.5f, 0.0f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vy);
        // Position and speed are planted again for every row, since the frame before changed them.
        // 0x801BBF4A holds the hit's type and 0x801BBF74 its height.
        mem().f32(object + 0x98, 2.5f).f32(object + 0x44, row.vy).u8(0x801BBF4A, row.type).f32(0x801BBF74, 0.5f);
        ground->returns({row.hit});
        heard.clear();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(f32(object + 0x98), row.y_after);
        EXPECT_EQ(f32(object + 0x44), row.vy_after);
        // This compares two truth values: a row without the sound passes when heard is anything
        // but a single 510.
        EXPECT_EQ(heard == std::vector<uint32_t>{510}, row.sound);
    }
    mem().f32(object + 0x98, -1000.5f);
    ground->returns({0});
    EXPECT_EQ(frame(), 0u) << "fallen out of the world";
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0u);
}

TEST_F(TurretCannon, HitsCostItsPointsAndTheLastBurstsItOpenToItsDrop) {
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 0);
    // The planted shot is handed out once and then reads as 0, so each hit has to be planted anew.
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0xB0), 1u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{17}));
    EXPECT_EQ(effect_y.back(), 10.0f) << "y + 7.5";
    EXPECT_EQ(releases->count(), 1u);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    // The second hit takes the last point, so the state becomes 7 and the timer restarts for the
    // burst.
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(mem().u16(object + 0x3C), 0u);
    shot = 0x80340000;
    // Eight frames keep the object alive. The ninth makes the drop, clears the byte at +0x22 of
    // both parts and returns 0.
    for (int n = 0; n < 8; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(releases->count(), 2u) << "a shot at the bursting cannon is left";
    EXPECT_EQ(heard.back(), 278u);
    EXPECT_EQ(effect_kinds.back(), 19u);
    EXPECT_EQ(drops->count(), 0u);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(drops->count(), 1u);
    EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0u);
}

TEST_F(TurretCannon, TheHeadSitsSixAboveTheBaseFacingItsHeading) {
    // 0x77 marks the base's angle, so a heading written to the wrong part would show.
    mem().u8(object + 0x90, 11).u16(object + 0xA2, 0x345).u16(rec(0) + 0x12, 0x77);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(rec(1) + 8), 8.5f);
    EXPECT_EQ(mem().u16(rec(1) + 0x12), 0x345u);
    EXPECT_EQ(f32(rec(0) + 8), 2.5f);
    EXPECT_EQ(mem().u16(rec(0) + 0x12), 0x77u) << "the base's angles untouched";
    EXPECT_EQ(f32(object + 0x7C), 2.5f);
}

TEST_F(TurretCannon, AGatheredTableWithoutItsHeadEndsIt) {
    // The second entry of the gathered table is the head. When it is null the update returns 0.
    mem().u32(kTable + 4, 0);
    EXPECT_EQ(frame(), 0u);
}

}  // namespace turret_cannon_test
