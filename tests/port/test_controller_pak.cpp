// The Controller Pak and Rumble Pak emulation: SI frames, images and their files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <vector>

#include "os/callbacks.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "port/controller_pak.h"
#include "runtime/exit_actions.h"
#include "runtime/rdram.h"
#include "tests/os/fresh_os_system.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/file_faults.h"
#include "tests/support/rdram_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using cvtest::TempDir;
// Frame address as the game would pass it, in the cached 0x80000000 segment. The helpers below
// read and write relative to it.
constexpr uint32_t kFrame = 0x80100000;

// The rumble callback appends here in call order, as port and on/off. The list is global, so the
// fixture's constructor empties it before each test.
std::vector<std::pair<int, bool>> g_rumble_calls;
void record_rumble(int port, bool on) { g_rumble_calls.emplace_back(port, on); }

// Drives the pak emulation the way the game does: a 64-byte frame is laid into RDRAM, handed over
// by an SI transfer, and the answer is read back from the same bytes. Each test starts with its
// own temporary pak folder, with both environment settings unset and with only the rumble callback
// installed.
class ControllerPakTest : public ::testing::Test {
protected:
    ControllerPakTest() {
        unsetenv("CV_PAKTRACE");
        unsetenv("CV_NO_RUMBLE_PAK");
        cv::pak_set_folder(dir_.path());
        n64os::InputCallbacks input;
        input.set_rumble = record_rumble;
        n64os::set_callbacks({}, {}, {}, input, {}, {}, {}, {});
        g_rumble_calls.clear();
    }
    // The body runs before the members are destroyed, so the callbacks are cleared and the
    // environment restored while the fresh OS and port state still exist.
    ~ControllerPakTest() override {
        n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});
        unsetenv("CV_PAKTRACE");
        unsetenv("CV_NO_RUMBLE_PAK");
    }

    // The state of a new run: the paks' settings read again, the images from disk.
    void new_run() {
        // Renewing comes first because it drops the pak folder along with the images and settings.
        // The folder has to be given again, or the new run would not find the files of the last
        // one.
        port_.renew();
        cv::pak_set_folder(dir_.path());
    }

    // Writes all 64 bytes and pads with 0xEE, a value that stands out, so leftovers of an earlier
    // frame cannot pass for an answer and a change beyond the given bytes shows up.
    void frame(const std::vector<uint8_t>& bytes) {
        for (uint32_t i = 0; i < 64; ++i) vuderu::store_u8(rdram(), kFrame + i, i < bytes.size() ? bytes[i] : 0xEE);
    }
    uint8_t at(uint32_t i) { return vuderu::load_u8(rdram(), kFrame + i); }
    std::vector<uint8_t> bytes(uint32_t from, uint32_t count) {
        std::vector<uint8_t> out;
        for (uint32_t i = 0; i < count; ++i) out.push_back(at(from + i));
        return out;
    }
    // Calls the raw SI transfer with the arguments in registers: r4 is the direction, 1 to send
    // and 0 to fetch, and r5 the address.
    void dma(uint32_t direction, uint32_t address = kFrame) {
        vuderu_context ctx{};
        ctx.r4 = direction;
        // A 32-bit address sits sign-extended in a 64-bit register, so 0x80100000 becomes
        // 0xFFFFFFFF80100000.
        ctx.r5 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(address)));
        // A nonzero value is put in the result register first, so the check for 0 below proves
        // that the call wrote its result.
        ctx.r2 = 77;
        cv::pak_si_raw_dma(rdram(), &ctx);
        EXPECT_EQ(ctx.r2, 0u);
    }
    // A read or write frame on port `skip`, sent and fetched.
    std::vector<uint8_t> transfer(bool write, uint32_t address, std::vector<uint8_t> data = {}, uint32_t skip = 0) {
        // Each leading zero byte passes over one port, so skip = 1 addresses port 1 and moves
        // everything after it by one byte.
        std::vector<uint8_t> f(skip, 0x00);
        // The bytes after 0xFF are the send length, the answer length and the command. A write
        // sends 0x23 = 35 bytes (command, two address bytes, 32 data bytes) and gets one CRC byte
        // back. A read sends 3 bytes and gets 0x21 = 33 back, the data and its CRC.
        const std::vector<uint8_t> head = write ? std::vector<uint8_t>{0xFF, 0x23, 0x01, 0x03}
                                                : std::vector<uint8_t>{0xFF, 0x03, 0x21, 0x02};
        f.insert(f.end(), head.begin(), head.end());
        f.push_back(static_cast<uint8_t>(address >> 8));
        f.push_back(static_cast<uint8_t>(address));
        // Both kinds of frame get a 32-byte data area. In a read it is zero until the answer
        // overwrites it; in a write, shorter data is filled up with zeros.
        data.resize(32, 0);
        f.insert(f.end(), data.begin(), data.end());
        // This byte is the place for the CRC answer, and 0xFE after it ends the frame.
        f.push_back(0xFF);
        f.push_back(0xFE);
        frame(f);
        // The send must come before the fetch: the answer is put into the frame only by the fetch.
        dma(1);
        dma(0);
        // Four header bytes and two address bytes precede the data, so it starts at skip + 6.
        // Index 32 of the result is the CRC; after a write the first 32 bytes are simply the data
        // that was sent.
        return bytes(skip + 6, 33);  // data and CRC
    }
    uint8_t* rdram() { return fixture_.rdram(); }
    // Ports count from 0 and file names from 1, so port 0 is controller_pak_1.pak.
    std::filesystem::path image(int port = 0) { return dir_ / ("controller_pak_" + std::to_string(port + 1) + ".pak"); }

    // Members are destroyed in reverse order, so this OS state outlives the port state, the
    // temporary folder and the RDRAM declared after it.
    cvtest::FreshOsSystem fresh_os_;  // the callbacks below, the registered events, the external queue
    cvtest::FreshPortSystem port_;    // the pak folder, images, probe registers and settings
    TempDir dir_;
    cvtest::RdramFixture fixture_;
};

