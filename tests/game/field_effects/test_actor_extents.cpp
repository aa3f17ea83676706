// An actor's model boxes measured around its root part, and the combatant
// kept out of walls by probes from the sides of its horizontal box.
#include <map>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/actor_model_fixture.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace actor_extents_test {

namespace v = game::field_effects::vram;
using gametest::FieldHit;

// The fixture's parts and their records start at these two bases; kModel turns a part index into
// an address in either one.
constexpr uint32_t kPartBase = 0x80310100, kRecordBase = 0x80312000;
constexpr uint32_t kSlot = 0x80316000, kActor = 0x80316400, kOther = 0x80316600;
constexpr uint32_t kLimitCheck = 0x802261CC, kSideByte = 0x392;
// The two side records start 0x39C apart, so the byte at 0x392 still falls inside the first one,
// and a mark on one side cannot show up on the other.
constexpr uint32_t kPlayerSide = 0x801BC03C, kOtherSide = 0x801BC3D8;
constexpr uint32_t kEncounterPhase = 0x801BCC21;

// Plants one actor and replaces the routine that yields world points by a table, so a test decides
// where each point lies and reads from asked which indices were requested, in order. The routine
// under test takes the origin and part count from the slot and the heading from record 0, and
// writes twelve floats from slot + 0xB0.
class ActorExtents : public gametest::FieldEffectsTest {
protected:
    // The part table at the collision fixture's parts address.
    static constexpr gametest::ActorModel kModel{kParts, kPartBase, kRecordBase};
    static uint32_t part(uint32_t i) { return kModel.part(i); }
    static uint32_t record(uint32_t i) { return kModel.record(i); }

    ActorExtents() {
        gametest::plant_actor_model(mem(), kModel, kActor);
        // The wall correction is given only the actor and the part table, so it reaches the boxes
        // and the reference point through this pointer.
        mem().u32(kActor + 0x5C, kSlot);
        // A full turn is 0x2000, so this is -33.75 degrees, with cosine 0.8315 and sine -0.5556. A
        // nonzero heading makes a wrong sign or a swapped axis in the rotation show up in the
        // goldens.
        mem().u16(record(0) + 0x12, 0xFD00);  // heading -0x300
        // A count of 10 makes the loop run over parts 7 to 9. Offsets are taken from the point at
        // 0xA4: model point 26 lies (-0.5, 5.25) from it in x and z, which turns into u 2.50 and v
        // 4.64, the largest v of the full box.
        mem().u16(kSlot + 0x0C, 10).f32(kSlot + 0xA4, 1.5f).f32(kSlot + 0xA8, 0.0f).f32(kSlot + 0xAC, -2.25f);
        // The oracle's points: loop parts 7, 8, 9, then model points 26, 27,
        // then the stored points of parts 9, 12, 15, 18, 6, 1.
        points = {{7, {4.0f, 3.0f, -1.0f}}, {8, {-2.5f, 7.5f, 0.5f}}, {9, {9.0f, -4.0f, -8.0f}},
                  {26, {1.0f, 12.0f, 3.0f}}, {27, {0.25f, -1.5f, -6.0f}}};
        // Parts 9, 12, 15 and 18 count for the horizontal box alone, parts 6 and 1 for both. Part
        // 9 stands at height 20, yet the golden top is 12; part 12 gives the horizontal box its
        // largest u, 1.5 x 0.8315 + 7.75 x 0.5556 = 5.55.
        const std::pair<uint32_t, gametest::FieldPoint> stored[] = {
            {9, {-7.0f, 20.0f, 2.0f}}, {12, {3.0f, 1.0f, 5.5f}}, {15, {2.0f, 2.0f, -9.5f}},
            {18, {-1.0f, -3.0f, 1.0f}}, {6, {6.5f, 9.0f, -3.0f}}, {1, {-3.5f, -2.0f, -4.0f}}};
        for (const auto& [i, p] : stored)
            for (uint32_t k = 0; k < 3; ++k) mem().f32(record(i) + 0xA4 + 4 * k, p[k]);
        // The index arrives in the fourth argument register and the point goes out through the
        // pointer in the first. An index without an entry gets the zero point.
        fake(game::vram::model_point_world_position).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t index = static_cast<uint32_t>(c->r7);
            asked.push_back(index);
            const gametest::FieldPoint p = points.count(index) ? points[index] : gametest::FieldPoint{};
            for (uint32_t k = 0; k < 3; ++k) mem().f32(static_cast<uint32_t>(c->r4) + 4 * k, p[k]);
        });
        // No encounter by default, so a plain measuring run stays clear of the side marks and the
        // limit check.
        encounter(0, 0);
    }
    void encounter(uint32_t flag, uint32_t phase) {
        fake(game::vram::get_encounter_flag).returns({flag});
        mem().u8(kEncounterPhase, phase);
    }
    // The six words from 0xB0 are the horizontal box, maxima before minima, with its two height
    // words at zero; the next six are the full box. Raw words are compared, so a rounding
    // difference in the last bit fails.
    std::vector<uint32_t> box() {
        std::vector<uint32_t> b;
        for (uint32_t i = 0; i < 12; ++i) b.push_back(mem().u32(kSlot + 0xB0 + 4 * i));
        return b;
    }
    std::map<uint32_t, gametest::FieldPoint> points;
    std::vector<uint32_t> asked;
};

