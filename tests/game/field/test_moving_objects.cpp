// Moving field objects: spawned and placed set-ups, the type tables read from
// RDRAM and called through the lookup, the frame with its bounds and hold flag,
// the end and its wait; drops by level, limit, flag and once-only bit; the
// release routines.
#include <bit>

#include "game/field/moving_objects.h"
#include "game/vram/field.h"
#include "game/vram/state.h"
#include "tests/game/field/field_screens_fixture.h"

namespace moving_objects_test {

using namespace gametest;
namespace mo = game::field::moving_object;

// Only type 5 is wired into the type tables here. Type 6 is left without record, set-up or
// movement routine, and the tests use it for the case of a missing entry.
class MovingObjects : public FieldScreensTest {
protected:
    static constexpr uint32_t kInit = kRoutines + 0x100, kMove = kRoutines + 0x140, kRecord = 0x80301000;
    static constexpr uint32_t kPlacement = 0x80301100;
    static constexpr uint8_t kType = 5;

    MovingObjects() {
        // Since the template carries no first state, a spawned object has no routine of its own
        // yet. The tests write one to +0x1C before they step the object.
        mem().words(0x802172A4, {0x4D4F5645, 0x180, 0, 0, 0});  // the spawn template: no first state
        // The three tables hold four-byte pointers indexed by type, so type 5 has its slot 20
        // bytes in.
        mem().u32(mo::kInitRoutines + 4 * kType, kInit).u32(mo::kMoveRoutines + 4 * kType, kMove)
            .u32(mo::kTypeRecords + 4 * kType, kRecord);
        // One byte per level: level 0 reads 11, level 1 reads 22 and level 2 reads 33. The values
        // differ so that a wrong index shows.
        mem().bytes(kRecord, {11, 22, 33});
        init = &fake(kInit);
        // The routine's answer in r2 decides whether the object goes on: 1 continues, 0 ends it.
        // The member is read at the time of the call, so a test can change keep_going between
        // steps without planting the fake again.
        move = &fake(kMove).does([this](uint8_t*, vuderu_context* c) { c->r2 = keep_going ? 1 : 0; });
        bounds = &fake(game::field::vram::point_out_of_bounds).does([this](uint8_t*, vuderu_context* c) { c->r2 = out_of_bounds ? 1 : 0; });
        hold = &fake(game::vram::listed_engaged_active).returns({0});
    }
    // Returns the new object's address, or 0 when none could be made. Here x and y travel in f12
    // and f14, and the two leading zeros hold their places in the argument list, so z is the third
    // argument. Several integers are wider than the fields they end in, which lets the first test
    // check the truncation.
    uint32_t spawn(uint8_t type = kType, uint32_t vx = 0) {
        ctx().f12.fl = 1.5f;
        ctx().f14.fl = -2.0f;
        return run_args(fv::spawn_moving_object_class1,
                        {0, 0, bits(3.25f), vx, bits(0.5f), bits(-1.0f), 0x12345, 0x1FFF, 0xFFFF8000, type, 0x1AB, 0xCAFEF00D});
    }
    // Builds a placement record and an object that points to it, without running any state.
    // Coordinates are signed halfwords in tenths: -15 stands for -1.5, 7 for 0.7 and 10001 for
    // 1000.1. The meaning of the word at +0x10 depends on the routine that reads it, so the caller
    // packs it.
    uint32_t placed(uint32_t word, uint16_t flag = 0, uint16_t drop_id = 0, uint16_t kind = 0) {
        mem().fill(kPlacement, 0x20, 0);
        mem().u16(kPlacement + 6, static_cast<uint16_t>(-15)).u16(kPlacement + 8, 7).u16(kPlacement + 0x0A, 10001)
            .u16(kPlacement + 0x0C, 0x0ABC).u32(kPlacement + 0x10, word).u32(kPlacement + 0x14, 0x5151)
            .u16(kPlacement + 0x18, flag).u16(kPlacement + 0x1A, drop_id);
        const uint32_t o = run(game::vram::object_create_child, parents.area,
                               object_template(3, 0x504C4143, 0x100, 0, fv::moving_object_placed_init));
        // The link to the record is written after creation, so it must be in place before the
        // first step, when the placed set-up reads it.
        mem().u32(o + 0x38, kPlacement).u16(o + 0x36, kind);
        return o;
    }
    FieldPoint at(uint32_t o) { return {f32(o + mo::x), f32(o + mo::y), f32(o + mo::z)}; }
    Fake *init{}, *move{}, *bounds{}, *hold{};
    bool keep_going = true, out_of_bounds = false;
};

TEST_F(MovingObjects, ASpawnedObjectTakesItsArgumentsAndClassOne) {
    const uint32_t o = spawn();
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u32(o + 0x0C), parents.class1) << "in class 1";
    EXPECT_EQ(mem().u8(o + mo::marker), 2u);
    EXPECT_EQ(mem().u8(o + mo::type), kType);
    EXPECT_EQ(at(o), (FieldPoint{1.5f, -2.0f, 3.25f}));
    EXPECT_EQ(f32(o + mo::vy), 0.5f);
    EXPECT_EQ(f32(o + mo::vz), -1.0f);
    // Arguments too wide for their field keep their low bits: 0x12345 becomes 0x2345, 0xFFFF8000
    // becomes 0x8000 and, for the byte, 0x1AB becomes 0xAB.
    EXPECT_EQ(mem().u16(o + mo::param_a), 0x2345u);
    EXPECT_EQ(mem().u16(o + mo::heading), 0x1FFFu);
    EXPECT_EQ(mem().u16(o + mo::param_b), 0x8000u);
    EXPECT_EQ(mem().u8(o + mo::param_byte), 0xABu);
    EXPECT_EQ(mem().u32(o + mo::param_word), 0xCAFEF00Du);
    // A zero here marks an object without a placement record, which is what makes
    // object_spawn_drop do nothing for it.
    EXPECT_EQ(mem().u32(o + mo::placement), 0u);
    // With the class spawner answering 0, the function has to hand that 0 on and not write its
    // arguments through a null object.
    fake(game::vram::spawn_object_in_class).returns({0});
    EXPECT_EQ(spawn(), 0u) << "a full class";
}