// A block of one repeated byte, by default 32 long, the size of one pak block. Tests also ask for
// 33 to match a whole answer of zeros, whose CRC is zero too.
std::vector<uint8_t> repeat(uint8_t v, size_t n = 32) { return std::vector<uint8_t>(n, v); }

// The later tests rely on these values: 0xEB answers a motor write of 0x01 bytes, 0xB8 follows the
// 0x80 bytes of a rumble probe, and 0xE1 follows 0xFE bytes read back unchanged.
TEST_F(ControllerPakTest, DataCrcMatchesKnownValues) {
    EXPECT_EQ(cv::pak_data_crc(repeat(0x00).data()), 0x00);
    EXPECT_EQ(cv::pak_data_crc(repeat(0x01).data()), 0xEB);
    EXPECT_EQ(cv::pak_data_crc(repeat(0x80).data()), 0xB8);
    EXPECT_EQ(cv::pak_data_crc(repeat(0xFE).data()), 0xE1);
}

// A status request sends one byte and expects three. Port 0 answers 05 00 01, the last byte
// telling that a pak is inserted; port 1 answers 05 00 00, a controller without one. In the second
// frame the two zero bytes move the answer to offset 5.
TEST_F(ControllerPakTest, StatusAnswersPortZeroPresentAndOthersEmpty) {
    frame({0x01, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFE});
    dma(0);
    EXPECT_EQ(bytes(0, 7), (std::vector<uint8_t>{0x01, 0x03, 0x00, 0x05, 0x00, 0x01, 0xFE}));
    frame({0x00, 0x00, 0x01, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFE});
    dma(0);
    EXPECT_EQ(bytes(5, 3), (std::vector<uint8_t>{0x05, 0x00, 0x00}));
}

// Compares all 64 bytes before and after, so an answer written at any offset of the frame would be
// noticed.
TEST_F(ControllerPakTest, SendAloneAndUnrecognisedFramesChangeNothing) {
    const std::vector<std::vector<uint8_t>> frames = {
        {0x01, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFE},   // a send: answered only by the fetch
        {0x02, 0x03, 0x00, 0xFF},                       // unknown first byte
        {0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00},     // four skip bytes
        {0xFF, 0x04, 0x21, 0x02, 0x00, 0x00},           // bad length byte
        {0xFF, 0x03, 0x21, 0x07, 0x00, 0x00},           // unknown command
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frame(frames[i]);
        const std::vector<uint8_t> before = bytes(0, 64);
        // Only the first frame is well formed, and it is sent without a fetch. The others are
        // fetched, which would answer them if they were recognised.
        dma(i == 0 ? 1 : 0);
        EXPECT_EQ(bytes(0, 64), before) << "frame " << i;
    }
}

TEST_F(ControllerPakTest, FrameOutsideRdramIsLeftAlone) {
    // 0x807FFFF0 plus 64 is 0x80800030, which is 0x30 bytes beyond the 8 MiB of RDRAM. The second
    // address lies outside the 0x80000000 segment. Both calls must return 0 without touching
    // memory there.
    dma(0, 0x807FFFF0);  // the 64 bytes would run past the end of RDRAM
    dma(0, 0x00001000);
}

TEST_F(ControllerPakTest, NewImageIsFormattedAndWrittenToItsFile) {
    EXPECT_EQ(transfer(false, 0x0000), repeat(0x00, 33));
    const std::vector<uint8_t> id = transfer(false, 0x0020);
    // The last eight bytes of the identity block: device 0x0001, one bank, version 0, then the two
    // checksums. The only nonzero halves summed are 0x0001 and 0x0100, giving 0x0101.
    EXPECT_EQ(std::vector<uint8_t>(id.begin() + 24, id.begin() + 32),
              (std::vector<uint8_t>{0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0xFE, 0xF1}));
    const std::vector<uint8_t> table = transfer(false, 0x0100);
    EXPECT_EQ(table[0], 0x00);
    // Pages 5 to 127 are 123 entries whose bytes add up to 3 each: 369 = 0x171, of which the low
    // byte 0x71 is kept. Later tests read this byte to recognise a freshly formatted pak.
    EXPECT_EQ(table[1], 0x71);
    EXPECT_EQ(std::vector<uint8_t>(table.begin() + 2, table.begin() + 10), repeat(0x00, 8));
    EXPECT_EQ(table[10], 0x00);
    EXPECT_EQ(table[11], 0x03);
    // No flush was asked for, so the file on disk shows that a new image is written as soon as it
    // is made.
    const std::string file = cvtest::read_file(image());
    ASSERT_EQ(file.size(), cv::kPakImageSize);
    const auto formatted = cv::pak_formatted_image();
    EXPECT_EQ(file, std::string(formatted.begin(), formatted.end()));
    // The reads above covered the first page table only; this looks at the low bytes of the second
    // one, at 0x200.
    for (uint32_t e = 5; e < 128; ++e) EXPECT_EQ(formatted[0x200 + 2 * e + 1], 0x03);
}

