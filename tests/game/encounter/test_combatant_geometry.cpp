// The combatants' geometry: the facing test against the encounter axis, the
// turning step and the turn to the axis, the action bytes, the footprint
// ellipses and push weights, and the separation that the encounter's pair
// update runs while both combatants are ready.
#include <cmath>

#include "game/records/game_state.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"
#include "tests/game/encounter/combatant_geometry_golden.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/trig_tables.h"

namespace combatant_geometry_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace side = game::encounter::side;
namespace golden = combatant_geometry_golden;

class CombatantGeometry : public gametest::EncounterTest {
protected:
    CombatantGeometry() { plant_trig_tables(mem()); }
    void set_heading(uint32_t state_record, int32_t h) { mem().u16(state_record + 0x12, static_cast<uint16_t>(h)); }
    uint16_t heading(uint32_t state_record) { return mem().u16(state_record + 0x12); }
    float f0() { return ctx().f0.fl; }
};

TEST_F(CombatantGeometry, FacingWithinHalfTheTolerance) {
    struct Case {
        bool player;
        uint16_t axis;
        int16_t tolerance;
        uint16_t heading;
        uint32_t facing;
    };
    const Case cases[] = {
        {true, 0, 0x200, 0x00FF, 1},  {true, 0, 0x200, 0x1F01, 1},  {true, 0, 0x200, 0x0100, 0},
        {true, 0, 0x200, 0x1F00, 0},  {false, 0, 0x200, 0x10FF, 1}, {false, 0, 0x200, 0x0F01, 1},
        {false, 0, 0x200, 0x1100, 0}, {true, 0, 0, 0x0000, 0},      {true, 0, 0x2000, 0x0FFF, 1},
        {true, 0, 0x2000, 0x1000, 0}, {true, 0x1F80, 0x201, 0x007F, 1}, {true, 0x1F80, 0x201, 0x0080, 0},
        {false, 0x0800, 0x400, 0x1900, 1}, {true, 0, -0x200, 0x0000, 0}, {true, 0, 0x203, 0x0100, 1},
    };
    for (const Case& k : cases) {
        mem().u16(enc::kEncounterAxis, k.axis);
        mem().u16((k.player ? kPlayerSide : kOpponentSide) + side::tolerance, static_cast<uint16_t>(k.tolerance));
        set_heading(k.player ? kPlayerState : kOtherState, k.heading);
        EXPECT_EQ(run(ev::side_facing_within_half_tolerance, k.player ? player() : other()), k.facing)
            << k.player << " axis " << k.axis << " tolerance " << k.tolerance << " heading " << k.heading;
    }
}

TEST_F(CombatantGeometry, EllipseRadiusAgainstTheMipsBuild) {
    const uint32_t ellipse = 0x80320000;
    for (const auto& row : golden::kEllipse) {
        mem().f32(ellipse + 0x08, row.a).f32(ellipse + 0x0C, row.b);
        run(ev::ellipse_radius_at_angle, ellipse, static_cast<uint32_t>(row.angle));
        EXPECT_EQ(game::f32_bits(f0()), row.radius_bits) << row.a << " " << row.b << " angle " << row.angle;
    }
    // The axes: B ahead and behind, A across, in between.
    mem().f32(ellipse + 0x08, 3.0f).f32(ellipse + 0x0C, 5.0f);
    const std::pair<uint32_t, float> shape[] = {{0, 5.0f}, {0x1000, 5.0f}, {0x800, 3.0f}, {0x200, 4.454f}};
    for (auto [angle, r] : shape) {
        run(ev::ellipse_radius_at_angle, ellipse, angle);
        EXPECT_NEAR(f0(), r, 1e-3f) << angle;
    }
}

TEST_F(CombatantGeometry, FootprintCentreTurnedAgainstTheMipsBuild) {
    const uint32_t out = 0x80320100;
    for (const auto& row : golden::kFootprint) {
        place(kPlayerState, row.x, row.z);
        set_heading(kPlayerState, row.heading);
        mem().fill(out, 0x18, 0xEE);
        run_args(ev::footprint_box_turn, {player(), out, game::f32_bits(row.offset_x), game::f32_bits(row.offset_z),
                                                 game::f32_bits(3.0f), game::f32_bits(5.0f), 7u, 9u});
        EXPECT_EQ(mem().u32(out + 0), row.centre_x_bits) << row.x << " " << row.offset_x << " heading " << row.heading;
        EXPECT_EQ(mem().u32(out + 4), row.centre_z_bits) << row.z << " " << row.offset_z << " heading " << row.heading;
        EXPECT_EQ(f32(out + 8), 3.0f);
        EXPECT_EQ(f32(out + 12), 5.0f);
        EXPECT_EQ(mem().u32(out + 16), 7u);
        EXPECT_EQ(mem().u32(out + 20), 9u);
    }
}

