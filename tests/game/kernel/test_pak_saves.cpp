// The kernel's rumble service and Controller Pak saves over the port's emulation.
#include "game/records/pad_records.h"
#include "game/vram/kernel.h"
#include "os/callbacks.h"
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;

constexpr uint32_t kTemplate = 0x80037790, kTextTable = 0x800377B0;
constexpr uint32_t kSavesOut = 0x80150000, kSavesBuf = 0x80151000, kSavesBack = 0x80152000, kList = 0x80154000;
// Global because the recorder is a free function with no access to the fixture; the constructor
// empties it for each test.
std::vector<std::pair<int, bool>> g_saves_motor;
void record_saves_motor(int port, bool on) { g_saves_motor.emplace_back(port, on); }

class PakSaves : public PakTest {
protected:
    PakSaves() {
        plant();
        n64os::InputCallbacks input;
        input.set_rumble = record_saves_motor;
        n64os::set_callbacks({}, {}, {}, input, {}, {}, {}, {});
        g_saves_motor.clear();
    }
    // Puts empty callbacks back, so nothing after this test reaches its recorder.
    ~PakSaves() override { n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {}); }
    // The save identity template and a text table whose entry k gives 'k' and k + 1.
    void plant() {
        // Fields by offset: codes at 4 and 8, four extension bytes at 10, sixteen name bytes at
        // 14. The listing tests expect values derived from these.
        mem().u32(kTemplate, 0).u32(kTemplate + 4, 0x4E435645).u16(kTemplate + 8, 0x3334);
        mem().bytes(kTemplate + 10, {0x00, 0x01, 0x02, 0x03});
        for (uint32_t i = 0; i < 16; ++i) mem().u8(kTemplate + 14 + i, static_cast<uint8_t>(0x20 + i));
        // Each one-byte character becomes two in a listing, the low bytes of its entry's
        // halfwords: name bytes 0x20, 0x21 come out as 0x20, 0x21, 0x21, 0x22.
        for (uint32_t k = 0; k < 160; ++k) mem().u16(kTextTable + 4 * k, static_cast<uint16_t>(0x8200 | k)).u16(kTextTable + 4 * k + 2, static_cast<uint16_t>(0x8200 | ((k + 1) & 0xFF)));
    }
    // Port 0, the one with the Pak, is fixed here and in read_slot.
    uint32_t write_slot(uint32_t slot, uint32_t offset, uint32_t length, uint32_t buf) {
        return run_args(vram::save_file_write, {0, slot, offset, length, buf});
    }
    uint32_t read_slot(uint32_t slot, uint32_t offset, uint32_t length, uint32_t buf) {
        return run_args(vram::save_file_read, {0, slot, offset, length, buf});
    }
};

TEST_F(PakSaves, OpenFindsThePakOnPortZeroOnly) {
    EXPECT_EQ(run(vram::pak_open, 0), 0u);
    EXPECT_EQ(mem().u32(0x8005CE70) & 1, 1u);
    EXPECT_EQ(run(vram::pak_open, 1), 1u);
    // One bit per port that failed: 0x0E is ports 1, 2 and 3.
    EXPECT_EQ(run(vram::pak_mount_all), 0x0Eu);
    EXPECT_EQ(run(vram::pak_mount_repair, 0), 0u);
}

