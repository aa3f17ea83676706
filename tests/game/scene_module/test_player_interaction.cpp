// The player's interaction state: the end on a zero target, the sub-states that
// do nothing, the walk, the end, the climbing steps with their probes and dead
// zone, the wall moves and `find_spot_near`'s 30-unit limit.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace act = game::scene_module::act;
namespace vr = game::scene_module::vram;
namespace pc = game::scene_module::player_callee;

// Fixture for the interaction state. The constructor leaves a live target, flag 0x0040, an
// installed state byte and the header halfword 0x77, so a test can tell an ended interaction from
// one that did nothing: ending clears all but the state byte's own rule.
class Interaction : public PlayerSequenceTest {
protected:
    static constexpr uint32_t kTarget = 0x80313000, kStateByte = 0x801BBE20, kSavedMask = 0x801BCAEC;
    static constexpr float kY = 4.0f;

    Interaction() {
        record({pc::climb_step, pc::wall_move_step, game::field_control::vram::player_collision_reset});
        walk = &fake(vr::walk_to_target_sequence);
        ease = &fake(game::field_player::vram::player_approach_point);
        // The probe heights 2, 6 and 10 and the feet at 4 are all exact in floating point, so
        // `scene` may compare heights with ==. A height such as 0.1 would break that match.
        put_f64(act::heights, 2.0);
        put_f64(act::heights + 8, 6.0);
        put_f64(act::heights + 16, 10.0);
        mem().u32(act::target, kTarget);
        place(5.0f, kY, 7.0f, 0x0200);
        set_flags(0x0040);
        mem().u16(kHeader + 0x18, 0x77);
        mem().u8(kStateByte, 1);
        mem().words(0x80216B90, {0x1680041, 0, game::f32_bits(1.0f)});
    }
    void sub(uint8_t s) { mem().u8(act::sub_state, s); }
    uint8_t sub() { return mem().u8(act::sub_state); }
    void interact() { step(vr::func_8037BE10_1305420); }
    // The direction byte the last file-10 step received (-1 when none ran).
    int direction(uint32_t routine) { return rec(routine).count() ? static_cast<int>(rec(routine).calls().back().a[3]) : -1; }
    // A scene answering probes by their height above the feet: ahead at K1, K2
    // and K3, the wall probes (from 2 behind, rising 8), and down 50.
    struct Hits {
        uint8_t k1 = 0, k2 = 0, k3 = 0, wall1 = 0, wall2 = 0, down = 0;
    };
    // The hits are captured by value because the probe function outlives this call. The tests run
    // from the most distinctive probe to the least: a drop of more than 40, then a rise of more
    // than 7, and what remains is told apart by height alone.
    void scene(Hits h) {
        ground = [h](const Probe& p) -> uint8_t {
            const float up = p.from[1] - kY;
            if (p.to[1] < p.from[1] - 40.0f) return h.down;
            // Both wall probes rise alike, so their x travel separates them: more than 3 units is
            // the first, anything shorter the second.
            if (p.to[1] > p.from[1] + 7.0f) return std::fabs(p.to[0] - p.from[0]) > 3.0f ? h.wall1 : h.wall2;
            return up == 2.0f ? h.k1 : up == 6.0f ? h.k2 : up == 10.0f ? h.k3 : 0;
        };
    }
    Fake *walk, *ease;
};

TEST_F(Interaction, AZeroTargetEndsTheInteractionWhateverTheSubState) {
    // One sub-state from each group of ten below fifty and one above, so the target check is shown
    // to come before the choice by sub-state.
    for (uint8_t s : {0, 15, 25, 35, 45, 60}) {
        set_flags(0x0041);
        sub(s);
        // The previous pass cleared the halfword, so it is planted again. Without that, later
        // passes would succeed even if nothing were written.
        mem().u32(act::target, 0).u16(kHeader + 0x18, 0x77);
        interact();
        EXPECT_EQ(sub(), 0) << int(s);
        EXPECT_EQ(mem().u16(kHeader + 0x18), 0);
        EXPECT_EQ(flags(), 0x0001);
        EXPECT_EQ(state(), kMain);
    }
    EXPECT_EQ(walk->count() + rec(pc::climb_step).count() + rec(pc::wall_move_step).count(), 0u);
}

