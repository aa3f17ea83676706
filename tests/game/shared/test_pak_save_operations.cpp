// The save note's operations over the port's pak emulation: the note created
// and its header read and written, a slot saved and loaded, slots copied, the
// statuses of a missing, new, full or damaged pak, and the heap buffers given
// back on every path.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
using Bytes = std::vector<uint8_t>;
namespace vram = game::vram;

constexpr uint32_t kOpsTemplate = 0x80037790;
constexpr uint32_t kIdEmpty = 0x80181480, kIdCheck = 0x80181490, kIdBuilt = 0x801814A0;
constexpr uint32_t kRecord0 = 0x8017DC40, kEventFlags = 0x8008DC20, kArea = 0x801BBBF4;
constexpr uint32_t kDir = 0x80150000, kOpsBuf = 0x80151000, kDirC = 0x801BEBDC;
constexpr uint32_t kHeap = 0x80200000;

class PakSaveOperations : public PakTest {
protected:
    PakSaveOperations() { plant(); }
    void plant(uint32_t heap_size = 0x8000) {
        mem().u32(kOpsTemplate, 0).u32(kOpsTemplate + 4, 0x4E435645).u16(kOpsTemplate + 8, 0x3334);
        mem().bytes(kOpsTemplate + 10, {0x00, 0x01, 0x02, 0x03});
        for (uint32_t i = 0; i < 16; ++i) mem().u8(kOpsTemplate + 14 + i, static_cast<uint8_t>(0x20 + i));
        for (uint32_t i = 0; i < 13; ++i)
            mem().u8(kIdEmpty + i, static_cast<uint8_t>('a' + i))
                .u8(kIdCheck + i, static_cast<uint8_t>('a' + i))
                .u8(kIdBuilt + i, static_cast<uint8_t>('a' + i));
        run(vram::heap_init, kHeap, heap_size);
        fake(vram::save_field_actors);
        fake(vram::save_sound_players);
    }
    // A pak that answered its first access (a new pak answers 2 once).
    void settle() { run(vram::pak_open, 0); }
    uint32_t create(uint32_t controller) { return run(vram::pak_note_create, controller); }
    uint32_t header_read(uint32_t controller) { return run(vram::pak_header_read, controller, kDir); }
    Bytes directory() { return mem().bytes(kDir, 32); }
    uint32_t si_frames() const { return static_cast<uint32_t>(dma_->count()); }
    // Whether the heap can still give a block of `bytes`.
    bool heap_gives(uint32_t bytes) {
        const uint32_t a = run(vram::heap_alloc_clear, bytes);
        if (a != 0) run(vram::heap_free, a);
        return a != 0;
    }
};

TEST_F(PakSaveOperations, StatusesOfMissingNewFullAndCrowdedPaks) {
    // Controller 2's port has no pak; controllers 0 and 3 do nothing at all.
    EXPECT_EQ(create(2), 1u);
    EXPECT_EQ(header_read(2), 1u);
    EXPECT_EQ(run(vram::pak_slot_save, 2, 0), 1u);
    const uint32_t frames = si_frames();
    for (uint32_t routine : {vram::pak_note_create, vram::pak_header_read, vram::pak_header_write, vram::pak_slot_load,
                             vram::pak_slot_save})
        for (uint32_t c : {0u, 3u, 0x100u})
            EXPECT_EQ(run(routine, c, kDir), 0u) << std::hex << routine << " controller " << c;
    EXPECT_EQ(si_frames(), frames) << "no pak touched";

    EXPECT_EQ(create(1), 0u);
    EXPECT_EQ(header_read(1), 0u);
    EXPECT_EQ(directory(), Bytes(32, 0));

    // Full: the note cannot fit beside a large note.
    ASSERT_EQ(run(vram::save_file_delete, 0, 0), 0u);
    ASSERT_EQ(run(vram::save_file_create, 0, 3, 100 * 256), 0u);
    EXPECT_EQ(create(1), 10u);
    EXPECT_EQ(header_read(1), 9u);
    ASSERT_EQ(run(vram::save_file_delete, 0, 0), 0u);

    // No free note: all 16 taken by small notes of other names.
    for (uint32_t n = 1; n <= 16; ++n) ASSERT_EQ(run(vram::save_file_create, 0, n, 256), 0u) << n;
    EXPECT_EQ(create(1), 11u);
}