// The new image as the game reads it, block by block: each of the four identity
// copies is whole by the pak's own rule (its checksum the sum of the fourteen
// big-endian halves before it, its inverted checksum the sum of their
// complements, both modulo 65536), both page tables carry the sum of their page
// entries' bytes, and every other byte is zero.
TEST_F(ControllerPakTest, EveryCopyOfTheNewImagesIdentityAndPageTableIsWhole) {
    std::vector<uint8_t> head;
    for (uint32_t block = 0; block < 0x400 / 32; ++block) {
        // The answer's 33rd byte is the CRC, so only the first 32 are joined. 32 blocks give the
        // 0x400 bytes that hold the identity copies and both page tables.
        const std::vector<uint8_t> answer = transfer(false, block * 32);
        head.insert(head.end(), answer.begin(), answer.begin() + 32);
    }
    const auto u16 = [&](uint32_t at) { return static_cast<uint16_t>(head[at] << 8 | head[at + 1]); };
    // Marks the bytes covered by a structure check, so that the last loop can demand zero for all
    // the remaining ones.
    std::vector<bool> checked(head.size(), false);
    for (uint32_t id : {0x20u, 0x60u, 0x80u, 0xC0u}) {
        SCOPED_TRACE(testing::Message() << "identity at 0x" << std::hex << id);
        uint32_t sum = 0, inverted = 0;
        for (uint32_t half = 0; half < 14; ++half) {
            sum += u16(id + 2 * half);
            // Twelve zero halves add 0xFFFF each, and 0x0001 and 0x0100 add 0xFFFE and 0xFEFF.
            // Modulo 65536 that is -12 - 2 - 257 = -271, or 0xFEF1.
            inverted += u16(id + 2 * half) ^ 0xFFFFu;
        }
        EXPECT_EQ(u16(id + 0x18), 0x0001);  // a usable memory pak
        EXPECT_EQ(head[id + 0x1A], 0x01);   // one bank
        EXPECT_EQ(head[id + 0x1B], 0x00);   // version 0
        EXPECT_EQ(u16(id + 0x1C), sum & 0xFFFF);
        EXPECT_EQ(u16(id + 0x1E), inverted & 0xFFFF);
        EXPECT_EQ(u16(id + 0x1C), 0x0101);
        EXPECT_EQ(u16(id + 0x1E), 0xFEF1);
        for (uint32_t b = 0; b < 0x18; ++b) EXPECT_EQ(head[id + b], 0) << "byte " << b;
        std::fill(checked.begin() + id, checked.begin() + id + 32, true);
    }
    for (uint32_t table : {0x100u, 0x200u}) {
        SCOPED_TRACE(testing::Message() << "page table at 0x" << std::hex << table);
        uint32_t sum = 0;
        // The sum starts at byte 10, the entry of page 5. The entries of pages 1 to 4 are checked
        // to be zero below, so leaving them out does not change it.
        for (uint32_t b = 10; b < 256; ++b) sum += head[table + b];  // pages 5-127
        EXPECT_EQ(head[table], 0x00);
        EXPECT_EQ(head[table + 1], sum & 0xFF);
        EXPECT_EQ(head[table + 1], 0x71);
        for (uint32_t b = 2; b < 10; ++b) EXPECT_EQ(head[table + b], 0) << "pages 1-4, byte " << b;
        for (uint32_t page = 5; page < 128; ++page) EXPECT_EQ(u16(table + 2 * page), 0x0003) << "page " << page;
        std::fill(checked.begin() + table, checked.begin() + table + 256, true);
    }
    for (uint32_t at = 0; at < head.size(); ++at) {
        if (!checked[at]) { EXPECT_EQ(head[at], 0) << "byte 0x" << std::hex << at; }
    }
}

TEST_F(ControllerPakTest, WritesReachTheFileOnFlushAndSurviveARestart) {
    const std::vector<uint8_t> data = repeat(0x5A);
    // 0x041F names the same block as 0x0400, because blocks are 32 bytes long and the low five
    // address bits do not select one. The file check below finds the data at 0x400.
    const std::vector<uint8_t> answer = transfer(true, 0x0400 | 0x1F, data, 0);  // low bits ignored
    EXPECT_EQ(answer[32], cv::pak_data_crc(data.data()));
    EXPECT_EQ(cv::pak_flush(), 1);  // the number of images written
    EXPECT_EQ(cv::pak_flush(), 0);  // nothing changed since
    const std::string file = cvtest::read_file(image());
    ASSERT_EQ(file.size(), cv::kPakImageSize);
    EXPECT_EQ(file.substr(0x400, 32), std::string(32, 0x5A));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "controller_pak_1.pak.temp"));

    // Renewing discards the image in memory, so the read that follows can only get the data from
    // the file.
    port_.renew();
    cv::pak_set_folder(dir_.path());
    // The expected answer is the 32 bytes written followed by the CRC that the write had answered
    // with.
    EXPECT_EQ(transfer(false, 0x0400), answer.size() == 33 ? [&] { auto v = data; v.push_back(answer[32]); return v; }() : data);
}

// Valid ports are 0 to 3 and valid blocks 0 to 1023, since 1024 blocks of 32 bytes make up the
// 32768-byte image. A refused read leaves the caller's buffer as it was.
TEST_F(ControllerPakTest, BlockAccessRejectsBadPortsAndBlocks) {
    uint8_t buf[32] = {1};
    EXPECT_FALSE(cv::pak_read_block(4, 0, buf));
    EXPECT_FALSE(cv::pak_read_block(-1, 0, buf));
    EXPECT_FALSE(cv::pak_write_block(0, 1024, buf));
    EXPECT_EQ(buf[0], 1);
    EXPECT_TRUE(cv::pak_read_block(3, 1023, buf));
}

TEST_F(ControllerPakTest, FlushReplacesThroughATempFileAndKeepsTheLastImageAsBak) {
    // The first flush puts 0x11 into the image file. The second moves that state to the earlier
    // copy and 0x22 into the image, so the two files show one generation each.
    transfer(true, 0x0300, repeat(0x11));
    cv::pak_flush();
    transfer(true, 0x0300, repeat(0x22));
    // A crash that left a stale ".temp" behind does not disturb the next flush.
    cvtest::write_file(dir_ / "controller_pak_1.pak.temp", "partial");
    cv::pak_flush();
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x22));
    EXPECT_EQ(cvtest::read_file(dir_ / "controller_pak_1.pak.bak").substr(0x300, 32), std::string(32, 0x11));
}

