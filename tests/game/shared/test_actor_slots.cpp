// Actor slots and kind actors: the slots and the kind rows, creation by side,
// mode and scene, the first-frame set-up, the next state, the self-actor makers
// and the part vectors, over the kernel's objects with the model build and the
// code files' routines faked at their addresses.
#include <bit>
#include <vector>

#include "game/shared/shared_callees.h"
#include "game/state/main_callees.h"
#include "game/vram/shared.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace callee = game::shared_callee;
namespace gs = game::gs;

// Rows are 32 bytes apart and slots 224. Twenty slots take 0x1180 bytes, so the in-use bytes, one
// for each slot, start right behind the last record.
constexpr uint32_t kKindRows = 0x8017D460, kKindInUse = 0x801BEB00, kKindSlots = 0x801BD980;
// The three templates carry different type words, one each for the plain child, the child made
// with mode bit 7, and the encounter child.
constexpr uint32_t kKindChildType = 0x43484C44, kKindHighChildType = 0x48494748, kKindEncounterChildType = 0x454E4343;
constexpr uint32_t kKindModelDesc = 0x80480000, kKindFace = 0x80480100, kKindRowVector = 0x80480200;
constexpr uint32_t kKindParts = 0x80500000;  // a gathered-part table of the test's own

uint32_t slot_record(uint32_t i) { return kKindSlots + 224 * i; }
using gametest::fbits;

// The fixture plants a small kind table and a live caller object, and most tests then go through
// create. Creation finds the kind's row, takes a free slot, fills slot and object from the row,
// and leaves the model and placement to kind_actor_setup, which the tests run by hand.
class KindActors : public MainTest {
protected:
    // The defaults describe a full model: 24 parts are enough for both part vectors, and a zero
    // face means the kind has no face record.
    struct Row {
        uint16_t key;
        uint8_t part_count = 24, marks = 0;
        uint32_t face = 0;
    };
    void SetUp() override {
        plant_area(80, 60);
        mem().words(0x8017BDF4, {kKindChildType, 0x100, 0, 0, 0});
        mem().words(0x8017BE08, {kKindHighChildType, 0x100, 0, 0, 0});
        mem().words(0x801E1460, {kKindEncounterChildType, 0x100, 0, 0, 0});
        mem().words(0x8017D08C, {0x11111111, 0x22222222, 0x33333333});
        mem().words(kKindRowVector, {fbits(1.5f), fbits(2.5f), fbits(3.5f)});
        // This is the constant vector for part 18, and the next line plants the one for parts 21
        // to 23. All their values differ from the row vector's, so the x of a call tells which
        // vector was used.
        mem().words(0x8017DC2C, {fbits(-1.0f), fbits(-2.0f), fbits(-3.0f)});
        mem().words(0x8017DC20, {fbits(7.0f), fbits(8.0f), fbits(9.0f)});
        // The order matters, since the row search test expects these positions: 0x111 is row 0 and
        // 250 is row 4.
        rows({{0x111}, {0x122, 12, 1, kKindFace}, {285, 24, 2}, {87}, {250, 30}});
        // The caller is made by the real object_create, as creation hangs child objects under it
        // and the tests follow those links.
        caller = child_in_class(run(vram::object_create, object_template(3, 0x43414C4C, 0x200)), 1);
    }
    void rows(std::initializer_list<Row> list) {
        uint32_t r = kKindRows;
        for (const Row& row : list) {
            mem().words(r, {kKindModelDesc, 0, 0xAAAA0001, 0xBBBB0002, 0, row.face, kKindRowVector, 0});
            // The key at +4 and the halfword after it overwrite the zero word just planted, so
            // this must follow the line above.
            mem().u16(r + 4, row.key).u16(r + 6, 0x1234).u8(r + 0x10, row.part_count).u8(r + 0x11, row.marks);
            mem().u16(r + 0x1C, 0x0777);
            r += 32;
        }
        // The end key goes into the row after the last one; without it the search would run on
        // through whatever follows.
        mem().u16(r + 4, 0xFFFF);
    }
    // The next state and the parameter are the fifth and sixth arguments, which the callee takes
    // from the stack. A next state of 0 asks for the default one.
    uint32_t create(uint32_t kind, uint32_t mode, uint32_t side, uint32_t next = 0, uint32_t parameter = 0x55) {
        return run_args(vram::create_kind_actor, {caller, kind, mode, side, next, parameter});
    }
    // A model of n parts in the test's gathered table, each with a state record.
    void plant_parts(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            // Each part points to its own state record at +0x2C, and both are spaced 0x100 apart,
            // so a write meant for one part cannot land in another's record.
            const uint32_t part = 0x80510000 + 0x100 * i, state = 0x80520000 + 0x100 * i;
            mem().u32(kKindParts + 4 * i, part).u32(part + 0x2C, state).fill(state, 0x80, 0);
            // Every part has a different start value, for example 0x301 for part 3, so a value
            // taken from the wrong index shows up.
            mem().u16(0x8017DBC0 + 2 * i, static_cast<uint16_t>(0x100 * i + 1));
        }
    }
    uint32_t state_of(uint32_t i) { return 0x80520000 + 0x100 * i; }
    uint32_t part(uint32_t i) { return 0x80510000 + 0x100 * i; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }

    uint32_t caller = 0;
};

