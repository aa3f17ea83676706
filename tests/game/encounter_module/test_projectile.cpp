// The projectile: its launch between two model points with the aim height and
// reach rules, the point test with the foe's reach, each flight step's trail
// particle against MIPS goldens (tests/game/oracle/projectile_oracle.c), the
// landing, the cone test and the end.
#include "game/vram/encounter_actions.h"
#include "game/vram/field_effects.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
namespace fv = game::field_effects::vram;
namespace h = em::holder;
using Calls = std::vector<std::vector<uint32_t>>;

// Follows a projectile from launch through flight to its end, with the model points, hit reactions
// and trail particles faked or recorded. The launch test lets the real code fill the object; the
// later tests build one by hand with the projectile helper and run a single state on it. The
// flight state leaves its landing point and radius in the object, and the reach state reads them
// back, so both must agree on those offsets. The fixture also plants the constants that the code
// loads from memory.
class ProjectileTest : public ModuleTest {
protected:
    static constexpr uint32_t kTemplate = 0x80387C3C, kShot = 0x8038CC10, kRef = 0x80313000, kRefPart = 0x80313100,
                              kRefState = 0x80313200, kFirst = 0x80399990;
    ProjectileTest() {
        // The planted template carries kFirst as its first state, which is how the launch test
        // knows the object was made from it.
        plant_template(kTemplate, kFirst);
        // The launch reaches its reference position through two pointers, from kRef to the part
        // and from +0x2C there to the state that place fills.
        mem().u32(kRef, kRefPart).u32(kRefPart + 0x2C, kRefState);
        // A double is stored as two 32-bit words, high word first, the order in which the emulated
        // big-endian machine reads it.
        const auto f64 = [this](uint32_t a, double v) {
            const uint64_t b = std::bit_cast<uint64_t>(v);
            mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
        };
        f64(0x8038B448, 0.001);
        mem().f32(0x8038B450, 1.0f);
        f64(0x8038B458, 0.3);
        f64(0x8038B460, 0.5);
        f64(0x8038B468, 0.05);
        f64(0x8038B470, 0.02);
        code_ = &fake(ea::vram::func_8035A3D8_13150A8).returns({2});
        reaction_ = &record_calls(ea::vram::hit_reaction_create, reactions_, 0);
        foe_hit_ = &fake(ea::vram::projectile_hit_foe);
        record_calls(fv::effect_spawn, trail_, 24);
    }
    // Model points 6 and 0x20 as given.
    void points(std::array<float, 3> p6, std::array<float, 3> p32) {
        // The fourth argument picks the point, and any number but 6 gets the second one. The
        // result is written as three floats to the address in the first argument.
        fake(gv::model_point_world_position).does([p6, p32](uint8_t* r, vuderu_context* c) {
            const auto& p = static_cast<uint32_t>(c->r7) == 6 ? p6 : p32;
            for (uint32_t i = 0; i < 3; ++i) vuderu::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i, p[i]);
        });
    }
    // A projectile thrown by the player at the other combatant.
    uint32_t projectile(std::array<float, 3> s, std::array<float, 3> t) {
        // Start at +0x6C, aim at +0x80, thrower at +0x8C, foe at +0x90 and code 2 at +0x40: the
        // fields a launch would fill. The step count and the hit mark are left to the test or to
        // the object's creation.
        const uint32_t p = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
        for (uint32_t i = 0; i < 3; ++i) mem().f32(p + 0x6C + 4 * i, s[i]).f32(p + 0x80 + 4 * i, t[i]);
        mem().u32(p + 0x8C, player()).u32(p + 0x90, other()).u8(p + 0x40, 2);
        return p;
    }
    Fake* code_ = nullptr;
    Fake* reaction_ = nullptr;
    Fake* foe_hit_ = nullptr;
    Calls reactions_, trail_;
};

