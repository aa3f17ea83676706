// The actor-entry table: field actors registered by id, found, reached, started
// and finished through it, removed; persistent ids saved per place and
// registered again; the nearest actor a sphere touches.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/shared/actor_fixture.h"

namespace {

using namespace game;
namespace fp = field_prop;

class ActorEntries : public gametest::ActorTest {};

TEST_F(ActorEntries, RegisterMakesTheFieldActorAndRefusesConflictsAndBadKinds) {
    // Temporary ids come from the counter whatever id is given.
    EXPECT_EQ(register_actor(0x1234, 5, 1, 10.0f, 20.0f, 30.0f, -100), 1u);
    // Ids below 0x8000 count as temporary, so 0 and 0x7FFF are both ignored and draw the next
    // counter values, 2 and 3.
    EXPECT_EQ(register_actor(0, 6, 0), 2u);
    EXPECT_EQ(register_actor(0x7FFF, 7, 0), 3u);
    // Bit 0 of an entry's first byte means in use and bit 1 the second kind. The id is at +2, the
    // actor at +4, the kind at +8 and the variant at +9.
    EXPECT_EQ(mem().u8(entry(0)), 1u);
    EXPECT_EQ(mem().u16(entry(0) + 2), 1u);
    EXPECT_EQ(mem().u8(entry(0) + 8), 5u);
    EXPECT_EQ(mem().u8(entry(0) + 9), 1u);
    const uint32_t a = mem().u32(entry(0) + 4);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(mem().u32(a + 0x10), kActorType);
    EXPECT_EQ(children(parents.class27).size(), 3u) << "class 7 lives under the class 2/7 parent";
    EXPECT_EQ(f32(a + fp::x), 10.0f);
    EXPECT_EQ(f32(a + fp::y), 20.0f);
    EXPECT_EQ(f32(a + fp::z), 30.0f);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(a + fp::heading)), -100);
    EXPECT_EQ(mem().u8(a + fp::type), 5u);
    EXPECT_EQ(mem().u16(a + fp::prop_class), 1u);
    EXPECT_EQ(mem().u32(a + fp::entry), entry(0));
    EXPECT_EQ(mem().u16(a + fp::flags), 0u);

    // A persistent id is taken as given, once.
    EXPECT_EQ(register_actor(0x8005, 9, 2, 0, 0, 0, 0, true), 0x8005u);
    EXPECT_EQ(mem().u8(entry(3)), 3u) << "second kind";
    EXPECT_EQ(mem().u16(mem().u32(entry(3) + 4) + fp::flags), fp::kSwitchable);
    // A copy of the whole table, compared after the refusals to show that a refused registration
    // writes to no entry.
    const auto before = mem().bytes(actors::kEntries, actors::kEntryCount * actors::kEntrySize);
    EXPECT_EQ(register_actor(0x8005, 9, 2), 0u) << "the id has an entry";
    // A saved record that is in use and holds the id at +0xA is enough to block the registration,
    // though no entry has 0x8006.
    mem().u8(saved(4), 1).u16(saved(4) + 0xA, 0x8006);
    EXPECT_EQ(register_actor(0x8006, 9, 2), 0u) << "the id has a saved record";
    struct Bad {
        uint8_t kind;
        uint16_t variant;
        bool second;
    };
    // These lie just outside the limits, apart from 255. Kinds end at 45; variants end at 3 for
    // the first kind and at 2 for the second, so variant 3 is refused here because of the second
    // flag.
    for (const Bad& b : {Bad{46, 0, false}, Bad{0, 4, false}, Bad{0, 3, true}, Bad{255, 0, true}})
        EXPECT_EQ(register_actor(0x8100, b.kind, b.variant, 0, 0, 0, 0, b.second), 0u)
            << int(b.kind) << " " << b.variant;
    EXPECT_EQ(mem().bytes(actors::kEntries, actors::kEntryCount * actors::kEntrySize), before) << "nothing changed";
    EXPECT_EQ(register_actor(0x8101, 45, 2, 0, 0, 0, 0, true), 0x8101u) << "kind 45, variant 2 of the second kind";
}

