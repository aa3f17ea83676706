// The hover gunner and the hopping shooter, rows of one kit: the watch (radius,
// height window, sight), the aim and the dash a ninth of the way with its
// damping and after-images, the shots (the gunner's low shot, its volley at 4,
// 10, 16), the push round the player, the wall bounce, hits and the break.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace hover_shooters_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Both shooters run on the same object layout. make() stores the chosen update in routine, and
// frame() runs it, so one set of tests serves the two.
class HoverShooter : public UpdateTest {
protected:
    HoverShooter() {
        put_player(1.5f, 2.5f, 60.0f, 0x100);
        for (uint32_t i = 0; i < 3; ++i) mem().u16(0x80217C88 + 2 * i, 401 + i).u16(0x80217C90 + 2 * i, 501 + i);
        // Each constant is derived from its own address, so a result tells which one was read:
        // 0x8021AB30 holds 0x30 / 16 = 3.0 and 0x8021AB38 holds 3.5. The three values set next
        // must follow this loop, which would overwrite them.
        for (uint32_t a = 0x8021AB18; a < 0x8021ABA0; a += 8) put_f64(a, static_cast<double>(a - 0x8021AB00) / 16.0);
        put_f64(0x8021AB18, 0.5);
        put_f64(0x8021AB20, 10.0);
        put_f64(0x8021AB28, 0.5);
        for (uint32_t a = 0x8021AD30; a < 0x8021AD50; a += 8) put_f64(a, static_cast<double>(a - 0x8021AD00) / 16.0);
        put_f64(0x8021AD28, 0.75);
        lerps = &fake(game::field::vram::angle_lerp).returns({0x40});
        // Not facing the player by default, which holds the aim in state 4 until a test changes
        // the answer.
        facing = &fake(game::field::vram::angle_within).returns({0});
        // Both probes start open because the gunner looks through one and the hopping shooter
        // through the other.
        walls->returns({0});
        ground->returns({0});
    }
    // The state goes in after init so that the set-up cannot undo it: watching, timer 0, no flags,
    // two hits, bob phase 0.
    void make(uint32_t setup, uint32_t update) {
        init(setup);
        routine = update;
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u8(object + 0xAC, 0).u8(object + 0xB0, 2).u16(object + 0x92, 0);
        heard.clear();
    }
    uint32_t frame() { return run(routine, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    std::vector<uint32_t> lamp() { return {mem().u8(rec(1) + 0x48), mem().u8(rec(1) + 0x49), mem().u8(rec(1) + 0x4A)}; }
    uint32_t routine = 0;
    gametest::Fake *lerps, *facing;
};

// What differs between the two shooters, as expected by the shared tests: the watch radius, the
// lamp colour on sighting, and the dash's turn rate, length and damping.
struct Kind {
    const char* name;
    uint32_t setup, update;
    float radius;
    // Tells which probe answers the line of sight: true for the ground fake, false for the wall
    // fake.
    bool filter4;
    std::vector<uint32_t> alert;
    float dash_turn;
    uint16_t dash_end;
    float damping;
};

class EachHoverShooter : public HoverShooter, public testing::WithParamInterface<Kind> {
protected:
    // GetParam() may be used here because googletest sets the parameter before it constructs the
    // fixture.
    EachHoverShooter() { make(GetParam().setup, GetParam().update); }
    Fake& sight() { return GetParam().filter4 ? *ground : *walls; }
};

// From y 2.5 the window reaches 18 down, so -15.5 is seen and -15.6 is not; 3.0 above is already
// outside. The wall row has everything else in order and fails on sight alone.
TEST_P(EachHoverShooter, ItSeesThePlayerInItsRadiusAtItsHeightWithAClearLine) {
    const Kind& k = GetParam();
    struct Row {
        uint32_t near, wall;
        float py;
        bool seen;
    } rows[] = {{1, 0, 2.5f, true}, {1, 0, -15.5f, true}, {1, 0, -15.6f, false}, {1, 0, 5.5f, false}, {0, 0, 2.5f, false}, {1, 1, 2.5f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.near << row.wall << " " << row.py);
        // A sideways speed is given so that the 0 checked below shows the watch stopping it.
        mem().u8(object + 0x90, 2).f32(object + 0x40, 1.0f);
        within->does([&](uint8_t*, vuderu_context* c) {  // near for the watch, not for the push
            // The radius arrives in r6. Answering 0 for the push's 8.0 keeps the push from
            // changing the speed this test checks.
            c->r2 = c->r6 == std::bit_cast<uint32_t>(8.0f) ? 0 : row.near;
        });
        sight().returns({row.wall});
        mem().f32(kPlayerRecord + 8, row.py);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.seen ? 4u : 2u);
        EXPECT_EQ(f32(object + 0x40), 0.0f);
        EXPECT_EQ(within->calls()[within->count() - 2].a[2], std::bit_cast<uint32_t>(k.radius)) << "the watch, then the push";
        if (row.seen) {
            EXPECT_EQ(lamp(), k.alert);
        }
        sight().returns({0});
    }
}

TEST_P(EachHoverShooter, ItDashesANinthOfTheWayADampedFromSixAndStopsAtItsEnd) {
    const Kind& k = GetParam();
    // 0x2AA is the middle of the 0x555 the update draws from.
    random_answer = 0x2AA;
    sine = 0.5f;
    cosine = 0.25f;
    mem().u8(object + 0x90, 4).u16(object + 0xA2, 0x30);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 4u) << "not yet facing";
    facing->returns({1});
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(state(), 5u);
    EXPECT_EQ(draws.back(), 0x555u);
    // The goal lies 40 from the player along the faked angle. In x that is 20 away, about 2.22 a
    // frame over nine frames; in z it is 66.5, about 7.39.
    const float vx = (1.5f + 40.0f * 0.5f - 1.5f) / 9.0f, vz = (60.0f + 40.0f * 0.25f - 3.5f) / 9.0f;
    EXPECT_EQ(f32(object + 0x40), vx);
    EXPECT_EQ(f32(object + 0x48), vz);
    EXPECT_EQ(heard.back(), 401 + run(fov::object_serial, object) % 3);
    for (uint16_t n = 0; n < k.dash_end; ++n) {
        ASSERT_EQ(frame(), 1u);
        ASSERT_EQ(state(), 5u) << n;
        EXPECT_EQ(lerps->calls().back().a[2], std::bit_cast<uint32_t>(k.dash_turn));
    }
    float expected = vx;
    // Rounded to float after each product, as the speed is stored every frame; one multiplication
    // by a power could differ in the last bit. The gunner is damped three times, for n 6 to 8, the
    // hopping shooter nine times.
    for (uint16_t n = 6; n < k.dash_end; ++n) expected = static_cast<float>(expected * static_cast<double>(k.damping));
    EXPECT_EQ(f32(object + 0x40), expected);
    // One after-image for each dash frame; the frame that started the dash leaves none.
    ASSERT_EQ(children.size(), k.dash_end);
    EXPECT_EQ(children[0].subtype, 18u);
    EXPECT_EQ(children[0].param, 1u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 9u);
    EXPECT_EQ(f32(object + 0x40), 0.0f);
}