// The model's box: the actor slot record's six words +0xC8..+0xDC passed on in order.
TEST_F(CombatantGeometry, TheBoxFromTheModelPassesTheSlotsSixWords) {
    gametest::Fake& turn = fake(ev::footprint_box_turn);
    const uint32_t slot = mem().u32(player() + 0x5C);
    for (uint32_t i = 0; i < 6; ++i) mem().u32(slot + 0xC8 + 4 * i, 0x100 + i);
    run(ev::side_box_from_model, player(), 0x80320100);
    ASSERT_EQ(turn.count(), 1u);
    const auto& c = turn.calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2], c.stack[3]}),
              (std::vector<uint32_t>{player(), 0x80320100, 0x100, 0x101, 0x102, 0x103, 0x104, 0x105}));
}

TEST_F(CombatantGeometry, FootprintOverlapPointAgainstTheMipsBuild) {
    const uint32_t fa = 0x80320200, fb = 0x80320220, point = 0x80320240;
    for (const auto& row : golden::kOverlap) {
        for (uint32_t i = 0; i < 4; ++i) mem().f32(fa + 4 * i, row.footprints[i]).f32(fb + 4 * i, row.footprints[4 + i]);
        place(kPlayerState, row.x, row.z);
        mem().u32(point, 0x12345678).u32(point + 4, 0x12345678);
        EXPECT_EQ(run(ev::footprint_overlap, fa, fb, kPlayerState, point), row.overlap) << row.footprints[4];
        EXPECT_EQ(mem().u32(point), row.overlap ? row.point_x_bits : 0x12345678u) << row.footprints[4] << " " << row.x;
        EXPECT_EQ(mem().u32(point + 4), row.overlap ? row.point_z_bits : 0x12345678u) << row.footprints[5] << " " << row.z;
    }
    // Centres on one spot: no direction, no overlap.
    for (uint32_t i = 0; i < 4; ++i) mem().u32(fb + 4 * i, mem().u32(fa + 4 * i));
    EXPECT_EQ(run(ev::footprint_overlap, fa, fb, kPlayerState, point), 0u);
}

TEST_F(CombatantGeometry, PushWeightsByState) {
    mem().f32(0x8023EF68, 0.125f);
    const std::pair<uint32_t, float> weights[] = {{0, 1.0f},   {1, 1.0f},    {2, 0.5f}, {3, 0.5f}, {4, 0.125f},
                                                  {5, 0.125f}, {6, 0.0f},    {7, 0.0f}, {255, 0.0f},
                                                  {0x102, 0.5f}};  // a byte: only the low eight bits count
    for (auto [state, w] : weights) {
        ctx().f0.fl = -1.0f;
        run(ev::push_weight, state);
        EXPECT_EQ(f0(), w) << state;
    }
}

TEST_F(CombatantGeometry, HeadingStepAgainstTheMipsBuild) {
    for (const auto& row : golden::kHeading) {
        mem().f32(kPlayerSide + side::speed, row.speed).f32(kPlayerSide + side::second_speed, row.second_speed);
        set_heading(kPlayerState, row.heading);
        EXPECT_EQ(run(ev::side_heading_step, player(), static_cast<uint32_t>(row.wanted)), row.missing)
            << row.speed << " " << row.second_speed << " " << row.heading << " -> " << row.wanted;
        EXPECT_EQ(heading(kPlayerState), row.result) << row.speed << " " << row.heading << " -> " << row.wanted;
    }
}

TEST_F(CombatantGeometry, HeadingStepsTheOpponentByItsOwnSpeedAndSnapsAtTheEnd) {
    mem().f32(kPlayerSide + side::speed, 50.0f);
    mem().f32(kOpponentSide + side::speed, 1.0f);
    set_heading(kOtherState, 200);
    EXPECT_EQ(run(ev::side_heading_step, other(), 0u), 1u);
    EXPECT_EQ(heading(kOtherState), 72);
    EXPECT_EQ(run(ev::side_heading_step, other(), 0u), 0u);
    EXPECT_EQ(heading(kOtherState), 0);
    // A half turn at speed 1 takes 32 calls.
    set_heading(kOtherState, 0x1000);
    int calls = 0;
    while (heading(kOtherState) != 0 && calls < 100) {
        run(ev::side_heading_step, other(), 0u);
        ++calls;
    }
    EXPECT_EQ(calls, 32);
    // A speed below a step: the heading stays, no division, 0 steps.
    mem().f32(kOpponentSide + side::speed, 0.005f);
    set_heading(kOtherState, 0x0400);
    EXPECT_EQ(run(ev::side_heading_step, other(), 0u), 0u);
    EXPECT_EQ(heading(kOtherState), 0x0400);
}