TEST_F(ActorExtents, BoxesInTheRootFrameMatchTheMipsGoldens) {
    // These old values exceed the new maxima, so a routine that widened the boxes without
    // resetting them would keep 99.
    for (uint32_t i = 0; i < 12; ++i) mem().f32(kSlot + 0xB0 + 4 * i, 99.0f);  // last frame's boxes
    run(v::model_extents_update, kParts, kSlot);
    // tests/game/oracle/actor_extents_oracle.c: box_0 .. box_11.
    const std::vector<uint32_t> golden = {0x40B1B124, 0, 0x410418F5, 0xC0A425A7, 0, 0xC10F29E4,
                                          0x406F6725, 0x41400000, 0x40949376, 0xC0A425A7, 0xC0000000, 0xC059B169};
    EXPECT_EQ(box(), golden);
    // The stored points are read straight from the records and leave no trace in asked.
    EXPECT_EQ(asked, (std::vector<uint32_t>{7, 8, 9, 26, 27}));
}

TEST_F(ActorExtents, AnUndrawnVisiblePartEndsTheMeasureWithEmptyBoxes) {
    struct Case {
        uint8_t visible;
        bool zeroed;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        asked.clear();
        // The encounter is set so that the limit check would run, which makes its absence evidence
        // of the early return.
        encounter(1, 5);
        mem().u8(kPlayerSide + kSideByte, 0).u32(gs(game::gs::player_object), kActor);
        // With the word at 0x1C zero, a visible part 8 stops the run after part 7 alone was asked
        // for; a hidden one is passed over, leaving 7, 9, 26 and 27.
        mem().u32(part(8) + 0x1C, 0).u8(part(8) + 0x22, c.visible);
        auto& limit = fake(kLimitCheck);
        run(v::model_extents_update, kParts, kSlot);
        EXPECT_EQ(box() == std::vector<uint32_t>(12, 0), c.zeroed) << int(c.visible);
        EXPECT_EQ(asked.size(), c.zeroed ? 1u : 4u) << "part 8 skipped when hidden";
        EXPECT_EQ(limit.count(), c.zeroed ? 0u : 1u) << "no encounter step after the early end";
    }
}

TEST_F(ActorExtents, FewerThanEightPartsStillTakeTheModelAndStoredPoints) {
    // The loop starts at index 7, so a count of 7 leaves it empty.
    mem().u16(kSlot + 0x0C, 7);
    run(v::model_extents_update, kParts, kSlot);
    EXPECT_EQ(asked, (std::vector<uint32_t>{26, 27}));
    EXPECT_FLOAT_EQ(game::load_f32(rdram(), kSlot + 0xCC), 12.0f) << "stored point of part 9 is horizontal only";
}

TEST_F(ActorExtents, PartTwentyFourIsReadOnlyWhenTheTableHasIt) {
    // With 24 parts the last valid index is 23, so the count has to be checked before entry 24 is
    // followed.
    mem().u32(kParts + 4 * 24, 0);  // past the end of a 24-part table
    mem().u16(kSlot + 0x0C, 24);
    // The loop skips hidden parts, which keeps parts 10 to 23 from adding points of their own.
    for (uint32_t i = 10; i < 24; ++i) mem().u8(part(i) + 0x22, 0);
    run(v::model_extents_update, kParts, kSlot);  // no read through entry 24
    mem().u32(kParts + 4 * 24, part(24)).u16(kSlot + 0x0C, 25);
    // This point lies 100 along x and 2.25 along z from the origin, so u is about 100 x 0.8315 +
    // 2.25 x 0.5556 = 84.4, far above the 5.55 reached without it.
    for (uint32_t k = 0; k < 3; ++k) mem().f32(record(24) + 0xA4 + 4 * k, k == 0 ? 101.5f : 0.0f);
    run(v::model_extents_update, kParts, kSlot);
    EXPECT_GT(game::load_f32(rdram(), kSlot + 0xB0), 50.0f) << "the point of part 24 widens the horizontal box";
}