TEST_F(PakSaves, SlotSaveSurvivesARestart) {
    // A marker: a failed find must leave the output byte alone, while a successful one replaces it
    // with the file's entry number.
    mem().u8(kSavesOut, 0x77);
    EXPECT_EQ(run(vram::save_file_find, 0, 2, kSavesOut), 9u);
    EXPECT_EQ(mem().u8(kSavesOut), 0x77);
    EXPECT_EQ(run(vram::save_file_create, 0, 2, 1000), 0u);
    // A second save for the same slot is refused with 12. The next line asks for all 123 pages
    // while four are taken, and gets 10.
    EXPECT_EQ(run(vram::save_file_create, 0, 2, 1000), 12u);
    EXPECT_EQ(run(vram::save_file_create, 0, 3, 123 * 256), 10u);
    // The file exists but has never been written, which gives 13 rather than the 9 of a missing
    // file.
    EXPECT_EQ(read_slot(2, 0, 32, kSavesBack), 13u);
    for (uint32_t i = 0; i < 1024; ++i) mem().u8(kSavesBuf + i, static_cast<uint8_t>(i * 13 + 1));
    // Copied out of game memory, so the comparison after the restart does not rely on the buffer
    // surviving.
    const std::vector<uint8_t> saved = mem().bytes(kSavesBuf, 1024);
    ASSERT_EQ(write_slot(2, 0, 1024, kSavesBuf), 0u);

    restart();
    // The template and text table are in game memory, not on the Pak, and the find below needs
    // them to recognise the save.
    plant();
    mem().u8(kSavesOut, 0x77);
    EXPECT_EQ(run(vram::save_file_find, 0, 2, kSavesOut), 0u);
    EXPECT_EQ(mem().u8(kSavesOut), 0);
    ASSERT_EQ(read_slot(2, 0, 1024, kSavesBack), 0u);
    EXPECT_EQ(mem().bytes(kSavesBack, 1024), saved);
    EXPECT_EQ(read_slot(2, 1024, 32, kSavesBack), 9u);  // past the file
    EXPECT_EQ(run(vram::pak_free_pages, 0, kSavesOut), 0u);
    // 1000 bytes take four 256-byte pages: 123 - 4 = 119.
    EXPECT_EQ(mem().u8(kSavesOut), 119);
    // The last argument is the entry number that find returned, not the slot: entry 0 holds slot
    // 2's save, as the next find confirms.
    EXPECT_EQ(run(vram::save_file_delete, 0, 0), 0u);
    EXPECT_EQ(run(vram::save_file_find, 0, 2, kSavesOut), 9u);
    EXPECT_EQ(run(vram::pak_free_pages, 0, kSavesOut), 0u);
    EXPECT_EQ(mem().u8(kSavesOut), 123);
}

TEST_F(PakSaves, ListingOfAPakAndOfAnEmptySlot) {
    ASSERT_EQ(run(vram::save_file_create, 0, 1, 512), 0u);
    run(vram::save_list_build, 0, kList);
    EXPECT_EQ(mem().u8(kList + 0x200), 0);
    // Free pages: 123 less the two that 512 bytes take.
    EXPECT_EQ(mem().u8(kList + 0x201), 121);
    EXPECT_EQ(mem().u32(kList), 512u);
    // The list has 16 entries in three tables: names of 33 bytes from 0x202, extensions of 9 from
    // 0x412 and page counts of 1 from 0x4A2, ending at 0x4B2.
    EXPECT_EQ(mem().bytes(kList + 0x202, 4), (std::vector<uint8_t>{0x20, 0x21, 0x21, 0x22}));
    EXPECT_EQ(mem().u8(kList + 0x202 + 32), 0);
    // The first extension byte is 16 + 1 = 17, which the text table turns into 17, 18; the
    // template's second byte, 1, follows as 1, 2.
    EXPECT_EQ(mem().bytes(kList + 0x412, 4), (std::vector<uint8_t>{17, 18, 1, 2}));  // 16 + slot
    EXPECT_EQ(mem().u8(kList + 0x4A2), 2);
    EXPECT_EQ(mem().u8(kList + 0x202 + 33), 0xA1);  // entry 1 is blank
    EXPECT_EQ(mem().u8(kList + 0x4A2 + 1), 0);

    mem().fill(kList + 0x202, 0x4B2 - 0x202, 0xEE);  // every byte of the entries is written again
    // Port 1 has no Pak: the status byte becomes 1, the free count 0, and all 16 entries are
    // blanked.
    run(vram::save_list_build, 1, kList);
    EXPECT_EQ(mem().u8(kList + 0x200), 1);
    EXPECT_EQ(mem().u8(kList + 0x201), 0);
    for (uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(mem().bytes(kList + 0x202 + 33 * c, 33), [] { std::vector<uint8_t> v(32, 0xA1); v.push_back(0); return v; }());
        // 8 bytes 0xA1 and a 0 byte of extension, no pages
        EXPECT_EQ(mem().bytes(kList + 0x412 + 9 * c, 9), (std::vector<uint8_t>{0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0xA1, 0}))
            << "entry " << c;
        EXPECT_EQ(mem().u8(kList + 0x4A2 + c), 0) << "entry " << c;
    }
}

// Slot 1's save made after another is listed at the second entry's places,
// with the name, extension and block count it has at the first.
TEST_F(PakSaves, ListingPlacesASaveAtItsEntry) {
    // Created first, so slot 2 takes entry 0 and slot 1 gets entry 1: entries follow the Pak's
    // order, not the slot number.
    ASSERT_EQ(run(vram::save_file_create, 0, 2, 256), 0u);
    ASSERT_EQ(run(vram::save_file_create, 0, 1, 512), 0u);
    mem().fill(kList + 0x202, 0x4B2 - 0x202, 0xEE);
    run(vram::save_list_build, 0, kList);
    EXPECT_EQ(mem().bytes(kList + 0x202 + 33, 4), (std::vector<uint8_t>{0x20, 0x21, 0x21, 0x22}));
    EXPECT_EQ(mem().bytes(kList + 0x412 + 9, 4), (std::vector<uint8_t>{17, 18, 1, 2}));
    EXPECT_EQ(mem().u8(kList + 0x412 + 9 + 8), 0);
    EXPECT_EQ(mem().u8(kList + 0x4A2 + 1), 2);
    EXPECT_EQ(mem().u8(kList + 0x4A2), 1);
}