TEST_F(ControllerPakTest, UnwritableFolderKeepsTheImageInMemoryAndRetries) {
    const std::filesystem::path folder = dir_ / "missing";
    port_.renew();
    cv::pak_set_folder(folder);
    transfer(true, 0x0300, repeat(0x33));
    // The folder does not exist, so this value can only come from memory.
    EXPECT_EQ(transfer(false, 0x0300)[0], 0x33);
    // A failed write counts as no image written, and the change stays marked as unsaved. That is
    // why the periodic flush further down still has one image to write.
    EXPECT_EQ(cv::pak_flush(), 0);
    std::filesystem::create_directory(folder);
    // Held (the game's own flush points are used): the periodic flush writes nothing.
    cv::pak_hold_periodic_flush(true);
    // A change is waiting here, so 0 comes from the hold and not from a lack of work. Once the
    // hold is lifted the same call returns 1.
    EXPECT_EQ(cv::pak_flush_periodic(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "controller_pak_1.pak"));
    cv::pak_hold_periodic_flush(false);
    EXPECT_EQ(cv::pak_flush_periodic(), 1);
    EXPECT_EQ(cvtest::read_file(folder / "controller_pak_1.pak").substr(0x300, 32), std::string(32, 0x33));
}

TEST_F(ControllerPakTest, DamagedImageIsKeptAsideBeforeFormatting) {
    // 1000 bytes is not a whole image, and the 100-byte earlier copy is not one either. With
    // nothing to restore from, a new pak is formatted.
    cvtest::write_file(image(), std::string(1000, 'x'));
    cvtest::write_file(dir_ / "controller_pak_1.pak.bak", std::string(100, 'g'));  // no whole earlier copy
    EXPECT_EQ(transfer(false, 0x0100)[1], 0x71);  // a fresh image
    EXPECT_EQ(cvtest::read_file(dir_ / "controller_pak_1.pak.damaged.bak"), std::string(1000, 'x'));
    // The earlier copy is untouched by the new image's first write.
    EXPECT_EQ(cvtest::read_file(dir_ / "controller_pak_1.pak.bak"), std::string(100, 'g'));
    EXPECT_EQ(cvtest::read_file(image()).size(), cv::kPakImageSize);

    // A second damaged file in a later run takes the next free name.
    port_.renew();
    cv::pak_set_folder(dir_.path());
    // An empty file counts as damaged too. The first aside name is taken by the 1000-byte file, so
    // this one goes to damaged-2 and neither replaces the other.
    cvtest::write_file(image(), "");
    transfer(false, 0x0000);
    EXPECT_EQ(cvtest::read_file(dir_ / "controller_pak_1.pak.damaged-2.bak"), "");
}

// A pak whose image is gone is restored from its whole ".bak", never formatted:
// the next run loads the restored image and its first flush keeps it as ".bak".
TEST_F(ControllerPakTest, AMissingImageIsRestoredFromItsEarlierCopyAcrossRuns) {
    const std::filesystem::path bak = dir_ / "controller_pak_1.pak.bak";
    std::string earlier = std::string(cv::kPakImageSize, 'g');
    cvtest::write_file(bak, earlier);
    testing::internal::CaptureStderr();
    // The read loads the pak and triggers the restore. A formatted pak would hold zero at 0x0300,
    // so 'g' shows that the earlier copy was used.
    EXPECT_EQ(transfer(false, 0x0300)[0], 'g');
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("restored from its earlier copy \"" + bak.string() + "\""), std::string::npos) << err;
    EXPECT_EQ(err.find("created Controller Pak"), std::string::npos) << err;
    EXPECT_TRUE(cvtest::read_file(image()) == earlier);
    EXPECT_TRUE(cvtest::read_file(bak) == earlier);

    // The next run: a change and its flush.
    port_.renew();
    cv::pak_set_folder(dir_.path());
    EXPECT_EQ(transfer(false, 0x0300)[0], 'g');
    transfer(true, 0x0300, repeat(0x44));
    cv::pak_flush();
    // The flush moves the image that was on disk into the earlier copy. That image was the
    // restored one, so the copy keeps the same contents.
    EXPECT_TRUE(cvtest::read_file(bak) == earlier);  // the earlier saves, not an empty pak
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x44));
    EXPECT_EQ(cvtest::read_file(image()).substr(0x320, 32), std::string(32, 'g'));
}

// Collects the notices meant for the player. It outlives each test, so a test that counts notices
// clears it first.
std::vector<std::string> g_notices;

TEST_F(ControllerPakTest, ThePlayerIsToldOnceOfADamagedImageWithoutThePakLockHeld) {
    g_notices.clear();
    // Reading another port's block from inside the callback needs the pak's lock, so the callback
    // must be made after the lock is released. The read also creates port 1's new image, which
    // gives no notice of its own.
    cv::pak_set_notice([](const std::string& text) {
        g_notices.push_back(text);
        uint8_t block[cv::kPakBlockSize];
        EXPECT_TRUE(cv::pak_read_block(1, 0, block));  // the lock is free
    });
    cvtest::write_file(image(), std::string(1000, 'x'));
    transfer(false, 0x0000);
    // A second access to a pak that is already loaded must not repeat the notice.
    transfer(true, 0x0300, std::vector<uint8_t>(32, 1));
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0], "The Controller Pak file \"" + image().string() + "\" was damaged. It was kept as \"" +
                                (dir_ / "controller_pak_1.pak.damaged.bak").string() +
                                "\" and a new, empty Controller Pak was made in its place.");

    // A file that cannot be moved aside is left as it is, and said so.
    port_.renew();
    cv::pak_set_notice([](const std::string& text) { g_notices.push_back(text); });
    cv::pak_set_folder(dir_.path());
    std::filesystem::remove(image());
    // A folder at the image's path stands for something that cannot be used as a pak file.
    std::filesystem::create_directory(image());
    transfer(false, 0x0000);
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_NE(g_notices[1].find("could not be used"), std::string::npos) << g_notices[1];
}