TEST_F(MovingObjects, TypeSetUpReadsTheTablesAndNeedsTwentyFiveFreeObjectsForASpawnedOne) {
    Fake& free = fake(game::vram::objects_free_count).returns({24});
    const uint32_t o = spawn();
    // Level 1 is set so that the second byte of the type record is the one expected below.
    mem().u32(o + 0x1C, fv::moving_object_type_init).u8(gs(game::gs::level), 1);
    step(o);
    EXPECT_FALSE(alive(o)) << "24 free: destroyed";
    // The count of free objects is checked before the type's set-up routine is called, so a
    // refused object leaves no half-finished set-up behind.
    EXPECT_EQ(init->count(), 0u);
    free.returns({25});
    const uint32_t p = spawn();
    mem().u32(p + 0x1C, fv::moving_object_type_init);
    step(p);
    EXPECT_EQ(state(p), fv::moving_object_move_step);
    EXPECT_EQ(mem().u8(p + mo::level_byte), 22u) << "the type record's byte of level 1";
    EXPECT_EQ(mem().u16(p + 0x28) & 1, 1u) << "freezable";
    ASSERT_EQ(init->count(), 1u);
    EXPECT_EQ(init->calls()[0].a[0], p);
    EXPECT_EQ(init->calls()[0].a[1], kPartTable);
    // A type without record or set-up: straight to the frame.
    const uint32_t q = spawn(6);
    mem().u32(q + 0x1C, fv::moving_object_type_init);
    step(q);
    EXPECT_EQ(state(q), fv::moving_object_move_step);
    // With no record to read, the level byte stays 0, and the set-up count below stays at the one
    // call made for type 5.
    EXPECT_EQ(mem().u8(q + mo::level_byte), 0u);
    EXPECT_EQ(init->count(), 1u);
}

// One frame of moving_object_move_step: the type, the answers of the three fakes and the object's
// kind go in, and the expected effects come out. The kind matters when the object ends: with 0 it
// is destroyed on the spot, with 7 it passes to the end state.
struct FrameCase {
    const char* what;
    uint8_t type;
    bool keep_going, out_of_bounds, held;
    uint16_t kind;
    bool moved, asked_bounds, alive;
    uint32_t state;  // 0: unchanged
};