TEST_F(KindActors, RowsAreFoundByTheLowTwelveBitsUntilTheEndKey) {
    // The upper four bits of a kind are ignored, so 0xF111 finds the row of 0x111. A result of 255
    // means that no row was found.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x111, 0}, {0x122, 1}, {0xF111, 0}, {0x7122, 1}, {250, 4}, {0x333, 255}, {0, 255}};
    for (const auto& [kind, row] : cases) EXPECT_EQ(run(vram::kind_actor_row_index, kind), row) << std::hex << kind;
    // A table without the end key: the search stops after 256 rows.
    for (uint32_t i = 0; i < 300; ++i) mem().u16(kKindRows + 32 * i + 4, 0x444);
    EXPECT_EQ(run(vram::kind_actor_row_index, 0x555), 255u);
    // With equal keys in all rows, the first match wins.
    EXPECT_EQ(run(vram::kind_actor_row_index, 0x444), 0u);
}

TEST_F(KindActors, AChildActorFillsItsSlotAndItsObject) {
    // The 0xEE pattern makes fields that creation leaves alone visible. With bytes 0 and 1 taken,
    // the search for a free slot must give 2.
    mem().fill(slot_record(2), 224, 0xEE).u8(kKindInUse, 1).u8(kKindInUse + 1, 1);  // slot 2 is the first free
    const uint32_t actor = create(0xF122, 1, 1, 0, 0xABCD);
    ASSERT_NE(actor, 0u);
    EXPECT_NE(actor, caller);
    EXPECT_EQ(mem().u32(actor + 0x0C), caller) << "a child of the caller";
    const uint32_t rec = slot_record(2);
    EXPECT_EQ(mem().u8(kKindInUse + 2), 1u);
    // The object keeps only the low 12 bits of the kind, while the slot record keeps them all.
    EXPECT_EQ(mem().u16(actor + 0x36), 0x122u);
    EXPECT_EQ(mem().u32(rec + 0x04), kKindModelDesc);
    EXPECT_EQ(mem().u16(rec + 0x0C), 12u);
    EXPECT_EQ(mem().u16(rec + 0x0E), 0xF122u) << "all 16 bits of the kind";
    EXPECT_EQ(mem().u32(rec + 0x10), 0xAAAA0001u);
    EXPECT_EQ(mem().u32(rec + 0x14), 0xBBBB0002u);
    EXPECT_EQ(mem().u16(rec + 0x1A), 0x0777u);
    // The three words planted at 0x8017D08C are copied to +0x1C, +0x20 and +0x24 of the record.
    EXPECT_EQ(mem().u32(rec + 0x1C), 0x11111111u);
    EXPECT_EQ(mem().u32(rec + 0x24), 0x33333333u);
    EXPECT_EQ(mem().u8(rec + 0x74), 1u);
    // Only the low byte of the row's 0x1234 is stored here.
    EXPECT_EQ(mem().u8(rec + 0x75), 0x34u);
    EXPECT_EQ(mem().u16(rec + 0x9C), 0u);
    EXPECT_EQ(mem().u16(rec + 0x9E), 1u);
    EXPECT_EQ(mem().u16(rec + 0xA0), 1u);
    EXPECT_EQ(mem().u8(rec + 0x30), 0xEEu) << "the record is not cleared first";
    EXPECT_EQ(mem().u32(actor + 0x5C), rec);
    // The object remembers its slot number at +0x60, which release_actor_slot later uses, and its
    // mode at +0x61. The byte at +0x63 stays 0 until the set-up has succeeded.
    EXPECT_EQ(mem().u8(actor + 0x60), 2u);
    EXPECT_EQ(mem().u8(actor + 0x61), 1u);
    EXPECT_EQ(mem().u8(actor + 0x63), 0u);
    EXPECT_EQ(mem().u8(actor + 0x4C), 10u);
    EXPECT_EQ(mem().u8(actor + 0x4D), 18u);
    EXPECT_EQ(mem().u8(actor + 0x4E), 10u);
    EXPECT_EQ(mem().u32(actor + 0x64), 0x8013BCD8u) << "the default next state";
    EXPECT_EQ(mem().u16(actor + 0x70), 0xABCDu);
    // Bit 7 of the mode picks the second template; a next state is kept.
    const uint32_t high = create(0x111, 0x81, 4, 0x80400000);
    EXPECT_EQ(mem().u16(high + 0x36), 0x111u);
    EXPECT_EQ(mem().u32(high + 0x64), 0x80400000u);
}