TEST_F(PakSaveOperations, AnExistingNoteGetsAnEmptyHeaderAndADamagedHeaderGives14) {
    settle();
    ASSERT_EQ(create(1), 0u);
    mem().bytes(kDir, {1, 1, 0xFF, 4, 0x12, 0x34, 6, 2, 1, 1, 9, 4, 0, 1, 6, 0,
                       0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3, 0, 0, 0, 0, 1});
    const Bytes dir = directory();
    ASSERT_EQ(run(vram::pak_header_write, 1, kDir), 0u);
    mem().fill(kDir, 32, 0);
    ASSERT_EQ(header_read(1), 0u);
    EXPECT_EQ(directory(), dir);

    // A damaged byte: 14 and the directory as it was.
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 0, 256, kOpsBuf}), 0u);
    mem().u8(kOpsBuf + 40, 0x5A);
    ASSERT_EQ(run_args(vram::save_file_write, {0, 0, 0, 256, kOpsBuf}), 0u);
    mem().fill(kDir, 32, 0xAA);
    EXPECT_EQ(header_read(1), 14u);
    EXPECT_EQ(directory(), Bytes(32, 0xAA));
    EXPECT_EQ(run(vram::pak_directory_check, 1), 14u);

    // Creating again keeps the note and empties its header.
    EXPECT_EQ(create(1), 0u);
    EXPECT_EQ(header_read(1), 0u);
    EXPECT_EQ(directory(), Bytes(32, 0));
    EXPECT_EQ(run(vram::pak_directory_check, 1), 253u);
}

TEST_F(PakSaveOperations, ASavedSlotLoadsBackAfterARestartAndCopiesBetweenSlots) {
    settle();
    ASSERT_EQ(create(1), 0u);
    for (uint32_t i = 0; i < 158; ++i) mem().u8(kRecord0 + i, static_cast<uint8_t>(i * 3 + 1));
    for (uint32_t i = 0; i < 100; ++i) mem().u8(kEventFlags + i, static_cast<uint8_t>(0xF0 - i));
    mem().u16(kArea, 0x0123);
    ASSERT_EQ(run(vram::pak_slot_save, 1, 2), 0u);
    const Bytes record = mem().bytes(kRecord0, 158), flags = mem().bytes(kEventFlags, 100);

    restart();
    plant();
    // A damaged slot: 14 and nothing restored.
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 256 + 2 * 3328, 3328, kOpsBuf}), 0u);
    mem().u8(kOpsBuf + 100, static_cast<uint8_t>(mem().u8(kOpsBuf + 100) + 1));
    ASSERT_EQ(run_args(vram::save_file_write, {0, 0, 256 + 1 * 3328, 3328, kOpsBuf}), 0u);
    EXPECT_EQ(run(vram::pak_slot_load, 1, 1), 14u);
    EXPECT_EQ(mem().bytes(kRecord0, 158), Bytes(158, 0));
    ASSERT_EQ(run(vram::pak_slot_load, 1, 2), 0u);
    EXPECT_EQ(mem().bytes(kRecord0, 158), record);
    EXPECT_EQ(mem().bytes(kEventFlags, 100), flags);
    EXPECT_EQ(mem().u16(kArea), 0x0123u);

    // The records alone into the second set.
    mem().fill(kRecord0, 158, 0);
    ASSERT_EQ(run(vram::pak_port_slot_load_records, 0, 2, 1), 0u);
    EXPECT_EQ(mem().bytes(0x8017DCDE, 158), record);
    EXPECT_EQ(mem().bytes(kRecord0, 158), Bytes(158, 0));

    // Slot 2's bytes and entry copied to slot 0 of the same pak.
    mem().bytes(kDir, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 7, 3, 0x40, 5, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(run(vram::pak_header_write, 1, kDir), 0u);
    ASSERT_EQ(run(vram::pak_slot_copy, 1, 1, 2, 0), 0u);
    ASSERT_EQ(header_read(1), 0u);
    EXPECT_EQ(mem().bytes(kDir, 8), mem().bytes(kDir + 16, 8));
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 256, 3328, kOpsBuf}), 0u);
    const Bytes slot0 = mem().bytes(kOpsBuf, 3328);
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 256 + 2 * 3328, 3328, kOpsBuf}), 0u);
    EXPECT_EQ(mem().bytes(kOpsBuf, 3328), slot0);

    // To controller 2 (no pak there) or from controller 3: nothing written.
    EXPECT_EQ(run(vram::pak_slot_copy, 1, 2, 2, 3), 1u);
    const uint32_t frames = si_frames();
    EXPECT_EQ(run(vram::pak_slot_copy, 3, 1, 2, 3), 1u);
    EXPECT_EQ(run(vram::pak_slot_copy, 1, 0, 2, 3), 1u);
    EXPECT_EQ(si_frames(), frames);
    ASSERT_EQ(header_read(1), 0u);
    EXPECT_EQ(mem().u8(kDir + 24), 0u);
}