TEST_F(Interaction, SubStatesTwentyToTwentyNineAndFromFiftyOnOnlyReadTheStick) {
    for (uint8_t s : {20, 29, 50, 51, 200, 255}) {
        sub(s);
        // Set back to 1 in each pass, since the step's change to 0 is the one trace these
        // sub-states are expected to leave.
        mem().u8(kStateByte, 1);
        interact();
        EXPECT_EQ(mem().u8(kStateByte), 0) << int(s);
        EXPECT_EQ(sub(), s);
    }
    EXPECT_EQ(animate->count() + blends->count() + probes->count() + walk->count(), 0u);
    // The counts are unsigned and cannot cancel out, so a sum of 0 proves that none of the
    // routines ran.
    EXPECT_EQ(rec(pc::climb_step).count() + rec(pc::wall_move_step).count() + installs->count(), 0u);
}

TEST_F(Interaction, SubStatesZeroToNineWalkAndThirtiesEndTheInteraction) {
    sub(9);
    interact();
    ASSERT_EQ(walk->count(), 1u);
    EXPECT_EQ(walk->calls()[0].a[0], player());
    EXPECT_EQ(walk->calls()[0].a[2], kHeader);
    EXPECT_EQ(walk->calls()[0].a[3], 0u);

    // A sub-state in the thirties ends the interaction with a live target. It also gives back the
    // saved mask at +0x54 and rebuilds the collision probes once.
    sub(33);
    mem().u32(kSavedMask, 0x0345).u16(act::counter, 12);
    set_velocity(1, 2, 3);
    interact();
    EXPECT_EQ(sub(), 0);
    EXPECT_EQ(flags(), 0);
    EXPECT_EQ(mem().u16(kHeader + 0x18), 0);
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_EQ(mem().u32(player() + 0x54), 0x0345u);
    EXPECT_EQ(rec(game::field_control::vram::object_build_collision_probes).count(), 1u);
    EXPECT_EQ(mem().u16(act::counter), 0);
    EXPECT_EQ(state(), kMain);
}

TEST_F(Interaction, ClimbingTakesItsDirectionFromTheStickOutsideTheDeadZone) {
    // F is the stick divided by 20, so 20 gives 1.0 and stays neutral while 21 gives 1.05 and
    // moves. Direction 1 is forward, 2 back, 0 neutral and 3 hold. A camera of -1 means that no
    // mode was set.
    struct Case {
        Hits hits;
        int16_t stick_y;
        int direction;
        uint32_t mask;
        int camera;
    } cases[] = {
        {{}, 100, 3, 0, -1},                    // nothing ahead at K1: hold
        {{.k1 = 4}, 20, 0, 0, 2},               // kind 4: F = 1.0 is inside the dead zone
        {{.k1 = 4}, 21, 1, 0, 2},
        {{.k1 = 4}, -21, 2, 0, 2},
        {{.k1 = 3, .k2 = 3}, 20, 0, 0, 3},      // kind 3 twice, F <= 1: clear
        {{.k1 = 3, .k2 = 3, .k3 = 3}, 30, 1, 0, 3},
        {{.k1 = 3, .k2 = 3, .k3 = 0}, 30, 3, 0xFF, -1},
        {{.k1 = 3, .k2 = 5}, 30, 3, 0xFF, -1},
        {{.k1 = 10}, -30, 2, 1, 3},             // kind 10 without ground 50 below
        {{.k1 = 10, .down = 7}, -30, 3, 1, 3},
        {{.k1 = 10, .down = 7}, 0, 0, 1, 3},
        {{.k1 = 9}, 30, 3, 0, -1},              // any other kind: hold
    };
    int n = 0;
    for (const Case& c : cases) {
        sub(14);
        // Starting from 0xFF separates a mask left alone (0xFF) from one cleared to 0 or set to 1.
        mem().u32(player() + 0x54, 0xFF);
        set_stick(0, c.stick_y);
        scene(c.hits);
        // Camera calls pile up over the rows, so the count from before the step decides whether
        // the last call belongs to this row.
        const size_t cameras = rec(game::field_control::vram::field_camera_mode_set).count();
        interact();
        EXPECT_EQ(direction(pc::climb_step), c.direction) << "case " << n;
        EXPECT_EQ(mem().u32(player() + 0x54), c.mask) << "case " << n;
        const auto& cam = rec(game::field_control::vram::field_camera_mode_set);
        EXPECT_EQ(cam.count() > cameras ? static_cast<int>(cam.calls().back().a[0]) : -1, c.camera) << "case " << n;
        ++n;
    }
}