TEST_F(ActorEntries, AFailedCreationLeavesAnEntryInUseThatIsNeverFound) {
    fake(field::vram::field_prop_create).returns({0});
    // When the creator returns 0, the call fails but the entry keeps its id and in-use bit, with 0
    // as its actor. Lookup needs an actor as well as a matching id, so it passes over such an
    // entry.
    EXPECT_EQ(register_actor(0x8010, 1, 0), 0u);
    EXPECT_EQ(mem().u8(entry(0)), 1u);
    EXPECT_EQ(mem().u16(entry(0) + 2), 0x8010u);
    EXPECT_EQ(mem().u32(entry(0) + 4), 0u);
    EXPECT_EQ(run(vram::find_actor_entry, 0x8010), 0u);
    run(vram::save_field_actors);  // no actor to save it from: reported, not read from address 0
    EXPECT_EQ(run(vram::find_saved_record, 0x8010), 0u);
}

TEST_F(ActorEntries, FindSkipsHiddenActorsAndTemporaryIdsHaveNoSavedRecord) {
    ASSERT_EQ(register_actor(0x8001, 1, 0), 0x8001u);
    ASSERT_EQ(register_actor(0x8001 + 1, 1, 0), 0x8002u);
    const uint32_t a = mem().u32(entry(0) + 4);
    EXPECT_EQ(run(vram::find_actor_entry, 0x18001), entry(0)) << "the low half of a0";
    // An actor whose type file is loading is hidden from lookup, while its entry stays in use and
    // is not handed out as free.
    mem().u16(a + fp::flags, fp::kTypeFileLoading);
    EXPECT_EQ(run(vram::find_actor_entry, 0x8001), 0u);
    // 0xFF00 lies outside the range of a byte, so a getter's refusal cannot be mistaken for a
    // stored value.
    EXPECT_EQ(run(vram::actor_entry_flags, 0x8001), 0xFF00u);
    // The record is in use and its id matches, but 0x7FFF is below the persistent range, so the
    // search refuses it.
    mem().u8(saved(0), 1).u16(saved(0) + 0xA, 0x7FFF);
    EXPECT_EQ(run(vram::find_saved_record, 0x7FFF), 0u);
    EXPECT_EQ(run(vram::find_free_saved_record), saved(1));
    EXPECT_EQ(run(vram::find_free_actor_entry), entry(2));
}

TEST_F(ActorEntries, TemporaryIdsCountToTheLimitThenSkipIdsInUse) {
    EXPECT_EQ(run(vram::allocate_actor_id), 1u);
    EXPECT_EQ(run(vram::allocate_actor_id), 2u);
    mem().u16(actors::kIdCounter, 0x80F6);
    EXPECT_EQ(run(vram::allocate_actor_id), 0x80F6u) << "the counter's last value";
    // Wrapped: the counter starts again at 1 and passes the ids entries hold.
    mem().u8(entry(0), 1).u16(entry(0) + 2, 1).u8(entry(5), 1).u16(entry(5) + 2, 2);
    mem().u8(entry(6), 0).u16(entry(6) + 2, 3);  // not in use: its id is free
    // Entry 0 holds 1 and entry 5 holds 2, so 3 is the first id that no entry in use has.
    EXPECT_EQ(run(vram::allocate_actor_id), 3u);
    EXPECT_EQ(mem().u16(actors::kIdWrapped), 1u);
    EXPECT_EQ(mem().u16(actors::kIdCounter), 4u);
    EXPECT_EQ(run(vram::allocate_actor_id), 4u);
}