TEST_P(EachHoverShooter, APlayerTooCloseCarriesItRoundAndAWallTurnsItBack) {
    std::vector<uint32_t> sines;
    // Replaces the fixture's sine to record the angles asked for, while the answer stays the same.
    fake(game::vram::angle_sin).does([&](uint8_t*, vuderu_context* c) {
        sines.push_back(static_cast<uint32_t>(c->r4));
        c->f0.fl = sine;
    });
    bearings = {0x300};
    within->returns({1});
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 0);
    mem().f32(kPlayerRecord + 4, 3.0f).f32(kPlayerRecord + 12, 5.0f);
    ASSERT_EQ(frame(), 1u);
    // The push aims for a point 8 from the player and sets the whole way there as the speed: 3.0 +
    // 4.0 - 1.5 is 5.5 in x, and 5.0 + 2.0 - 3.5 is 3.5 in z.
    EXPECT_EQ(f32(object + 0x40), static_cast<float>((3.0 + 8.0 * 0.5) - 1.5));
    EXPECT_EQ(f32(object + 0x48), static_cast<float>((5.0 + 8.0 * 0.25) - 3.5));
    ASSERT_FALSE(sines.empty());
    EXPECT_EQ(sines[0], 0x316u) << "a little further round: the bearing from the player + 0x16";
    // The push is switched off, or it would replace the speeds written next.
    within->returns({0});
    // vz alone probes nothing; vx probes at least 6.0 ahead.
    mem().u8(object + 0x90, 0x0C).f32(object + 0x40, 0.0f).f32(object + 0x44, 0.0f).f32(object + 0x48, 2.0f);
    // Taken before the frame, so the comparison shows that x speed 0 asks for no probe at all.
    const size_t probes = sight().count();
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(sight().count(), probes);
    mem().f32(object + 0x40, 1.0f).f32(object + 0x48, 0.0f);
    sight().returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(sight().count(), probes + 1);
    // The speed is only 1.0, yet the probe reaches 6.0 ahead, its least distance.
    EXPECT_EQ(sight().calls().back().a[3], std::bit_cast<uint32_t>(1.5f + 6.0f * sine));
    // The bounce replaces the speed with 3.0 along the faked angle, here 1.5.
    EXPECT_EQ(f32(object + 0x40), 3.0f * sine);
}

