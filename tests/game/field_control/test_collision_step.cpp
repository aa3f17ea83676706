// The player's collision step: the probes swept in table order against scripted
// queries, the pushes kept and applied, the result word and the contact flags;
// and the surface rules by hit type.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "tests/game/field_control/field_fixture.h"

namespace collision_step_test {

namespace v = game::field_control::vram;
using gametest::FieldHit;
using gametest::FieldPoint;
using gametest::FieldSegment;

constexpr uint32_t kMask = 0x801BCAB0, kResult = 0x801BCAB4, kStateBits = 0x801BCAE0, kSnapshot = 0x801BCAE2;
constexpr uint32_t kAction = 0x801BCAE5, kFloorType = 0x801BCAE6, kFrontType = 0x801BCAE7, kContact = 0x801BCAE8;
constexpr uint32_t kWallNormal = 0x801BCAD4, kFloorNormal = 0x801BCAC8;
constexpr uint32_t kEventCode = 0x801BBD94, kEventWord = 0x801BBD98, kSurfaceEvents = 0x8017DC42;
constexpr uint32_t kSlotRecord = 0x80309000, kWall = 0x8030A000, kThing = 0x8030B000;
constexpr FieldPoint kUp{0, 1, 0};

class CollisionStep : public gametest::FieldTest {
protected:
    CollisionStep() {
        mem().u32(kPlayer + 0x2C, 0x300).u32(kPlayer + 0x5C, kSlotRecord).u32(kSlotRecord + 0x1C, 0x1680001);
        put_f64(mem(), 0x801E2ED8, 0.5);
        mem().u32(kMask, 0);
        answer_ = [](const FieldSegment&) { return FieldHit{}; };
        script_segments(v::field_segment_blocked, [this](const FieldSegment& s) { return answer_(s); });
    }
    // Probe of direction `bit` from s to e (its index comes from the fixture's table).
    void probe(uint32_t bit, FieldPoint s, FieldPoint e) {
        const uint32_t index = 15 - static_cast<uint32_t>(std::countr_zero(bit));
        for (uint32_t i = 0; i < 3; ++i)
            mem().f32(0x801BC930 + 0x40 * i + 4 * index, s[i]).f32(0x801BC9F0 + 0x40 * i + 4 * index, e[i]);
        mem().u32(kMask, mem().u32(kMask) | bit);
    }
    // Hits by the segment's end point.
    void hits(std::map<FieldPoint, FieldHit> by_end) {
        answer_ = [by_end](const FieldSegment& s) {
            const auto it = by_end.find(s.to);
            return it == by_end.end() ? FieldHit{} : it->second;
        };
    }
    uint32_t step() {
        run(v::player_collision_step, kPlayer);
        return mem().u32(kPlayer + 0x58);
    }
    uint32_t resolve() { return run(v::player_collision_resolve, kPlayer); }
    FieldPoint player() { return {f32(kState + 4), f32(kState + 8), f32(kState + 12)}; }

    std::function<FieldHit(const FieldSegment&)> answer_;
};

TEST_F(CollisionStep, WithoutProbesOnlyTheContactFlagsMove) {
    mem().u32(kPlayer + 0x30, 0x4 | 0x8 | 0x40).u32(kPlayer + 0x58, 0x1234);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u32(kPlayer + 0x30), 0x42u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u32(kPlayer + 0x30), 0x40u);
    EXPECT_EQ(player(), (FieldPoint{10, 2, -5}));
    mem().u32(kPlayer + 0x2C, 0x200);
    mem().u32(kPlayer + 0x30, 4);
    step();
    EXPECT_EQ(mem().u32(kPlayer + 0x30), 4u) << "collision step disabled: nothing";
}