// The cases fix the order within a frame. Without a movement routine nothing else happens. If the
// routine answers 0 the object ends before the bounds are asked. Being out of bounds ends it as
// well, and only then does the hold matter: a held object still has its bounds tested but keeps
// its position.
TEST_F(MovingObjects, TheFrameMovesHoldsOrEndsTheObject) {
    const FrameCase cases[] = {
        {"moves by its velocity", kType, true, false, false, 0, true, true, true, 0},
        {"held by the listed selection", kType, true, false, true, 0, false, true, true, 0},
        {"no movement routine", 6, true, false, false, 0, false, false, true, 0},
        {"routine ends, kind 0", kType, false, false, false, 0, false, false, false, 0},
        {"routine ends, kind 7", kType, false, false, false, 7, false, false, true, fv::moving_object_end},
        {"out of bounds, kind 0", kType, true, true, false, 0, false, true, false, 0},
        {"out of bounds, kind 7", kType, true, true, false, 7, false, true, true, fv::moving_object_end},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        keep_going = c.keep_going;
        out_of_bounds = c.out_of_bounds;
        hold->returns({c.held ? 1u : 0u});
        // The x velocity of 2.0 joins the fixed 0.5 and -1.0, so a moved object goes from (1.5,
        // -2.0, 3.25) to (3.5, -1.5, 2.25).
        const uint32_t o = spawn(c.type, bits(2.0f));
        mem().u32(o + 0x1C, fv::moving_object_move_step).u16(o + mo::kind, c.kind);
        // The fakes keep counting across the cases, so the call of this frame is found as a
        // difference.
        const size_t asked = bounds->count();
        step(o);
        EXPECT_EQ(alive(o), c.alive);
        // Position and state are read only from a surviving object, as the memory of a destroyed
        // one proves nothing.
        if (c.alive) {
            EXPECT_EQ(at(o), c.moved ? (FieldPoint{3.5f, -1.5f, 2.25f}) : (FieldPoint{1.5f, -2.0f, 3.25f}));
            EXPECT_EQ(state(o), c.state ? c.state : fv::moving_object_move_step);
        }
        EXPECT_EQ(bounds->count() - asked, c.asked_bounds ? 1u : 0u);
        if (c.asked_bounds) {
            // The bounds are tested with the position from before the move. An object that steps
            // outside is therefore ended on the following frame, not on the one that carried it
            // out.
            EXPECT_EQ(bounds->calls().back().f12, 1.5f);
            EXPECT_EQ(bounds->calls().back().f14, -2.0f);
            EXPECT_EQ(bounds->calls().back().a[2], bits(3.25f));
        }
        // Survivors are removed by hand so that objects do not pile up from case to case.
        if (c.alive) run(game::vram::object_destroy, o);
    }
}

TEST_F(MovingObjects, APlacedObjectWaitsForItsFilesThenTakesThePlacement) {
    Fake& files = fake(game::vram::request_kind_resources).returns({0});
    Fake& flags = fake(game::vram::event_flag_test).returns({0});
    // The word packs the type in bits 24-31 and the parameter byte in bits 16-23. The skip bit,
    // 18, lies inside that byte: 0x98 has it clear, so this object is placed without asking a
    // flag.
    const uint32_t o = placed((0x07u << 24) | (0x98u << 16) | (0x2Au << 8) | 0x03);
    step(o);
    EXPECT_EQ(state(o), fv::moving_object_placed_init) << "files not resident: again next frame";
    EXPECT_EQ(files.calls()[0].a[1], game::vram::kind_release_routine);
    files.returns({1});
    step(o);
    EXPECT_EQ(state(o), fv::moving_object_type_init);
    EXPECT_EQ(flags.count(), 0u) << "no skip bit: no flag asked";
    EXPECT_EQ(mem().u8(o + mo::type), 7u);
    EXPECT_EQ(mem().u8(o + mo::param_byte), 0x98u);
    EXPECT_EQ(at(o), (FieldPoint{-1.5f, 0.7f, 1000.1f})) << "tenths divided in double";
    EXPECT_EQ(mem().u16(o + mo::heading), 0x0ABCu);
    EXPECT_EQ(mem().u32(o + mo::param_word), 0x5151u);
    // The skip bit with its flag set: straight to the end (flag from bits 8-15
    // when the halfword is 0).
    flags.returns({1});
    // With the skip bit set and no flag halfword, the number comes from the word itself, here
    // 0x2A.
    const uint32_t p = placed((1u << 18) | (0x2Au << 8));
    step(p);
    EXPECT_EQ(state(p), fv::moving_object_end);
    EXPECT_EQ(flags.calls().back().a[0], 0x2Au);
    // A non-zero halfword takes precedence; 300 would not fit in the eight bits of the word, so it
    // can only have come from there.
    const uint32_t q = placed(1u << 18, 300);
    step(q);
    EXPECT_EQ(flags.calls().back().a[0], 300u);
    flags.returns({0});
    const uint32_t s = placed(1u << 18, 301);
    step(s);
    EXPECT_EQ(state(s), fv::moving_object_type_init) << "flag clear: placed";
}