TEST_F(ActorEntries, AccessorsByIdAndTheirRefusals) {
    ASSERT_EQ(register_actor(0x8001, 3, 1), 0x8001u);                    // first kind
    ASSERT_EQ(register_actor(0x8002, 4, 2, 0, 0, 0, 0, true), 0x8002u);  // second kind
    struct Row {
        uint32_t set, get, offset;
    };
    for (const Row& r : {Row{vram::actor_entry_set_byte1, vram::actor_entry_byte1, 1},
                         Row{vram::actor_entry_set_flags, vram::actor_entry_flags, 0},
                         Row{vram::actor_entry_set_byte8, vram::actor_entry_byte8, 8}}) {
        SCOPED_TRACE(r.offset);
        // The value is cut to a byte, 0x1A7 to 0xA7. In the flags row 0xA7 still has bit 0 set, so
        // the entry can be found by the getter and by the next row.
        EXPECT_EQ(run(r.set, 0x8002, 0x1A7), 1u);
        EXPECT_EQ(mem().u8(entry(1) + r.offset), 0xA7u);
        EXPECT_EQ(run(r.get, 0x8002), 0xA7u);
        EXPECT_EQ(run(r.set, 0x8009, 5), 0u);
        EXPECT_EQ(run(r.get, 0x8009), 0xFF00u);
    }
    // Leaves just the in-use and second-kind bits, so that the effect of setting bit 4 is plain: 3
    // becomes 0x13.
    run(vram::actor_entry_set_flags, 0x8002, 3);
    EXPECT_EQ(run(vram::actor_entry_set_flag4, 0x8002), 1u);
    EXPECT_EQ(mem().u8(entry(1)), 0x13u);
    EXPECT_EQ(run(vram::actor_entry_flag1, 0x8002), 1u);
    EXPECT_EQ(run(vram::actor_entry_flag1, 0x8001), 0u);

    // The pose, through a record in RDRAM.
    ctx().r29 = 0x807FF000;
    // The floats travel as raw bits in integer arguments, and the heading, as the fifth argument,
    // goes on the stack that r29 points to. Its low half, 0x1234, is what the actor keeps.
    EXPECT_EQ(
        run_args(vram::actor_entry_set_pose, {0x8001, std::bit_cast<uint32_t>(1.5f), std::bit_cast<uint32_t>(-2.0f),
                                              std::bit_cast<uint32_t>(3.25f), 0xFFFF1234}),
        1u);
    EXPECT_EQ(run(vram::actor_entry_get_pose, 0x8001, 0x80300000), 1u);
    EXPECT_EQ(f32(0x80300000), 1.5f);
    EXPECT_EQ(f32(0x80300004), -2.0f);
    EXPECT_EQ(f32(0x80300008), 3.25f);
    EXPECT_EQ(mem().u16(0x8030000C), 0x1234u);
    EXPECT_EQ(run_args(vram::actor_entry_set_pose, {0x8009, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(run(vram::actor_entry_get_pose, 0x8009, 0x80300000), 0u);

    // Second-kind accessors refuse a first-kind entry.
    EXPECT_EQ(run(vram::actor_entry_start, 0x8001), 0u);
    EXPECT_EQ(run(vram::actor_entry_byte9, 0x8001), 0xFF00u);
    EXPECT_EQ(run(vram::actor_entry_byte9, 0x8002), 2u);
    // Start, finish: the actor's state and the entry's bits 2 and 3.
    auto& started = fake(0x80230000);
    mem().u32(0x80217948 + 4 * 2, 0x80230000);
    const uint32_t a = actor_of(0x8002);
    // Drops bit 4 again before the start, which adds bits 2 and 3: 3 becomes 0x0F.
    run(vram::actor_entry_set_flags, 0x8002, 3);
    EXPECT_EQ(run(vram::actor_entry_start, 0x8002), 1u);
    EXPECT_EQ(mem().u8(a + fp::activation), 1u);
    EXPECT_EQ(mem().u8(entry(1)), 0x0Fu);
    ASSERT_EQ(started.count(), 1u);
    EXPECT_EQ(started.calls()[0].a[0], a);
    EXPECT_EQ(run(vram::actor_entry_start, 0x8002), 0u) << "only from state 0";
    EXPECT_EQ(run(vram::actor_entry_flags_1_and_2, 0x8002), 1u);
    EXPECT_EQ(run(vram::actor_entry_flags_1_and_3, 0x8002), 1u);
    EXPECT_EQ(run(vram::actor_entry_finish, 0x8002), 0u) << "only from state 2";
    // Nothing in this test advances the activation, so state 2, the one finish accepts, is written
    // by hand.
    mem().u8(a + fp::activation, 2);
    EXPECT_EQ(run(vram::actor_entry_finish, 0x8002), 1u);
    EXPECT_EQ(mem().u8(a + fp::activation), 3u);
    // Finish clears bit 3 and keeps bit 2, so 0x0F becomes 0x07 and the test for bits 1 and 3
    // fails.
    EXPECT_EQ(mem().u8(entry(1)), 0x07u);
    EXPECT_EQ(run(vram::actor_entry_flags_1_and_3, 0x8002), 0u);
    EXPECT_EQ(run(vram::actor_entry_set_object_flag8, 0x8002), 0u) << "0 even when it set the bit";
    EXPECT_EQ(mem().u16(a + fp::flags), fp::kSwitchable | fp::kFalling);
}

TEST_F(ActorEntries, UnregisterRemovesTheActorLeavesItsRemainsAndFreesTheSavedRecord) {
    ASSERT_EQ(register_actor(0x8003, 17, 0), 0x8003u);
    ASSERT_EQ(register_actor(0, 18, 0), 1u);
    const uint32_t a = actor_of(0x8003);
    // The saved record is at index 2 and the entry at index 0, so unregistering has to find the
    // record by its id.
    mem().u8(saved(2), 1).u16(saved(2) + 0xA, 0x8003);
    EXPECT_EQ(run(vram::unregister_field_actor, 0x8003, 0), 1u);
    EXPECT_EQ(mem().u8(entry(0)), 0u);
    EXPECT_EQ(mem().u8(saved(2)), 0u);
    EXPECT_EQ(run(vram::object_find, kActorType), actor_of(1)) << "the removed actor is gone";
    EXPECT_NE(a, actor_of(1));
    const uint32_t remains = run(vram::object_find, kRemainsType);
    ASSERT_NE(remains, 0u);
    EXPECT_EQ(mem().u8(remains + fp::type), 17u);
    EXPECT_EQ(run(vram::unregister_field_actor, 0x8003, 0), 0u);
    EXPECT_EQ(run(field::vram::field_prop_replace, 0, 0), 0u) << "no actor";
    run(field::vram::field_display_flag_set);
    EXPECT_EQ(mem().u8(0x8021B0E4), 1u);
    run(field::vram::field_display_flag_clear);
    EXPECT_EQ(mem().u8(0x8021B0E4), 0u);

    // Marked entries go; temporary entries are let go without their actors.
    ASSERT_EQ(register_actor(0x8004, 1, 0), 0x8004u);
    run(vram::actor_entry_set_flag4, 0x8004);
    run(vram::unregister_marked_actors);
    EXPECT_EQ(run(vram::find_actor_entry, 0x8004), 0u);
    const uint32_t temp = actor_of(1);
    run(vram::clear_temporary_actor_entries);
    EXPECT_EQ(run(vram::find_actor_entry, 1), 0u);
    EXPECT_EQ(mem().u32(temp + 0x10), kActorType) << "its field actor stays";
}

TEST_F(ActorEntries, PersistentActorsAreSavedPerPlaceAndComeBackByteForByte) {
    // The place number is written into each saved record at +0xE and decides which records a later
    // restore takes.
    mem().u16(gs(game::gs::map_area_number), 21);
    ASSERT_EQ(register_actor(0x8101, 12, 3, -3.7f, 40.9f, 1000.5f, 0x1800), 0x8101u);
    ASSERT_EQ(register_actor(0x8102, 13, 1, 7.0f, -0.5f, -200.25f, -2, true), 0x8102u);
    ASSERT_EQ(register_actor(0, 14, 0), 1u);  // temporary: not saved
    run(vram::actor_entry_set_byte1, 0x8101, 0x44);
    run(vram::actor_entry_set_flags, 0x8102, 0x0F);
    // Same id, but another slot and place 3. Saving has to free it, or the id would end up with
    // two records.
    mem().u8(saved(3), 1).u16(saved(3) + 0xA, 0x8101).u16(saved(3) + 0xE, 3);  // an older copy elsewhere
    run(vram::save_field_actors);
    EXPECT_EQ(mem().u8(saved(3)), 0u) << "the older record of the id is freed";
    // The first free records in entry order.
    const std::vector<uint8_t> first = {0x01, 0x44, 0xFF, 0xFD, 0x00, 0x28, 0x03, 0xE8,
                                        0x18, 0x00, 0x81, 0x01, 12,   3,    0x00, 21};
    // Big-endian layout: flags, byte 1, then x, y, z and heading as halfwords, id, kind, variant
    // and place. Coordinates are truncated toward zero: -3.7 is stored as -3 (0xFFFD), 40.9 as 40
    // (0x0028) and 1000.5 as 1000 (0x03E8).
    EXPECT_EQ(mem().bytes(saved(0), 16), first);
    const std::vector<uint8_t> second = {0x0F, 0x00, 0x00, 0x07, 0x00, 0x00, 0xFF, 0x38,
                                         0xFF, 0xFE, 0x81, 0x02, 13,   1,    0x00, 21};
    EXPECT_EQ(mem().bytes(saved(1), 16), second);
    EXPECT_EQ(mem().u8(saved(2)), 0u);
    const auto block = mem().bytes(actors::kSaved, actors::kSavedBytes);
    EXPECT_EQ(run(vram::saved_records_address), actors::kSaved);
    EXPECT_EQ(run(vram::saved_records_size), 512u);

    // Leaving: a new area clears the entries; another place restores nothing.
    run(vram::clear_actor_entries);
    mem().u16(gs(game::gs::map_area_number), 22);
    run(vram::restore_field_actors);
    EXPECT_EQ(run(vram::find_actor_entry, 0x8101), 0u);
    // Back in place 21: both registered again, with the saved flags and byte.
    mem().u16(gs(game::gs::map_area_number), 21);
    run(vram::restore_field_actors);
    const uint32_t a = actor_of(0x8101), b = actor_of(0x8102);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // The fraction was lost in the first save. Whole numbers pass through truncation unchanged,
    // which is why the second save below gives the same bytes.
    EXPECT_EQ(f32(a + fp::x), -3.0f);
    EXPECT_EQ(f32(a + fp::y), 40.0f);
    EXPECT_EQ(f32(a + fp::z), 1000.0f);
    EXPECT_EQ(mem().u16(a + fp::heading), 0x1800u);
    EXPECT_EQ(mem().u16(b + fp::flags), fp::kSwitchable) << "the second kind's creator";
    EXPECT_EQ(run(vram::actor_entry_byte1, 0x8101), 0x44u);
    EXPECT_EQ(run(vram::actor_entry_flags, 0x8102), 0x0Fu);
    EXPECT_EQ(mem().u8(saved(0)), 1u) << "the records stay in use";
    // Saved again, the block is the same byte for byte.
    run(vram::save_field_actors);
    EXPECT_EQ(mem().bytes(actors::kSaved, actors::kSavedBytes), block);
    run(vram::clear_area_records);
    EXPECT_EQ(mem().bytes(actors::kSaved, actors::kSavedBytes), std::vector<uint8_t>(512, 0));
}

TEST_F(ActorEntries, SavedRecordsAddedByHandAndAFullBlock) {
    // x and y are passed in the float registers f12 and f14. The two zeros that open the argument
    // list below just hold their integer places.
    ctx().f12.fl = -3.7f;
    ctx().f14.fl = 2.9f;
    const auto add = [&](uint32_t vram, uint32_t id, uint32_t flags) {
        // After z and the heading come id, kind, variant, place, flags and byte 1. Kind 0x107 and
        // variant 0x203 are stored as 7 and 3, and the heading keeps its low half, 0x8000.
        return run_args(vram, {0, 0, std::bit_cast<uint32_t>(-0.5f), 0xFFFF8000, id, 0x107, 0x203, 33, flags, 0x55});
    };
    EXPECT_EQ(add(vram::add_saved_actor_record, 0x7FFF, 0), 0u) << "temporary id";
    EXPECT_EQ(add(vram::add_saved_actor_record, 0x8000, 0x40), 1u);
    EXPECT_EQ(add(vram::add_saved_actor_record, 0x8000, 0), 0u) << "the id has a record";
    EXPECT_EQ(add(vram::add_saved_actor_record_2, 0x8001, 0), 1u);
    const std::vector<uint8_t> r0 = {0x41, 0x55, 0xFF, 0xFD, 0x00, 0x02, 0x00, 0x00,
                                     0x80, 0x00, 0x80, 0x00, 0x07, 0x03, 0x00, 33};
    EXPECT_EQ(mem().bytes(saved(0), 16), r0);
    EXPECT_EQ(mem().u8(saved(1)), 3u);
    // Two records were added above, so taking the other 30 fills the block of 32.
    for (uint32_t i = 2; i < 32; ++i) mem().u8(saved(i), 1);
    EXPECT_EQ(add(vram::add_saved_actor_record, 0x8002, 0), 0u) << "full";
    EXPECT_EQ(register_actor(0x8003, 1, 0), 0x8003u);
    run(vram::save_field_actors);  // no free record: not saved, nothing else changed
    EXPECT_EQ(run(vram::find_saved_record, 0x8003), 0u);
}

// angle_cos / angle_sin at headings 0 and a quarter turn, exactly.
class SphereQuery : public gametest::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // Exact zeros and ones keep the touching case free of rounding. Any heading other than 0
        // acts as a quarter turn here, so the actors in these tests must face 0 or 2048.
        fake(vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = (c->r4 & 0x1FFF) == 0 ? 1.0f : 0.0f; });
        fake(vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = (c->r4 & 0x1FFF) == 0 ? 0.0f : 1.0f; });
        mem().f32(actors::kBestDistance, 1000.0f);
    }
    // Writes records of x, y, z and radius, then a radius of 0 that ends the list. An empty
    // initializer writes the end mark alone.
    void spheres(uint32_t list, std::initializer_list<std::array<float, 4>> s) {
        for (const auto& sp : s) {
            for (float v : sp) mem().f32(list, v), list += 4;
        }
        mem().f32(list + 12, 0.0f);
    }
    uint32_t query(float x, float y, float z, float r) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run(vram::find_actor_at_sphere, 0, 0, std::bit_cast<uint32_t>(z), std::bit_cast<uint32_t>(r));
    }
};