TEST_F(CollisionStep, FloorLiftByThePushBelowOneElseByTheResolvedPoint) {
    probe(1, {10, 20, -5}, {10, 2, -5});
    // The ground test ends 1.0 below the probe end.
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 0.5f, 0}, .resolved = {0, 9, 0}}}});
    mem().f32(kPlayer + 0x44, -3.0f);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(player(), (FieldPoint{10, 2.5f, -5}));
    EXPECT_EQ(mem().u32(kPlayer + 0x30) & 4, 4u);
    EXPECT_EQ(f32(kPlayer + 0x44), 0.0f);
    EXPECT_EQ(f32(kFloorNormal + 4), 1.0f);
    EXPECT_EQ(mem().u8(kFloorType), 3u);
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 1.0f, 0}, .resolved = {0, 4, 0}}}});
    place_player(10, 2, -5, 0);
    step();
    EXPECT_EQ(player(), (FieldPoint{10, 5, -5})) << "R.y - (E.y - 1)";
    // Type 9 is no floor; a type-5 floor becomes the contact object.
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 9, .normal = kUp, .delta = {0, 0.5f, 0}}}});
    place_player(10, 2, -5, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u8(kFloorType), 9u);
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 5, .normal = kUp, .delta = {0, 0.5f, 0}, .object = kThing}}});
    step();
    EXPECT_EQ(mem().u32(kContact), kThing);
    mem().u8(gs(game::gs::standing_block), 1);
    step();
    EXPECT_EQ(mem().u32(kContact), 0u);
}

TEST_F(CollisionStep, TheLargerPushWinsAndTiesKeepTheFirst) {
    probe(4, {10, 20, -5}, {8, 20, -5});
    probe(8, {10, 20, -5}, {12, 20, -5});
    const FieldPoint wall{-1, 0, 0};
    for (float second : {2.0f, 3.0f, 4.0f}) {
        hits({{{8, 20, -5}, FieldHit{.hit = true, .type = 1, .normal = wall, .delta = {-3, 0, 0}}},
              {{12, 20, -5}, FieldHit{.hit = true, .type = 1, .normal = wall, .delta = {second, 0, 0}}}});
        place_player(10, 2, -5, 0);
        mem().u32(kState + 0x10, 0x41200000).u32(kState + 0x14, 0x41300000);
        EXPECT_EQ(step(), 0xCu);
        EXPECT_EQ(player()[0], 10.0f + (second > 3.0f ? second : -3.0f)) << second;
        EXPECT_EQ(mem().u32(kState + 0x10), 0x41200000u) << "the push moves x, y and z only";
        EXPECT_EQ(mem().u32(kState + 0x14), 0x41300000u);
        EXPECT_EQ(mem().u32(kPlayer + 0x30) & 8, 8u) << "a wall with normal y 0 is too steep";
    }
    // The push applies only with bit 0x200; without it the result is 0 but the word is kept.
    mem().u32(kPlayer + 0x2C, 0x100);
    place_player(10, 2, -5, 0);
    EXPECT_EQ(resolve(), 0u);
    EXPECT_EQ(mem().u32(kResult), 0xCu);
    EXPECT_EQ(player(), (FieldPoint{10, 2, -5}));
}

TEST_F(CollisionStep, SqueezedBetweenFloorAndCeilingGoesBackToTheOlderTrackPoint) {
    probe(1, {10, 20, -5}, {10, 2, -5});
    probe(0x20, {10, 20, -5}, {10, 40, -5});
    mem().f32(0x801E402C, 1.0f).f32(0x801E4030, 2.0f).f32(0x801E4034, 3.0f);
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 0.5f, 0}}},
          {{10, 41, -5}, FieldHit{.hit = true, .type = 3, .normal = {0, -1, 0}, .delta = {0, -2.0f, 0}}}});
    EXPECT_EQ(resolve(), 0u);
    EXPECT_EQ(player(), (FieldPoint{1, 2, 3}));
    // Squeezed with no player root part: nothing is put back, the result is still 0.
    mem().u32(0x801BBCD0, 0);
    place_player(10, 2, -5, 0);
    EXPECT_EQ(resolve(), 0u);
    EXPECT_EQ(player(), (FieldPoint{10, 2, -5}));
    mem().u32(0x801BBCD0, kRoot);
    // The ceiling alone lowers the player even after a floor push elsewhere.
    mem().u32(kMask, 0x20);
    place_player(10, 2, -5, 0);
    EXPECT_EQ(resolve(), 0x20u);
    EXPECT_EQ(player()[1], 0.0f);
}

