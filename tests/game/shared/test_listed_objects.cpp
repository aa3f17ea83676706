// Listed objects from set-up to finish with code file 9's field interface
// standing in: the spawn record decoded, the list registration (and a full
// list), the parts by type, the arrival and running starts; the engageable
// height band; the engagement by the field event word with its flags, the
// camera held and the walk target; the engaged state's locks, the pass with its
// area change by flags, the run through table D, the finish and the release;
// the walk request.
#include "game/vram/field.h"
#include "game/vram/sound.h"
#include "tests/game/collision_fixture.h"
#include "tests/game/shared/listed_fixture.h"

namespace listed_objects_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
namespace lo = game::listed;

// A single address serves every table these tests fill in, so one fake counts the calls of all
// tables together; which table made a call shows only in the call order or in which table the test
// named.
constexpr uint32_t kTableRoutine = 0x80400100;  // a test routine named by the tables

// Adds to the base fixture the spawn record, part list and fakes that set-up needs. The fakes that
// matter to a test are kept as pointers, so it can change a return value or read the calls between
// two steps.
class ListedObjects : public gametest::ListedTest {
protected:
    ListedObjects() {
        // The first word holds the row index in bits 24-31, the flags in bits 16-23 (here 0), the
        // arrival routine index 7 in bits 8-15 and the required level 5 in bits 0-7. The second
        // packs own passage 0x09, target passage 0x12 and target area 0x002A; the third packs the
        // two events, 0x0111 and 0x0222.
        mem().words(kSpawnRecord + 0x10, {(kRowIndex << 24) | 0x00000705u, 0x0912002Au, 0x01110222u});
        // Part list: kind 40 entry 2, kind 41 entry 3 kept in place, then the end.
        mem().words(kPartList, {0x00280002, 0x00298003, 0xFFFF0000});
        mem().words(0x80164F40, {0x11111111, 0x22222222, 0x0001000C, 0x44444444});
        // The colour bytes start at an address that is not a multiple of 4, so two aligned words
        // are written around it. In big-endian order the four bytes from 0x801BCB22 then read BB,
        // CC, DD, 00.
        mem().u32(0x801BCB22 & ~3u, 0x00AABBCC).u32((0x801BCB22 & ~3u) + 4, 0xDD000000);
        resident = &fake(vram::request_kind_resources).returns({1});
        // The word is copied out during the call, because the record that r5 points at may be
        // written again for the next part, and looking at it afterwards could show only the last
        // one.
        creates = &fake(vram::part_create).does([this](uint8_t* r, vuderu_context* c) {
            created_words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r5) + 4));
        });
        fake(vram::object_gather_parts);
        places = &fake(vram::place_part_from_spawn_record);
        animations = &fake(vram::set_part_animation);
        fake(vram::object_set_freezable);
        fake(vram::object_set_flag2);
        // The second argument comes back inside the result, so the pointer stored in the object
        // shows which kind entry was asked for: entry 4 gives 0xE0000004, entry 6 gives
        // 0xE0000006.
        fake(vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) { c->r2 = 0xE0000000u | static_cast<uint32_t>(c->r5); });
        table = &fake(kTableRoutine).returns({0});
        // The member is read at each call rather than at set-up, so a test can start or end an
        // encounter between two steps.
        fake(vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter; });
    }
    // The tables are arrays of 4-byte routine addresses: index 34 is the word 136 bytes into the
    // table.
    void name_in(uint32_t table_address, uint32_t index) { mem().u32(table_address + 4 * index, kTableRoutine); }

    gametest::Fake *resident = nullptr, *creates = nullptr, *places = nullptr, *animations = nullptr, *table = nullptr;
    std::vector<uint32_t> created_words;
    uint32_t encounter = 0;
};

