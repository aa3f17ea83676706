// The area's spawn lists: the start records of both lists, the skip rules, the
// spawn serials, area-event requests and their refusals, the stop on a failed
// spawn and the walk's stop at the end of RDRAM.
#include <algorithm>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Indexed by area number with 4-byte entries, so area 40's entry lies at 0x80175490 + 0xA0. It
// points to a descriptor, whose first word is the address of a list in memory.
constexpr uint32_t kAreaSpawnTable = 0x80175490;
constexpr uint32_t kListSpawnTemplates = 0x801760C0;
constexpr uint32_t kListArea = 40;
constexpr uint32_t kDescriptor = 0x80410000, kSpawnList = 0x80411000;
constexpr uint32_t kResourceBlock = 0x80420000, kOffset = 0x60;

// The fields of a 0x20-byte spawn record that these tests vary; plant() puts them at +0, +2, +4,
// +0x1C and +0x1E and leaves the rest zero.
struct Record {
    uint16_t number, kind, cls, variants, groups;
};

class AreaSpawnLists : public gametest::MainTest {
protected:
    uint32_t parent = 0;

    void SetUp() override {
        init_objects(300, 60, 8, 40, 40);
        parent = run(vram::object_create, object_template(1, 0x41524541, 5));
        mem().u32(gs(gs::parent_area), parent).u16(gs(gs::area_number), kListArea).u16(gs(gs::area_flags), 3);
        // A record's number picks its template counting from 1: number n reads slot n - 1. The
        // first word, 0x53500000 + n, is what object_find later looks up.
        for (uint32_t n : {1u, 2u, 3u}) {
            const uint32_t t = 0x80413000 + 0x20 * n;
            mem().u32(kListSpawnTemplates + 4 * (n - 1), t).words(t, {0x53500000 + n, 4, 0, 0, 0});
        }
        mem().u32(kAreaSpawnTable + 4 * kListArea, kDescriptor).u32(kDescriptor, kSpawnList);
        run(vram::resource_table_clear);
        ASSERT_EQ(run(vram::resource_register, 300, kResourceBlock), 0u);
    }
    // Writes the records back to back and closes them with a zero number, which ends the walk. An
    // empty vector leaves just that end mark at the address.
    void plant(uint32_t at, const std::vector<Record>& rs) {
        uint32_t r = at;
        for (const Record& x : rs) {
            mem().fill(r, 0x20, 0);
            mem().u16(r, x.number).u16(r + 2, x.kind).u16(r + 4, x.cls).u16(r + 0x1C, x.variants).u16(r + 0x1E, x.groups);
            r += 0x20;
        }
        mem().u16(r, 0);
    }
    // Points the descriptor at a list inside a registered resource: the low bits of the word at +4
    // are the offset into the block, so 0x05000060 with resource 300 reaches 0x80420060. Resource
    // 0 means there is no second list.
    void second_list(uint16_t resource) {
        mem().u32(kDescriptor + 4, 0x05000000 | kOffset).u16(kDescriptor + 8, resource);
    }
    // Sorted, so a test compares which kinds were spawned and how often, not the order of the
    // parent's children.
    std::vector<uint16_t> kinds() {
        std::vector<uint16_t> v;
        for (uint32_t k : children(parent)) v.push_back(mem().u16(k + 0x36));
        std::sort(v.begin(), v.end());
        return v;
    }
    void clear_children() {
        for (uint32_t k : children(parent)) run(vram::object_destroy, k);
    }
};