TEST_F(CollisionStep, FloorTypes22And26DiscardTheLiftAndDoNotGround) {
    probe(1, {10, 20, -5}, {10, 2, -5});
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 22, .normal = kUp, .delta = {0, 0.5f, 0}}}});
    mem().f32(kPlayer + 0x44, -3.0f);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u16(kStateBits), 0x8000u);
    EXPECT_EQ(f32(kPlayer + 0x44), -3.0f);
    // Type 26 while 0x8017DC42 is 0: marked, stood on, but the lift is discarded at the end.
    mem().u16(kStateBits, 0);
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 26, .normal = kUp, .delta = {0, 0.5f, 0}}}});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(mem().u16(kStateBits), 0x8000u);
    EXPECT_EQ(player()[1], 2.0f);
    EXPECT_EQ(mem().u32(kPlayer + 0x30) & 4, 0u);
    // With 0x8017DC42 set and an ordinary motion: the event word, bit 1, the snapshot, no floor.
    mem().u16(kStateBits, 0x40).u16(kSurfaceEvents, 1);
    hits({{{10, 1, -5}, FieldHit{.hit = true, .type = 26, .normal = kUp, .delta = {0, 0.5f, 0}, .object = kThing}}});
    EXPECT_EQ(resolve(), 0u);
    EXPECT_EQ(mem().u32(kEventWord), kThing);
    EXPECT_EQ(mem().u16(kStateBits), 0x41u);
    EXPECT_EQ(mem().u16(kSnapshot), 0x240u);
    // The player-state bit 1 now holds the front and wall probes back.
    probe(2, {10, 20, -5}, {10, 20, 0});
    hits({{{10, 20, 0}, FieldHit{.hit = true, .type = 1, .delta = {0, 0, -1}}}});
    EXPECT_EQ(resolve(), 0u);
}

TEST_F(CollisionStep, Type26WallsRaiseTheEventUnlessMarkedOrHeld) {
    probe(0x10, {10, 20, -5}, {10, 20, -8});
    hits({{{10, 20, -8}, FieldHit{.hit = true, .type = 26, .normal = {0, 0, 1}, .delta = {0, 0, 1}, .object = kThing}}});
    mem().u16(kSurfaceEvents, 1).u16(kStateBits, 0x20);
    EXPECT_EQ(resolve(), 0u) << "the event ends the row: no push";
    EXPECT_EQ(mem().u32(kEventWord), kThing);
    EXPECT_EQ(mem().u16(kSnapshot), 0x20u) << "the walls' snapshot has no 0x200";
    for (uint16_t held : {0x1000, 0x8000}) {
        mem().u32(kEventWord, 0).u16(kStateBits, held);
        EXPECT_EQ(resolve(), 0x10u) << "an ordinary wall while " << held;
        EXPECT_EQ(mem().u32(kEventWord), 0u);
    }
    mem().u16(kStateBits, 0).u32(kSlotRecord + 0x1C, 0x1680013);
    EXPECT_EQ(resolve(), 0x10u) << "carried motions pass it as a wall";
}

// Without surface events (0x8017DC42 is 0) a type-26 wall only marks the
// player-state halfword with 0x8000 and pushes as an ordinary wall.
TEST_F(CollisionStep, WithoutSurfaceEventsAType26WallIsMarkedAndPushes) {
    probe(0x10, {10, 20, -5}, {10, 20, -8});
    hits({{{10, 20, -8}, FieldHit{.hit = true, .type = 26, .normal = {0, 0, 1}, .delta = {0, 0, 1}, .object = kThing}}});
    mem().u16(kSurfaceEvents, 0).u16(kStateBits, 0x20).u32(kEventWord, 0).u16(kSnapshot, 0x7777);
    EXPECT_EQ(resolve(), 0x10u);
    EXPECT_EQ(mem().u16(kStateBits), 0x8020u);
    EXPECT_EQ(player()[2], -4.0f) << "pushed by the wall";
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    EXPECT_EQ(mem().u16(kSnapshot), 0x7777u);
}