TEST_F(ProjectileTest, LaunchFromTheMidpointAimsAheadAndBelow) {
    struct Case {
        const char* what;
        std::array<float, 3> p6, p32;
        float part_y;
        uint16_t heading;
        float tx, ty, tz;
    } cases[] = {
        // S = (2, 40, 4); h = 10 + 3.5; r = 26.5 x 1.5 = 39.75 straight ahead (heading 0: +z).
        {"high", {1, 38, 3}, {3, 42, 5}, 10.0f, 0, 2.0f, 13.5f, 4.0f + 39.75f},
        // S.y 12 below 13.5: h = 11 and the reach clamped to 20, a quarter turn: +x.
        {"low, clamped", {0, 11, 0}, {0, 13, 0}, 10.0f, 0x800, 20.0f, 11.0f, 0.0f},
        // S.y exactly 13.5 is not below it: h stays 13.5, the reach 0 clamped to 20.
        {"level, clamped", {0, 13, 0}, {0, 14, 0}, 10.0f, 0, 0.0f, 13.5f, 20.0f},
    };
    for (const Case& c : cases) {
        points(c.p6, c.p32);
        place(kRefState, 0, c.part_y, 0, c.heading);
        // The 9 must arrive as the argument of the code lookup, whose answer 2 ends up at +0x40.
        // The 1 is there to be cleared by a successful launch.
        mem().u8(kPlayerSide + 0x2D9, 9).u8(kPlayerSide + 0x2FA, 1);
        const uint32_t p = run(em::vram::projectile_launch, player(), kRef);
        ASSERT_NE(p, 0u) << c.what;
        EXPECT_EQ(mem().u32(kShot), p);
        EXPECT_EQ(code_->calls().back().a[0], 9u);
        EXPECT_EQ(mem().u8(p + 0x40), 2u);
        EXPECT_EQ(f32(p + 0x6C), (c.p6[0] + c.p32[0]) * 0.5f) << c.what;
        EXPECT_EQ(f32(p + 0x70), (c.p6[1] + c.p32[1]) * 0.5f) << c.what;
        // The sideways parts of the aim come from the heading's sine and cosine, so they get a
        // small tolerance; the height is plain arithmetic and must be exact.
        EXPECT_NEAR(f32(p + 0x80), c.tx, 1e-4f) << c.what;
        EXPECT_EQ(f32(p + 0x84), c.ty) << c.what;
        EXPECT_NEAR(f32(p + 0x88), c.tz, 1e-4f) << c.what;
        EXPECT_EQ(mem().u32(p + 0x8C), player());
        EXPECT_EQ(mem().u32(p + 0x90), other());
        // A new shot starts at step 0 with no hit marked; the flight counts up the first field and
        // the hit test sets the second.
        EXPECT_EQ(mem().u16(p + 0x3C), 0u);
        EXPECT_EQ(mem().u8(p + 0x7C), 0u);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2FA), 0u);
        EXPECT_EQ(state_of(p), kFirst);
        // The object is removed so that the next case starts without it.
        run(gv::object_destroy, p);
    }
}

TEST_F(ProjectileTest, AnEmptyPoolLeavesTheShotWordAtZero) {
    points({0, 0, 0}, {0, 0, 0});
    fake(gv::object_create_child).returns({0});
    // A stale address is planted first, so the zero below proves that the word is overwritten even
    // when no object could be made.
    mem().u32(kShot, 0x80399000).u8(kPlayerSide + 0x2FA, 1);
    EXPECT_EQ(run(em::vram::projectile_launch, other(), kRef), 0u);
    EXPECT_EQ(mem().u32(kShot), 0u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2FA), 1u);
}