TEST_F(MovingObjects, TheEndWaitsThirtyFramesAndForTheResourceCode) {
    const uint32_t o = spawn();
    // The counter and the words at +0x18 and +0x20 start non-zero, so the zeros expected later
    // prove that they were cleared.
    mem().u32(o + 0x1C, fv::moving_object_end).u32(o + 0x18, 0x11111111).u32(o + 0x20, 0x22222222).u16(o + mo::counter, 9);
    step(o);
    EXPECT_EQ(mem().u16(o + mo::counter), 0u);
    EXPECT_EQ(state(o), fv::moving_object_end_wait);
    int frames = 0;
    mem().u8(gs(game::gs::resource_waited), 1);
    // The limit of 40 keeps a state that never ends from hanging the test. The waiting byte is
    // cleared just before the 36th call, and that call already releases the object, so the count
    // runs on during the wait and does not start again after it.
    while (state(o) == fv::moving_object_end_wait && frames < 40) {
        if (frames == 35) mem().u8(gs(game::gs::resource_waited), 0);
        run(state(o), o, kPartTable);
        ++frames;
    }
    EXPECT_EQ(frames, 36) << "waiting while the resource code waits";
    // The second run starts from a count of 0 with the waiting byte already clear, which leaves
    // the count alone to decide the frame of release.
    mem().u32(o + 0x1C, fv::moving_object_end_wait).u16(o + mo::counter, 0);
    for (frames = 0; state(o) == fv::moving_object_end_wait && frames < 40; ++frames) run(state(o), o, kPartTable);
    EXPECT_EQ(frames, 31) << "released on the 31st frame (count 30)";
    EXPECT_EQ(state(o), game::vram::kind_release_routine);
    EXPECT_EQ(mem().u32(o + 0x18), 0u);
    EXPECT_EQ(mem().u32(o + 0x20), 0u);
}

// One call of object_spawn_drop: the placement word, flag halfword and id, the level and the
// flag's answer go in; whether a drop is made, its variant and the flag set afterwards come out.
struct DropCase {
    const char* what;
    uint32_t word;
    uint16_t flag, id;
    uint8_t level;
    bool flag_set;
    bool made;
    uint32_t variant, flag_number;  // flag_number 0: no flag set
};

