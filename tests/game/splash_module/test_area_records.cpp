// Code file 55's area records: the table's records of one area group handed to
// the main segment's `area_record_add`, which keeps those it can.
#include "game/shared/actor_entries.h"
#include "game/vram/shared.h"
#include "game/vram/splash_module.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace ar = sm::area_record;

// Plants area records at sm::kAreaRecordTable, runs the two load routines on them and looks at
// what reaches the saved actor slots. Record mirrors one table entry; AreaRecords writes entries
// with plant and put, and stored_ids reads the slots back. Slots stay filled between runs, so they
// are cleared when the fixture is built and again between loads that must not see each other's
// records. Two tests replace the add routine with a fake, to check its arguments and call count
// instead of the slots.
struct Record {
    uint8_t flags, parameter;
    int16_t x, y, z, value;
    uint16_t id;
    uint8_t type, sub_type;
    uint16_t area;
};

class AreaRecords : public ScreenTest {
protected:
    AreaRecords() { run(game::vram::clear_area_records); }

    // Writes the records back to back and, unless end is false, sets id 0 in the entry after the
    // last one, which is what stops the loaders. Nothing else in that entry or behind it is
    // touched.
    void plant(std::initializer_list<Record> records, bool end = true) {
        uint32_t r = sm::kAreaRecordTable;
        for (const Record& c : records) {
            put(r, c);
            r += ar::size;
        }
        if (end) mem().u16(r + ar::id, 0);
    }
    void put(uint32_t r, const Record& c) {
        // Signed fields pass through uint16_t to keep their bit pattern, so an x of -5 is stored
        // as 0xFFFB.
        mem().u8(r + ar::flags, c.flags).u8(r + ar::parameter, c.parameter);
        mem().u16(r + ar::x, static_cast<uint16_t>(c.x)).u16(r + ar::y, static_cast<uint16_t>(c.y));
        mem().u16(r + ar::z, static_cast<uint16_t>(c.z)).u16(r + ar::value, static_cast<uint16_t>(c.value));
        mem().u16(r + ar::id, c.id).u8(r + ar::type, c.type).u8(r + ar::sub_type, c.sub_type).u16(r + ar::area, c.area);
    }
    // The ids stored in the game state's slots, in slot order.
    std::vector<uint16_t> stored_ids() {
        std::vector<uint16_t> ids;
        for (uint32_t i = 0; i < game::actors::kSavedCount; ++i) {
            const uint32_t s = game::actors::kSaved + game::actors::kSavedSize * i;
            // Bit 0 of a slot's first byte marks it as taken. Free slots are skipped, so the size
            // of the result is the number of records stored.
            if (mem().u8(s) & 1) ids.push_back(mem().u16(s + 0xA));
        }
        return ids;
    }
};

// A record's group is its area divided by 10, rounded down: 12, 15 and 19 fall in group 1, 105 in
// group 10. Persistent ids have the top bit set.
const std::initializer_list<Record> kTable = {
    {0x00, 1, 10, 20, 30, 40, 0x8001, 1, 2, 5},     // group 0
    {0x04, 2, -5, 0, 7, -1, 0x8002, 3, 4, 12},      // group 1
    {0x00, 3, 0, 0, 0, 0, 0x0123, 5, 6, 15},        // group 1, a temporary id: counted, not stored
    {0x08, 4, 1, 2, 3, 4, 0x8003, 7, 8, 19},        // group 1
    {0x00, 5, 1, 2, 3, 4, 0x8004, 7, 8, 22},        // group 2
    {0x00, 6, 1, 2, 3, 4, 0x8005, 7, 8, 76},        // group 7
    {0x00, 7, 1, 2, 3, 4, 0x8006, 7, 8, 105},       // group 10: never asked for by an area start
};

TEST_F(AreaRecords, GroupsCountTheirRecordsAndStoreThoseWithPersistentIds) {
    struct Case {
        uint32_t group;
        uint32_t count;
        std::vector<uint16_t> stored;
    };
    const Case cases[] = {
        {0, 1, {0x8001}},          {1, 3, {0x8002, 0x8003}}, {2, 1, {0x8004}}, {7, 1, {0x8005}},
        {10, 1, {0x8006}},         {9, 0, {}},               {3, 0, {}},
        {0x10001, 3, {0x8002, 0x8003}},  // only the low 16 bits count
    };
    for (const Case& c : cases) {
        run(game::vram::clear_area_records);
        plant(kTable);
        EXPECT_EQ(run(sm::vram::area_records_load_group, c.group), c.count) << c.group;
        EXPECT_EQ(stored_ids(), c.stored) << c.group;
    }
}