TEST_F(ListedObjects, SetUpDecodesRegistersAndBuildsThePartsOfADoor) {
    // Both leading words are taken, so registration has to pass them and use index 2, which is the
    // word at +8.
    mem().u32(lo::kList, 0x80399000).u32(lo::kList + 4, 0x80399100);
    // These bytes replace the constructor's colours. The 0x99 sits directly behind the four bytes
    // copied to +0x4C, so a copy that ran one byte too far would overwrite it.
    mem().bytes(0x801BCB22, {0x11, 0x22, 0x33, 0x44}).u8(kRootState + 0x50, 0x99);
    step(vram::listed_object_setup);
    EXPECT_EQ(mem().u8(kObject + lo::kFlags), 0x00);
    EXPECT_EQ(mem().u8(kObject + lo::kRequiredLevel), 0x05);
    EXPECT_EQ(mem().u8(kObject + lo::kOwnPassage), 0x09);
    EXPECT_EQ(mem().u8(kObject + lo::kTargetPassage), 0x12);
    EXPECT_EQ(mem().u16(kObject + lo::kTargetArea), 0x2A);
    EXPECT_EQ(mem().u16(kObject + lo::kEvent1), 0x0111);
    EXPECT_EQ(mem().u16(kObject + lo::kEvent2), 0x0222);
    EXPECT_EQ(mem().u8(kObject + lo::kIndex), 2) << "the first free word";
    EXPECT_EQ(mem().u32(lo::kList + 8), kObject);
    EXPECT_EQ(mem().u16(lo::kListLength), 30);
    EXPECT_EQ(created_words, (std::vector<uint32_t>{0x80000C00, 0x80000C00})) << "the template's word +4 replaced";
    // Bit 15 of the second list entry (0x8003) keeps that part in place, so only part 0 is
    // positioned from the spawn record. The bit does not stop the animation, which both parts
    // receive.
    ASSERT_EQ(places->count(), 1u) << "entry 1 stays where it is";
    EXPECT_EQ(places->calls()[0].a[1], 0u);
    ASSERT_EQ(animations->count(), 2u);
    EXPECT_EQ(animations->calls()[1].a[1], 1u);
    EXPECT_EQ(animations->calls()[1].a[2], 41u);
    EXPECT_EQ(animations->calls()[1].a[3], 3u) << "bit 15 dropped";
    EXPECT_EQ(mem().u32(kRootState + 0x30), 0xC017AF38u);
    EXPECT_EQ(mem().u32(kRootState + 0x24) & 0x400, 0x400u);
    EXPECT_EQ(mem().u8(kRootState + 0x4C), mem().u8(0x801BCB22));
    EXPECT_EQ(mem().bytes(kRootState + 0x4C, 5), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x99}))
        << "the four environment colour bytes, nothing past them";
    EXPECT_EQ(mem().u32(kObject + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(f32(kObject + lo::kCopy), 10.0f);
    EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0xE0000004u) << "the first kind entry (flag 0x02 clear)";
    EXPECT_EQ(installed(), vram::listed_object_wait_player);
    EXPECT_EQ(table->count(), 0u);
}

TEST_F(ListedObjects, SetUpVariants) {
    // Not resident yet: nothing.
    resident->returns({0});
    // With the resources reported absent, set-up must leave no trace: no state is installed and
    // the list length is not even written, so the same step can simply run again later.
    step(vram::listed_object_setup);
    EXPECT_EQ(states->count(), 0u);
    EXPECT_EQ(mem().u16(lo::kListLength), 0);
    resident->returns({1});
    // Type 34: parts hidden with the plain list; flag 0x02 the second entry; flag 0x10 runs at once through table C;
    // the saved passage id equal to its own: the arrival routine of table F (spawn word +0x10 bits 8-15 = 7).
    row({kPartList, 34, 30, 2.0f, 16, 4, 6, 0});
    // The flags byte 0x12 combines 0x10 and 0x02, and bits 8-15 hold 7, the index into table F.
    // The saved passage is set to 0x09 because the spawn record's own passage is 0x09, and the
    // match is what makes this an arrival.
    mem().u32(kSpawnRecord + 0x10, (kRowIndex << 24) | 0x00120705u).u8(lo::kSavedPassage, 0x09);
    name_in(lo::kPassTable, 34);
    name_in(lo::kArrivalTable, 7);
    step(vram::listed_object_setup);
    EXPECT_EQ(mem().u8(kRoot + 0x22), 0);
    EXPECT_EQ(mem().u32(kRootState + 0x30), 0x801826D8u);
    EXPECT_EQ(animations->count(), 0u);
    EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0xE0000006u);
    EXPECT_EQ(table->count(), 2u) << "table F, then table C";
    // The first call is the arrival routine's, which must run before the pass routine and is given
    // the object and its part array.
    EXPECT_EQ(table->calls()[0].a[0], kObject);
    EXPECT_EQ(table->calls()[0].a[1], kParts);
    EXPECT_EQ(installed(), vram::listed_object_run);
    // A full list: the object works unregistered with index 0.
    for (uint32_t i = 0; i < 30; ++i) mem().u32(lo::kList + 4 * i, 0x80398000 + 4 * i);
    step(vram::listed_object_setup);
    // Index 0 is also the index of a properly registered first object, so the index alone does not
    // prove registration. The list word has to be compared with the object as well, as the release
    // test below shows.
    EXPECT_EQ(mem().u8(kObject + lo::kIndex), 0);
    EXPECT_EQ(mem().u32(lo::kList), 0x80398000u);
}