// The low byte of the word is the drop's type, and a drop needs a level below the limit. Bits 8-15
// serve two purposes: with a flag halfword they are the limit, without one they are the flag
// number and the limit is 3. So 0x0509 at level 3 makes nothing and sets flag 5, while with
// halfword 77 it makes a drop at level 4. The flag is set even when no drop is made. Bit 19
// refuses the drop if the flag is already set.
TEST_F(MovingObjects, DropsByLimitLevelFlagAndOnceOnlyBit) {
    const DropCase cases[] = {
        {"limit 0 is 3: level 2", 0x0009, 0, 0, 2, false, true, 3, 0},
        {"limit 0 is 3: level 3", 0x0009, 0, 0, 3, false, false, 0, 0},
        {"limit 5 with a flag halfword: level 4", 0x0509, 77, 12, 4, false, true, 0, 77},
        {"limit 5 with a flag halfword: level 5", 0x0509, 77, 12, 5, false, false, 0, 77},
        {"flag from bits 8-15, limit 3", 0x0509, 0, 0, 3, false, false, 0, 5},
        {"once-only with its flag set", (1u << 19) | 0x0009, 40, 0, 0, true, false, 0, 40},
        {"once-only, flag clear", (1u << 19) | 0x0009, 40, 0, 0, false, true, 3, 40},
        {"not once-only: made again", 0x0009, 40, 0, 0, true, true, 3, 40},
        {"type 0 still sets its flag", 0x0500, 41, 0, 0, false, false, 0, 41},
    };
    Fake& spawn_entry = fake(game::vram::register_field_actor).returns({0x55});
    Fake& flag4 = fake(game::vram::actor_entry_set_flag4);
    Fake& sets = fake(game::vram::event_flag_set);
    Fake& tests = fake(game::vram::event_flag_test);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        tests.returns({c.flag_set ? 1u : 0u});
        const uint32_t o = placed(c.word, c.flag, c.id);
        // The placed set-up is not run here, so position and heading are written directly. Heading
        // 0xF000 is negative as a halfword, which shows the sign extension.
        mem().f32(o + mo::x, 4.0f).f32(o + mo::y, 5.0f).f32(o + mo::z, 6.0f).u16(o + mo::heading, 0xF000);
        mem().u8(gs(game::gs::level), c.level);
        const size_t made = spawn_entry.count(), set = sets.count(), marked = flag4.count();
        run(fv::object_spawn_drop, o);
        ASSERT_EQ(spawn_entry.count() - made, c.made ? 1u : 0u);
        if (c.made) {
            const FakeCall& call = spawn_entry.calls().back();
            EXPECT_EQ(call.f12, 4.0f);
            EXPECT_EQ(call.f14, 5.0f);
            EXPECT_EQ(call.a[2], bits(6.0f));
            EXPECT_EQ(call.a[3], 0xFFFFF000u) << "the heading as a signed halfword";
            EXPECT_EQ(call.stack[0], c.id);
            EXPECT_EQ(call.stack[1], c.word & 0xFF);
            EXPECT_EQ(call.stack[2], c.variant);
            // A drop with id 0 gets the extra mark, on the entry the spawner returned; a drop with
            // an id of its own does not.
            EXPECT_EQ(flag4.count() - marked, c.id == 0 ? 1u : 0u);
            if (c.id == 0) {
                EXPECT_EQ(flag4.calls().back().a[0], 0x55u);
            }
        }
        ASSERT_EQ(sets.count() - set, c.flag_number != 0 ? 1u : 0u);
        if (c.flag_number != 0) {
            EXPECT_EQ(sets.calls().back().a[0], c.flag_number);
        }
        run(game::vram::object_destroy, o);
    }
    const size_t made = spawn_entry.count();
    // A spawned object has a zero placement pointer, so the routine must return before it reads a
    // record.
    const uint32_t o = spawn();
    run(fv::object_spawn_drop, o);
    EXPECT_EQ(spawn_entry.count(), made) << "no placement record: nothing";
}

TEST_F(MovingObjects, ReleaseRoutines) {
    const uint32_t a = spawn(), b = spawn();
    // The attach keeps the bits already in +0x2C and adds 0x8000, so 0x11 becomes 0x8011. The
    // halfword at +0x72 is copied from the second object to the first and is also the return
    // value.
    mem().u32(a + 0x2C, 0x11).u16(b + 0x72, 0x4321);
    EXPECT_EQ(run(fv::object_attach_release, a, b), 0x4321u);
    EXPECT_EQ(mem().u32(a + 0x2C), 0x8011u);
    EXPECT_EQ(mem().u32(a + 0x8C), fv::object_release_destroy);
    EXPECT_EQ(mem().u16(a + 0x72), 0x4321u);
    // The routine is called through the pointer the attach stored, which proves that the stored
    // address is a working release.
    run(mem().u32(a + 0x8C), a);
    EXPECT_FALSE(alive(a));
    Fake& unregister = fake(game::vram::display_slot_unregister);
    // This release takes its display slot from the first word of the part table and then hands the
    // object to the kind release. It does not destroy the object itself, so the state can still be
    // read.
    mem().u32(kPartTable, 0x80123450);
    run(fv::object_release_unregister, b, kPartTable);
    ASSERT_EQ(unregister.count(), 1u);
    EXPECT_EQ(unregister.calls()[0].a[0], 0x80123450u);
    EXPECT_EQ(state(b), game::vram::kind_release_routine);
}

}  // namespace moving_objects_test