TEST_F(CombatantGeometry, FaceAxisTurnsTowardTheSidesAxisUnlessTheFoeIsInMode2) {
    struct Case {
        bool player;
        uint32_t flag;
        uint8_t foe_mode;
        uint16_t start, after;
        uint32_t missing;
    };
    // Axis 0x0300, speed 1 (steps of 128): the player's axis, the opponent's half a turn on.
    const Case cases[] = {
        {true, 0, 0, 0x0000, 0x0080, 6},  {true, 0, 0, 0x0280, 0x0300, 1},   {false, 0, 0, 0x1000, 0x1080, 6},
        {true, 1, 0, 0x1000, 0x1080, 6},  {false, 0x100, 0, 0x1000, 0x1080, 6},  // the flag is a byte
        {false, 1, 0, 0x0000, 0x0080, 6}, {true, 0, 2, 0x0000, 0x0000, 0},   {false, 0, 2, 0x1000, 0x1000, 0},
        {true, 0, 3, 0x0000, 0x0080, 6},
    };
    mem().u16(enc::kEncounterAxis, 0x0300);
    for (uint32_t s : {kPlayerSide, kOpponentSide}) mem().f32(s + side::speed, 1.0f);
    for (const Case& k : cases) {
        const uint32_t st = k.player ? kPlayerState : kOtherState;
        mem().u8((k.player ? kOtherSlot : kPlayerSlot) + 0x9C, k.foe_mode);
        set_heading(st, k.start);
        EXPECT_EQ(run(ev::side_face_axis, k.player ? player() : other(), k.flag), k.missing) << k.player << k.flag;
        EXPECT_EQ(heading(st), k.after) << k.player << " flag " << k.flag << " foe mode " << int(k.foe_mode);
    }
}

TEST_F(CombatantGeometry, ActionByteBySideByte) {
    const std::pair<uint8_t, bool> sides[] = {{0, true}, {2, true}, {1, false}, {3, false}, {4, false}, {6, false}};
    for (auto [side_byte, first] : sides) {
        mem().u8(enc::kPlayerActionByte, 0x55).u8(enc::kOpponentActionByte, 0x55);
        mem().u8(kPlayerSlot + 0x74, side_byte);
        EXPECT_EQ(run(ev::side_action_byte_set, player(), 0x1A7u), static_cast<uint32_t>(side_byte & 0xFD));
        EXPECT_EQ(mem().u8(enc::kPlayerActionByte), first ? 0xA7 : 0x55) << int(side_byte);
        EXPECT_EQ(mem().u8(enc::kOpponentActionByte), first ? 0x55 : 0xA7) << int(side_byte);
    }
}

// Two round footprints of radius 8 (box words at the actor slot records),
// the player at (0, 0) and the opponent at (10, 0): 6 units too close.
class Separation : public CombatantGeometry {
protected:
    static constexpr uint32_t kParts = 0x80321000;
    Separation() {
        mem().u32(kParts, kPlayerRoot).u32(gs(game::gs::other_root_part), kOtherRoot);
        for (uint32_t slot : {kPlayerSlot, kOtherSlot}) {
            mem().fill(slot + 0xC8, 0x18, 0).f32(slot + 0xD0, 8.0f).f32(slot + 0xD4, 8.0f);
        }
        mem().u8(kPlayerSlot + 0x74, 0).u8(kOtherSlot + 0x74, 1);
        mem().u8(player() + enc::kCombatantReady, 1).u8(other() + enc::kCombatantReady, 1);
        mem().u8(enc::kPhase, enc::phase::fighting);
        run(game::vram::set_encounter_flag, 1u);
        mem().f32(0x8023EF68, 0.25f);
        const std::pair<uint32_t, double> doubles[] = {
            {0x8023EF80, 1.5}, {0x8023EF88, 1.25}, {0x8023EF90, 1.25}, {0x8023EF98, 1.25}, {0x8023EFA0, 1.25}};
        for (auto [address, v] : doubles) plant_f64(address, v);
        fake(game::field_effects::vram::combatant_wall_correction);
        place(kPlayerState, 0.0f, 0.0f);
        place(kOtherState, 10.0f, 0.0f);
    }
    void pair_update() { run(game::vram::encounter_pair_update, player(), kParts); }
    float x(uint32_t st) { return f32(st + 4); }
};