TEST_F(ControllerPakTest, TheExitActionsWriteAChangedImage) {
    vuderu::detail::reset_exit_actions();
    port_.renew();
    cv::pak_set_folder(dir_.path());
    transfer(true, 0x0300, std::vector<uint8_t>(32, 0x5A));
    // The file already exists here because the new image was written when the pak was loaded. Its
    // zeros at 0x300 show that the change itself has not been flushed.
    ASSERT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, '\0'));  // only in memory
    testing::internal::CaptureStderr();
    EXPECT_TRUE(vuderu::run_exit_actions());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, '\x5A'));
    EXPECT_NE(err.find("before exit: 1 Controller Pak image written\n"), std::string::npos) << err;
    vuderu::detail::reset_exit_actions();

    // Two changed images are counted as two; with nothing changed nothing is said.
    for (const int changed : {2, 0}) {
        SCOPED_TRACE(changed);
        port_.renew();
        cv::pak_set_folder(dir_.path());
        // With two changes the fill byte is 0x62, the value looked for in port 1's file below.
        // With none, the block is prepared but not written.
        const std::vector<uint8_t> block(cv::kPakBlockSize, static_cast<uint8_t>(0x60 + changed));
        // All three images are loaded but at most two are changed, so the count in the exit
        // message must leave out an image that was only read.
        for (int port = 0; port < 3; ++port) {  // the third port only read
            std::vector<uint8_t> read(cv::kPakBlockSize);
            ASSERT_TRUE(cv::pak_read_block(port, 0x300 / 32, read.data()));
            if (port < changed) { ASSERT_TRUE(cv::pak_write_block(port, 0x300 / 32, block.data())); }
        }
        testing::internal::CaptureStderr();
        EXPECT_TRUE(vuderu::run_exit_actions());
        err = testing::internal::GetCapturedStderr();
        if (changed > 0) {
            EXPECT_NE(err.find("before exit: 2 Controller Pak images written\n"), std::string::npos) << err;
            EXPECT_EQ(cvtest::read_file(image(1)).substr(0x300, 32), std::string(32, '\x62'));
        } else {
            EXPECT_EQ(err.find("before exit"), std::string::npos) << err;
        }
        vuderu::detail::reset_exit_actions();
    }
}

TEST_F(ControllerPakTest, LongerFileIsUsedAndCutByTheNextFlushAfterAChange) {
    // An image with 100 bytes too many is accepted, and its first 32768 bytes are used. A flush
    // without a change leaves the length alone; only the flush after a write brings the file to
    // the exact size.
    std::string content(cv::kPakImageSize + 100, '\0');
    content[0x500] = 0x42;
    cvtest::write_file(image(), content);
    EXPECT_EQ(transfer(false, 0x0500)[0], 0x42);
    cv::pak_flush();
    EXPECT_EQ(cvtest::read_file(image()).size(), cv::kPakImageSize + 100);
    transfer(true, 0x0500, repeat(0x43));
    cv::pak_flush();
    EXPECT_EQ(cvtest::read_file(image()).size(), cv::kPakImageSize);
}

TEST_F(ControllerPakTest, AllFfAndAllZeroImagesAreServedAsTheyAre) {
    // The file has the right size but no valid identity block. It is neither set aside nor
    // formatted: the contents are served as they stand, with a correct CRC.
    cvtest::write_file(image(), std::string(cv::kPakImageSize, '\xFF'));
    EXPECT_EQ(transfer(false, 0x0020), [] { auto v = repeat(0xFF); v.push_back(cv::pak_data_crc(v.data())); return v; }());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "controller_pak_1.pak.damaged.bak"));
    cvtest::write_file(dir_ / "controller_pak_2.pak", std::string(cv::kPakImageSize, '\0'));
    // One skipped port reads the second pak, whose zero block has a zero CRC, hence 33 zeros.
    EXPECT_EQ(transfer(false, 0x0020, {}, 1), repeat(0x00, 33));
}

