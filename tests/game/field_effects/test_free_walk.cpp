// The free-walk actor (creation, its parts' values, the player placed on the
// entry point, the stick walk with gravity and collision, the return from
// shapes of type 6 and 7) and the object nudger over the class-2 list.
#include <cmath>

#include "game/vram/field_effects.h"
#include "tests/game/field_effects/mover_fixture.h"

namespace free_walk_test {

using namespace gametest;
namespace v = game::field_effects::vram;

// The tests drive an actor through its states one hook at a time: creation, setting up its parts,
// placing the player, then walking. State changes go to a fake that only records them, so a test
// checks which hook would come next and runs it itself. Pad input is written straight into guest
// memory, and collisions come from scripted segment tests. The nudger tests reuse the same pad and
// selection byte on a linked list of three children.
constexpr uint32_t kPad = 0x80089474;
constexpr uint32_t kSelection = 0x801E4A90;
constexpr uint32_t kObject = 0x80640000, kSlot = 0x80640100, kTable = 0x80640400, kWalkParts = 0x80641000;

class FreeWalk : public MoverTest {
protected:
    FreeWalk() {
        states = &fake(game::vram::object_set_state);
        mem().fill(kPad, 0x20, 0).fill(kObject, 0xB4, 0);
        // The entry point's position and heading; the values are distinctive so that a player
        // placed or sent back there can be told from one left at the origin.
        mem().f32(0x801BBD88, -7.0f).f32(0x801BBD8C, 1.5f).f32(0x801BBD90, 12.0f).u16(0x801BBC20, 0x345);
        fake(game::vram::point_hit_test).returns({0});
    }
    Fake* states = nullptr;
};

TEST_F(FreeWalk, InitNumbersTheObjectAndMakesItThePlayersKind41Actor) {
    // The object gets the low byte of the counter, 0xFF, while the counter itself is 16 bits wide
    // and must carry into its high byte, giving 0x1300.
    mem().u16(0x801BBCF4, 0x12FF);
    Fake& create = fake(game::vram::create_kind_actor_default);
    run(v::free_walk_actor_init, kObject);
    EXPECT_EQ(mem().u8(kObject + 0x35), 0xFF);
    EXPECT_EQ(mem().u16(0x801BBCF4), 0x1300);
    ASSERT_EQ(create.count(), 1u);
    // The fifth argument travels on the stack: it is the ready hook, which the next test runs by
    // hand with the parts table.
    const FakeCall& c = create.calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
              (std::vector<uint32_t>{kObject, 41, 0, 0, v::free_walk_actor_ready}));
}

TEST_F(FreeWalk, ReadyGivesPartsTheirValuesAndBitOneToEveryPart) {
    const uint32_t floats[] = {0x801E3B7C, 0x801E3B80, 0x801E3B84, 0x801E3B88, 0x801E3B24,
                               0x801E3B28, 0x801E3B2C, 0x801E3B30, 0x801E3B34};
    // Distinct values from 100 to 108 show which global a part's float was read from.
    for (uint32_t i = 0; i < std::size(floats); ++i) mem().f32(floats[i], 100.0f + i);
    constexpr uint32_t kCount = 20;
    mem().u32(kObject + 0x5C, kSlot).u16(kSlot + 0x0C, kCount);
    for (uint32_t i = 0; i < kCount; ++i) {
        const uint32_t part = kWalkParts + 0x200 * i;
        // The hook reaches a record through two pointers, from table to part and from the part's
        // +0x2C to the record. The seeds 0x8000 and -1 reveal whether a field was replaced, merged
        // or left alone.
        mem().u32(kTable + 4 * i, part).u32(part + 0x2C, part + 0x40).u16(part + 0x40 + 0x6C, 0x8000).f32(part + 0x40 + 0x70, -1.0f);
    }
    run(v::free_walk_actor_ready, kObject, kTable);
    // Per part: +0x70 and +0x6C (bit 1 set on all 20).
    const std::pair<float, uint16_t> expected[kCount] = {
        {50.0f, 16 | 2},  {100.0f, 0x332}, {101.0f, 0x332}, {102.0f, 0x332}, {9.5f, 0x332},
        {103.0f, 0x322},  {104.0f, 0x322}, {105.0f, 0x332}, {103.0f, 0x322}, {104.0f, 0x322},
        {105.0f, 0x332},  {106.0f, 0x322}, {107.0f, 0x322}, {108.0f, 0x332}, {106.0f, 0x322},
        {107.0f, 0x322},  {108.0f, 0x332}, {-1.0f, 0x8002}, {-1.0f, 0x8002}, {-1.0f, 0x8002},
    };
    // Parts 0 to 16 lose the seeded 0x8000, so their flags are overwritten. Parts 17 to 19 keep it
    // and their float, and only gain bit 1: 0x8000 | 2 = 0x8002.
    for (uint32_t i = 0; i < kCount; ++i) {
        const uint32_t record = kWalkParts + 0x200 * i + 0x40;
        EXPECT_EQ(f32(record + 0x70), expected[i].first) << "part " << i;
        EXPECT_EQ(mem().u16(record + 0x6C), expected[i].second) << "part " << i;
    }
    ASSERT_EQ(states->count(), 1u);
    EXPECT_EQ(states->calls()[0].a[1], v::free_walk_place_player);
}