TEST_F(SphereQuery, NearestTouchedActorByItsTurnedSpheres) {
    // Kind 4: one sphere 10 units ahead (+z) of the actor, radius 2.
    mem().u32(actors::kKindSpheres + 4 * 4, 0x80310000);
    spheres(0x80310000, {{0.0f, 0.0f, 10.0f, 2.0f}});
    // Kind 5: a list that starts with radius 0 (never reported).
    mem().u32(actors::kKindSpheres + 4 * 5, 0x80310100);
    spheres(0x80310100, {});
    // Variant 1 of the second kind: a sphere at the actor itself, radius 1.
    mem().u32(actors::kVariantSpheres + 4 * 1, 0x80310200);
    spheres(0x80310200, {{0.0f, 0.0f, 0.0f, 1.0f}});
    ASSERT_EQ(register_actor(0x8001, 4, 0, 0, 0, 0, 0), 0x8001u);
    ASSERT_EQ(register_actor(0x8002, 5, 0, 0, 0, 10.0f, 0), 0x8002u);
    // Turned a quarter: the sphere 10 ahead lies at +x.
    ASSERT_EQ(register_actor(0x8003, 4, 1, 100.0f, 0, 0, 2048), 0x8003u);
    struct Case {
        float x, y, z, r;
        uint32_t id;
    };
    const Case cases[] = {
        {0, 0, 10.0f, 0.5f, 0x8001},   // inside kind 4's sphere
        {0, 0, 13.0f, 1.0f, 0x8001},   // touching: 3 = 1 + 2
        {0, 0, 13.5f, 1.0f, 0},        // just outside; kind 5 has no spheres
        {110.0f, 0, 0, 1.0f, 0x8003},  // the turned sphere
        {100.0f, 0, 10.0f, 1.0f, 0},   // where it would be unturned
    };
    // At z = 13 the sphere is 3 away and the radii add up to 3, which counts as a touch; at 13.5
    // it is 3.5 away. The turned sphere lies at x = 100 + 10 = 110.
    for (const Case& c : cases) EXPECT_EQ(query(c.x, c.y, c.z, c.r), c.id) << c.x << " " << c.z;
    // A second-kind entry takes its variant's list.
    ASSERT_EQ(register_actor(0x8004, 5, 1, 50.0f, 0, 0, 0, true), 0x8004u);
    // Kind 5's own list is empty, so the hit has to come from variant 1's list: the sphere is 0.5
    // away and the radii add up to 1.1.
    EXPECT_EQ(query(50.5f, 0, 0, 0.1f), 0x8004u);
    // Two touched: the nearer actor position wins; at equal distance the first.
    ASSERT_EQ(register_actor(0x8005, 4, 0, 0, 0, 20.0f, 0), 0x8005u);  // sphere at z = 30
    // The spheres at z = 10 and z = 30 are both 10 away, within 2 + 10. The winner is chosen by
    // the distance to the actor's position, not to its sphere.
    EXPECT_EQ(query(0, 0, 20.0f, 10.0f), 0x8005u) << "touches both, 20 from 0x8001, 0 from 0x8005";
    // The spheres are 0 and 20 away, both within 22, and both actors are 10 away. A later entry
    // has to be strictly nearer to win.
    EXPECT_EQ(query(0, 0, 10.0f, 20.0f), 0x8001u) << "10 from both: the earlier entry";
    mem().f32(actors::kBestDistance, 5.0f);
    // The sphere is touched, 2 away against radii of 3, but its actor is 12 away and the search
    // now starts from 5.
    EXPECT_EQ(query(0, 0, 12.0f, 1.0f), 0u) << "not nearer than the starting best";
}