TEST_F(ControllerPakTest, RumbleProbeAndMotor) {
    // Writing 0xFE bytes to 0x8000 and reading 0x80 bytes back is how a Rumble Pak is recognised.
    // Writes at 0xC000 then switch the motor: 0x01 on, 0x00 off.
    transfer(true, 0x8000, repeat(0xFE));
    EXPECT_EQ(transfer(false, 0x8000), [] { auto v = repeat(0x80); v.push_back(0xB8); return v; }());
    transfer(true, 0xC000, repeat(0x01));
    EXPECT_EQ(transfer(true, 0xC000, repeat(0x00))[32], 0x00);
    EXPECT_EQ(transfer(true, 0xC01B, repeat(0x01), 1)[32], 0xEB);  // port 1: ignored, still answered
    // Only the two motor writes on port 0 reach the callback, in order. The write on port 1 gets
    // its CRC answer but starts nothing.
    EXPECT_EQ(g_rumble_calls, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    EXPECT_EQ(transfer(false, 0x9000), repeat(0x00, 33));
    // Images are loaded on first use, so the missing file proves that none of these accesses
    // loaded one.
    EXPECT_FALSE(std::filesystem::exists(image()));  // the accessory range never touches the image
}

// Only bit 7 of the probe register's last byte makes the read answer 0x80s;
// otherwise the register comes back as written.
TEST_F(ControllerPakTest, TheRumbleProbeLooksAtBitSevenOfTheLastByte) {
    struct Case {
        uint8_t fill, last;
        bool rumble;
    };
    // Each case gives the first 31 bytes and then the last. In 0x80/0x7F only the last byte lacks
    // bit 7, and the block comes back as written. In 0x7F/0x84 only the last byte has it, and the
    // answer is 0x80 throughout.
    const Case cases[] = {
        {0x7F, 0x7F, false}, {0x80, 0x7F, false}, {0x00, 0x80, true}, {0x7F, 0x84, true}, {0x00, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{c.fill} << "/" << int{c.last});
        std::vector<uint8_t> written = repeat(c.fill);
        written[31] = c.last;
        transfer(true, 0x8000, written);
        std::vector<uint8_t> read = transfer(false, 0x8000);
        read.resize(32);
        EXPECT_EQ(read, c.rumble ? repeat(0x80) : written);
    }
}

TEST_F(ControllerPakTest, RumbleSwitchedOff) {
    // The setting is read again only in a new run, so changing the variable must be followed by
    // new_run().
    setenv("CV_NO_RUMBLE_PAK", "1", 1);
    new_run();
    transfer(true, 0x8000, repeat(0xFE));
    // Without the rumble pak the probe returns the written bytes, here through 0x801F, which falls
    // in the same block as 0x8000. Motor writes reach no callback.
    EXPECT_EQ(transfer(false, 0x801F), [] { auto v = repeat(0xFE); v.push_back(0xE1); return v; }());
    transfer(true, 0xC000, repeat(0x01));
    EXPECT_TRUE(g_rumble_calls.empty());
    // The variable's value counts, not just its presence: "0" leaves the rumble pak on.
    setenv("CV_NO_RUMBLE_PAK", "0", 1);
    new_run();
    transfer(true, 0x8000, repeat(0xFE));
    EXPECT_EQ(transfer(false, 0x8000)[0], 0x80);
}

TEST_F(ControllerPakTest, TraceNamesUnrecognisedFrames) {
    setenv("CV_PAKTRACE", "", 1);
    new_run();
    frame({0x02, 0x03, 0x00});
    testing::internal::CaptureStderr();
    dma(0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The printed frame shows the three given bytes followed by the helper's 0xEE padding.
    EXPECT_NE(err.find("[cv] pak: unrecognised SI frame: 02 03 00 EE EE EE EE EE EE EE EE EE\n"), std::string::npos) << err;
}

TEST_F(ControllerPakTest, EveryCallPostsTheSiEventMessage) {
    constexpr uint32_t kQueue = 0x80200000, kSlots = 0x80200100, kDest = 0x80200200;
    n64os::create_message_queue(rdram(), kQueue, kSlots, 4);
    // Registers the queue for the SI event. The game waits for this message after a transfer, so a
    // call that posted none would leave it waiting.
    n64os::set_event_message(n64os::kEventSi, kQueue, 0x55);
    frame({0x01, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFE});
    dma(1);
    dma(0);
    frame({0x02});
    dma(0);  // unrecognised: still answered with the event
    // The posted messages wait in the external queue until this call moves them into the game's
    // queue.
    n64os::deliver_external_messages(rdram());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(n64os::receive_message(rdram(), kQueue, kDest, 0), 0) << i;
        EXPECT_EQ(vuderu::load_u32(rdram(), kDest), 0x55u);
    }
    // The queue has four slots and three messages were taken, so an empty queue now shows that
    // each transfer posted exactly one.
    EXPECT_EQ(n64os::receive_message(rdram(), kQueue, kDest, 0), -1);
}

TEST_F(ControllerPakTest, AFlushThatCannotCompleteLeavesThePreviousImageWhole) {
    transfer(true, 0x0300, repeat(0x11));
    cv::pak_flush();
    transfer(true, 0x0300, repeat(0x22));
    // The replacement cannot be written (its temporary name is taken by a folder):
    // the file keeps the whole previous image and the change waits for the next flush.
    std::filesystem::create_directory(dir_ / "controller_pak_1.pak.temp");
    testing::internal::CaptureStderr();
    cv::pak_flush();
    testing::internal::GetCapturedStderr();
    std::string file = cvtest::read_file(image());
    ASSERT_EQ(file.size(), cv::kPakImageSize);
    EXPECT_EQ(file.substr(0x300, 32), std::string(32, 0x11));
    // With the name free again, the next flush succeeds without a new write from the game: the
    // failed flush had kept the change.
    std::filesystem::remove(dir_ / "controller_pak_1.pak.temp");
    cv::pak_flush();
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x22));
}

// ---- One table of file cases: what is at the image's place, with an earlier
// good ".bak" beside it. Neither the earlier copy nor a damaged file is lost.

// What the pak serves after its load.
enum class Served { file, earlier_copy, formatted };

// One starting state of the image file and what the load must make of it. An earlier copy lies
// beside the image in each case.
struct PakFileCase {
    const char* label;
    // Creates whatever the case wants at the image's path; it may create nothing.
    std::function<void(const std::filesystem::path&)> place;
    // The errno injected when the image is opened for reading, or 0 for no fault.
    int read_fault;
    Served served;
    const char* message;
    // Without a value, the test requires that no damaged file appears at all.
    std::optional<std::string> aside;  // what ".damaged.bak" holds
    bool blocked;                      // the image works in memory only
    bool earlier_whole = true;         // ".bak" holds a whole image (else 100 bytes)
};

// Each source has its own fill letter, so a single byte read from the pak tells which file was
// served: 'g' for the earlier copy, 'p' for the image.
const std::string kEarlier(cv::kPakImageSize, 'g');
const std::string kShortEarlier(100, 'g');
const std::string kImage(cv::kPakImageSize, 'p');

class PakFileCases : public ControllerPakTest, public testing::WithParamInterface<PakFileCase> {};