TEST_F(PakSaveOperations, ClearedLevelsOfControllerOnesPak) {
    EXPECT_EQ(run(vram::pak_cleared_levels_mask), 0u) << "no note yet";
    ASSERT_EQ(create(1), 0u);
    mem().bytes(kDir, {1, 1, 0xFF, 0, 0, 0, 0, 2, 1, 1, 0xFF, 0, 0, 0, 0, 0,
                       1, 1, 0xFF, 0, 0, 0, 0, 3, 1, 1, 0x10, 0, 0, 0, 0, 1});
    ASSERT_EQ(run(vram::pak_header_write, 1, kDir), 0u);
    EXPECT_EQ(run(vram::pak_cleared_levels_mask), 5u);
    EXPECT_EQ(mem().bytes(kDirC, 32), mem().bytes(kDir, 32));
}

TEST_F(PakSaveOperations, EveryBufferIsGivenBackAndAMissingOneTouchesNoPak) {
    settle();
    ASSERT_EQ(create(1), 0u);
    ASSERT_TRUE(heap_gives(0x7F00));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run(vram::pak_slot_save, 1, 0), 0u);
        EXPECT_EQ(run(vram::pak_slot_load, 1, 0), 0u);
        EXPECT_EQ(header_read(1), 0u);
        EXPECT_EQ(run(vram::pak_header_write, 1, kDir), 0u);
        EXPECT_EQ(run(vram::pak_slot_copy, 1, 1, 0, 1), 0u);
        EXPECT_EQ(run(vram::pak_slot_copy, 1, 2, 0, 1), 1u);
        EXPECT_EQ(create(1), 0u);
        EXPECT_EQ(create(2), 1u);
    }
    EXPECT_TRUE(heap_gives(0x7F00)) << "a buffer kept";

    // A heap too small for a slot: the operation answers 3 before any SI frame.
    run(vram::heap_init, kHeap, 0x800);
    const uint32_t frames = si_frames();
    EXPECT_EQ(run(vram::pak_slot_save, 1, 0), 3u);
    EXPECT_EQ(run(vram::pak_slot_load, 1, 0), 3u);
    EXPECT_EQ(run(vram::pak_slot_copy, 1, 1, 0, 1), 3u);
    EXPECT_EQ(si_frames(), frames);
    EXPECT_EQ(header_read(1), 0u) << "a header still fits";
}

}  // namespace