// Even sides 0 and 2 record the actor as the player, 1 and 3 as the other object, and 4 and 9
// record nothing and get a shared pad record. Side 0 sets the 0x3E0 flags on the actor itself;
// side 2 sets them on the caller instead and gives the actor the 0x1E1 mask.
TEST_F(KindActors, EachSideRecordsTheActorAndItsPadRecord) {
    struct Case {
        uint32_t side, word, slot_word, pad, flags, mask, caller_flags;
    };
    const Case cases[] = {
        {0, gs::player_object, gs::player_slot_record, 0x801BBC8C, 0x3E0, 0, 0},
        {1, gs::other_object, gs::other_slot_record, 0x801BBCAC, 0, 0x1E1, 0},
        {2, gs::player_object, gs::player_slot_record, 0x801BBC8C, 0, 0x1E1, 0x3E0},
        {3, gs::other_object, gs::other_slot_record, 0x801BBCAC, 0, 0x1E1, 0},
        {4, 0, 0, 0x80089474, 0, 0x1E1, 0},
        {9, 0, 0, 0x80089474, 0, 0x1E1, 0},
    };
    // Scene 1 is not an encounter scene, so any 0x3E0 flags seen here come from the side alone.
    mem().u16(gs(gs::scene_id), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The words and the caller's flags survive from one case to the next, and must be zero for
        // the checks below to mean anything.
        mem().u32(caller + 0x2C, 0).u32(gs(gs::player_object), 0).u32(gs(gs::other_object), 0);
        const uint32_t actor = create(0x111, 1, c.side);
        ASSERT_NE(actor, 0u);
        if (c.word != 0) {
            EXPECT_EQ(mem().u32(gs(c.word)), actor);
            EXPECT_EQ(mem().u32(gs(c.slot_word)), mem().u32(actor + 0x5C));
        } else {
            EXPECT_EQ(mem().u32(gs(gs::player_object)) | mem().u32(gs(gs::other_object)), 0u);
        }
        EXPECT_EQ(mem().u32(actor + 0x68), c.pad);
        EXPECT_EQ(mem().u32(actor + 0x2C) & 0x3E0, c.flags);
        EXPECT_EQ(mem().u32(actor + 0x54) & 0x1E1, c.mask);
        EXPECT_EQ(mem().u32(caller + 0x2C), c.caller_flags);
    }
}