TEST_F(ActorExtents, TheEncounterStepMarksTheSideAndRunsTheLimitCheck) {
    struct Case {
        uint32_t flag, side_byte, phase, owner_is_player;
        uint32_t marked;  // 0 none, else the side record marked
    };
    // Phases 1 and 13 are accepted, while 0 and 14 just outside them are not. The third and fourth
    // cases block the step by a clear flag and by a nonzero byte at slot + 0x74.
    const Case cases[] = {{1, 0, 1, 1, kPlayerSide}, {1, 0, 13, 0, kOtherSide}, {0, 0, 5, 1, 0},
                          {1, 4, 5, 1, 0},         {1, 0, 0, 1, 0},           {1, 0, 14, 1, 0}};
    for (const Case& c : cases) {
        // A mark stays in memory after a run, so both are cleared or the unmarked cases would see
        // an earlier one.
        mem().u8(kPlayerSide + kSideByte, 0).u8(kOtherSide + kSideByte, 0);
        mem().u32(gs(game::gs::player_object), c.owner_is_player ? kActor : kOther);
        mem().u8(kSlot + 0x74, c.side_byte);
        encounter(c.flag, c.phase);
        auto& limit = fake(kLimitCheck);
        run(v::model_extents_update, kParts, kSlot);
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " byte " << c.side_byte << " phase " << c.phase);
        ASSERT_EQ(limit.count(), c.marked ? 1u : 0u);
        if (c.marked == 0) {
            EXPECT_EQ(mem().u8(kPlayerSide + kSideByte) + mem().u8(kOtherSide + kSideByte), 0);
            continue;
        }
        EXPECT_EQ(mem().u8(c.marked + kSideByte), 6);
        // The run receives only the part table and the slot, so the routine looked this actor up
        // itself.
        EXPECT_EQ(limit.calls()[0].a[0], kActor);
        EXPECT_EQ(limit.calls()[0].a[1], kParts);
    }
}

// Sets the boxes by hand, so the correction is tested apart from the measuring. R, the reference
// point at slot + 0xA4, is (10, 1, -4), and P, the root's position, is (14, 1, -9).
class WallCorrection : public ActorExtents {
protected:
    WallCorrection() {
        mem().u16(record(0) + 0x12, 0x300);
        // The box spans u -1.25 to 2 and v -0.5 to 3. Probe 3 starts at the middle of the
        // smallest-v side, u 0.375 and v -0.5, which the heading turns into a world offset of
        // about (0.034, -0.624) from R.
        mem().f32(kSlot + 0xB0, 2.0f).f32(kSlot + 0xBC, -1.25f).f32(kSlot + 0xB8, 3.0f).f32(kSlot + 0xC4, -0.5f);
        mem().f32(kSlot + 0xA4, 10.0f).f32(kSlot + 0xA8, 1.0f).f32(kSlot + 0xAC, -4.0f);
        mem().f32(record(0) + 4, 14.0f).f32(record(0) + 8, 1.0f).f32(record(0) + 12, -9.0f);
        mem().f32(0x801E3D10, 2.0f);
        // This double is the margin kept short of the hit.
        gametest::put_f64(mem(), 0x801E3D18, 0.75);
        mem().u8(kEncounterPhase, 5);
    }
    // Probes answered by their index: hits at the given points.
    void hits(std::map<size_t, gametest::FieldPoint> at) {
        // A segment is recorded before it is answered, so size minus one is the index of the
        // current probe. The map is copied into the script because the script is used after this
        // call has returned.
        script_segments(game::vram::segment_hit_test_filter0, [this, at](const gametest::FieldSegment&) {
            const auto it = at.find(segments.size() - 1);
            FieldHit h;
            if (it != at.end()) h.hit = true, h.resolved = it->second, h.type = 1;
            return h;
        });
    }
    uint32_t pos(uint32_t k) { return mem().u32(record(0) + 4 + 4 * k); }
    gametest::FieldPoint load_origin() {
        return {game::load_f32(rdram(), kSlot + 0xA4), game::load_f32(rdram(), kSlot + 0xA8),
                game::load_f32(rdram(), kSlot + 0xAC)};
    }
};

// Probe 3 starts at (10.034, 6, -4.624) and hits 2.02 away. Taking off 0.75 leaves 1.27, a factor
// of 0.629 on the offset (1.466, 0.2, -1.376), and the shortened offset is added to R, so x
// becomes 10.922. The hit of probe 1 has no effect.
TEST_F(WallCorrection, TheLastProbeThatHitsPutsThePartAMarginShortOfIt) {
    hits({{1, {50.0f, 50.0f, 50.0f}}, {3, {11.5f, 6.2f, -6.0f}}});
    EXPECT_EQ(run(v::combatant_wall_correction, kActor, kParts), 1u);
    ASSERT_EQ(segments.size(), 4u);
    // tests/game/oracle/actor_extents_oracle.c: wall_start, wall_x .. wall_z.
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[3].from[0]), 0x41208B54u);
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[3].from[1]), 0x40C00000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[3].from[2]), 0xC093F869u);
    EXPECT_FLOAT_EQ(segments[3].to[0] - segments[3].from[0], 4.0f) << "from R to P along the same offset";
    EXPECT_EQ(pos(0), 0x412EBFBBu);
    EXPECT_EQ(pos(1), 0x3F9018E4u);
    EXPECT_EQ(pos(2), 0xC09BAF8Fu);
}