TEST_F(AreaRecords, ARecordReachesItsSlotWithEveryField) {
    plant(kTable);
    run(sm::vram::area_records_load_group, 1);
    // The slots start empty and 0x8002 is the first group 1 record in the table, so it lands in
    // slot 0.
    const uint32_t s = game::actors::kSaved;
    EXPECT_EQ(mem().u8(s + 0), 0x07);  // the table's flags with bits 0 and 1 set
    EXPECT_EQ(mem().u8(s + 1), 2);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(s + 2)), -5);
    EXPECT_EQ(mem().u16(s + 4), 0);
    EXPECT_EQ(mem().u16(s + 6), 7);
    EXPECT_EQ(mem().u16(s + 8), 0xFFFF);
    EXPECT_EQ(mem().u16(s + 0xA), 0x8002);
    EXPECT_EQ(mem().u8(s + 0xC), 3);
    EXPECT_EQ(mem().u8(s + 0xD), 4);
    EXPECT_EQ(mem().u16(s + 0xE), 12);
}

TEST_F(AreaRecords, TheCallPassesThePositionAsFloatsAndTheValueSignExtended) {
    Fake& add = fake(game::vram::add_saved_actor_record_2);
    plant(kTable);
    run(sm::vram::area_records_load_group, 1);
    // Three calls although only two records get stored: the temporary id 0x0123 is handed over
    // too, so it is the add routine that turns it away.
    ASSERT_EQ(add.count(), 3u);
    const FakeCall& c = add.calls()[0];
    EXPECT_EQ(c.f12, -5.0f);
    EXPECT_EQ(c.f14, 0.0f);
    // The third coordinate travels as raw float bits in an integer register, hence the bit_cast.
    EXPECT_EQ(c.a[2], std::bit_cast<uint32_t>(7.0f));
    EXPECT_EQ(c.a[3], 0xFFFFFFFFu);
    EXPECT_EQ(c.stack[0], 0x8002u);
    EXPECT_EQ(c.stack[1], 3u);
    EXPECT_EQ(c.stack[2], 4u);
    EXPECT_EQ(c.stack[3], 12u);
    // The last call's words stay on the emulated stack: its flags and parameter bytes.
    const FakeCall& last = add.calls().back();
    EXPECT_EQ(last.stack[0], 0x8003u);
    EXPECT_EQ(mem().u32(last.sp + 0x20), 0x08u);
    EXPECT_EQ(mem().u32(last.sp + 0x24), 4u);
}

TEST_F(AreaRecords, LoadAllAddsEveryRecordAndAnEmptyTableAddsNone) {
    plant(kTable);
    run(sm::vram::area_records_load_all);
    EXPECT_EQ(stored_ids(), (std::vector<uint16_t>{0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8006}));
    run(game::vram::clear_area_records);
    // Only the first entry's id becomes 0. The other records of kTable still lie behind it, so a
    // loader that read past the end marker would store them.
    plant({});
    EXPECT_EQ(run(sm::vram::area_records_load_group, 0), 0u);
    run(sm::vram::area_records_load_all);
    EXPECT_TRUE(stored_ids().empty());
}

TEST_F(AreaRecords, MoreThanThirtyTwoRecordsAreCountedButTheRestRefused) {
    // Area 40 puts all forty in group 4 and ids 0x8100 to 0x8127 are all persistent, so only the
    // number of slots limits what is kept.
    for (uint32_t i = 0; i < 40; ++i)
        put(sm::kAreaRecordTable + ar::size * i, {0, 0, 0, 0, 0, 0, static_cast<uint16_t>(0x8100 + i), 0, 0, 40});
    mem().u16(sm::kAreaRecordTable + ar::size * 40 + ar::id, 0);
    EXPECT_EQ(run(sm::vram::area_records_load_group, 4), 40u);
    EXPECT_EQ(stored_ids().size(), 32u);
}

TEST_F(AreaRecords, ATableWithoutItsEndStopsAtTheEndOfTheFileImage) {
    Fake& add = fake(game::vram::add_saved_actor_record_2);
    // The division rounds down to whole records. Four more are planted beyond the image end with a
    // matching area and a nonzero id, so nothing but the bound can stop the loop.
    const uint32_t records = (sm::kImageEnd - sm::kAreaRecordTable) / ar::size;
    for (uint32_t i = 0; i < records + 4; ++i)
        put(sm::kAreaRecordTable + ar::size * i, {0, 0, 0, 0, 0, 0, 0x8000, 0, 0, 50});
    EXPECT_EQ(run(sm::vram::area_records_load_group, 5), records);
    EXPECT_EQ(add.count(), records);
}

}  // namespace