TEST_F(CollisionStep, TheRightSideFallsBackToTheLeftSidesRawPush) {
    probe(0x400, {10, 20, -5}, {8, 20, -3});
    probe(0x800, {10, 20, -5}, {12, 20, -3});
    hits({{{8, 20, -3}, FieldHit{.hit = true, .type = 1, .normal = {1, 0, 0}, .delta = {1.5f, 0, 0.25f}, .resolved = {9, 20, -3}}}});
    EXPECT_EQ(resolve(), 0x400u);
    // Resolved point push would be +1 on x; the raw push 1.5 replaces it, z keeps
    // the raw 0.25 too (the resolved point gave 0).
    EXPECT_EQ(player(), (FieldPoint{11.5f, 2, -4.75f}));
    // Type 26 is ignored by the side probes.
    place_player(10, 2, -5, 0);
    hits({{{8, 20, -3}, FieldHit{.hit = true, .type = 26, .normal = {1, 0, 0}, .delta = {1.5f, 0, 0}}}});
    EXPECT_EQ(resolve(), 0u);
}

TEST_F(CollisionStep, WallSlopeUsesTheLastSavedWallNormal) {
    probe(0x10, {10, 20, -5}, {10, 20, -8});
    mem().f32(kWallNormal, 0.0f).f32(kWallNormal + 4, 0.9f).f32(kWallNormal + 8, 0.1f);
    hits({{{10, 20, -8}, FieldHit{.hit = true, .type = 1, .normal = {0, 0, 0}, .delta = {0, 0, 1}}}});
    mem().f32(kPlayer + 0x44, -3.0f);
    EXPECT_EQ(step(), 0x10u);
    EXPECT_EQ(mem().u32(kPlayer + 0x30) & 0xC, 4u) << "a gentle saved normal grounds";
    EXPECT_EQ(f32(kPlayer + 0x44), 0.0f);
    mem().f32(kWallNormal + 4, 0.0f).f32(kWallNormal + 8, 0.0f);
    step();
    EXPECT_EQ(mem().u32(kPlayer + 0x30) & 0xC, 0u) << "no normal at all: 5.0, no flag";
}

TEST_F(CollisionStep, AProbeTableWithoutItsEndStopsAtTheEndOfRdram) {
    // Rows of bit 0x101 (not one direction: skipped) to the end of RDRAM; the
    // player's words planted again among them hold no zero halfword.
    std::fill(rdram() + (gametest::fc::kProbeDirections & 0x7FFFFF), rdram() + 0x800000, 0x01);
    mem().u32(kPlayer + 0x24, kRoot).u32(kRoot + 0x2C, kState).u32(kPlayer + 0x30, 0x01010105);
    testing::internal::CaptureStderr();
    EXPECT_EQ(step(), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("player_collision_resolve (0x801C5A5C): the probe direction table"),
              std::string::npos);
    EXPECT_EQ(mem().u32(kPlayer + 0x30), 0x01010103u) << "the flag shift, then nothing";
}

class SurfaceRules : public CollisionStep {
protected:
    SurfaceRules() {
        probe(1, {10, 20, -5}, {10, 2, -5});
        probe(2, {10, 20, -5}, {10, 20, 0});
    }
    // The floor found (or not), the front probe hitting `type`, the side sweeps hitting `side_type`.
    void front(uint8_t type, bool ground, uint8_t side_type) {
        answer_ = [=](const FieldSegment& s) {
            if (s.to == FieldPoint{10, 1, -5})
                return ground ? FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 0.5f, 0}} : FieldHit{};
            if (s.to[0] == 10 && s.to[2] == 0) return FieldHit{.hit = true, .type = type, .delta = {0, 0, -1}, .object = kWall};
            if (s.from[0] != 10) return FieldHit{.hit = true, .type = side_type, .object = kThing};  // the side sweeps
            return FieldHit{};
        };
    }
};