// Loads the pak in the case's starting state, checks what is served and reported, then changes and
// flushes it twice. At the end the earlier copy, the file set aside and the folder must still be
// as expected.
TEST_P(PakFileCases, NothingIsLost) {
    const PakFileCase& c = GetParam();
    const std::filesystem::path bak = dir_ / "controller_pak_1.pak.bak";
    const std::filesystem::path damaged = dir_ / "controller_pak_1.pak.damaged.bak";
    const std::string earlier = c.earlier_whole ? kEarlier : kShortEarlier;
    cvtest::write_file(bak, earlier);
    c.place(image());
    std::string err;
    {
        // The fault ends with this block, so it affects the load but not the flushes further down.
        cvtest::InjectedFileFault fault(vuderu::FileOperation::open_for_reading, c.read_fault, ".pak");
        testing::internal::CaptureStderr();
        // Indexed by Served, so the order must match the enum. At 0x0101 the two filled images
        // hold their letter, and a formatted one its page table checksum 0x71.
        const int served[] = {'p', 'g', 0x71};
        EXPECT_EQ(transfer(false, 0x0100)[1], served[static_cast<int>(c.served)]);
        err = testing::internal::GetCapturedStderr();
    }
    const bool formatted = c.served == Served::formatted;
    if (c.served == Served::earlier_copy) {
        EXPECT_NE(err.find("Controller Pak \"" + image().string() + "\" restored from its earlier copy \"" +
                           bak.string() + "\""),
                  std::string::npos) << err;
        EXPECT_TRUE(cvtest::read_file(image()) == kEarlier);  // written back at once
    }
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    if (c.aside) {
        EXPECT_TRUE(cvtest::read_file(damaged) == *c.aside) << err;
        EXPECT_NE(err.find("kept as \"" + damaged.string() + "\""), std::string::npos) << err;
    } else {
        EXPECT_FALSE(std::filesystem::exists(damaged));
    }
    if (formatted && !c.blocked) {
        EXPECT_NE(err.find("An earlier copy of this Controller Pak is kept as \"" + bak.string() +
                           "\"; it stays untouched for the rest of this run"),
                  std::string::npos) << err;
    }

    // Two rounds are needed: the first flush could spare the earlier copy while the second
    // replaced it with the newly formatted image.
    for (uint8_t v : {0x31, 0x32}) {
        transfer(true, 0x0300, repeat(v));
        testing::internal::CaptureStderr();
        cv::pak_flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        if (c.blocked) {
            // The type is tested first, so the file is not read when it is a folder or a FIFO;
            // opening a FIFO to read can block.
            EXPECT_FALSE(std::filesystem::is_regular_file(image()) && cvtest::read_file(image()).size() == cv::kPakImageSize);
        } else {
            const std::string file = cvtest::read_file(image());
            ASSERT_EQ(file.size(), cv::kPakImageSize);
            EXPECT_EQ(file.substr(0x300, 32), std::string(32, static_cast<char>(v)));
        }
        // Checked only after formatting. When the pak came from a file or from its earlier copy,
        // flushes may replace the earlier copy as usual.
        if (formatted) {
            EXPECT_TRUE(cvtest::read_file(bak) == earlier) << "flush of 0x" << std::hex << int{v};
        }
    }
    if (c.aside) {
        EXPECT_TRUE(cvtest::read_file(damaged) == *c.aside);
    }
    for (const char* left : {".pak.temp", ".pak.bak.temp"}) {
        EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string("controller_pak_1") + left))) << left;
    }
}

// Long is the only case served from the image file itself. Folder and Fifo are the blocked ones:
// what stands there is left in place and the pak lives in memory.
INSTANTIATE_TEST_SUITE_P(
    Files, PakFileCases,
    testing::Values(
        PakFileCase{"Missing", [](const std::filesystem::path&) {}, 0, Served::earlier_copy, "", std::nullopt, false},
        PakFileCase{"MissingBesideAShortCopy", [](const std::filesystem::path&) {}, 0, Served::formatted,
                    "created Controller Pak", std::nullopt, false, false},
        PakFileCase{"Empty", [](const std::filesystem::path& p) { cvtest::write_file(p, ""); }, 0, Served::earlier_copy,
                    "is damaged (0 bytes, not 32768)", "", false},
        PakFileCase{"Short", [](const std::filesystem::path& p) { cvtest::write_file(p, kImage.substr(0, 1000)); }, 0,
                    Served::earlier_copy, "is damaged (1000 bytes, not 32768)", kImage.substr(0, 1000), false},
        PakFileCase{"ShortBesideAShortCopy",
                    [](const std::filesystem::path& p) { cvtest::write_file(p, kImage.substr(0, 1000)); }, 0,
                    Served::formatted, "is damaged (1000 bytes, not 32768)", kImage.substr(0, 1000), false, false},
        PakFileCase{"Long", [](const std::filesystem::path& p) { cvtest::write_file(p, kImage + "more"); }, 0,
                    Served::file, "", std::nullopt, false},
        PakFileCase{"Broken",
                    [](const std::filesystem::path& p) {
                        cvtest::write_file(p, "x");
                        // Growing the one-byte file fills it with zeros up to 17 MiB = 17825792
                        // bytes, above the limit of 16777216. The whole file must still be kept
                        // aside, which is why the expected contents are 'x' and 17825791 zeros.
                        std::filesystem::resize_file(p, 17u << 20);
                    },
                    0, Served::earlier_copy, "holds 17825792 bytes, more than the 16777216",
                    "x" + std::string((17u << 20) - 1, '\0'), false},
        PakFileCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, 0,
                    Served::formatted, "is a folder, not a file; it is left as it is and the pak works in memory only",
                    std::nullopt, true},
        PakFileCase{"Fifo", [](const std::filesystem::path& p) { cvtest::make_fifo(p); }, 0, Served::formatted,
                    "is a FIFO (named pipe), not a regular file; it is left as it is", std::nullopt, true},
        PakFileCase{"Unreadable", [](const std::filesystem::path& p) { cvtest::write_file(p, kImage); }, EIO,
                    Served::earlier_copy, "cannot be read: Input/output error; kept as", kImage, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ControllerPakTest, FullDiskIsToldOnceAndTheImagesStayWhole) {
    const std::filesystem::path bak = dir_ / "controller_pak_1.pak.bak";
    cvtest::write_file(image(), kImage);
    cvtest::write_file(bak, kEarlier);
    transfer(true, 0x0300, repeat(0x41));
    std::string err;
    {
        // Fails writes to the temporary files with a full-disk error, so the image and its earlier
        // copy must both survive the two flushes.
        cvtest::InjectedFileFault fault(vuderu::FileOperation::write, ENOSPC, ".temp");
        testing::internal::CaptureStderr();
        cv::pak_flush();
        transfer(true, 0x0300, repeat(0x42));
        cv::pak_flush();  // still failing: not told again
        err = testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(err.find("Controller Pak: Could not write \"" + image().string() +
                       "\": the disk is full (No space left on device); the previous file was kept. The pak's changes "
                       "stay in memory"),
              std::string::npos) << err;
    // Searches again from just after the first match, so a second report would be found.
    EXPECT_EQ(err.find("Could not write", err.find("Could not write") + 1), std::string::npos) << err;
    EXPECT_TRUE(cvtest::read_file(image()) == kImage);
    EXPECT_TRUE(cvtest::read_file(bak) == kEarlier);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "controller_pak_1.pak.temp"));

    testing::internal::CaptureStderr();
    // No new write is made here. The flush succeeds with what was pending, and the newest value,
    // 0x42, is what lands in the file.
    cv::pak_flush();  // room again
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is written again"), std::string::npos) << err;
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x42));
    // The earlier copy is now the image that was on disk before this flush; the two failed
    // attempts did not replace it.
    EXPECT_TRUE(cvtest::read_file(bak) == kImage);
}