TEST_F(AreaSpawnLists, StartRecordsOfBothListsByTheSkipRules) {
    plant(kSpawnList, {{1, 10, 8, 1, 0},        // spawned
                  {1, 11, 8, 2, 0},        // variant mask misses a1 = 1
                  {2, 12, 8, 1, 4},        // an area-event group: not at the start
                  {0xFFFF, 13, 8, 1, 0},   // a placeholder
                  {3, 14, 9, 0xFF, 0}});   // spawned
    // Kind 21 has a group bit and is skipped here as in the first list, so this list adds just
    // kind 20.
    plant(kResourceBlock + kOffset, {{2, 20, 8, 1, 0}, {2, 21, 8, 1, 1}});
    struct Case {
        uint32_t descriptor, memory_list;
        uint16_t resource;
        std::vector<uint16_t> kinds;
    };
    // Either list spawns without the other. The last case still has a valid descriptor in memory,
    // so the zero table entry alone stops both lists.
    const Case cases[] = {
        {kDescriptor, kSpawnList, 300, {10, 14, 20}},
        {kDescriptor, 0, 300, {20}},
        {kDescriptor, kSpawnList, 0, {10, 14}},
        {0, kSpawnList, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.descriptor << " " << c.memory_list << " " << c.resource);
        clear_children();
        mem().u32(kAreaSpawnTable + 4 * kListArea, c.descriptor).u32(kDescriptor, c.memory_list);
        second_list(c.resource);
        run(vram::area_spawn_lists, kListArea, 1);
        EXPECT_EQ(kinds(), c.kinds);
    }
    // A list whose first record is numbered 0 spawns nothing.
    clear_children();
    mem().u32(kAreaSpawnTable + 4 * kListArea, kDescriptor).u32(kDescriptor, kSpawnList).u16(kDescriptor + 8, 0);
    // Just the number changes: the first record keeps kind 10, class 8 and no groups, and the mask
    // 0xFFFF would accept it, so nothing but the zero number can stop it.
    mem().u16(kSpawnList, 0);
    run(vram::area_spawn_list, kSpawnList, 0xFFFF);
    EXPECT_TRUE(kinds().empty());
}

TEST_F(AreaSpawnLists, SpawnedObjectsCarryRecordKindClassAndSerial) {
    plant(kSpawnList, {{1, 10, 8, 1, 0}, {2, 11, 9, 1, 0}, {3, 12, 10, 1, 0}});
    // Three spawns from 0xFE take serials 0xFE, 0xFF and 0x100; the object keeps the low byte, the
    // counter all 16 bits.
    mem().u16(gs(gs::spawn_count), 0xFE);
    run(vram::area_spawn_list, kSpawnList, 1);
    const uint32_t a = run(vram::object_find, 0x53500001), b = run(vram::object_find, 0x53500002),
                   c = run(vram::object_find, 0x53500003);
    ASSERT_NE(a * b * c, 0u);
    EXPECT_EQ(mem().u32(a + 0x38), kSpawnList);
    // The object's word at +0x38 points to its own record; the third is 2 * 0x20 bytes into the
    // list.
    EXPECT_EQ(mem().u32(c + 0x38), kSpawnList + 0x40);
    EXPECT_EQ(mem().u16(b + 0x36), 11u);
    EXPECT_EQ(mem().u8(c + 0x34), 10u) << "the record's class";
    EXPECT_EQ(mem().u8(a + 0x35), 0xFEu);
    EXPECT_EQ(mem().u8(b + 0x35), 0xFFu);
    EXPECT_EQ(mem().u8(c + 0x35), 0x00u) << "the serial wraps in the byte";
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 0x101u) << "the counter goes on";
}