TEST_F(SurfaceRules, FrontContactActionsByType) {
    struct Case {
        uint8_t type;
        bool ground;
        uint8_t side, pending;
        uint32_t contact_before;
        uint8_t action;
        uint32_t contact;
    } cases[] = {
        {11, true, 11, 0, 0, 42, kThing},   {12, true, 12, 0, 0, 45, kThing},  {11, false, 11, 0, 0, 0, 0},
        {11, true, 3, 0, 0, 0, 0},          {27, true, 0, 0, 0, 10, kWall},    {10, true, 0, 0, 0, 11, kWall},
        {23, true, 23, 0, 0, 13, kThing},   {28, true, 28, 7, 0, 13, 0},       {21, true, 0, 0, 0, 0, 0},
        {27, false, 0, 0, kWall, 0, kWall},  {4, true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mem().u8(kAction, c.pending).u32(kContact, c.contact_before).u16(kStateBits, 0);
        front(c.type, c.ground, c.side);
        place_player(10, 2, -5, 0);
        resolve();
        EXPECT_EQ(mem().u8(kFrontType), c.type);
        EXPECT_EQ(mem().u8(kAction), c.pending != 0 && c.action != 13 ? c.pending : c.action) << int(c.type);
        EXPECT_EQ(mem().u32(kContact), c.contact) << int(c.type);
    }
}

// Types 11, 12, 23 and 28 act only when both side sweeps hit: one side alone
// (the first or the second sweep) leaves the action and the contact object.
// A type-26 front without surface events: the mark 0x8000 and nothing else
// (no event word, no snapshot, no action); with 0x8000 already set the type
// rules run on it as an ordinary type.
TEST_F(SurfaceRules, AType26FrontWithoutSurfaceEventsIsOnlyMarked) {
    mem().u16(kSurfaceEvents, 0).u16(kStateBits, 0).u32(kEventWord, 0).u16(kSnapshot, 0x7777).u8(kAction, 0).u32(kContact, 0);
    front(26, true, 0);
    place_player(10, 2, -5, 0);
    resolve();
    EXPECT_EQ(mem().u16(kStateBits) & 0x8000, 0x8000u);
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    EXPECT_EQ(mem().u16(kSnapshot), 0x7777u);
    EXPECT_EQ(mem().u8(kAction), 0u);
    EXPECT_EQ(mem().u32(kContact), 0u);
}

// Nine motions end the front rules before the types act (type 27 would set
// action 10 and the wall as contact object); other motions do not.
TEST_F(SurfaceRules, NineMotionsHoldTheFrontContactRules) {
    for (const uint32_t motion : {0x168004Cu, 0x168004Fu, 0x1680050u, 0x168002Au, 0x1680053u, 0x168003Au, 0x168003Bu, 0x1680051u,
                                  0x1680052u, 0x168004Du, 0x1680001u}) {
        SCOPED_TRACE(motion);
        const bool held = motion != 0x168004D && motion != 0x1680001;
        mem().u32(kSlotRecord + 0x1C, motion).u8(kAction, 0).u32(kContact, 0).u16(kStateBits, 0);
        front(27, true, 0);
        place_player(10, 2, -5, 0);
        resolve();
        EXPECT_EQ(mem().u8(kAction), held ? 0u : 10u);
        EXPECT_EQ(mem().u32(kContact), held ? 0u : kWall);
    }
}

TEST_F(SurfaceRules, OneSideSweepAloneGivesNoContactAction) {
    for (uint8_t type : {11, 12, 23, 28}) {
        for (int hitting : {1, 2}) {
            SCOPED_TRACE(testing::Message() << int(type) << " side " << hitting);
            mem().u8(kAction, 0).u32(kContact, 0).u16(kStateBits, 0);
            auto sweeps = std::make_shared<int>(0);
            answer_ = [=](const FieldSegment& s) {
                if (s.to == FieldPoint{10, 1, -5}) return FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 0.5f, 0}};
                if (s.to[0] == 10 && s.to[2] == 0) return FieldHit{.hit = true, .type = type, .delta = {0, 0, -1}, .object = kWall};
                if (s.from[0] != 10) {
                    ++*sweeps;
                    if (*sweeps == hitting) return FieldHit{.hit = true, .type = type, .object = kThing};
                }
                return FieldHit{};
            };
            place_player(10, 2, -5, 0);
            resolve();
            EXPECT_EQ(*sweeps, 2) << "two side sweeps";
            EXPECT_EQ(mem().u8(kAction), 0u);
            EXPECT_EQ(mem().u32(kContact), 0u);
        }
    }
    // By place: facing +z, the sweeps start 3 to either side in x; a wall on
    // one side alone (x above or below the probe's 10) gives no action.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "the side above x 10" : "the side below x 10");
        mem().u8(kAction, 0).u32(kContact, 0).u16(kStateBits, 0);
        std::vector<float> starts;
        answer_ = [&starts, right](const FieldSegment& s) {
            if (s.to == FieldPoint{10, 1, -5}) return FieldHit{.hit = true, .type = 3, .normal = kUp, .delta = {0, 0.5f, 0}};
            if (s.to[0] == 10 && s.to[2] == 0) return FieldHit{.hit = true, .type = 11, .delta = {0, 0, -1}, .object = kWall};
            if (s.from[0] != 10) {
                starts.push_back(s.from[0]);
                if ((s.from[0] > 10) == right) return FieldHit{.hit = true, .type = 11, .object = kThing};
            }
            return FieldHit{};
        };
        place_player(10, 2, -5, 0);
        resolve();
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_FLOAT_EQ(std::max(starts[0], starts[1]), 13.0f) << "one sweep 3 to one side";
        EXPECT_FLOAT_EQ(std::min(starts[0], starts[1]), 7.0f) << "and one 3 to the other";
        EXPECT_EQ(mem().u8(kAction), 0u);
        EXPECT_EQ(mem().u32(kContact), 0u);
    }
}