// A pak write that fails reaches the player once, naming the full disk, until
// a write succeeds again.
TEST_F(ControllerPakTest, AFailedWriteIsToldToThePlayerOnceNamingTheFullDisk) {
    g_notices.clear();
    cv::pak_set_notice([](const std::string& text) { g_notices.push_back(text); });
    cvtest::write_file(image(), kImage);
    transfer(true, 0x0300, repeat(0x41));
    {
        cvtest::InjectedFileFault fault(vuderu::FileOperation::write, ENOSPC, ".temp");
        testing::internal::CaptureStderr();
        cv::pak_flush();
        transfer(true, 0x0300, repeat(0x42));
        cv::pak_flush();
        testing::internal::GetCapturedStderr();
    }
    // Two flushes failed in a row but only the first one is told.
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0], "Failed to write the Controller Pak. Could not write \"" + image().string() +
                                "\": the disk is full (No space left on device); the previous file was kept. The "
                                "pak's changes are kept in memory and written once there is room on the disk again: "
                                "free some space; they are lost if the game ends before that.");
    cv::pak_flush();  // room again: written, and nothing more to tell
    EXPECT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x42));
}

// After a failed write, the end's write tells its outcome whatever was told
// before: the changes written, or lost with the file's earlier contents kept.
TEST_F(ControllerPakTest, TheEndsWriteAfterAFailureIsAlwaysTold) {
    for (const bool fails_at_end : {false, true}) {
        SCOPED_TRACE(fails_at_end ? "failing at the end too" : "written at the end");
        // Each round starts without exit actions left from the round before, then sets up its paks
        // and notice again.
        vuderu::detail::reset_exit_actions();
        port_.renew();
        g_notices.clear();
        cv::pak_set_notice([](const std::string& text) { g_notices.push_back(text); });
        cv::pak_set_folder(dir_.path());
        cvtest::write_file(image(), kImage);
        transfer(true, 0x0300, repeat(0x41));
        // Held in an optional so that the fault can end at a chosen point: before the exit actions
        // in the first round, after them in the second.
        std::optional<cvtest::InjectedFileFault> fault;
        fault.emplace(vuderu::FileOperation::write, ENOSPC, ".temp");
        testing::internal::CaptureStderr();
        cv::pak_flush();
        ASSERT_EQ(g_notices.size(), 1u);  // told once while the game runs
        if (!fails_at_end) fault.reset();
        EXPECT_TRUE(vuderu::run_exit_actions());
        testing::internal::GetCapturedStderr();
        fault.reset();
        // The failure was already told during the run, yet the exit adds one more notice in either
        // round, because the player needs to know whether the changes were kept.
        ASSERT_EQ(g_notices.size(), 2u);
        if (fails_at_end) {
            EXPECT_EQ(g_notices[1], "Failed to write the Controller Pak as the game ended. Could not write \"" +
                                        image().string() +
                                        "\": the disk is full (No space left on device); the previous file was kept. "
                                        "The pak file still holds its earlier contents: the changes since then are "
                                        "lost.");
            EXPECT_TRUE(cvtest::read_file(image()) == kImage);
        } else {
            EXPECT_EQ(g_notices[1], "The Controller Pak's changes were written as the game ended.");
            EXPECT_EQ(cvtest::read_file(image()).substr(0x300, 32), std::string(32, 0x41));
        }
    }
    vuderu::detail::reset_exit_actions();
}

TEST_F(ControllerPakTest, AFailedBackupCopyLeavesNoPartialBak) {
    cvtest::write_file(image(), kImage);
    cvtest::write_file(dir_ / "controller_pak_1.pak.bak", kEarlier);
    transfer(true, 0x0300, repeat(0x41));
    // Hits only the temporary file of the earlier copy; the image's own temporary file could still
    // be written.
    cvtest::InjectedFileFault fault(vuderu::FileOperation::write, ENOSPC, ".bak.temp");
    testing::internal::CaptureStderr();
    cv::pak_flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not keep the previous \"" + image().string() + "\" as"), std::string::npos) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    // When the previous image cannot be kept, it is not replaced either, so both files hold what
    // they held before the flush.
    EXPECT_TRUE(cvtest::read_file(image()) == kImage);
    EXPECT_TRUE(cvtest::read_file(dir_ / "controller_pak_1.pak.bak") == kEarlier);
    for (const char* left : {".pak.temp", ".pak.bak.temp"}) {
        EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string("controller_pak_1") + left))) << left;
    }
}

TEST_F(ControllerPakTest, FullTmpfsKeepsTheImageAndTellsWhy) {
    const std::filesystem::path folder = dir_ / "small";
    // 40 KiB is 40960 bytes: room for one 32768-byte image but not for a second one beside it, so
    // the flush meets a disk that is really full.
    cvtest::SmallTmpfs disk(folder, 40 * 1024);  // the image, not a second one
    // Where such a disk cannot be mounted the test is skipped and the reason is given.
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not() << "; the injected full disk covers it";
    port_.renew();
    cv::pak_set_folder(folder);
    cvtest::write_file(folder / "controller_pak_1.pak", kImage);
    transfer(true, 0x0300, repeat(0x41));
    testing::internal::CaptureStderr();
    cv::pak_flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the disk is full (No space left on device); the previous file was kept"), std::string::npos)
        << err;
    EXPECT_TRUE(cvtest::read_file(folder / "controller_pak_1.pak") == kImage);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    // Only the image remains, so the failed flush left neither a temporary file nor a partial
    // earlier copy.
    EXPECT_EQ(files, 1u);
}

}  // namespace