using SphereQueryDeathTest = SphereQuery;
TEST_F(SphereQueryDeathTest, ASphereListWithoutItsEndStopsAtTheEndOfRdram) {
    const uint32_t tail = 0x80800000 - 32;
    mem().u32(actors::kKindSpheres + 4 * 2, tail);
    // Both records before the end of RDRAM have a nonzero radius, so the list has no end mark, and
    // x = 500 keeps them out of the query's reach.
    for (uint32_t p = tail; p < 0x80800000; p += 16) mem().f32(p, 500.0f).f32(p + 12, 1.0f);
    ASSERT_EQ(register_actor(0x8001, 2, 0), 0x8001u);
    // EXPECT_DEATH runs the query in a child process, so its abort does not end the test program.
    // The address in the message is the list's start, 0x80800000 - 32.
    EXPECT_DEATH(query(0, 0, 0, 1.0f),
                 "find_actor_at_sphere \\(0x8014BC78\\): the sphere list at 0x807FFFE0 runs past RDRAM");
}

// The field's small services: a sound within the camera's range, an angle part
// of the way along the shorter direction.
TEST_F(ActorEntries, SoundAtAPointInRangeAndAngleSteps) {
    auto& sounds = fake(vram::sound_request);
    const uint32_t view = 0x80352000, cs = 0x80352100;
    mem().u32(0x80218F68, 0x406FE000).u32(0x80218F6C, 0);  // 255.0: the volume falls 255 over the range
    const auto sound_at = [&](float x, float y, float z, float range) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        run_args(field::vram::sound_at_point_ranged,
                 {0, 0, std::bit_cast<uint32_t>(z), std::bit_cast<uint32_t>(range), 321});
    };
    sound_at(0, 0, 0, 100.0f);
    EXPECT_EQ(sounds.count(), 0u) << "no camera";
    mem().u32(gs(game::gs::camera_view_part), view).u32(view + 0x2C, cs);
    mem().f32(cs + 0x30, 10.0f).f32(cs + 0x34, 0.0f).f32(cs + 0x38, 0.0f);
    // The offset from the eye is (3, 4, 0), of length 5, so the volume is 255 - 255 * 5 / 10 =
    // 127.5, cut to 127.
    sound_at(13.0f, 4.0f, 0, 10.0f);  // 5 from the eye: half the volume
    ASSERT_EQ(sounds.count(), 1u);
    EXPECT_EQ(sounds.calls()[0].a[0], 321u);
    EXPECT_EQ(sounds.calls()[0].a[2], 127u);
    sound_at(13.0f, 4.0f, 0, 5.0f);
    EXPECT_EQ(sounds.count(), 1u) << "at the range's end the volume is 0";

    struct Case {
        uint32_t from, to;
        float fraction;
        uint32_t result;
    };
    // Angles wrap at 0x2000 and the step takes the shorter way. From 0x1F00 to 0x0100 that is
    // +0x200, and half of it reaches 0x2000, which wraps to 0. From 100 to 8000 it is -292, and
    // half of it gives -46, which wraps to 8146.
    const Case cases[] = {
        {0, 0x1000 - 8, 0.5f, 0x07FC}, {0x1F00, 0x0100, 0.5f, 0x0000}, {0x0100, 0x1F00, 0.25f, 0x0080},
        {0x0400, 0x0400, 1.0f, 0x0400}, {0x2400, 0x0800, 1.0f, 0x0800}, {0x0000, 0x0100, 0.3f, 0x004C},
        // Down through 0 below zero; half a turn goes the far way; the sum is truncated, not the step.
        {100, 8000, 0.5f, 8146}, {0x0000, 0x1000, 0.5f, 0x1800}, {0x1000, 0x0000, 0.5f, 0x1800}, {5, 0, 0.3f, 3},
    };
    // For 5 to 0 by 0.3 the sum 3.5 is cut to 3; cutting the step of -1.5 first would give 4.
    // Between 0 and 0x1000 the step is -0x800 one way and +0x800 the other, so both half turns end
    // at 0x1800.
    for (const Case& c : cases)
        EXPECT_EQ(run(field::vram::angle_lerp, c.from, c.to, std::bit_cast<uint32_t>(c.fraction)), c.result)
            << std::hex << c.from << " " << c.to;
}

}  // namespace