TEST_F(SurfaceRules, FrontEventsOnlyWithoutContactObjectInFreeMode) {
    for (uint8_t type : {6, 7}) {
        mem().u16(kEventCode, 0).u32(kContact, 0).u8(kAction, 0);
        mem().f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x48, 4.0f);
        front(type, true, 0);
        resolve();
        EXPECT_EQ(mem().u16(kEventCode), type == 6 ? 1u : 2u);
        EXPECT_EQ(mem().u32(kEventWord), kWall);
        EXPECT_EQ(f32(kPlayer + 0x40), 0.0f);
        // Without ground under it (the floor's standing rule would clear it first).
        mem().u16(kEventCode, 0).u32(kContact, kThing);
        front(type, false, 0);
        resolve();
        EXPECT_EQ(mem().u16(kEventCode), 0u) << "a contact object holds the front rules";
    }
    mem().u32(kContact, 0).u16(kEventCode, 0).u16(gs(game::gs::field_mode), 2);
    resolve();
    EXPECT_EQ(mem().u16(kEventCode), 0u) << "not in free mode";
}

TEST_F(SurfaceRules, LiftByType13OnlyForTheClimbingMotions) {
    probe(0x40, {10, 20, -5}, {10, 3, -2});
    mem().u32(kMask, 0x40);
    answer_ = [](const FieldSegment& s) {
        return s.to == FieldPoint{10, 3, -2} ? FieldHit{.hit = true, .type = 13, .normal = {0, 0, -1}, .delta = {0, 0, -1}} : FieldHit{};
    };
    EXPECT_EQ(resolve(), 0x40u);
    mem().u32(kSlotRecord + 0x1C, 0x168003F);
    place_player(10, 2, -5, 0);
    EXPECT_EQ(resolve(), 0u);
    EXPECT_EQ(player()[1], 4.5f) << "lifted by 2.5, no push";
}

}  // namespace collision_step_test