TEST_F(ProjectileTest, PointTestAddsTheFoesReachUnsquaredAndHitsOnce) {
    struct Case {
        float fx, fz, radius, reach;
        bool hits;
    } cases[] = {{3, 4, 5, 0, false}, {3, 4, 5, 0.01f, true}, {3, 4, 4, 9.5f, true}, {3, 4, 4, 8.9f, false},
                 {-3, -4, 5, -1.0f, true}};
    for (const Case& c : cases) {
        reactions_.clear();
        const uint32_t p = projectile({0, 0, 0}, {0, 0, 0});
        place(kOtherState, c.fx, 0, c.fz, 0);
        mem().f32(kOtherActor + 0xC8, 0).f32(kOtherActor + 0xD0, c.reach).f32(kOtherActor + 0xD4, 0).f32(kOtherActor + 0xDC, 0);
        // Both flags start at 0 for each case, so a 1 afterwards can only come from this hit.
        mem().u8(kPlayerSide + 0x2FA, 0).u8(kPlayerSide + 0x2DA, 0);
        run(em::vram::projectile_hit_test, p, bits(0.0f), bits(0.0f), bits(c.radius));
        EXPECT_EQ(reactions_.size(), c.hits ? 1u : 0u) << c.reach;
        // This mark on the projectile is what keeps the second call below from hitting again.
        EXPECT_EQ(mem().u8(p + 0x7C), c.hits ? 1u : 0u);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2FA), c.hits ? 1u : 0u);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2DA), c.hits ? 1u : 0u);
        if (c.hits && !reactions_.empty()) {
            EXPECT_EQ(reactions_[0][0], player());
            EXPECT_EQ(reactions_[0][1], 2u);
            EXPECT_EQ(foe_hit_->calls().back().a[0], p);
        }
        run(em::vram::projectile_hit_test, p, bits(0.0f), bits(0.0f), bits(c.radius));
        EXPECT_EQ(reactions_.size(), c.hits ? 1u : 0u) << "at most once";
        run(gv::object_destroy, p);
    }
}

