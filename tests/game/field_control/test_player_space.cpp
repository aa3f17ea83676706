// The player's space and contact tests: the floor, its slope, walls ahead and
// behind and to the sides; the body points a point reaches, standing and lying;
// a segment's end snapped to its hit; an object dropped onto the ground.
#include <array>
#include <vector>

#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "tests/game/field_control/field_fixture.h"

namespace player_space_test {

namespace v = game::field_control::vram;
using P = std::array<float, 3>;

// The two queries leave their hit point at different addresses: field_segment_blocked at
// kResolved, segment_hit_test at kHitPoint. A script has to name the one its caller reads.
constexpr uint32_t kNormal = 0x801BBF4C, kHitPoint = 0x801BBF64, kResolved = 0x801BBF70;
constexpr uint32_t kStateBits = 0x801BCAE0, kFieldMode = 0x801BBD7E;

// One scripted answer of a segment query: hit, the normal, the point it leaves.
struct Answer {
    uint32_t hit;
    P normal, point;
};
struct Segment {
    P from, to;
};

// The fixture replaces a segment query by a list of prepared answers and records each segment
// asked for. A test can therefore check both the decision and the geometry that led to it.
class PlayerSpace : public gametest::FieldTest {
protected:
    PlayerSpace() {
        mem().f32(0x80044930 + 4 * 2048, 1.0f).f32(0x80044930, 0.0f);  // sin and cos of a quarter turn exact
        // Bytes 0x4C, 0x4D and 0x4F get the values that the actor-ready step writes there.
        mem().u8(kPlayer + 0x4C, 3).u8(kPlayer + 0x4D, 18).u8(kPlayer + 0x4F, 1);
    }
    // The query at vram answers from `answers` in turn and leaves the point at `point_at`.
    void script(uint32_t vram, uint32_t point_at, std::vector<Answer> answers) {
        // The answers move into a member because the fake runs long after this call has returned.
        answers_ = std::move(answers);
        // The number of recorded segments is also the index of the next answer, so it must go back
        // to 0 with each new script.
        segments.clear();
        fake(vram).does([this, point_at](uint8_t* rdram, vuderu_context* c) {
            // By the MIPS calling convention the first two floats arrive in f12 and f14, the next
            // two as raw bits in r6 and r7, and the last two on the stack from 0x10.
            Segment s{{c->f12.fl, c->f14.fl, from_bits(static_cast<uint32_t>(c->r6))},
                      {from_bits(static_cast<uint32_t>(c->r7)), from_bits(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10)),
                       from_bits(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x14))}};
            // Queries past the end of the list count as misses. The answer is picked before the
            // segment is recorded; the other way round the first answer would be skipped.
            const Answer a = segments.size() < answers_.size() ? answers_[segments.size()] : Answer{0, {}, {}};
            segments.push_back(s);
            // Normal and point are written on a miss too, so values from an earlier query don't
            // linger.
            for (uint32_t i = 0; i < 3; ++i) mem().f32(kNormal + 4 * i, a.normal[i]).f32(point_at + 4 * i, a.point[i]);
            c->r2 = a.hit;
        });
    }
    // This reinterprets the bits and does not convert the number: 0x40400000 becomes 3.0.
    static float from_bits(uint32_t u) { return std::bit_cast<float>(u); }
    std::vector<Segment> segments;

private:
    std::vector<Answer> answers_;
};

constexpr P kUp{0, 1, 0};

