/*
 * Runs the resource table's routines by address and checks their results together with the raw
 * table memory. Entries are 8 bytes, a 16-bit id and an address at offset 4, kept in order and
 * closed by an end entry with id 0. SetUp builds a heap and clears the table for each test, and
 * tests that free resources register blocks taken from that heap. Reference counts and id lists
 * work on the same table, while the last two tests cover a memory copy and freeze flags that do
 * not use it.
 */
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class ResourceTable : public GameTest {
protected:
    void SetUp() override {
        mem().u32(0x80047940, 7);
        run(vram::heap_init, 0x80200000, 0x40000);
        run(vram::resource_table_clear);
    }
    // Reads the id straight from entry i, so a test sees the stored order without going through
    // the lookup routines.
    uint16_t id(uint32_t i) { return mem().u16(0x8008DFC0 + 8 * i); }
};

TEST_F(ResourceTable, EmptyTable) {
    EXPECT_EQ(run(vram::resource_count), 0u);
    EXPECT_EQ(run(vram::resource_find, 5), 0xFFFFFFFFu);
    // Id 0 matches the end entry, which sits at index 0 while the table is empty.
    EXPECT_EQ(run(vram::resource_find, 0), 0u);
    EXPECT_EQ(run(vram::resource_entry_id, 256), 0xFFFFu);
    EXPECT_EQ(run(vram::resource_entry_address, 256), 0xFFFFFFFFu);
    EXPECT_EQ(run(0x80017384, static_cast<uint32_t>(-1), 3), 0xFFFFFFFFu);
}

TEST_F(ResourceTable, RemovalKeepsTheOrderAndTheEndEntry) {
    run(vram::resource_register, 7, 0x80200010);
    run(vram::resource_register, 8, 0x80200020);
    EXPECT_EQ(run(0x80016F34, 9, 0x80200030, 0x1000), 0u);
    // Registering with a size moves the end entry's address past the block: 0x80200030 + 0x1000 =
    // 0x80201030.
    EXPECT_EQ(mem().u32(0x8008DFC0 + 8 * 3 + 4), 0x80201030u);
    // The argument is an index, not an id: entry 1 holds id 8, and id 9 and the end entry each
    // move down one place.
    EXPECT_EQ(run(vram::resource_remove, 1), 0u);
    EXPECT_EQ(id(0), 7);
    EXPECT_EQ(id(1), 9);
    EXPECT_EQ(id(2), 0);
    EXPECT_EQ(mem().u32(0x8008DFC0 + 8 * 2 + 4), 0x80201030u);
    EXPECT_EQ(run(vram::resource_remove, 5), 0xFFFFFFFFu);
}

TEST_F(ResourceTable, FullTableRefusesUntilOneIsFreed) {
    uint32_t first = 0;
    for (uint32_t i = 1; i <= 255; ++i) {
        const uint32_t block = run(vram::heap_alloc, 16);
        if (i == 1) first = block;
        ASSERT_EQ(run(vram::resource_register, i, block), 0u);
    }
    EXPECT_EQ(run(vram::resource_count), 255u);
    // With 255 entries in use a register returns 1 and adds nothing; the same call succeeds once
    // id 1 has been freed.
    EXPECT_EQ(run(vram::resource_register, 300, 0x80200000), 1u);
    EXPECT_EQ(run(vram::resource_free, 1), 0u);
    EXPECT_EQ(run(vram::resource_find_address, first), 0xFFFFFFFFu);
    EXPECT_EQ(run(vram::resource_register, 300, 0x80200000), 0u);
}

TEST_F(ResourceTable, CodeBufferIsReservedOnce) {
    fake(vram::osInvalDCache);
    fake(vram::osInvalICache);
    const uint32_t a = run(vram::code_buffer_reserve, 0x1000);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(run(vram::code_buffer_reserve, 0x1000), 0u);
    EXPECT_EQ(mem().u32(0x801BBC10), a);
    EXPECT_EQ(id(0), 0xFFFE);
    EXPECT_EQ(run(0x800172F4), a);
    // Giving the buffer back removes its 0xFFFE entry and zeroes the stored pointer.
    EXPECT_EQ(run(vram::resource_count), 0u);
    EXPECT_EQ(mem().u32(0x801BBC10), 0u);
}