TEST_F(KindActors, EncounterScenesMarkEveryActorButThePlayerSides) {
    struct Case {
        uint16_t scene;
        uint8_t encounter;
        uint32_t side, flags;
    };
    // Scenes 5, 10, 11 and 15 mark the actor whatever the encounter flag says. Scene 4 does so
    // only with the flag set, and scene 3 not even then.
    const Case cases[] = {{5, 0, 1, 0x3E0}, {10, 0, 4, 0x3E0}, {11, 0, 3, 0x3E0}, {15, 0, 1, 0x3E0},
                          {4, 0, 1, 0},     {4, 1, 1, 0x3E0},  {3, 1, 1, 0},       {12, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        mem().u16(gs(gs::scene_id), c.scene).u8(gs(gs::encounter_flag), c.encounter);
        const uint32_t actor = create(0x111, 1, c.side);
        EXPECT_EQ(mem().u32(actor + 0x2C) & 0x3E0, c.flags);
        // The slots are freed after each case, so every creation starts from an empty table.
        run(vram::clear_actor_slots);
    }
}

TEST_F(KindActors, TheTwentyFirstActorAndAnUnknownKindGetNothing) {
    // Side 4 is used so that no player or other word is touched while the twenty slots fill up.
    for (uint32_t i = 0; i < 20; ++i) ASSERT_NE(create(0x111, 1, 4), 0u) << i;
    const auto before = children(caller).size();
    EXPECT_EQ(create(0x111, 1, 4), 0u);
    EXPECT_EQ(run(vram::find_free_actor_slot), 255u);
    EXPECT_EQ(children(caller).size(), before) << "no object made";
    // One released slot is taken again.
    const uint32_t seventh = children(caller)[0];
    // Release goes by the number in the object, not by a search, so writing 7 here frees slot 7
    // whichever child this is.
    mem().u8(seventh + 0x60, 7);
    EXPECT_EQ(run(vram::release_actor_slot, seventh), 0u);
    // All other slots are still taken, so the freed one is the only possible answer.
    EXPECT_EQ(run(vram::find_free_actor_slot), 7u);
    const uint32_t again = create(0x122, 1, 4);
    EXPECT_EQ(mem().u8(again + 0x60), 7u);
    run(vram::clear_actor_slots);
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(mem().u8(kKindInUse + i), 0u);
    EXPECT_EQ(create(0x999, 1, 4), 0u);
    EXPECT_EQ(mem().u8(kKindInUse), 0u) << "nothing is reserved for an unknown kind";
}

TEST_F(KindActors, ModesZeroAndTwoMakeTheCallerItself) {
    Fake& set_state = fake(vram::object_set_state);
    // Modes 0, 2 and 0x82 turn the caller into the actor: it is returned as it is, gets
    // kind_actor_setup as its state, and no child appears. Modes 1, 3 and 0x81 in the other tests
    // make a child.
    for (uint32_t mode : {0u, 2u, 0x82u}) {
        EXPECT_EQ(create(0x111, mode, 4), caller);
        EXPECT_EQ(mem().u8(caller + 0x61), mode);
    }
    ASSERT_EQ(set_state.count(), 3u);
    EXPECT_EQ(set_state.calls()[0].a[0], caller);
    EXPECT_EQ(set_state.calls()[0].a[1], vram::kind_actor_setup);
    EXPECT_TRUE(children(caller).empty());
    // The default maker masks its arguments and passes 0x1000.
    Fake& maker = fake(vram::create_kind_actor).returns({0x80123450});
    // The kind is cut to 16 bits and mode and side to 8, so 0x12345111 arrives as 0x5111, 0x1F2 as
    // 0xF2 and 0x304 as 4. The next state goes through whole.
    EXPECT_EQ(run_args(vram::create_kind_actor_default, {caller, 0x12345111, 0x1F2, 0x304, 0x80400000}), 0x80123450u);
    const FakeCall& c = maker.calls().at(0);
    EXPECT_EQ(c.a[1], 0x5111u);
    EXPECT_EQ(c.a[2], 0xF2u);
    EXPECT_EQ(c.a[3], 4u);
    EXPECT_EQ(c.stack[0], 0x80400000u);
    EXPECT_EQ(c.stack[1], 0x1000u);
}

// Everything the set-up calls is faked here, so a test sees which calls were made and with what.
// As object_destroy is a fake too, an actor can still be read after a failed build.
class KindActorSetup : public KindActors {
protected:
    void SetUp() override {
        // The base must come first: it makes the caller with the real kernel routines.
        KindActors::SetUp();
        build = &fake(vram::actor_model_build);
        marks_clear = &fake(vram::part_enable_table_clear);
        entry = &fake(vram::set_root_part_entry_pointer);
        entry2 = &fake(vram::set_root_part_entry_pointer2);
        vectors = &fake(vram::set_parts_vector);
        probes = &fake(vram::object_build_probe_points);
        set_state = &fake(vram::object_set_state);
        destroy = &fake(vram::object_destroy);
        plant_parts(24);
        // A word of -1 here would keep part 18 from getting its constant vector, so it is planted
        // as 0.
        mem().u32(kKindModelDesc + 0x4C, 0);
    }
    Fake *build{}, *marks_clear{}, *entry{}, *entry2{}, *vectors{}, *probes{}, *set_state{}, *destroy{};
};

TEST_F(KindActorSetup, AFailedBuildDestroysTheObjectAndKeepsTheSlot) {
    const uint32_t actor = create(0x111, 1, 0);
    // Any parts planted earlier do not matter here: the result 1 makes the set-up stop after the
    // build and destroy the object, before placement, the done byte or a new state.
    build->returns({1});
    run(vram::kind_actor_setup, actor, kKindParts);
    ASSERT_EQ(build->count(), 1u);
    EXPECT_EQ(build->calls()[0].a[0], actor);
    EXPECT_EQ(build->calls()[0].a[1], slot_record(0));
    EXPECT_EQ(build->calls()[0].a[2], kKindRowVector);
    // The sixth argument of create, 0x55 by default, was kept in the object at +0x70 and reaches
    // the build from there.
    EXPECT_EQ(build->calls()[0].a[3], 0x55u);
    ASSERT_EQ(destroy->count(), 1u);
    EXPECT_EQ(destroy->calls()[0].a[0], actor);
    EXPECT_EQ(mem().u8(kKindInUse), 1u) << "the slot stays taken";
    EXPECT_EQ(mem().u8(actor + 0x63), 0u);
    EXPECT_EQ(set_state->count(), 0u);
}

TEST_F(KindActorSetup, APlayerActorIsPlacedMarkedAndMovesOn) {
    mem().u16(gs(gs::scene_id), 1);
    const uint32_t actor = create(285, 1, 0, 0x80400010);
    mem().f32(gs(gs::entry_x), 1.25f).f32(gs(gs::entry_y), -2.0f).f32(gs(gs::entry_z), 300.0f);
    // The condition face of kind 285 comes from a fixed record at 0x8017D244, with the kind at +0
    // and the base entry at +4.
    mem().u16(gs(gs::entry_heading), 0xF000).u16(0x8017D244, 44).u16(0x8017D248, 48);
    // The mark table is zeroed by hand because the routine that clears it is a fake.
    mem().u32(actor + 0x24, 0x80510000).fill(0x801BD960, 32, 0);
    run(vram::kind_actor_setup, actor, kKindParts);
    EXPECT_EQ(marks_clear->count(), 1u);
    // The row of kind 285 has a mark value of 2, which sets entries 19 and 6 and leaves 7 alone.
    EXPECT_EQ(mem().u8(0x801BD960 + 19), 1u);
    EXPECT_EQ(mem().u8(0x801BD960 + 6), 1u);
    EXPECT_EQ(mem().u8(0x801BD960 + 7), 0u);
    // The entry point goes into the root part's state: x, y and z at +4, +8 and +0xC, the heading
    // at +0x12.
    EXPECT_EQ(f32(state_of(0) + 4), 1.25f);
    EXPECT_EQ(f32(state_of(0) + 8), -2.0f);
    EXPECT_EQ(f32(state_of(0) + 12), 300.0f);
    EXPECT_EQ(mem().u16(state_of(0) + 0x12), 0xF000u);
    EXPECT_EQ(mem().u8(gs(gs::support_switch)), 1u);
    EXPECT_EQ(mem().u8(gs(gs::side_action)), 1u);
    EXPECT_EQ(mem().u32(gs(gs::player_root_part)), 0x80510000u);
    EXPECT_EQ(entry->count(), 1u) << "no face record; kind 285's condition face";
    EXPECT_EQ(entry->calls()[0].a[1], 44u);
    EXPECT_EQ(entry->calls()[0].a[2], 48u);
    EXPECT_EQ(probes->count(), 0u);
    // Each part takes its own start value with bit 2 added for the player, so part 3 gets 0x301 |
    // 2 = 0x303. The next check looks at the place of a 25th part, which must stay 0.
    for (uint32_t i = 0; i < 24; ++i) EXPECT_EQ(mem().u16(state_of(i) + 0x6C), (0x100 * i + 1) | 2) << i;
    EXPECT_EQ(mem().u16(state_of(24 - 1) + 0x6C + 0x100), 0u);
    // The parameter is cleared once the build has used it, and the byte at +0x63 then marks the
    // set-up as done.
    EXPECT_EQ(mem().u16(actor + 0x70), 0u);
    EXPECT_EQ(mem().u8(actor + 0x63), 1u);
    ASSERT_EQ(set_state->count(), 1u);
    EXPECT_EQ(set_state->calls()[0].a[1], 0x80400010u);
    EXPECT_EQ(mem().u32(actor + 0x64), 0u) << "no encounter child in scene 1";
    // Part 18 takes the row vector, parts 21-23 the constant one.
    ASSERT_EQ(vectors->count(), 2u);
    const FakeCall& p18 = vectors->calls()[0];
    EXPECT_EQ(p18.a[0], kKindParts);
    EXPECT_EQ(p18.a[1], fbits(1.5f));
    EXPECT_EQ(p18.a[3], fbits(3.5f));
    // The last argument is a mask with one bit for each part: 1 << 18 is 0x40000, and bits 21 to
    // 23 together are 0xE00000.
    EXPECT_EQ(p18.stack[0], 0x40000u);
    const FakeCall& p21 = vectors->calls()[1];
    EXPECT_EQ(p21.a[1], fbits(7.0f));
    EXPECT_EQ(p21.a[2], fbits(8.0f));
    EXPECT_EQ(p21.stack[0], 0xE00000u);
}

// In scene 10 the other side stands at the area point instead of the entry point. Its row has 12
// parts and a face record, so this also covers the short model and the base face.
TEST_F(KindActorSetup, AnOpponentInSceneTenTakesTheAreaPointAndAnEncounterChild) {
    mem().u16(gs(gs::scene_id), 10);
    const uint32_t actor = create(0x122, 1, 1);
    mem().f32(gs(gs::area_point), 5.0f).f32(gs(gs::area_point) + 4, 6.0f).f32(gs(gs::area_point) + 8, 7.0f);
    // The fourth float is the heading, turned into an integer by dropping the fraction: -123.7
    // becomes -123, stored as 0xFF85.
    mem().f32(gs(gs::area_point) + 12, -123.7f).u32(actor + 0x24, 0x80510100);
    mem().u16(kKindFace, 0x0200).u16(kKindFace + 4, 9);
    run(vram::kind_actor_setup, actor, kKindParts);
    EXPECT_EQ(f32(state_of(0) + 8), 6.0f);
    EXPECT_EQ(mem().u16(state_of(0) + 0x12), static_cast<uint16_t>(-123));
    EXPECT_EQ(mem().u8(gs(gs::support_switch)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::side_action) + 1), 1u);
    EXPECT_EQ(mem().u32(gs(gs::other_root_part)), 0x80510100u);
    ASSERT_EQ(probes->count(), 1u);
    EXPECT_EQ(probes->calls()[0].a[0], actor);
    ASSERT_EQ(entry->count(), 1u);
    EXPECT_EQ(entry->calls()[0].a[1], 0x200u);
    EXPECT_EQ(entry->calls()[0].a[2], 9u);
    // The other side adds bit 4 where the player adds 2, so part 3 would be 0x305. Only the row's
    // 12 parts are written.
    for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(mem().u16(state_of(i) + 0x6C), (0x100 * i + 1) | 4) << i;
    EXPECT_EQ(mem().u16(state_of(12) + 0x6C), 0u) << "12 parts";
    // The word at +0x64 held the next state until now; in an encounter scene it afterwards holds
    // the new child.
    const uint32_t child = mem().u32(actor + 0x64);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem().u32(child + 0x0C), actor);
    EXPECT_EQ(vectors->count(), 0u) << "12 parts: no vectors";
}