TEST_F(ProjectileTest, FlightStepsMatchTheMipsGoldens) {
    struct Golden {
        uint32_t slow, n, y, x, z;
        int c, alpha;
        uint32_t v, w, rho;
    };
    // The second row shows the pattern: the height has fallen 3 of 8, so x = 5 x 3/8 = 1.875, z =
    // 15 and alpha = 63 + 192 x 3/8 = 135. The colour covers only half its way by landing: 200 -
    // 200 x 3/16 = 162.5, cut to 162. In the sixth row the height runs past the aim, 4 against 10,
    // while x, z and colour stop at their end values. In each row rho is v + 1.
    const Golden goldens[] = {
        {0, 0, 0x41200000u, 0x00000000u, 0x00000000u, 200, 63, 0x00000000u, 0x00000000u, 0x3F800000u},
        {0, 3, 0x40E00000u, 0x3FF00000u, 0x41700000u, 162, 135, 0x3FC00000u, 0x3E19999Au, 0x40200000u},
        {0, 8, 0x40000000u, 0x40A00000u, 0x42200000u, 100, 255, 0x41000000u, 0x3EB851ECu, 0x41100000u},
        {0, 4, 0x41E00000u, 0x406CCCCDu, 0x4141EB85u, 58, 139, 0x40000000u, 0x3E4CCCCDu, 0x40400000u},
        {0, 5, 0x41C80000u, 0x40880000u, 0x417A6666u, 70, 159, 0x40200000u, 0x3E99999Au, 0x40600000u},
        {0, 12, 0x40800000u, 0x40E00000u, 0x42053333u, 130, 255, 0x41400000u, 0x3EE147AEu, 0x41500000u},
        {0, 5, 0x3F000000u, 0x00000000u, 0x41855555u, 148, 223, 0x40200000u, 0x3E99999Au, 0x40600000u},
        {1, 4, 0x41B00000u, 0x3F800000u, 0x40D55556u, 15, 127, 0x3F99999Au, 0x3E4CCCCDu, 0x400CCCCDu},
        {1, 5, 0x41900000u, 0x3FC00000u, 0x41200000u, 22, 159, 0x3FC00000u, 0x3E99999Au, 0x40200000u},
        {0, 2, 0x40A00000u, 0x00000000u, 0x00000000u, 100, 63, 0x40000000u, 0x3DCCCCCDu, 0x40400000u},
    };
    // The oracle's flights: start, aim, first start and end channels.
    const struct {
        // Entry i belongs to golden i, so a row added to one table needs its partner in the other.
        // The last flight starts at its aim height: with no drop to measure progress by, the
        // golden keeps x and z at the start.
        std::array<float, 3> s, t;
        uint8_t a0, e0;
    } flights[] = {{{0, 10, 0}, {5, 2, 40}, 200, 0},  {{0, 10, 0}, {5, 2, 40}, 200, 0},    {{0, 10, 0}, {5, 2, 40}, 200, 0},
                   {{1.5f, 40, -2}, {7, 10, 33.3f}, 10, 250}, {{1.5f, 40, -2}, {7, 10, 33.3f}, 10, 250},
                   {{1.5f, 40, -2}, {7, 10, 33.3f}, 10, 250}, {{0, 3, 0}, {0, 0, 20}, 255, 0},
                   {{0, 30, 0}, {3, 6, 20}, 0, 90},          {{0, 30, 0}, {3, 6, 20}, 0, 90},    {{0, 5, 0}, {3, 5, 20}, 100, 100}};
    Calls tests;
    // The hit test is only recorded here, so the foe's position plays no part and its position and
    // radius arguments can be compared bit for bit.
    record_calls(em::vram::projectile_hit_test, tests, 0);
    for (std::size_t i = 0; i < std::size(goldens); ++i) {
        const Golden& g = goldens[i];
        trail_.clear();
        tests.clear();
        // The value 285 selects the slower growth: at step 4 v is 1.2 instead of 2.
        mem().u16(player() + 0x36, g.slow ? 285 : 7);
        const uint32_t p = projectile(flights[i].s, flights[i].t);
        // Start colours lie at +0x34 to +0x36 and end colours at +0x38 to +0x3A. The first channel
        // is the one with a wide range, so it carries the blending check.
        mem().u8(p + 0x34, flights[i].a0).u8(p + 0x35, 1).u8(p + 0x36, 2).u8(p + 0x38, flights[i].e0).u8(p + 0x39, 3).u8(p + 0x3A, 4);
        mem().u16(p + 0x3C, static_cast<uint16_t>(g.n));
        run(em::vram::projectile_flight_state, p);
        ASSERT_EQ(trail_.size(), 1u);
        const auto& a = trail_[0];
        EXPECT_EQ(a[0], p);
        EXPECT_EQ(a[1], 48u);
        EXPECT_EQ(a[2], g.x) << i;
        EXPECT_EQ(a[3], g.y) << i;
        EXPECT_EQ(a[4], g.z) << i;
        EXPECT_EQ(a[5], static_cast<uint32_t>(g.c)) << i;
        EXPECT_EQ(a[8], static_cast<uint32_t>(g.alpha)) << i;
        EXPECT_EQ(a[9], a[5]);
        EXPECT_EQ(a[12], 0u);
        EXPECT_EQ(a[13], flights[i].e0);
        EXPECT_EQ(a[16], static_cast<uint32_t>(g.alpha));
        EXPECT_EQ(a[20], 0u);
        EXPECT_EQ(a[21], 1u);
        EXPECT_EQ(a[22], 60u);
        EXPECT_EQ(a[23], g.w) << i;
        EXPECT_EQ(a[25], g.w);
        EXPECT_EQ(a[26], g.v) << i;
        EXPECT_EQ(a[27], 5u);
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0], (std::vector<uint32_t>{p, g.x, g.z, g.rho})) << i;
        EXPECT_EQ(mem().u16(p + 0x3C), g.n + 1);
        // A flight lands when it is at or below the aim height, or when 13 steps are done. The
        // tenth row lands at 5 against 5, so equality counts.
        const bool lands = std::bit_cast<float>(g.y) <= flights[i].t[1] || g.n + 1 >= 13;
        EXPECT_EQ(state_of(p) == em::vram::projectile_reach_state, lands) << i;
        if (lands) {
            // On landing the aim is replaced by the point actually reached, and the last radius is
            // kept at +0x44. The reach state builds its cone from these, so the sixth flight must
            // leave height 4 there, not its aim of 10.
            EXPECT_EQ(mem().u32(p + 0x80), g.x);
            EXPECT_EQ(mem().u32(p + 0x84), g.y);
            EXPECT_EQ(mem().u32(p + 0x88), g.z);
            EXPECT_EQ(mem().u32(p + 0x44), g.rho);
        } else {
            EXPECT_EQ(f32(p + 0x84), flights[i].t[1]);
        }
        run(gv::object_destroy, p);
    }
}