TEST_F(FreeWalk, ThePlayerIsPlacedOnTheEntryPoint) {
    // A selection other than zero is needed here, or the reset checked below would pass without
    // any write.
    mem().u8(kSelection, 4);
    run(v::free_walk_place_player, kObject);
    EXPECT_EQ(mem().u8(kSelection), 0);
    EXPECT_EQ(vec(kState + 4).x, -7.0f);
    EXPECT_EQ(vec(kState + 4).y, 1.5f);
    EXPECT_EQ(vec(kState + 4).z, 12.0f);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x345);
    EXPECT_EQ(states->calls().at(0).a[1], v::free_walk_move_player);
}

TEST_F(FreeWalk, WithTheStickAtRestThePlayerOnlyFallsToTheFloor) {
    script_segments(game::vram::segment_hit_test, [](const FieldSegment& s) {
        FieldHit h;
        // The floor lies at y = 0 and is hit only by a segment ending below it, so a fall that
        // stops exactly at 0 meets nothing.
        if (s.to[1] < 0.0f) {
            h.hit = true;
            h.type = 1;
            h.contact = {s.to[0], 0.0f, s.to[2]};
        }
        return h;
    });
    place_player(3.0f, 3.0f, 4.0f, 0x100);
    mem().u16(kPad + 6, static_cast<uint16_t>(40)).u16(kPad + 8, static_cast<uint16_t>(-41)).u8(0x801BBE20, 1);  // inside +-41: no held directions
    // The fall is 2 per call: 3 - 2 = 1, then 1 - 2 = -1 crosses the floor and is put back to 0,
    // and the last call shows that the player rests there.
    const float heights[] = {1.0f, 0.0f, 0.0f};
    for (float h : heights) {
        run(v::free_walk_move_player, kObject);
        EXPECT_EQ(vec(kState + 4).y, h);
        EXPECT_EQ(vec(kState + 4).x, 3.0f);
        EXPECT_EQ(vec(kState + 4).z, 4.0f);
        EXPECT_EQ(mem().u8(0x801BBE20), 0);
    }
    EXPECT_EQ(mem().u16(kState + 0x12), 0x100);
}

TEST_F(FreeWalk, TheStickStepsThePlayerTheWayItFacesAndShapes6And7SendItBack) {
    // Nothing is ever hit here, so the step is not cut short and the player also drops by 2, which
    // explains the y of -2 below.
    script_segments(game::vram::segment_hit_test, [](const FieldSegment&) { return FieldHit{}; });
    for (const auto& [sx, sy, dirs] : {std::tuple{60, 0, 0x100}, std::tuple{0, 70, 0x400}, std::tuple{-50, -50, 0x900}}) {
        SCOPED_TRACE(testing::Message() << sx << " " << sy);
        place_player(0.0f, 0.0f, 0.0f, 0);
        mem().u16(kPad + 6, static_cast<uint16_t>(static_cast<int16_t>(sx))).u16(kPad + 8, static_cast<uint16_t>(static_cast<int16_t>(sy))).u16(kPad + 0xA, static_cast<uint16_t>(dirs));
        mem().u16(0x801BBE22, 0x123);
        run(v::free_walk_move_player, kObject);
        EXPECT_EQ(mem().u8(0x801BBE20), 1);
        // The heading is read back from the player's state, 8192 units to a turn, so the check
        // ties the direction of the step to the stored heading without fixing which heading a
        // stick position gives.
        const double heading = mem().u16(kState + 0x12) * (2.0 * M_PI / 8192.0);
        EXPECT_NEAR(vec(kState + 4).x, 2.0 * std::sin(heading), 1e-3) << "the step along the part's heading";
        EXPECT_NEAR(vec(kState + 4).z, 2.0 * std::cos(heading), 1e-3);
        EXPECT_EQ(vec(kState + 4).y, -2.0f);
    }
    // The step runs into a shape of type 6: its object marked, the player back at the entry.
    const uint32_t shape_owner = 0x80650000;
    mem().fill(shape_owner, 0xB4, 0);
    script_segments(game::vram::segment_hit_test, [&](const FieldSegment& s) {
        FieldHit h;
        // Only a level segment hits, which picks out the horizontal step and leaves the downward
        // fall free.
        if (s.from[1] == s.to[1]) {
            h.hit = true;
            h.type = 6;
            h.contact = s.to;
            h.object = shape_owner;
        }
        return h;
    });
    // The pad still holds the last stick position of the loop above, so the player walks without
    // new input.
    place_player(0.0f, 0.0f, 0.0f, 0);
    run(v::free_walk_move_player, kObject);
    // The shape's type is stored in the object that owns the shape, not in the walking actor.
    EXPECT_EQ(mem().u8(shape_owner + 0x90), 6);
    EXPECT_EQ(vec(kState + 4).x, -7.0f);
    EXPECT_EQ(vec(kState + 4).z, 12.0f);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x345);
}