TEST_F(KindActorSetup, PlacementByModeFromTheParentRecord) {
    mem().u16(gs(gs::scene_id), 1);
    const uint32_t actor = create(0x111, 3, 2);
    const uint32_t record = 0x80490000;
    // The parent's record gives the position as signed halfwords in tenths, so -15 becomes -1.5
    // and 7 becomes 0.7. The heading at +12 is copied without scaling.
    mem().u32(caller + 0x38, record).u16(record + 6, static_cast<uint16_t>(-15)).u16(record + 8, 1234);
    mem().u16(record + 10, 7).u16(record + 12, 0x1200).u32(0x8008DA88, 0x80510000);
    run(vram::kind_actor_setup, actor, kKindParts);
    EXPECT_EQ(f32(state_of(0) + 4), -1.5f);
    EXPECT_EQ(f32(state_of(0) + 8), static_cast<float>(123.4));
    EXPECT_EQ(f32(state_of(0) + 12), 0.7f);
    EXPECT_EQ(mem().u16(state_of(0) + 0x12), 0x1200u);
    EXPECT_EQ(mem().u8(gs(gs::support_switch)), 1u) << "side 2";
}

TEST_F(KindActorSetup, AMissingRootPartOrPlacementRecordIsSkipped) {
    mem().u16(gs(gs::scene_id), 1);
    const uint32_t actor = create(0x111, 3, 0);
    // A zero first entry in the gathered table means there is nothing to place; the set-up must
    // skip the writes and still finish.
    mem().u32(kKindParts, 0);  // the model left no root part
    run(vram::kind_actor_setup, actor, kKindParts);
    EXPECT_EQ(mem().u8(gs(gs::support_switch)), 1u) << "the side's byte is still set";
    EXPECT_EQ(mem().u8(actor + 0x63), 1u);
    // The parent has no placement record: nothing is written.
    plant_parts(24);
    // The planted 9.0 would be overwritten by any placement, so its survival proves that the zero
    // record pointer was checked.
    mem().u32(caller + 0x38, 0).u32(0x8008DA88, part(0)).f32(state_of(0) + 4, 9.0f);
    run(vram::place_part_from_parent_record, actor, 0);
    EXPECT_EQ(f32(state_of(0) + 4), 9.0f);
}