TEST_P(EachHoverShooter, AHitTurnsItOnThePlayerRedAndTheLastBreaksIt) {
    // The first hit comes in the middle of the shooting state and still sends it back to the aim,
    // state 4.
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 20).f32(object + 0x40, 1.0f);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(lamp(), (std::vector<uint32_t>{255, 0, 0}));
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{16}));
    EXPECT_EQ(effect_y.back(), 4.5f);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 7u);
    // The breaking sound has been heard by the fourth frame, and the fifth returns 0 with one drop
    // made and the part hidden.
    for (int n = 0; n < 4; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(heard.back(), 278u);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(drops->count(), 1u);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
}

TEST_P(EachHoverShooter, BothPartsBobTogetherAndState0ReturnsBeforeTheTail) {
    sine = 0.5f;
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 0).u16(object + 0x92, 0x1F00).u16(object + 0xA2, 0x77);
    ASSERT_EQ(frame(), 1u);
    // The bob is half the sine added to the height: 2.5 + 0.5 x 0.5. Both parts must get the same
    // value or they would drift apart.
    EXPECT_EQ(f32(rec(0) + 8), 2.75f);
    EXPECT_EQ(f32(rec(1) + 8), 2.75f);
    EXPECT_EQ(mem().u16(rec(1) + 0x12), 0x77u);
    // The phase wraps within a full turn: 0x1F00 + 0x155 is 0x2055, stored as 0x55.
    EXPECT_EQ(mem().u16(object + 0x92), (0x1F00u + 0x155) & 0x1FFF);
    mem().u8(object + 0x90, 0);
    ASSERT_EQ(frame(), 1u);
    // State 0 returned before the phase was advanced, so it still holds the value of the frame
    // before.
    EXPECT_EQ(mem().u16(object + 0x92), (0x1F00u + 0x155) & 0x1FFF);
}

// Both rows use the gunner's set-up and differ in the update they run. The name in each row
// becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Rows, EachHoverShooter,
    testing::Values(Kind{"gunner", fov::hover_gunner_setup, fov::hover_gunner_update, 70.0f, false, {255, 0, 0}, 0.4f, 9, 0.5f},
                    Kind{"shooter", fov::hover_gunner_setup, fov::hopping_shooter_update, 60.0f, true, {255, 64, 128}, 0.3f, 15, 0.75f}),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

class HoverGunner : public HoverShooter {
protected:
    HoverGunner() { make(fov::hover_gunner_setup, fov::hover_gunner_update); }
};

TEST_F(HoverGunner, ItFiresOneShotAtTimerNineLowWhenThePlayerCrouches) {
    sine = 0.5f;
    cosine = 0.25f;
    for (uint16_t stance : {0, 0x100}) {
        SCOPED_TRACE(stance);
        children.clear();
        // Everything the first shot may have changed is written again, so the two stances differ
        // in nothing but the halfword at 0x801BCAE0.
        mem().u16(0x801BCAE0, stance).u8(object + 0x90, 9).u16(object + 0x3C, 9).u16(object + 0xA0, 0x10).u16(object + 0xA2, 0x20);
        ASSERT_EQ(frame(), 1u);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0].subtype, 19u);
        EXPECT_EQ(children[1].subtype, 21u);
        EXPECT_EQ(children[1].vx, 0.0f);
        EXPECT_EQ(heard.back(), 501 + run(fov::object_serial, object) % 3);
        if (stance == 0) {
            EXPECT_EQ(children[0].a, 0x10u);
            // With the address-derived constants this is 1.5 + 3.0 x 0.5 = 3.0, and the height
            // below is 2.5 + 3.5 = 6.0.
            EXPECT_EQ(children[0].x, static_cast<float>(1.5 + (0x30 / 16.0) * 0.5));
            EXPECT_EQ(children[0].y, static_cast<float>(2.5 + 0x38 / 16.0));
            EXPECT_EQ(children[0].vx, 2.5f);
        } else {
            // The low shot is pitched 0xE3 further, starts 6 below the gunner and flies at 5.5 x
            // 0.5 = 2.75 instead of 2.5.
            EXPECT_EQ(children[0].a, 0x10u + 0xE3);
            EXPECT_EQ(children[0].y, -3.5f) << "6 below";
            EXPECT_EQ(children[0].vx, static_cast<float>((0x58 / 16.0) * 0.5));
            EXPECT_EQ(children[1].x, static_cast<float>(1.5 + (0x78 / 16.0) * 0.5));
        }
    }
    // Timer 30 ends the shooting state and turns the lamp green.
    mem().u16(object + 0x3C, 30);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 11u);
    EXPECT_EQ(lamp(), (std::vector<uint32_t>{0, 255, 0}));
}