TEST_F(ProjectileTest, CodeOneTrailsInThePlainStartColour) {
    const uint32_t p = projectile({0, 10, 0}, {5, 2, 40});
    // Same flight and step as the second golden, where code 2 had blended the first channel from
    // 200 to 162. Code 1 must pass the three start channels through unchanged.
    mem().u8(p + 0x40, 1).u8(p + 0x34, 200).u8(p + 0x35, 20).u8(p + 0x36, 30).u8(p + 0x38, 0).u16(p + 0x3C, 3);
    run(em::vram::projectile_flight_state, p);
    ASSERT_EQ(trail_.size(), 1u);
    EXPECT_EQ(trail_[0][1], 47u);
    EXPECT_EQ((std::vector<uint32_t>(trail_[0].begin() + 5, trail_[0].begin() + 8)), (std::vector<uint32_t>{200, 20, 30}));
}

TEST_F(ProjectileTest, ReachStateTestsTheConeWhileTheTrailRunsThenEnds) {
    struct Case {
        const char* what;
        float fx, fz;
        uint16_t finished, made;
        bool hits, ends;
    } cases[] = {
        // Path from (0, 0) to (0, 40), radius 4: atan2(4, 40) gives the cone's half angle.
        {"in the cone, beyond the end's point test", 1.0f, 30.0f, 0, 5, true, false},
        {"beside the path", 10.0f, 20.0f, 0, 5, false, false},
        {"past the path's length", 0.0f, 60.0f, 0, 5, false, false},
        {"one particle left: no test", 1.0f, 30.0f, 4, 5, false, false},
        {"all ended", 1.0f, 30.0f, 5, 5, false, true},
    };
    for (const Case& c : cases) {
        reactions_.clear();
        const uint32_t p = projectile({0, 0, 0}, {0, 0, 40});
        mem().f32(p + 0x44, 4.0f).u16(p + h::finished, c.finished).u16(p + h::made, c.made);
        place(kOtherState, c.fx, 0, c.fz, 0);
        // The shot word names this projectile beforehand, so the end case can show that it is
        // cleared and the others that it is left alone.
        mem().u32(kShot, p);
        run(em::vram::projectile_reach_state, p);
        EXPECT_EQ(reactions_.size(), c.hits ? 1u : 0u) << c.what;
        EXPECT_EQ(mem().u32(kShot), c.ends ? 0u : p) << c.what;
        EXPECT_EQ(children(player()).empty(), c.ends) << c.what;
        // An ended projectile has already removed itself, so only a living one may be run again
        // and destroyed here.
        if (!c.ends) {
            run(em::vram::projectile_reach_state, p);
            EXPECT_EQ(reactions_.size(), c.hits ? 1u : 0u) << "a hit comes once";
            run(gv::object_destroy, p);
        }
    }
    // The same cone with its path moved to (10, 5): the path's direction is its end less its start.
    reactions_.clear();
    const uint32_t p = projectile({10, 0, 5}, {10, 0, 45});
    mem().f32(p + 0x44, 4.0f).u16(p + h::finished, 0).u16(p + h::made, 5);
    // Seen from the start the foe is at (1, 30), as in the first case. Taking the end point itself
    // as the direction would turn the cone about 12.5 degrees aside and miss.
    place(kOtherState, 11.0f, 0, 35.0f, 0);
    mem().u32(kShot, p);
    run(em::vram::projectile_reach_state, p);
    EXPECT_EQ(reactions_.size(), 1u) << "in the cone of a path off the origin";
    run(gv::object_destroy, p);
    // Its length is 40 too: a foe 42 along it (radius 1, clear of the end's point test) is past it.
    reactions_.clear();
    const uint32_t q = projectile({10, 0, 5}, {10, 0, 45});
    mem().f32(q + 0x44, 1.0f).u16(q + h::finished, 0).u16(q + h::made, 5);
    // The foe is at (0.5, 42) from the start, inside the narrower cone but beyond its length of
    // 40. A length measured from the origin would be about 46 and wrongly count it as a hit.
    place(kOtherState, 10.5f, 0, 47.0f, 0);
    mem().u32(kShot, q);
    run(em::vram::projectile_reach_state, q);
    EXPECT_TRUE(reactions_.empty()) << "past the end of a path off the origin";
}

}  // namespace