TEST_F(WallCorrection, NothingMovesBeforePhaseFiveOrWithoutAHit) {
    // A hit is on offer, so the result of 0 and the empty segment list come from the phase alone.
    hits({{0, {11.0f, 6.0f, -5.0f}}});
    mem().u8(kEncounterPhase, 4);
    EXPECT_EQ(run(v::combatant_wall_correction, kActor, kParts), 0u);
    EXPECT_TRUE(segments.empty());
    hits({});
    mem().u8(kEncounterPhase, 5);
    EXPECT_EQ(run(v::combatant_wall_correction, kActor, kParts), 0u);
    EXPECT_EQ(segments.size(), 4u);
    EXPECT_EQ(game::load_f32(rdram(), record(0) + 4), 14.0f);
    EXPECT_EQ(game::load_f32(rdram(), record(0) + 12), -9.0f);
}

TEST_F(WallCorrection, AHitAtTheStartPutsThePartOnTheReferencePoint) {
    // A zero box: the four probes are one segment; probe 0 hits at its start.
    for (uint32_t o : {0xB0u, 0xB8u, 0xBCu, 0xC4u}) mem().f32(kSlot + o, 0.0f);
    // The probes run 5 above R, so this hit is their exact start and the distance is 0. Taking the
    // margin off would give a negative length; the part lands on R instead.
    hits({{0, {10.0f, 6.0f, -4.0f}}});
    EXPECT_EQ(run(v::combatant_wall_correction, kActor, kParts), 1u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(segments[i].from, segments[0].from);
    EXPECT_EQ(game::load_f32(rdram(), record(0) + 4), 10.0f);
    EXPECT_EQ(game::load_f32(rdram(), record(0) + 8), 1.0f);
    EXPECT_EQ(game::load_f32(rdram(), record(0) + 12), -4.0f);
}

}  // namespace actor_extents_test

namespace actor_extents_test {

// A synthetic scene-5 encounter frame through the main segment's actor
// routines: the point pass measures the boxes, and the pair update corrects
// a combatant pushed into a wall.
TEST_F(WallCorrection, AnEncounterFrameMeasuresTheBoxesAndCorrectsAPushIntoAWall) {
    mem().u16(gs(game::gs::scene_id), 5).u8(kActor + 0x63, 1).u8(kOther + 0x63, 1);
    mem().u32(gs(game::gs::player_object), kActor).u32(gs(game::gs::player_root_part), part(0));
    mem().u32(gs(game::gs::other_object), kOther).u32(gs(0xF0), part(1));
    mem().u16(record(0) + 0x12, 0).f32(record(0) + 4, 10.0f).f32(record(0) + 8, 1.0f).f32(record(0) + 12, -4.0f);
    // Phase 5 suits both halves of the frame: the side is marked from phase 1 on, but the
    // correction refuses phase 4.
    encounter(1, 5);
    // With heading 0, u is the plain x offset, 12.5 - 10 = 2.5, and the fixture's other points all
    // have an x below the root's.
    points[26] = {12.5f, 1.0f, -4.0f};  // the model reaches 2.5 ahead of its root
    auto& limit = fake(kLimitCheck);
    run(game::vram::actor_point_positions, kParts, kSlot);
    EXPECT_EQ(load_origin(), (gametest::FieldPoint{10.0f, 1.0f, -4.0f}));
    EXPECT_EQ(limit.count(), 1u) << "the boxes were measured in the encounter";
    EXPECT_EQ(mem().u8(kPlayerSide + kSideByte), 6);
    const float max_u = game::load_f32(rdram(), kSlot + 0xB0);
    EXPECT_EQ(max_u, 2.5f);
    // The encounter code pushes the root 6.0 units along +x, through a wall at x = 13.
    auto& side = fake(0x80223ED4).does([this](uint8_t*, vuderu_context*) { mem().f32(record(0) + 4, 16.0f); });
    hits({{0, {13.0f, 6.0f, -4.0f}}});
    run(game::vram::encounter_pair_update, kActor, kParts);
    EXPECT_EQ(side.count(), 1u);
    EXPECT_EQ(segments.size(), 4u);
    const float x = game::load_f32(rdram(), record(0) + 4);
    // An uncorrected root would still be at 16, above this bound of 15.5.
    EXPECT_LT(x, 13.0f + max_u) << "moved back out of the wall";
    EXPECT_GE(x, 10.0f);
}

}  // namespace actor_extents_test