TEST_F(PakSaves, RumbleStartsAtOnceAndStopsOverThreeFrames) {
    EXPECT_EQ(run(vram::rumble_motor_on, 0), 0xFFu);  // no Rumble Pak known yet
    // The refusal comes before any transfer to the controllers is started.
    EXPECT_EQ(dma_->count(), 0u);
    run(vram::rumble_init_all);
    EXPECT_EQ(mem().u32(0x80037780), 1u);
    EXPECT_EQ(mem().u32(0x80037784), 0u);
    // Drains the stop that initialisation leaves pending; otherwise its commands would mix with
    // those counted below.
    for (int i = 0; i < 3; ++i) run(vram::rumble_update);  // the init_all stop request
    g_saves_motor.clear();
    EXPECT_EQ(run(vram::rumble_motor_on, 0), 0u);
    EXPECT_EQ(run(vram::rumble_motor_stop, 0), 0u);
    for (int i = 0; i < 4; ++i) run(vram::rumble_update);
    // The start is logged first, then the stop is sent three times; the fourth update adds
    // nothing, and the pending count checked next is back to 0.
    EXPECT_EQ(g_saves_motor, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {0, false}, {0, false}}));
    EXPECT_EQ(mem().u32(0x80037770), 0u);
    // Port 1 has no accessory, but its register block reads back what was
    // written (0xFE): another device.
    EXPECT_EQ(run(vram::rumble_init, 1), 4u);
    EXPECT_EQ(mem().u32(0x80037784), 0u);
}

TEST_F(PakSaves, UnpackStreamExample) {
    // The first word is the stream's whole size, 4 + 6 = 10. 0xE1 gives three zeros, 0x82 copies
    // the two bytes after it, and 0x04 0x02 copies three bytes from two back, the third being the
    // 0x41 it has just written. That makes 8 bytes.
    mem().u32(kSavesBuf, 10).bytes(kSavesBuf + 4, {0xE1, 0x82, 0x41, 0x42, 0x04, 0x02});
    mem().fill(kSavesBack, 12, 0x77);
    EXPECT_EQ(run(vram::unpack_stream, kSavesBuf, kSavesBack), kSavesBack + 8);
    // The ninth byte still holds the fill, so the decoder stopped exactly at its end.
    EXPECT_EQ(mem().bytes(kSavesBack, 9), (std::vector<uint8_t>{0, 0, 0, 0x41, 0x42, 0x41, 0x42, 0x41, 0x77}));
}

TEST_F(PakSaves, ThinWrappersPassResultsThrough) {
    EXPECT_EQ(run(vram::pak_port_mount, 0), 0u);
    // The port layer's own code for a missing file is 5, where save_file_find answers 9.
    EXPECT_EQ(run(vram::pak_port_find, 0, kTemplate, kSavesOut), 5u);
    EXPECT_EQ(run(vram::pak_port_allocate, 0, kTemplate, 300, kSavesOut), 0u);
    // Fetched now because the file count call below writes over kSavesOut.
    const uint32_t file = mem().u32(kSavesOut);
    EXPECT_EQ(run_args(vram::pak_port_write, {0, file, 0, 64, kSavesBuf}), 0u);
    EXPECT_EQ(run_args(vram::pak_port_read, {0, file, 0, 64, kSavesBack}), 0u);
    EXPECT_EQ(mem().bytes(kSavesBack, 64), mem().bytes(kSavesBuf, 64));
    EXPECT_EQ(run(vram::pak_port_file_count, 0, kSavesOut, kSavesOut + 4), 0u);
    EXPECT_EQ(mem().u32(kSavesOut + 4), 1u);
    EXPECT_EQ(run(vram::pak_port_delete, 0, kTemplate), 0u);
    EXPECT_EQ(run(vram::pak_port_free_bytes, 0, kSavesOut), 0u);
    // With the only file deleted, all 123 pages are free again: 31488 bytes.
    EXPECT_EQ(mem().u32(kSavesOut), 123u * 256u);
    EXPECT_EQ(run(vram::pak_port_repair_id, 0), 0u);
    EXPECT_EQ(run(vram::pak_port_probe_all, kSavesOut), 0u);
}

}  // namespace