// The player at (10, 2, -5) heading 0 (+z), box 3, 18, base 1.
TEST_F(PlayerSpace, RoomByFloorSlopeAndWallDistances) {
    const Answer floor{1, kUp, {}}, miss{0, kUp, {}};
    // The walls stand before or behind the player in z and the sides left or right in x, so the
    // gap between two opposite hits is a plain difference of coordinates.
    const auto wall = [](float z) { return Answer{1, {0, 0, -1}, {10, 4, z}}; };
    const auto side = [](float x) { return Answer{1, {-1, 0, 0}, {x, 4, -5}}; };
    // Room needs a gap larger than the height 18. Walls at 4 and -14 are exactly 18 apart and
    // fail; 4.5 and -14 give 18.5 and pass on to the sides. There 12 and -6 fail, while 12.5 and
    // -6 pass. The query count shows where the test gives up: 1 at the floor, 3 after ahead and
    // behind, 5 after the sides.
    const struct {
        const char* name;
        std::vector<Answer> answers;
        uint32_t room;
        std::size_t queries;
    } rows[] = {
        {"no floor", {miss}, 0, 1},
        {"slope in x", {{1, {0.1f, 0.99f, 0}, {}}}, 0, 1},
        {"slope in z", {{1, {0, 0.9f, -0.4f}, {}}}, 0, 1},
        {"walls ahead and behind exactly h apart", {floor, wall(4), wall(-14)}, 0, 3},
        {"walls ahead and behind nearer", {floor, wall(3), wall(-14)}, 0, 3},
        {"walls further, one side only", {floor, wall(4.5f), wall(-14), side(12), miss}, 1, 5},
        {"one wall ahead, sides h apart", {floor, wall(3), miss, side(12), side(-6)}, 0, 5},
        {"one wall ahead, sides further", {floor, wall(3), miss, side(12.5f), side(-6)}, 1, 5},
        {"nothing around", {floor, miss, miss, miss, miss}, 1, 5},
    };
    for (const auto& r : rows) {
        script(v::field_segment_blocked, kResolved, r.answers);
        EXPECT_EQ(run(v::player_has_room), r.room) << r.name;
        EXPECT_EQ(segments.size(), r.queries) << r.name;
    }
    // The segments of the last row: floor 2 above to 5 below; at 2.125 above the
    // feet 18 ahead and behind, then 4.5 to each side.
    const float y = 4.125f;
    // From z -5, 18 ahead is 13 and 18 behind is -23. From x 10, 4.5 to each side gives 14.5 and
    // 5.5.
    const std::vector<std::array<P, 2>> expected = {{P{10, 4, -5}, P{10, -3, -5}},  {P{10, y, -5}, P{10, y, 13}},
                                                    {P{10, y, -5}, P{10, y, -23}}, {P{10, y, -5}, P{14.5f, y, -5}},
                                                    {P{10, y, -5}, P{5.5f, y, -5}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segments[i].from, expected[i][0]) << i;
        EXPECT_EQ(segments[i].to, expected[i][1]) << i;
    }
}

TEST_F(PlayerSpace, ContactByBodyPointsStandingAndLying) {
    // The result has one bit per body point, 4 being the top or front one. State 0x100 alone means
    // lying; with 0x80 as well the points stand. In the lying rows the points are 4.5 apart, the
    // front one at z -0.5, so z 4 is 4.5, 9 and 13.5 away. Reach 0.1 takes the first and 4.6 the
    // first two, so a point counts somewhat beyond the bare reach.
    const struct {
        const char* name;
        uint16_t bits, mode;
        P point;
        float reach;
        uint32_t hits;
    } rows[] = {
        {"standing, the middle point at 9 up", 0, 0, {10, 11, -5}, 0.0f, 2},
        {"standing, reach takes all three", 0x80, 0, {10, 11, -5}, 0.01f, 7},
        {"standing, the top point only", 0x180, 0, {10, 18, -5}, 0.0f, 4},
        {"lying along the heading, the front point", 0x100, 0, {10, 4.25f, 4}, 0.1f, 4},
        {"lying, two points", 0x100, 0, {10, 4.25f, 4}, 4.6f, 6},
        {"state bit 0x10", 0x10, 0, {10, 11, -5}, 100.0f, 0},
        {"state bit 0x40", 0x140, 0, {10, 11, -5}, 100.0f, 0},
        {"state bit 0x1000", 0x1000, 0, {10, 11, -5}, 100.0f, 0},
        {"field mode 1", 0, 1, {10, 11, -5}, 100.0f, 0},
    };
    for (const auto& r : rows) {
        mem().u16(kStateBits, r.bits).u16(kFieldMode, r.mode);
        // x and y travel in float registers, while z and the reach go as raw bits in the third and
        // fourth integer arguments. The two zeros before them only fill places.
        ctx().f12.fl = r.point[0];
        ctx().f14.fl = r.point[1];
        EXPECT_EQ(run(v::player_contact_test, 0, 0, std::bit_cast<uint32_t>(r.point[2]), std::bit_cast<uint32_t>(r.reach)), r.hits)
            << r.name;
    }
    // State and mode are set back to values that allow a contact, and the reach is large, so the
    // null player pointer alone accounts for the 0.
    mem().u16(kStateBits, 0).u16(kFieldMode, 0).u32(gs(game::gs::player_object), 0);
    ctx().f12.fl = 10;
    ctx().f14.fl = 11;
    EXPECT_EQ(run(v::player_contact_test, 0, 0, std::bit_cast<uint32_t>(-5.0f), std::bit_cast<uint32_t>(100.0f)), 0u) << "no player";
}

TEST_F(PlayerSpace, SnapMovesTheEndToTheHitOnlyOnAHitOfOne) {
    constexpr uint32_t kEnd = 0x80309000;
    // The 2 is the telling case: it is nonzero and is returned as it came, yet the end point must
    // stay where it was.
    for (const uint32_t result : {1u, 2u, 0u}) {
        // The end's coordinates are planted at uneven offsets because the routine takes three
        // separate pointers, not one vector. They are renewed each round because a hit overwrites
        // them.
        mem().f32(kEnd, 1).f32(kEnd + 8, 2).f32(kEnd + 0x20, 3);
        script(game::vram::segment_hit_test, kHitPoint, {{result, kUp, {7, 8, 9}}});
        ctx().f12.fl = -1;
        ctx().f14.fl = -2;
        EXPECT_EQ(run_args(v::segment_hit_snap, {0, 0, std::bit_cast<uint32_t>(-3.0f), kEnd, kEnd + 8, kEnd + 0x20}), result);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].from, (P{-1, -2, -3}));
        EXPECT_EQ(segments[0].to, (P{1, 2, 3}));
        const P end{f32(kEnd), f32(kEnd + 8), f32(kEnd + 0x20)};
        EXPECT_EQ(end, (result == 1 ? P{7, 8, 9} : P{1, 2, 3})) << result;
    }
}

