// Collision probe points: end points (mode 1) and start points (mode 0) by the
// box bytes, the heading and the table's probe indices; the body-axis start
// points (mode 2); the player's track; the guarded table walk; the field's
// segment test.
#include <algorithm>
#include <array>

#include "game/vram/collision.h"
#include "tests/game/field_control/field_fixture.h"

namespace probe_points_test {

namespace v = game::field_control::vram;
namespace fc = game::field_control;
using P = std::array<float, 3>;

// Each array holds 16 floats for x, then 16 for y and 16 for z, 0x40 bytes apart. One set takes
// 0xC0 bytes, so the end points follow directly on the start points.
constexpr uint32_t kStartX = 0x801BC930, kEndX = 0x801BC9F0;
constexpr uint32_t kTrack = 0x801E4020, kTrackBefore = 0x801E402C;

// The fixture fills both point arrays with a marker before each test, so the tests can tell not
// only what a build wrote but also which entries it left alone.
class ProbePoints : public gametest::FieldTest {
protected:
    ProbePoints() {
        mem().f32(0x80044930 + 4 * 2048, 1.0f).f32(0x80044930, 0.0f);  // sin and cos of a quarter turn exact
        // 0x180 bytes cover both sets of three arrays, start points first.
        mem().fill(kStartX, 0x180, 0xEE);  // both arrays: untouched entries read as a marker
    }
    P point(uint32_t x_array, uint32_t index) {
        return {f32(x_array + 4 * index), f32(x_array + 0x40 + 4 * index), f32(x_array + 0x80 + 4 * index)};
    }
    P start(uint32_t i) { return point(kStartX, i); }
    P end(uint32_t i) { return point(kEndX, i); }
    // Looking at x is enough to spot a write that stores a whole point.
    bool untouched(uint32_t x_array, uint32_t i) { return mem().u32(x_array + 4 * i) == 0xEEEEEEEE; }
    // Probe index of direction bit 1 << n in the fixture's table.
    static uint32_t probe(uint32_t bit) { return 15 - static_cast<uint32_t>(std::countr_zero(bit)); }
    P track(uint32_t a) { return {f32(a), f32(a + 4), f32(a + 8)}; }
};

// W 8, H 64, D 12, B -4 at (10, 2, -5); k1 1.5, k2 0.75.
TEST_F(ProbePoints, EndPointsByBitAtHeadingZeroAndAQuarterTurn) {
    // At heading 0, bit 0x8 is the right side: x 10 + 8 = 18. A quarter turn takes an offset (dx,
    // dz) to (dz, -dx), so the same point moves to z -5 - 8 = -13. Bit 0x400 adds depth 12 * 1.5 =
    // 18: its offset (-8, 18) becomes (18, 8) and the point goes from (2, 13) to (28, 3) in x and
    // z.
    const struct {
        uint32_t bit;
        P at0, at_quarter;
    } rows[] = {
        {0x1, {10, -2, -5}, {10, -2, -5}},      {0x2, {10, 38, 7}, {22, 38, -5}},
        {0x4, {2, 22, -5}, {10, 22, 3}},        {0x8, {18, 22, -5}, {10, 22, -13}},
        {0x10, {10, 22, -17}, {-2, 22, -5}},    {0x20, {10, 62, -5}, {10, 62, -5}},
        {0x40, {10, -1, 7}, {22, -1, -5}},      {0x80, {10, 0, 27}, {42, 0, -5}},
        {0x100, {10, 0, -37}, {-22, 0, -5}},    {0x200, {10, 14, -17}, {-2, 14, -5}},
        {0x400, {2, 22, 13}, {28, 22, 3}},      {0x800, {18, 22, 13}, {28, 22, -13}},
        {0x1000, {4, 0, 11}, {26, 0, 1}},       {0x2000, {16, 0, 11}, {26, 0, -11}},
        {0x4000, {4, 0, -21}, {-6, 0, 1}},      {0x8000, {16, 0, -21}, {-6, 0, -11}},
    };
    run(v::object_build_collision_probes, kPlayer, 1);
    EXPECT_EQ(mem().u32(0x801BCAB0), 0xFFFFu) << "the mask copy";
    for (const auto& r : rows) EXPECT_EQ(end(probe(r.bit)), r.at0) << std::hex << r.bit;
    // A full turn is 0x2000, so 0x800 is a quarter. The mask is unchanged, and the second build
    // overwrites the same 16 end points.
    place_player(10.0f, 2.0f, -5.0f, 0x800);
    run(v::object_build_collision_probes, kPlayer, 1);
    for (const auto& r : rows) EXPECT_EQ(end(probe(r.bit)), r.at_quarter) << std::hex << r.bit << " at 0x800";
    for (uint32_t i = 0; i < 16; ++i) EXPECT_TRUE(untouched(kStartX, i)) << "end points only";
}

// Golden words from oracle/probe_oracle.c under the MIPS oracle: every end point
// at two headings off the quarter turns, with a box and factors that round.
TEST_F(ProbePoints, EndPointsMatchTheMipsOracleBitForBit) {
    // The order is heading, then direction bit, then axis. The rows are by bit, not by probe
    // index, so the check converts with probe(). Bits 0x1 and 0x20 have no sideways offset and so
    // keep the player's x and z under both headings.
    static constexpr uint32_t kGolden[2][16][3] = {{
        {0x42F6E979, 0xC1640000, 0x42B04000},
        {0x42FAE56F, 0x42078000, 0x42C1CDB3},
        {0x42DD8E92, 0x416A0000, 0x42B60147},
        {0x43082230, 0x416A0000, 0x42AA7EB9},
        {0x42F2ED83, 0x416A0000, 0x429EB24D},
        {0x42F6E979, 0x427B0000, 0x42B04000},
        {0x42FAE56F, 0xC150C000, 0x42C1CDB3},
        {0x4303FA52, 0xC13D8000, 0x42FB570E},
        {0x42E5DE4E, 0xC13D8000, 0x424A51E5},
        {0x42F2ED83, 0x40A00000, 0x429EB24D},
        {0x42E303EB, 0x416A0000, 0x42CE0DA6},
        {0x430ADCDC, 0x416A0000, 0x42C28B18},
        {0x42ED8157, 0xC13D8000, 0x42D9DD48},
        {0x4308AE63, 0xC13D8000, 0x42D1B9C6},
        {0x42DC762C, 0xC13D8000, 0x428EC63A},
        {0x430028CD, 0xC13D8000, 0x4286A2B8},
    }, {
        {0x42F6E979, 0xC1640000, 0x42B04000},
        {0x42E6C42A, 0x42078000, 0x42B83502},
        {0x42EB6B20, 0x416A0000, 0x4298EDAA},
        {0x430133E9, 0x416A0000, 0x42C79256},
        {0x43038764, 0x416A0000, 0x42A84AFE},
        {0x42F6E979, 0x427B0000, 0x42B04000},
        {0x42E6C42A, 0xC150C000, 0x42B83502},
        {0x42B1D817, 0xC13D8000, 0x42D249E0},
        {0x431DFD6E, 0xC13D8000, 0x428E3620},
        {0x43038764, 0x40A00000, 0x42A84AFE},
        {0x42D54C7E, 0x416A0000, 0x42A3D45E},
        {0x42EC492F, 0x416A0000, 0x42D2790A},
        {0x42CC403F, 0xC13D8000, 0x42B0C750},
        {0x42DC8150, 0xC13D8000, 0x42D1C290},
        {0x4308A8D1, 0xC13D8000, 0x428EBD70},
        {0x4310C959, 0xC13D8000, 0x42AFB8B0},
    }};
    // The base byte is signed: 0xF9 is -7. Bit 0x1 therefore ends at -7.25 - 7 = -14.25, the
    // 0xC1640000 of its rows.
    mem().u8(kPlayer + 0x4C, 13).u8(kPlayer + 0x4D, 77).u8(kPlayer + 0x4E, 9).u8(kPlayer + 0x4F, 0xF9);
    // The two factors are doubles. Neither 1.37 nor 0.7071 has an exact binary form, so rounding
    // to float at a different step would change the last bits.
    gametest::put_f64(mem(), fc::kProbeDepthFactor, 1.37);
    gametest::put_f64(mem(), fc::kProbeCornerFactor, 0.7071);
    // The first heading is a small turn, the second lies beyond three quarters of a full one, so
    // sine and cosine take different signs between them.
    const int16_t headings[2] = {0x0123, 0x1A55};
    for (uint32_t h = 0; h < 2; ++h) {
        place_player(123.456f, -7.25f, 88.125f, headings[h]);
        run(v::object_build_collision_probes, kPlayer, 1);
        for (uint32_t n = 0; n < 16; ++n)
            for (uint32_t k = 0; k < 3; ++k)
                EXPECT_EQ(mem().u32(kEndX + 0x40 * k + 4 * probe(1u << n)), kGolden[h][n][k])
                    << "heading " << headings[h] << " bit " << (1u << n) << " axis " << k;
    }
}

TEST_F(ProbePoints, StartPointsLieOnTheBodyAxisSaveTheSideAndCentreProbes) {
    // Bit 0x8000 is left out of the mask because its probe index is 0, the very entry that bit
    // 0x80 also writes and that is checked below.
    mem().u16(gs(game::gs::player_state_bits), 0x1000).u32(kPlayer + 0x54, 0x7FFF);  // 0x8000 would take point 0
    run(v::object_build_collision_probes, kPlayer, 0);
    // Half the height of 64 above the feet at 2 gives 34.
    EXPECT_EQ(start(probe(0x1)), (P{10, 34, -5})) << "half height";
    EXPECT_EQ(start(probe(0x20)), (P{10, 34, -5}));
    EXPECT_EQ(start(probe(0x2)), (P{10, 22, -5})) << "3/8 while player-state bit 0x1000 is set";
    EXPECT_EQ(start(probe(0x10)), (P{10, 22, -5}));
    // The same bit in mode 1 ends at z 13, 18 further ahead. Here only the sideways offset of 8
    // remains.
    EXPECT_EQ(start(probe(0x400)), (P{2, 22, -5})) << "sides: no depth in mode 0";
    EXPECT_EQ(start(probe(0x800)), (P{18, 22, -5}));
    EXPECT_EQ(start(probe(0x2000)), (P{10, 0, -5}));
    EXPECT_EQ(start(probe(0x80)), (P{10, 0, -5}));
    // Bit 0x80 thus writes two entries, its own probe 8 and point 0, the latter at 2 + 64 / 8 =
    // 10.
    EXPECT_EQ(start(0), (P{10, 10, -5})) << "bit 0x80 also sets start point 0 at H/8";
    for (uint32_t i = 0; i < 16; ++i) EXPECT_TRUE(untouched(kEndX, i));
}

TEST_F(ProbePoints, MaskZeroWritesNoPointAndACompactRecordGivesThePosition) {
    // An empty mask is still copied out, so a reader of the copy doesn't see the mask of an
    // earlier build.
    mem().u32(kPlayer + 0x54, 0);
    run(v::object_build_collision_probes, kPlayer, 1);
    EXPECT_EQ(mem().u32(0x801BCAB0), 0u);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_TRUE(untouched(kEndX, i));

    constexpr uint32_t kCompact = 0x80304200;
    // With no record at 0x2C of the root part, position and heading come from the one at 0x30
    // instead. The player's usual place is thus out of play and the result must follow the planted
    // (1, 1, 1).
    mem().u32(kPlayer + 0x54, 0x8).u32(kRoot + 0x2C, 0).u32(kRoot + 0x30, kCompact);
    mem().f32(kCompact + 4, 1.0f).f32(kCompact + 8, 1.0f).f32(kCompact + 12, 1.0f).u16(kCompact + 0x12, 0x1000);
    run(v::object_build_collision_probes, kPlayer, 1);
    // Without the turn the side point would be at x 1 + 8 = 9; half a turn, 0x1000, makes it 1 - 8
    // = -7.
    EXPECT_EQ(end(probe(0x8)), (P{-7, 21, 1})) << "half a turn: the right side points to -x";
}

// This mode goes by a fixed list of entries, 0, 7, 8 and 12 to 15, and gives them one common point
// on the player's axis.
TEST_F(ProbePoints, BodyAxisModeWritesItsSevenStartPoints) {
    run(v::object_build_collision_probes, kPlayer, 2);
    for (uint32_t i = 0; i < 16; ++i) {
        const bool listed = i == 0 || i == 7 || i == 8 || i >= 12;
        if (listed)
            EXPECT_EQ(start(i), (P{10, 6, -5})) << i;
        else
            EXPECT_TRUE(untouched(kStartX, i)) << i;
        EXPECT_TRUE(untouched(kEndX, i));
    }
}

TEST_F(ProbePoints, StartPointBuildsKeepTheTrackOfThePlayer) {
    run(v::object_build_collision_probes, kPlayer, 0);
    // The first build only marks the track as valid and leaves zeros, although the player stands
    // at (10, 2, -5). Positions are recorded from the second build on.
    EXPECT_EQ(track(kTrack), (P{0, 0, 0})) << "the track starts afresh";
    EXPECT_EQ(mem().u8(fc::kTrackValid), 1);
    place_player(1.0f, 2.0f, 3.0f, 0);
    run(v::object_build_collision_probes, kPlayer, 0);
    place_player(4.0f, 5.0f, 6.0f, 0);
    run(v::object_build_collision_probes, kPlayer, 0);
    // Each further start point build moves the current position to the earlier slot before storing
    // the new one.
    EXPECT_EQ(track(kTrackBefore), (P{1, 2, 3}));
    EXPECT_EQ(track(kTrack), (P{4, 5, 6}));
    // Mode 1 leaves the track alone, so building start and end points in one frame doesn't advance
    // it twice.
    run(v::object_build_collision_probes, kPlayer, 1);
    EXPECT_EQ(track(kTrack), (P{4, 5, 6})) << "end points leave the track";

    constexpr uint32_t kPartless = 0x80306000;
    // The builds above have written start points, so the marker must be put back before the
    // untouched check means anything.
    mem().fill(kStartX, 0x180, 0xEE);
    // An object without a first part has no position. The build then clears both track slots and
    // the valid byte, and writes no point even with a full mask.
    mem().u32(kPartless + 0x24, 0).u32(kPartless + 0x54, 0xFFFF);
    run(v::object_build_collision_probes, kPartless, 0);
    EXPECT_EQ(track(kTrack), (P{0, 0, 0}));
    EXPECT_EQ(track(kTrackBefore), (P{0, 0, 0}));
    EXPECT_EQ(mem().u8(fc::kTrackValid), 0);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_TRUE(untouched(kStartX, i)) << "no first part: no point";
}

TEST_F(ProbePoints, ADirectionTableWithoutItsEndStopsAtTheEndOfRdram) {
    // Rows of bit 0x101 to the end of RDRAM; the player's words planted again among
    // them hold no zero halfword (the mask shares no bit with the rows).
    std::fill(rdram() + (fc::kProbeDirections & 0x7FFFFF), rdram() + 0x800000, 0x01);
    // Filling up to the end of RDRAM overwrote the player as well. The walk reads these words as
    // table rows, and a zero halfword would end it early. That is why the mask is 0x02028000,
    // halves 0x0202 and 0x8000, and not a plain 0x8000.
    mem().u32(kPlayer + 0x24, kRoot).u32(kRoot + 0x2C, kState).u32(kPlayer + 0x54, 0x02028000);
    // The report goes to stderr, which is captured so that the test can tell a guarded stop from
    // an ordinary end of the table.
    testing::internal::CaptureStderr();
    run(v::object_build_collision_probes, kPlayer, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("object_build_collision_probes (0x801C4A5C): the probe direction table"),
              std::string::npos);
    // The whole 32-bit mask is copied, its upper half included, even though the walk found no end.
    EXPECT_EQ(mem().u32(0x801BCAB0), 0x02028000u);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_TRUE(untouched(kEndX, i));
}

TEST_F(ProbePoints, SegmentBlockedPassesThePointsOnAndAnswersOneOnAHit) {
    // The query answers 7 first and 0 second. The 7 must come back as 1, unlike in
    // segment_hit_snap, which returns the query's value as it is.
    gametest::Fake& query = fake(game::vram::segment_hit_test_filter0).returns({7, 0});
    for (const uint32_t expected : {1u, 0u}) {
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = 2.0f;
        // The words are the floats 3, 4, 5 and 6. Together with 1 and 2 in the float registers
        // they make six distinct values, so a swapped coordinate shows.
        EXPECT_EQ(run_args(v::field_segment_blocked, {0, 0, 0x40400000u, 0x40800000u, 0x40A00000u, 0x40C00000u}),
                  expected);
    }
    ASSERT_EQ(query.count(), 2u);
    const auto& c = query.calls()[0];
    EXPECT_EQ(c.f12, 1.0f);
    EXPECT_EQ(c.f14, 2.0f);
    EXPECT_EQ(c.a[2], 0x40400000u);
    EXPECT_EQ(c.a[3], 0x40800000u);
    // The last two coordinates have to be put on the stack again for the inner call, since only
    // four argument places are in registers.
    EXPECT_EQ(c.stack[0], 0x40A00000u);
    EXPECT_EQ(c.stack[1], 0x40C00000u);
}

}  // namespace probe_points_test