TEST_F(Interaction, ClimbingStartsByEasingToTheSpotFacingAwayFromTheWall) {
    // Rows are 12 bytes: area, then x at +4 and z at +8. The 0xFF at +12 ends the list. From (5,
    // 7) to (6, 9) is about 2.2 units, well inside the limit.
    mem().bytes(act::spot_table_1, {4, 0, 0, 0}).f32(act::spot_table_1 + 4, 6.0f).f32(act::spot_table_1 + 8, 9.0f);
    mem().u8(act::spot_table_1 + 12, 0xFF).u16(0x801BBBF4, 4);
    mem().f32(act::normal, 0.6f).f32(act::normal + 8, -0.8f);
    atan2_answer = 0x0A00;
    scene({.k1 = 3});
    sub(11);
    set_velocity(1, 1, 1);
    mem().u32(player() + 0x2C, 0x40);
    interact();
    // The arguments are the normal's negated z and its x. The answer 0x0A00 and the expected
    // heading 0x0200 lie 0x0800 apart, a quarter of the 0x2000 circle.
    EXPECT_EQ(atan2s->calls().back().f12, 0.8f);
    EXPECT_EQ(atan2s->calls().back().f14, 0.6f);
    EXPECT_EQ(mem().u16(act::spot_heading), 0x0200);
    ASSERT_EQ(ease->count(), 1u);
    const FakeCall& e = ease->calls()[0];
    EXPECT_EQ((Pt{e.f12, e.f14, std::bit_cast<float>(e.a[2])}), (Pt{6.0f, kY, 9.0f}));
    EXPECT_EQ(std::bit_cast<float>(e.a[3]), 3.0f);
    EXPECT_EQ(e.stack[0], 0x0200u);
    EXPECT_EQ(sub(), 12);
    EXPECT_EQ(rec(game::field_player::vram::player_collision_bits_set).calls().back().a[0], 0u);
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_EQ(mem().u32(player() + 0x2C), 0u);
    EXPECT_EQ(rec(pc::climb_step).count(), 0u);

    // Answers are taken by call number and the start already used the first. The next step
    // therefore gets 0 and stays in 12, and the one after gets 1 and moves on to 13.
    ease->returns({0, 0, 1});  // by call: the start's, then the approach's
    interact();
    EXPECT_EQ(sub(), 12);
    EXPECT_EQ(blend_frames.back(), 10u);
    interact();
    EXPECT_EQ(sub(), 13);
    EXPECT_EQ(rec(pc::climb_step).count(), 0u);
}