// Builds the list the nudger walks: the parent's +0x08 gives the first child, a child's first word
// the next one, and zero ends it. A child's +0x24 leads to its part, whose +0x30 leads to the
// record with position and heading. Spacing x by 10 makes a printed or moved child recognisable.
class Nudger : public FreeWalk {
protected:
    static constexpr uint32_t kChildren[3] = {0x80660000, 0x80660200, 0x80660400};
    Nudger() {
        printed = &fake(game::vram::text_print);
        mem().u32(kParent + 0x08, kChildren[0]);
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t o = kChildren[i], p = o + 0x100, r = o + 0x140;
            mem().fill(o, 0x1B0, 0).u32(o, i < 2 ? kChildren[i + 1] : 0).u32(o + 0x24, p).u32(p + 0x30, r);
            mem().f32(r + 4, 10.0f * i).f32(r + 0xC, -2.7f).u16(r + 0x12, 0x800);
        }
    }
    uint32_t rec(uint32_t i) { return kChildren[i] + 0x140; }
    Fake* printed = nullptr;
};

TEST_F(Nudger, SelectionOneIsTheSecondChildTurnedShiftedAndPrinted) {
    // The word at +4 changes the selection and the word at +2 turns and moves the child. The turn
    // has to come first: at 0x801, one unit past a quarter turn, the cosine is slightly negative,
    // which the z check below depends on.
    mem().u16(kPad + 4, 0x0400).u16(kPad + 2, 0x0100 | 0x0008).u8(kSelection, 1);  // 1 - 1 = 0, made 1 again
    run(v::object_nudge_debug);
    EXPECT_EQ(mem().u8(kSelection), 1);
    EXPECT_EQ(mem().u16(rec(1) + 0x12), 0x801);
    EXPECT_EQ(mem().u16(rec(0) + 0x12), 0x800) << "the first child is never selected by 1";
    // 0x0008: x += sin(h), z += cos(h) with the heading after the turn.
    EXPECT_NEAR(vec(rec(1) + 4).x, 10.0f + 1.0f, 1e-3);
    EXPECT_NEAR(vec(rec(1) + 4).z, -2.7f - 0.000767f, 1e-3);
    ASSERT_EQ(printed->count(), 3u);
    const uint32_t formats[3] = {0x801E3B00, 0x801E3B0C, 0x801E3B18};
    // Heading, x and z are printed in this order, the coordinates as whole numbers cut toward
    // zero.
    const int32_t values[3] = {0x801, 11, -2};  // -2.7 printed as -2
    for (uint32_t i = 0; i < 3; ++i) {
        const FakeCall& c = printed->calls()[i];
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
                  (std::vector<uint32_t>{20 + i, 100, 100 + 8 * i, formats[i], static_cast<uint32_t>(values[i])}));
    }
}

TEST_F(Nudger, ASelectionPastTheEndSelectsNothingMovesNothingAndPrintsNothing) {
    // Selection goes from 2 to 3, one past the last index of three children. Turn and move bits
    // are held as well, so the unchanged records show that the input is ignored without a child.
    mem().u16(kPad + 4, 0x0800).u16(kPad + 2, 0x0100 | 0x0001 | 0x0004).u8(kSelection, 2);
    run(v::object_nudge_debug);
    EXPECT_EQ(mem().u8(kSelection), 3);
    EXPECT_EQ(printed->count(), 0u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mem().u16(rec(i) + 0x12), 0x800);
        EXPECT_EQ(vec(rec(i) + 4).x, 10.0f * i);
        EXPECT_EQ(vec(rec(i) + 4).z, -2.7f);
    }
    // Back to the last child.
    mem().u16(kPad + 4, 0x0400).u16(kPad + 2, 0);
    // Selection returns from 3 to 2. With no move bits held, the child keeps x = 10 * 2, so the
    // second print must show exactly 20.
    run(v::object_nudge_debug);
    ASSERT_EQ(printed->count(), 3u);
    EXPECT_EQ(printed->calls()[1].stack[0], 20u);
}

}  // namespace free_walk_test