// The mode bits at +0x18 of the slot choose the next state. 0x1000 alone leads to the encounter
// code, while 0x3000 and 0 lead to the stick model routine. The mask 0xE7F, its copy and the
// cleared byte at +0x3F come only with the encounter state, and only for the player's actor.
TEST_F(KindActors, TheNextStateByModeBitsAndSide) {
    Fake& set_state = fake(vram::object_set_state);
    struct Case {
        uint16_t bits;
        bool player;
        uint32_t next;
        bool marked;
    };
    const Case cases[] = {{0x1000, true, game::callee::encounter_actor_start, true},
                          {0x1000, false, game::callee::encounter_actor_start, false},
                          {0x3000, true, vram::stick_model_routine, false},
                          {0x0000, true, vram::stick_model_routine, false}};
    const uint32_t actor = create(0x111, 1, 4);
    const uint32_t rec = mem().u32(actor + 0x5C);
    for (const Case& c : cases) {
        // Mask 1 and byte 9 are values the routine never writes, so an unmarked case can be told
        // from a marked one. All are planted again for each case.
        mem().u16(rec + 0x18, c.bits).u8(rec + 0x9D, 0).u32(actor + 0x54, 1).u8(actor + 0x3F, 9);
        mem().u32(gs(gs::player_object), c.player ? actor : 0).u32(gs(gs::player_mask_copy), 0);
        run(vram::kind_actor_next_state, actor, kKindParts);
        // Face mode 2 is set on every path; it is the mode in which the face tick runs the
        // expressions.
        EXPECT_EQ(mem().u8(rec + 0x9D), 2u);
        EXPECT_EQ(set_state.calls().back().a[1], c.next);
        EXPECT_EQ(mem().u32(actor + 0x54), c.marked ? 0xE7Fu : 1u);
        EXPECT_EQ(mem().u32(gs(gs::player_mask_copy)), c.marked ? 0xE7Fu : 0u);
        EXPECT_EQ(mem().u8(actor + 0x3F), c.marked ? 0u : 9u);
    }
}