TEST_F(HoverGunner, TheVolleyGunnerWandersAndFiresAtFourTenAndSixteen) {
    mem().u8(object + 0xAC, 1).u16(object + 0xA6, 30).u16(object + 0xA2, 0x1FF0);
    random_answer = 0x200;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0xA6), 15u) << "trunc(0.5 x 30), not below 10";
    // Adding 15 takes the heading from 0x1FF0 to 0x1FFF, the last value before a full turn.
    EXPECT_EQ(mem().u16(object + 0xA2), (0x1FF0u + 15) & 0x1FFF);
    ASSERT_EQ(frame(), 1u);
    // Half of 15 truncates to 7, under the limit of 10, so a new turn is drawn: 0x200 - 0x1C7 is
    // 57.
    EXPECT_EQ(mem().u16(object + 0xA6), 0x200u - 0x1C7) << "7 below 10: redrawn";
    mem().u8(object + 0x90, 15).u16(object + 0x3C, 0);
    // Timers 0 to 18, which cover the shots at 4, 10 and 16. Each makes a shot and a second
    // object, and the state has gone to 11 by the end.
    for (int n = 0; n < 19; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 6u) << "three pairs";
    EXPECT_EQ(children[0].vz, 6.0f * cosine);
    EXPECT_EQ(state(), 11u);
    EXPECT_EQ(lamp(), (std::vector<uint32_t>{255, 255, 0}));
}

class HoppingShooter : public HoverShooter {
protected:
    HoppingShooter() { make(fov::hover_gunner_setup, fov::hopping_shooter_update); }
};

TEST_F(HoppingShooter, ItShootsAtNineRestsAndWithFlag40OnlyWatchesAgain) {
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 9).u16(object + 0xA2, 0x20);
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].vx, 3.0f * sine);
    // 2.5 + 3.5 is 6.0 for the shot, and 2.5 + 4.5 puts the second object one higher, at 7.0.
    EXPECT_EQ(children[0].y, static_cast<float>(2.5 + 0x38 / 16.0));
    EXPECT_EQ(children[1].y, static_cast<float>(2.5 + 0x48 / 16.0));
    // Forward by f64 0x8021AD30 (3.0 here) for the shot, 0x8021AD40 (4.0) for the subtype-21 object.
    const double x = f32(object + 0x94), z = f32(object + 0x9C);
    EXPECT_EQ(children[0].x, static_cast<float>(x + sine * 3.0));
    EXPECT_EQ(children[0].z, static_cast<float>(z + cosine * 3.0));
    EXPECT_EQ(children[1].x, static_cast<float>(x + sine * 4.0));
    EXPECT_EQ(children[1].z, static_cast<float>(z + cosine * 4.0));
    EXPECT_EQ(heard.back(), 501 + run(fov::object_serial, object) % 3);
    // The shot came at 9; timer 45 ends the rest after it and moves on to state 11, which itself
    // ends at 60 by returning to the watch.
    mem().u16(object + 0x3C, 45);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 11u);
    EXPECT_EQ(lamp(), (std::vector<uint32_t>{128, 128, 255}));
    mem().u16(object + 0x3C, 60);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    // Timer 15 is the end of this shooter's dash, where it would normally go on to shoot in state
    // 9. Flag 0x40 sends it back to state 2 instead.
    mem().u8(object + 0x90, 5).u16(object + 0x3C, 15).u8(object + 0xAC, 0x40);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
}

}  // namespace hover_shooters_test