TEST_F(ResourceTable, FileReferencesFreeOnTheLastRelease) {
    const uint32_t block = run(vram::heap_alloc, 64);
    EXPECT_EQ(run(vram::file_reference_add, 12, block), 1u);
    EXPECT_EQ(run(0x80017594, 12), 1u);
    // Two references are held here, so the first release keeps the entry and the second removes
    // it. An id without references returns 0.
    EXPECT_EQ(run(0x8001769C, 12), 1u);
    EXPECT_EQ(run(vram::resource_find, 12), 0u);
    EXPECT_EQ(run(0x8001769C, 12), 1u);
    EXPECT_EQ(run(vram::resource_find, 12), 0xFFFFFFFFu);
    EXPECT_EQ(run(0x800177F8), 0u);
    EXPECT_EQ(run(0x8001769C, 13), 0u);
}

TEST_F(ResourceTable, FreeingAllButListedIds) {
    for (uint32_t i = 1; i <= 4; ++i) run(vram::resource_register, i, run(vram::heap_alloc, 16));
    // Records are 8 bytes and bit 30 marks the last one, so 0x40000004 is id 4 and ends the list.
    mem().words(0x80100000, {2, 0, 0x40000004, 0});  // keep 2 and 4
    run(0x80017254, 0x80100000);
    EXPECT_EQ(run(vram::resource_count), 2u);
    EXPECT_EQ(id(0), 2);
    EXPECT_EQ(id(1), 4);
    run(0x800171D0, 4);
    EXPECT_EQ(id(0), 4);
    EXPECT_EQ(run(vram::resource_count), 1u);
}

TEST_F(ResourceTable, IdListsWithoutTheirLastRecordStopAtTheEndOfRdram) {
    // Two 8-byte records fill the space up to 0x80800000, so the walk has to stop at that address.
    mem().words(0x807FFFF0, {7, 0, 8, 0});  // no record has bit 30
    EXPECT_EQ(run(vram::id_list_contains, 9, 0x807FFFF0), 0xFFFFFFFFu);
    // The result 0 means found, not a position: id 8 is in the second record.
    EXPECT_EQ(run(vram::id_list_contains, 8, 0x807FFFF0), 0u);
    run(vram::resource_register, 8, run(vram::heap_alloc, 16));
    run(0x80017164, 0x807FFFF0);  // resource_free_list
    EXPECT_EQ(run(vram::resource_find, 8), 0xFFFFFFFFu);
}

TEST_F(ResourceTable, MemCopyOfNoBytesOrANegativeCount) {
    mem().words(0x80100000, {0x11223344}).words(0x80100010, {0xAABBCCDD});
    run(0x8001F1D4, 0x80100010, 0x80100000, 0);
    // The count is taken as signed; read as unsigned, -4 would be a copy of almost 4 GB.
    run(0x8001F1D4, 0x80100010, 0x80100000, static_cast<uint32_t>(-4));
    EXPECT_EQ(mem().u32(0x80100010), 0xAABBCCDDu);
    run(0x8001F1D4, 0x80100001, 0x80100000, 3);  // forward, byte by byte: the first byte repeats
    EXPECT_EQ(mem().u32(0x80100000), 0x11111111u);
}

TEST_F(ResourceTable, FreezeAndObjectFlagBits) {
    EXPECT_EQ(run(vram::freeze_active), 0u);
    EXPECT_EQ(run(0x8001F6E4), 1u);
    EXPECT_EQ(run(vram::freeze_active), 1u);
    run(0x8001F74C, 0x80100000);
    run(0x8001F790, 0x80100000);
    // The two calls each set their own bit of the halfword at 0x28, giving 3. Clearing one below
    // must leave the other readable.
    EXPECT_EQ(mem().u16(0x80100028), 3);
    EXPECT_EQ(run(vram::object_is_freezable, 0x80100000), 1u);
    run(0x8001F75C, 0x80100000);
    EXPECT_EQ(run(vram::object_is_freezable, 0x80100000), 0u);
    EXPECT_EQ(run(0x8001F7B0, 0x80100000), 1u);
    EXPECT_EQ(run(0x8001F6FC), 0u);
}

}  // namespace