// Each maker prepares the object's own fields and then calls the default maker with the object's
// kind, mode 2 so that the object itself becomes the actor, and a side. The opponent's side
// depends on the scene: 1 in scenes 10 and 11, 3 in scene 12.
TEST_F(KindActors, SelfActorMakersSetTheirFieldsAndSide) {
    Fake& maker = fake(vram::create_kind_actor_default);
    struct Case {
        uint32_t routine;
        uint16_t scene;
        uint32_t flags, box, b3e, b4f, mask, side, next;
    };
    // A 0x77 in the expected columns is a byte the maker must leave alone. The player maker, for
    // instance, changes only the middle box byte, giving 0x771277, and is the only one here that
    // passes a next state.
    const Case cases[] = {
        {vram::make_self_actor_neutral, 1, 0, 0x0A120A, 0x77, 0x77, 0x100, 4, 0},
        {vram::make_self_actor_opponent, 10, 0xFFFF, 0x0A120A, 5, 1, 0x100, 1, 0},
        {vram::make_self_actor_opponent, 11, 0xFFFF, 0x0A120A, 5, 1, 0x100, 1, 0},
        {vram::make_self_actor_opponent, 12, 0xFFFF, 0x0A120A, 5, 1, 0x100, 3, 0},
        {vram::make_self_actor_player_placed, 1, 0x3E0, 0x0A120A, 5, 1, 0x1E1, 2, 0},
        {vram::make_self_actor_player, 1, 0xFFFF, 0x771277, 5, 1, 0x100, 0, vram::player_actor_collision_start},
    };
    const uint32_t o = caller;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine);
        mem().u16(gs(gs::scene_id), c.scene).u32(o + 0x2C, 0xFFFF).u32(o + 0x54, 0x100).u16(o + 0x36, 0x123);
        mem().u8(o + 0x4C, 0x77).u8(o + 0x4D, 0x77).u8(o + 0x4E, 0x77).u8(o + 0x3E, 0x77).u8(o + 0x4F, 0x77);
        run(c.routine, o, kKindParts);
        EXPECT_EQ(mem().u32(o + 0x2C), c.flags);
        // The three box bytes are packed into one number, so 10, 18, 10 reads as 0x0A120A.
        EXPECT_EQ((uint32_t{mem().u8(o + 0x4C)} << 16) | (mem().u8(o + 0x4D) << 8) | mem().u8(o + 0x4E), c.box);
        EXPECT_EQ(mem().u8(o + 0x3E), c.b3e);
        EXPECT_EQ(mem().u8(o + 0x4F), c.b4f);
        EXPECT_EQ(mem().u32(o + 0x54), c.mask);
        const FakeCall& call = maker.calls().back();
        EXPECT_EQ(call.a[0], o);
        EXPECT_EQ(call.a[1], 0x123u);
        EXPECT_EQ(call.a[2], 2u);
        EXPECT_EQ(call.a[3], c.side);
        EXPECT_EQ(call.stack[0], c.next);
    }
    EXPECT_EQ(maker.count(), std::size(cases));
}

TEST_F(KindActors, ThePlayerActorIsHandedToTheEncounterCode) {
    Fake& set_state = fake(vram::object_set_state);
    Fake& probes = fake(callee::object_build_collision_probes);
    // The flags are added to, so the 1 stays and gives 0x3E1, while the mask is replaced as a
    // whole by 0xE7F.
    mem().u32(caller + 0x2C, 0x1).u32(caller + 0x54, 0x2).u8(caller + 0x3F, 3);
    run(vram::player_actor_collision_start, caller, kKindParts);
    EXPECT_EQ(mem().u32(caller + 0x2C), 0x3E1u);
    EXPECT_EQ(mem().u32(caller + 0x54), 0xE7Fu);
    EXPECT_EQ(mem().u32(gs(gs::player_mask_copy)), 0xE7Fu);
    EXPECT_EQ(mem().u8(caller + 0x3F), 0u);
    EXPECT_EQ(mem().u8(caller + 0x4F), 1u);
    ASSERT_EQ(probes.count(), 1u);
    EXPECT_EQ(probes.calls()[0].a[1], 0u);
    EXPECT_EQ(set_state.calls().at(0).a[1], game::callee::encounter_actor_start);
}