TEST_F(Separation, WhoMovesByPushStateAndTheSegmentTests) {
    constexpr uint8_t kUnmarked = 0x55;
    struct Case {
        uint8_t a, b;
        uint32_t hit, hit0;  // the two segment tests' answers
        float ax, bx;        // x after the pair update
        uint8_t a_marked, b_marked;
    };
    const Case cases[] = {
        // Light push: A back to touching (-6), then pulled on past B by 1.25 of B-to-A.
        {0, 0, 0, 0, -10.0f, 10.0f, 1, kUnmarked},
        // Light push, the second way blocked: A stays at the touching point.
        {2, 1, 0, 1, -6.0f, 10.0f, 1, kUnmarked},
        // Heavy push with a hit on B's way: B moved by A's correction (16), then to 1.25 of A-to-B.
        {1, 0, 1, 0, 0.0f, 20.0f, kUnmarked, 1},
        // Heavy push, no hit: A takes the touching point; the second way blocked for B.
        {3, 0, 0, 1, -6.0f, 10.0f, 1, kUnmarked},
        // A in state 5: its footprint halved (4 + 8 = 12, 2 too close), heavy with a hit.
        {5, 0, 1, 1, 0.0f, 12.0f, kUnmarked, 1},
        // B in state 4: its footprint by 1.5 (8 + 12 = 20, 10 too close), light.
        {0, 4, 0, 1, -10.0f, 10.0f, 1, kUnmarked},
        // A in state 6 is never pushed; B in state 6 weighs 0: nothing moves.
        {6, 0, 0, 0, 0.0f, 10.0f, kUnmarked, kUnmarked},
        {0, 6, 0, 0, 0.0f, 10.0f, kUnmarked, kUnmarked},
    };
    for (const Case& k : cases) {
        place(kPlayerState, 0.0f, 0.0f);
        place(kOtherState, 10.0f, 0.0f);
        mem().u8(kPlayerSide + side::push_state, k.a).u8(kOpponentSide + side::push_state, k.b);
        mem().u8(enc::kPlayerActionByte, kUnmarked).u8(enc::kOpponentActionByte, kUnmarked);
        fake(game::vram::segment_hit_test).returns({k.hit});
        fake(game::vram::segment_hit_test_filter0).returns({k.hit0});
        pair_update();
        const auto at = [&](float v) { return testing::Message() << "states " << int(k.a) << "/" << int(k.b) << " " << v; };
        EXPECT_NEAR(x(kPlayerState), k.ax, 1e-3f) << at(k.ax);
        EXPECT_NEAR(x(kOtherState), k.bx, 1e-3f) << at(k.bx);
        EXPECT_NEAR(f32(kPlayerState + 12), 0.0f, 1e-4f) << at(0);
        EXPECT_EQ(mem().u8(enc::kPlayerActionByte), k.a_marked) << at(0);
        EXPECT_EQ(mem().u8(enc::kOpponentActionByte), k.b_marked) << at(0);
    }
}

TEST_F(Separation, TheSegmentTestsRunAlongTheMovesAtTheirHeight) {
    mem().u8(kPlayerSide + side::push_state, 1);
    mem().f32(kOtherState + 8, 3.5f);
    auto& hit = fake(game::vram::segment_hit_test).does([](uint8_t*, vuderu_context* c) { c->r2 = 1; });
    std::vector<float> from;
    hit.does([&](uint8_t* rdram, vuderu_context* c) {
        const auto word = [](uint32_t w) { return std::bit_cast<float>(static_cast<uint32_t>(w)); };
        from = {c->f12.fl, c->f14.fl, word(game::arg2(c)), word(game::arg3(c)), word(game::stack_arg(rdram, c, 4)),
                word(game::stack_arg(rdram, c, 5))};
        c->r2 = 1;
    });
    fake(game::vram::segment_hit_test_filter0).returns({1});
    pair_update();
    // From B's point (10, 3.5, 0) by A's correction (+6 on x).
    EXPECT_EQ(from, (std::vector<float>{10.0f, 3.5f, 0.0f, 16.0f, 3.5f, 0.0f}));
}

TEST_F(Separation, FarApartNothingMovesAndTheCollisionIsNotAsked) {
    place(kOtherState, 16.5f, 0.0f);
    auto& hit = fake(game::vram::segment_hit_test);
    auto& hit0 = fake(game::vram::segment_hit_test_filter0);
    pair_update();
    EXPECT_EQ(x(kPlayerState), 0.0f);
    EXPECT_EQ(x(kOtherState), 16.5f);
    EXPECT_EQ(hit.count() + hit0.count(), 0u);
    // Turned footprints: an offset of 4 ahead of the player, heading a quarter turn.
    mem().f32(kPlayerSlot + 0xC8, 4.0f);
    set_heading(kPlayerState, 0x800);
    place(kOtherState, 18.0f, 0.0f);
    fake(game::vram::segment_hit_test_filter0).returns({1});
    pair_update();
    EXPECT_NEAR(x(kPlayerState), 0.0f, 1e-3f) << "the offset turned away from B";
}

}  // namespace combatant_geometry_test