TEST_F(PlayerSpace, GroundSnapDropsTheObjectOntoTheHitOrTwentyLower) {
    constexpr uint32_t kObject = 0x8030A000, kPart = 0x8030A100, kRecord = 0x8030A200;
    // The position is reached in two steps, from the object to its part and from the part to the
    // record, with x, y and z at 4, 8 and 12.
    mem().u32(kObject + 0x24, kPart).u32(kPart + 0x2C, kRecord);
    for (const uint32_t hit : {0u, 1u}) {
        // The height is planted again since the round before has moved it. From 30 the segment
        // runs from 50 down to 10, and a miss leaves the object at that lower end.
        mem().f32(kRecord + 4, 5).f32(kRecord + 8, 30).f32(kRecord + 12, 6);
        script(game::vram::segment_hit_test, kHitPoint, {{hit, kUp, {5, 17.5f, 6}}});
        run(v::object_snap_to_ground, kObject);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].from, (P{5, 50, 6}));
        EXPECT_EQ(segments[0].to, (P{5, 10, 6}));
        EXPECT_EQ((P{f32(kRecord + 4), f32(kRecord + 8), f32(kRecord + 12)}), (P{5, hit ? 17.5f : 10.0f, 6})) << hit;
    }
}

// Golden words from oracle/player_space_oracle.c under the MIPS oracle: the room
// test's segments and the lying body points at a heading off the quarter turns.
TEST_F(PlayerSpace, SegmentsAndBodyPointsMatchTheMipsOracleBitForBit) {
    using W = std::array<uint32_t, 3>;
    const auto words = [](const P& p) { return W{std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]), std::bit_cast<uint32_t>(p[2])}; };
    // Heading 0x123 is 291. The sine is read at 291 and the cosine at 2048 - 291 = 1757, a quarter
    // turn less the angle.
    mem().f32(0x80044930 + 4 * 291, 0.2171f).f32(0x80044930 + 4 * 1757, 0.9761f);
    place_player(10.3f, 2.7f, -5.1f, 0x123);
    // One answer is enough: the four queries after the floor find the list used up and miss, which
    // leaves room.
    script(v::field_segment_blocked, kResolved, {{1, kUp, {}}});
    EXPECT_EQ(run(v::player_has_room), 1u);
    ASSERT_EQ(segments.size(), 5u);
    // This is the shared start of the four wall segments: the player's x and z, and height 2.7 +
    // 2.125 = 4.825. Comparing words instead of floats with a tolerance also catches a change in
    // the order of rounding.
    const W from{0x4124CCCD, 0x409A6666, 0xC0A33333};
    const W expected[5][2] = {{{0x4124CCCD, 0x40966666, 0xC0A33333}, {0x4124CCCD, 0xC0133333, 0xC0A33333}},
                              {from, {0x41635326, 0x409A6666, 0x4147844E}}, {from, {0x40CC8CE8, 0x409A6666, 0xC1B55BC1}},
                              {from, {0x416B1447, 0x409A6666, 0xC0C27660}}, {from, {0x40BD0AA6, 0x409A6666, 0xC083F006}}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(words(segments[i].from), expected[i][0]) << i;
        EXPECT_EQ(words(segments[i].to), expected[i][1]) << i;
    }
    std::vector<W> body;
    fake(game::vram::contact_point_distance).does([&body](uint8_t*, vuderu_context* c) {
        body.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)});
        // A distance of 1000 keeps each point out of reach, so the result is 0 while the points
        // asked about are still recorded.
        c->f0.fl = 1000.0f;
    });
    mem().u16(kStateBits, 0x100);
    ctx().f12.fl = 0;
    ctx().f14.fl = 0;
    EXPECT_EQ(run(v::player_contact_test, 0, 0, 0, 0), 0u);
    // The middle point has the player's own x and z. The others lie 4.5 behind and ahead along the
    // heading: x 10.3 + 4.5 * 0.2171 is about 11.277.
    EXPECT_EQ(body, (std::vector<W>{{0x41152B37, 0x409E6666, 0xC117E114}, {0x4124CCCD, 0x409E6666, 0xC0A33333},
                                    {0x41346E63, 0x409E6666, 0xBF3521F8}}));
}

}  // namespace player_space_test