TEST_F(KindActors, TheEndReleasesTheSlotAndDestroysTheObject) {
    Fake& destroy = fake(vram::object_destroy);
    const uint32_t actor = create(0x111, 1, 4);
    // The planted 0x99 shows that ending an actor clears its slot record as well as the in-use
    // byte, so the next owner does not inherit this value.
    mem().u8(slot_record(0) + 5, 0x99);
    run(vram::kind_actor_end, actor, kKindParts);
    EXPECT_EQ(mem().u8(kKindInUse), 0u);
    EXPECT_EQ(mem().u8(slot_record(0) + 5), 0u);
    ASSERT_EQ(destroy.count(), 1u);
    EXPECT_EQ(destroy.calls()[0].a[0], actor);
}

TEST_F(KindActors, PartVectorsOnlyForModelsThatHaveTheParts) {
    Fake& vectors = fake(vram::set_parts_vector);
    struct Case {
        uint32_t kind;
        uint16_t count;
        int32_t desc_word;
        uint32_t flag;
        uint32_t part18_x, parts21_x;  // 0: not written
    };
    // Part 18 needs at least 20 parts, as 19 gives no call, and parts 21 to 23 are skipped at 20
    // and written at 24. Flag 0 takes the row vector and flag 1 the constants. With flag 1, a
    // descriptor word of -1 or kind 87 leaves part 18 out, and kinds 240, 249 and 250 get another
    // constant for parts 21 to 23.
    const Case cases[] = {
        {0x111, 19, 0, 0, 0, 0},
        {0x111, 20, 0, 0, fbits(1.5f), 0},
        {0x111, 24, 0, 0, fbits(1.5f), fbits(1.5f)},
        {0x111, 24, 0, 1, fbits(-1.0f), fbits(7.0f)},
        {0x111, 24, -1, 1, 0, fbits(7.0f)},
        {87, 24, 0, 1, 0, fbits(7.0f)},
        {250, 24, 0, 1, fbits(-1.0f), 0x019100B3},
        {250, 24, 0, 0, fbits(1.5f), fbits(1.5f)},
        {240, 24, 0, 1, fbits(-1.0f), 0x019100B3},
        {249, 24, 0, 1, fbits(-1.0f), 0x019100B3},
    };
    const uint32_t actor = create(0x111, 1, 4);
    const uint32_t rec = mem().u32(actor + 0x5C);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.count << " " << c.flag);
        // The three inputs live in different places: the kind in the object, the part count in the
        // slot record and the descriptor word in the model. Changing them directly spares a new
        // actor for each case.
        mem().u16(actor + 0x36, c.kind).u16(rec + 0x0C, c.count).u32(kKindModelDesc + 0x4C, static_cast<uint32_t>(c.desc_word));
        std::size_t before = vectors.count();
        run(vram::kind_actor_vector_part18, actor, kKindParts, c.flag);
        if (c.part18_x != 0) {
            ASSERT_EQ(vectors.count(), before + 1);
            EXPECT_EQ(vectors.calls().back().a[1], c.part18_x);
            EXPECT_EQ(vectors.calls().back().stack[0], 0x40000u);
        } else {
            EXPECT_EQ(vectors.count(), before);
        }
        // The count is taken again because the part 18 call may have added one.
        before = vectors.count();
        run(vram::kind_actor_vector_parts21_23, actor, kKindParts, c.flag);
        if (c.parts21_x != 0) {
            ASSERT_EQ(vectors.count(), before + 1);
            EXPECT_EQ(vectors.calls().back().a[1], c.parts21_x);
            EXPECT_EQ(vectors.calls().back().stack[0], 0xE00000u);
        } else {
            EXPECT_EQ(vectors.count(), before);
        }
    }
    // The row vector copied into a record.
    mem().u16(actor + 0x36, 0x111);
    // The routine returns the destination it was given, after copying the three floats of the row
    // vector there.
    EXPECT_EQ(run(vram::kind_actor_vector, 0x80490100, actor), 0x80490100u);
    EXPECT_EQ(mem().u32(0x80490100), fbits(1.5f));
    EXPECT_EQ(mem().u32(0x80490108), fbits(3.5f));
}

}  // namespace