TEST_F(Interaction, WallMovesTakeTheirDirectionFromTheStickAgainstTheHeading) {
    // Here both stick axes count: 20 sideways gives 1 and is still neutral, 40 forward gives 2
    // squared, or 4. With wall kind 18 the animation id matters too, and for 0x1680030 the second
    // wall probe decides between 3 and 2.
    struct Case {
        Hits hits;
        uint32_t id;
        int16_t sx, sy;
        uint32_t stick_angle;
        int direction;
    } cases[] = {
        {{.wall1 = 0}, 0, 100, 0, 0, 0},             // nothing in front: no direction
        {{.wall1 = 12}, 0, 20, 0, 0, 0},             // L^2 + F^2 = 1: the dead zone
        {{.wall1 = 11}, 0, 0, 40, 0x0000, 1},        // r below 0x400
        {{.wall1 = 12}, 0, 0, 40, 0x0800, 0},
        {{.wall1 = 12}, 0, 0, 40, 0x1000, 2},
        {{.wall1 = 12}, 0, 0, 40, 0x1800, 0},
        {{.wall1 = 12}, 0, 0, 40, 0x1C00, 1},
        {{.wall1 = 18}, 0x1680019, 0, 40, 0x1000, 3},
        {{.wall1 = 18, .wall2 = 18}, 0x1680030, 0, 40, 0x1000, 3},
        {{.wall1 = 18, .wall2 = 2}, 0x1680030, 0, 40, 0x1000, 2},
    };
    // The view heading (0x2800 - 0x0600) & 0x1FFF = 0x0200 equals the player's,
    // so r is the stick's own angle.
    mem().u16(act::camera_heading, 0x0600);
    int n = 0;
    for (const Case& c : cases) {
        sub(41);
        set_anim(c.id);
        set_stick(c.sx, c.sy);
        // The fake atan2 supplies the angle, so the stick values only decide whether the dead zone
        // is left.
        atan2_answer = c.stick_angle;
        scene(c.hits);
        interact();
        EXPECT_EQ(direction(pc::wall_move_step), c.direction) << "case " << n;
        ++n;
    }
    EXPECT_EQ(rec(game::field_control::vram::field_camera_mode_set).calls().back().a[0], 14u);
}

TEST_F(Interaction, AWallOfAnotherKindEndsTheWallMove) {
    sub(44);
    mem().u16(act::counter, 9);
    // Kind 5 ends the move, whereas finding nothing at all (kind 0) still runs the step with
    // direction 0.
    scene({.wall1 = 5});
    interact();
    EXPECT_EQ(rec(game::field_control::vram::player_collision_reset).count(), 1u);
    EXPECT_EQ(sub(), 0);
    EXPECT_EQ(mem().u32(act::target), 0u);
    EXPECT_EQ(mem().u16(act::counter), 0);
    EXPECT_EQ(rec(game::field_control::vram::field_camera_mode_set).calls().back().a[0], 1u);
    EXPECT_EQ(rec(pc::wall_move_step).count(), 0u);
}

TEST_F(Interaction, ASpotExactlyThirtyAwayIsNotTaken) {
    mem().u16(0x801BBBF4, 7);
    const auto row = [this](uint32_t table, uint32_t i, uint8_t area, float x, float z) {
        mem().u8(table + 12 * i, area).f32(table + 12 * i + 4, x).f32(table + 12 * i + 8, z);
    };
    row(act::spot_table_0, 0, 7, 30.0f, 0.0f);    // exactly 30 away
    // Only 1 unit away, so it would win if the area were not compared.
    row(act::spot_table_0, 1, 8, 1.0f, 0.0f);     // another area
    row(act::spot_table_0, 2, 7, 0.0f, 29.9f);
    // The end row lies at distance 0, so reading it as a spot would show up at once.
    row(act::spot_table_0, 3, 0xFF, 0.0f, 0.0f);
    row(act::spot_table_1, 0, 7, 30.0f, 0.0f);
    row(act::spot_table_1, 1, 0xFF, 0.0f, 0.0f);
    mem().f32(act::spot, -1.0f).f32(act::spot + 8, -1.0f);
    const auto find = [this](uint32_t selector) {
        // The position goes in through the float registers, apart from the integer arguments of
        // `run`.
        ctx().f12.fl = 0.0f;
        ctx().f14.fl = 0.0f;
        return run(vr::find_spot_near, 0, 0, selector);
    };
    EXPECT_EQ(find(0x100), 1u) << "the selector's low byte 0 picks the first table";
    EXPECT_EQ((Pt{f32(act::spot), 0.0f, f32(act::spot + 8)}), (Pt{0.0f, 0.0f, 29.9f}));
    mem().f32(act::spot, -1.0f).f32(act::spot + 8, -1.0f);
    EXPECT_EQ(find(1), 0u);
    EXPECT_EQ(f32(act::spot), -1.0f) << "no row found leaves the spot";
}

}  // namespace