TEST_F(AreaSpawnLists, AreaEventRequestsSpawnTheirGroupsAndAreRefusedForTwoFrames) {
    plant(kSpawnList, {{1, 10, 8, 1, 0},    // start record: never by an event
                  {2, 11, 8, 1, 4},    // group bit 2, variant meets the area's (3)
                  {2, 12, 8, 4, 4},    // group bit 2, variant misses the area's
                  {3, 13, 8, 2, 8}});  // group bit 3
    std::vector<uint32_t> answers;
    // Bit 2 of the request selects kinds 11 and 12; against the area's flags 3, variant 1 & 3
    // passes and 4 & 3 is 0, so just kind 11 spawns.
    EXPECT_EQ(run(vram::area_event_request, 0x10004), 1u);
    EXPECT_EQ(kinds(), (std::vector<uint16_t>{11}));
    EXPECT_EQ(mem().u16(gs(0x1114)), 4u) << "the low 16 bits";
    EXPECT_EQ(mem().u8(gs(gs::resource_waited)), 1u);
    EXPECT_EQ(mem().u8(gs(gs::resource_waited_last)), 1u);
    // Turn 0 is still the frame of the accepted request, and each flags step ends a frame. Turns 0
    // and 1 ask twice and are refused; turn 2 asks once, since its accepted request would refuse a
    // second.
    for (int frame = 0; frame < 3; ++frame) {
        answers.push_back(run(vram::area_event_request, 8));
        EXPECT_EQ(mem().u16(gs(0x1114)), 8u) << "stored even when refused";
        if (frame < 2) answers.push_back(run(vram::area_event_request, 8));
        run(vram::frame_request_flags_step);
    }
    EXPECT_EQ(answers, (std::vector<uint32_t>{0, 0, 0, 0, 1})) << "refused in its frame and the next";
    EXPECT_EQ(kinds(), (std::vector<uint16_t>{11, 13}));
    // A held event-mask claim refuses it too.
    run(vram::frame_request_flags_step);
    // Lets the refusal left by the loop's accepted request run out, so the 0 below comes from the
    // claim alone.
    run(vram::frame_request_flags_step);
    mem().u8(gs(gs::kind_release_last), 1);
    EXPECT_EQ(run(vram::area_event_request, 4), 0u);
    EXPECT_EQ(kinds(), (std::vector<uint16_t>{11, 13}));
}

TEST_F(AreaSpawnLists, AListWithoutItsEndStopsAtTheEndOfRdram) {
    // 0x40 bytes below the end of RDRAM at 0x80800000: room for exactly two records and no end
    // mark.
    const uint32_t tail = 0x807FFFC0;
    plant(kSpawnList, {});
    for (uint32_t r : {tail, tail + 0x20}) mem().fill(r, 0x20, 0).u16(r, 1).u16(r + 4, 8).u16(r + 0x1C, 1);
    testing::internal::CaptureStderr();
    run(vram::area_spawn_list, tail, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("area_spawn_list (0x80126198): the spawn list runs past RDRAM at 0x80800000"), std::string::npos)
        << log;
    EXPECT_EQ(children(parent).size(), 2u) << "both records spawned, then the walk stops";
}

TEST_F(AreaSpawnLists, ObjectWordsClear) {
    // The words at +0x28 and +0x34 are guards on either side of the two that are cleared.
    mem().u32(0x80430000 + 0x28, 7).u32(0x80430000 + 0x2C, 8).u32(0x80430000 + 0x30, 9).u32(0x80430000 + 0x34, 10);
    run(vram::object_words_clear, 0x80430000);
    EXPECT_EQ(mem().u32(0x80430028), 7u);
    EXPECT_EQ(mem().u32(0x8043002C), 0u);
    EXPECT_EQ(mem().u32(0x80430030), 0u);
    EXPECT_EQ(mem().u32(0x80430034), 10u);
    // Every byte of the neighbours set: exactly the two words go to 0.
    mem().u32(0x80430028, 0xA1A2A3A4).u32(0x8043002C, 0xB1B2B3B4).u32(0x80430030, 0xC1C2C3C4).u32(0x80430034, 0xD1D2D3D4);
    run(vram::object_words_clear, 0x80430000);
    EXPECT_EQ(mem().bytes(0x80430028, 16), (std::vector<uint8_t>{0xA1, 0xA2, 0xA3, 0xA4, 0, 0, 0, 0, 0, 0, 0, 0, 0xD1, 0xD2, 0xD3, 0xD4}));
}

using AreaSpawnListsDeathTest = AreaSpawnLists;
// EXPECT_EXIT runs the call in a child process, so the halt ends that process and not the test
// run. The record passes the skip rules, so the spawn is really tried: a failed spawn halts the
// game instead of being passed over.
TEST_F(AreaSpawnListsDeathTest, ASpawnThatCannotBeMadeHaltsTheGameWithCodeOne) {
    mem().u32(gs(gs::parent_area), 0);  // class 8 has no parent: no object
    plant(kSpawnList, {{1, 10, 8, 1, 0}});
    EXPECT_EXIT(run(vram::area_spawn_lists, kListArea, 1), testing::ExitedWithCode(1),
                "game_halt \\(0x8012C778\\): the game stopped with error code 1");
}

}  // namespace