TEST_F(ListedObjects, EngageableOnlyNearWithinTheHeightBand) {
    // y0 = 2.0, radius 30 + 12 about (10, -5).
    const struct {
        // The player always stands at the object's z, so x alone sets the horizontal distance: x
        // 60 is 50 away and outside the 42 allowed. The height band reaches from 5 below y0 to 40
        // above it, with the lower end included and the upper excluded: -3.0 passes and -3.01
        // fails, 41.99 passes and 42.0 fails.
        float x, y;
        uint32_t encounter;
        bool engageable;
    } cases[] = {{10.0f, -3.0f, 0, true},  {10.0f, 41.99f, 0, true}, {10.0f, 42.0f, 0, false},
                 {10.0f, -3.01f, 0, false}, {60.0f, 2.0f, 0, false}, {10.0f, 2.0f, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        place_player({c.x, c.y, -5.0f}, 0);
        encounter = c.encounter;
        step(vram::listed_object_idle);
        // The bit is checked after every case in turn, so the step must clear it again when the
        // player leaves the range, not only set it.
        EXPECT_EQ((mem().u32(kObject + 0x2C) & 0x800) != 0, c.engageable);
    }
    EXPECT_EQ(states->count(), 0u) << "no engagement without the event word";
}

TEST_F(ListedObjects, EngagementOfADoorHoldsTheCameraAndAimsTheWalk) {
    // The event word names the object being engaged and the code gives the side. Index 7 differs
    // from the default 0, so the engaged index checked below can only have come from the object.
    mem().u8(kObject + lo::kIndex, 7).u32(kEventWord, kObject).u16(kEventCode, 1);
    place_root({10.0f, 2.0f, -5.0f}, 0);
    step(vram::listed_object_idle);
    // The word is cleared as it is taken, so one event cannot engage the object a second time on
    // the next step.
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    EXPECT_EQ(mem().u8(lo::kEngaged) & 1, 1);
    EXPECT_EQ(mem().u16(lo::kEngagedIndex), 7);
    EXPECT_EQ(mem().u16(kFieldMode), 1);
    EXPECT_EQ(mem().u16(kFieldSubMode), 2);
    EXPECT_EQ(mask_saves->count(), 1u);
    EXPECT_EQ(mem().u8(kObject + lo::kSide), 1);
    EXPECT_EQ(mem().u8(kObject + lo::kPhase), 1);
    ASSERT_EQ(requests.size(), 1u);
    // The whole argument list is compared as raw words, with floats given by their bit patterns,
    // so a float passed as an integer or an argument in the wrong place would fail.
    EXPECT_EQ(requests[0], (std::vector<uint32_t>{0x801902C8, 1260, kObject, 0, 1, 0, fbits(1), fbits(2), fbits(3), 0,
                                                  fbits(4), fbits(5), fbits(6), 0, fbits(35), 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(mem().u32(lo::kEventCamera), 1u);
    // Side 1: half a turn from the heading 0; k = 8 + 22 = 30 along (sin, cos) of 4096 = (0, -1).
    EXPECT_NEAR(f32(lo::kWalkTarget), 10.0f, 1e-4f);
    // The object's z of -5 moved by 30 times -1 gives -35, while x keeps its 10 because the sine
    // is 0.
    EXPECT_NEAR(f32(lo::kWalkTarget + 8), -35.0f, 1e-4f);
    EXPECT_EQ(f32(lo::kWalkTarget + 4), 2.0f);
    EXPECT_EQ(installed(), vram::listed_object_engage);
    // Flag 0x20: the guarded interaction instead; type 34: side 2, no camera.
    row({kPartList, 34, 30, 2.0f, 16, 4, 6, 0});
    // Only the event word is written again and never a code 2, so the side 2 expected below
    // follows from type 34.
    mem().u8(kObject + lo::kFlags, 0x20).u32(kEventWord, kObject);
    step(vram::listed_object_idle);
    EXPECT_EQ(mem().u8(kObject + lo::kSide), 2);
    // The count still stands at the one camera request of the first engagement.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(installed(), vram::guarded_interaction_start);
}

TEST_F(ListedObjects, IgnoredEngagementIsConsumedWithoutAChange) {
    // Flag 0x40 makes the object swallow the event: word and code are both cleared, yet nothing is
    // marked as engaged and no state is installed.
    mem().u8(kObject + lo::kFlags, 0x40).u32(kEventWord, kObject).u16(kEventCode, 2);
    step(vram::listed_object_idle);
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    EXPECT_EQ(mem().u16(kEventCode), 0);
    EXPECT_EQ(mem().u8(lo::kEngaged), 0);
    EXPECT_EQ(states->count(), 0u);
    // Another object's word, or an encounter: nothing is taken.
    mem().u8(kObject + lo::kFlags, 0).u32(kEventWord, 0x80399000);
    // A word naming another object must survive this step, or the object it is meant for would
    // never see it.
    step(vram::listed_object_idle);
    EXPECT_EQ(mem().u32(kEventWord), 0x80399000u);
    mem().u32(kEventWord, kObject);
    // During an encounter the word is left pending even though it names this object, so it is
    // still there for a later step.
    encounter = 1;
    step(vram::listed_object_idle);
    EXPECT_EQ(mem().u32(kEventWord), kObject);
}

TEST_F(ListedObjects, EngagedStateWaitsForTheLocksAndStartsTheSidesEvent) {
    auto& events = fake(vram::area_event_request);
    // The two events differ, so the argument of the request shows which side's event was chosen:
    // side 2 takes the second, 22.
    mem().u8(kObject + lo::kSide, 2).u16(kObject + lo::kEvent1, 11).u16(kObject + lo::kEvent2, 22);
    mem().u8(lo::kLockB, 1);
    // While the lock is held the state neither requests the event nor moves on; it is simply run
    // again once the lock is clear.
    step(vram::listed_object_engage);
    EXPECT_EQ(states->count(), 0u);
    mem().u8(lo::kLockB, 0);
    step(vram::listed_object_engage);
    ASSERT_EQ(events.count(), 1u);
    EXPECT_EQ(events.calls()[0].a[0], 22u);
    EXPECT_EQ(installed(), vram::listed_object_pass);
    // Here side 1's event goes into the entry event word instead of being requested, which is why
    // the request count below stays at 1.
    mem().u8(kObject + lo::kSide, 1).u8(kObject + lo::kTargetPassage, 3);
    step(vram::listed_object_engage);
    EXPECT_EQ(mem().u16(lo::kEntryEvent), 11);
    EXPECT_EQ(events.count(), 1u);
}

TEST_F(ListedObjects, PassChangesTheAreaByItsFlags) {
    auto& change = fake(vram::func_8012FE50_1028620);
    auto& sounds = fake(vram::sound_play);
    auto& placed_sounds = fake(field::vram::sound_at_point_ranged);
    row({kPartList, 5, 30, 2.0f, 16, 4, 6, 321});
    name_in(lo::kWaitTable, 5);
    name_in(lo::kPassTable, 5);
    mem().u32(kObject + lo::kEntry, 0x1234).u8(kObject + lo::kTargetPassage, 0x12).u16(kObject + lo::kTargetArea, 42);
    mem().u8(kObject + lo::kSide, 2);
    // A nonzero answer from the table routine means not finished yet, so the pass waits in its
    // state.
    table->returns({1});
    step(vram::listed_object_pass);
    EXPECT_EQ(states->count(), 0u) << "table B holds it";
    table->returns({0});
    // Table B has now let go, which leaves the starting area event as the only thing still holding
    // the pass.
    mem().u8(gs(gs::resource_waited_last), 1);
    step(vram::listed_object_pass);
    EXPECT_EQ(states->count(), 0u) << "an area event is starting";
    mem().u8(gs(gs::resource_waited_last), 0);
    const struct {
        // The two bits act independently. 0x08 changes the type from 9 to 16, drops the load
        // argument to 0 and plays the sound; 0x04 changes only the entry from 1 to 6. With 0x0C
        // both effects appear together.
        uint8_t flags;
        uint32_t type, entry, load, sounds;
    } cases[] = {{0x00, 9, 1, 1, 0}, {0x04, 9, 6, 1, 0}, {0x08, 16, 1, 0, 1}, {0x0C, 16, 6, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flags));
        const size_t before = sounds.count();
        // The entry is written afresh in every round because the pass moves it to the saved entry
        // and leaves 0 behind; without this the second round would save 0.
        mem().u8(kObject + lo::kFlags, c.flags).u32(kObject + lo::kEntry, 0x1234);
        step(vram::listed_object_pass);
        const auto& call = change.calls().back();
        EXPECT_EQ(call.a[0], c.type);
        EXPECT_EQ(call.a[1], 42u);
        EXPECT_EQ(call.a[2], c.entry);
        EXPECT_EQ(call.a[3], 1u);
        // Four arguments travel in registers, so the fifth is the first one found on the stack.
        EXPECT_EQ(call.stack[0], c.load);
        EXPECT_EQ(sounds.count() - before, c.sounds);
        if (c.sounds) {
            EXPECT_EQ(sounds.calls().back().a[0], 10u);
        }
        EXPECT_EQ(mem().u16(gs(gs::area_number)), 42);
        EXPECT_EQ(mem().u8(lo::kSavedPassage), 0x12);
        EXPECT_EQ(mem().u8(lo::kSavedSide), 2);
        EXPECT_EQ(mem().u32(kObject + lo::kSavedEntry), 0x1234u);
        EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0u);
        EXPECT_EQ(installed(), vram::listed_object_run);
    }
    // The placed sound is checked once after the loop, and the assertion must come first because
    // back() on an empty list is undefined.
    ASSERT_FALSE(placed_sounds.calls().empty());
    EXPECT_EQ(placed_sounds.calls().back().f12, 10.0f);
    // 321 is the last value of the row set at the top of the test, so the sound number comes from
    // the row and not from a constant.
    EXPECT_EQ(placed_sounds.calls().back().stack[0], 321u);
    EXPECT_EQ(placed_sounds.calls().back().a[3], fbits(500.0f));
}

TEST_F(ListedObjects, RunFinishAndRelease) {
    auto& unmark = fake(vram::unregister_marked_actors);
    auto& claim = fake(vram::event_mask_claim).returns({0});
    mem().u32(kObject + lo::kSavedEntry, 0x5678).u32(kEventWord, 0x99);
    step(vram::listed_object_run);
    EXPECT_EQ(states->count(), 0u) << "a type without table D stays running";
    name_in(lo::kRunTable, 5);
    // As with table B, a nonzero answer keeps the state running; only 0 ends the run.
    table->returns({1});
    step(vram::listed_object_run);
    EXPECT_EQ(states->count(), 0u);
    table->returns({0});
    step(vram::listed_object_run);
    // This undoes the move made by the pass: the saved entry returns to the object, and an event
    // word left over from the run is dropped so that it cannot engage anything.
    EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0x5678u);
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    EXPECT_EQ(unmark.count(), 1u);
    EXPECT_EQ(installed(), vram::listed_object_finish);
    // Finish: the other side's event mask.
    mem().u8(kObject + lo::kSide, 2).u16(kObject + lo::kEvent1, 11).u16(kObject + lo::kEvent2, 22).u8(lo::kEngaged, 0x81);
    step(vram::listed_object_finish);
    // The object is on side 2, yet the mask claimed is for event 11, the first one, since the
    // player comes out on the opposite side.
    EXPECT_EQ(claim.calls().back().a[0], 11u);
    // A refused claim leaves the engagement in force, and the state tries again at its next step.
    EXPECT_EQ(mem().u8(lo::kEngaged), 0x81);
    claim.returns({1});
    step(vram::listed_object_finish);
    // Only bit 0 marks the engagement; the other bits of the byte, here 0x80, must be kept.
    EXPECT_EQ(mem().u8(lo::kEngaged), 0x80);
    EXPECT_EQ(installed(), vram::listed_object_idle);
    // Release: only the list word that holds this object is cleared.
    mem().u32(kObject + 0x2C, 0x8800).u8(kObject + lo::kIndex, 0).u32(lo::kList, 0x80399000);
    step(vram::listed_object_release);
    EXPECT_EQ(mem().u32(lo::kList), 0x80399000u) << "an unregistered object leaves index 0's object";
    // Release clears 0x8000 and leaves the engageable bit 0x800 as it was.
    EXPECT_EQ(mem().u32(kObject + 0x2C), 0x800u);
    EXPECT_EQ(installed(), vram::kind_release_routine);
    // Index 4 is the word at +16, and since it holds this object it is freed for the next
    // registration.
    mem().u8(kObject + lo::kIndex, 4).u32(lo::kList + 16, kObject);
    step(vram::listed_object_release);
    EXPECT_EQ(mem().u32(lo::kList + 16), 0u);
}

TEST_F(ListedObjects, WaitPlayerAndTheWalkRequest) {
    ready = false;
    step(vram::listed_object_wait_player);
    EXPECT_EQ(states->count(), 0u);
    ready = true;
    step(vram::listed_object_wait_player);
    EXPECT_EQ(installed(), vram::listed_object_idle);
    mem().f32(0x80190680, 0.75f);
    // The refused request comes first because it must leave the player's flags 0x41 and the value
    // 9.0 untouched; the accepted one then clears bit 0x40 and zeroes that value, so the reverse
    // order would spoil the start values.
    for (bool ok : {false, true}) {
        accept = ok;
        // The two coordinates are float arguments and are set in the registers by hand before the
        // call.
        ctx().f12.fl = 3.5f;
        ctx().f14.fl = -8.0f;
        EXPECT_EQ(run(vram::player_walk_to), ok ? 1u : 0u);
        const auto& a = requested.back();
        EXPECT_EQ(a.code, 2u);
        EXPECT_EQ(a.record[0], fbits(3.5f));
        EXPECT_EQ(a.record[1], fbits(-8.0f));
        EXPECT_EQ(a.record[2], fbits(0.75f));
        EXPECT_EQ(a.record[3] >> 16, 0x1100u);
        EXPECT_EQ(a.record[4], 0x0168003Fu);
        EXPECT_EQ(a.record[5], fbits(1.0f));
        EXPECT_EQ(a.record[6], 60u) << "+0x18 0, +0x1A 60";
        // The mask is set only when the player accepts the walk, so a refusal leaves nothing to
        // undo.
        EXPECT_EQ(mask_sets->count(), ok ? 1u : 0u);
        EXPECT_EQ(mem().u32(kPlayerActor + 0x2C), ok ? 0x01u : 0x41u);
        EXPECT_EQ(f32(kPlayerActor + 0x44), ok ? 0.0f : 9.0f);
    }
    mem().u32(kEventWord, kObject);
    EXPECT_EQ(run(vram::field_event_word_is, kObject), 1u);
    EXPECT_EQ(run(vram::field_event_word_is, kObject + 4), 0u);
}

}  // namespace listed_objects_test
