// The message scripts' system calls: the kernel's pak routines on the port's
// pak emulation (a missing pak, a new one, a ready one), the pak menu services
// as fakes, and the window style.
#include "game/core/message_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;
namespace msg = game::message;

class MessagePakCalls : public PakTest {
protected:
    MessagePakCalls() {
        // The save identity the kernel's slot routines build notes from.
        mem().u32(0x80037790 + 4, 0x4E435645).u16(0x80037790 + 8, 0x3334);
    }
    uint32_t system(uint32_t s, uint8_t port, uint8_t value = 0) {
        mem().u16(msg::kSystemResult, port).u16(msg::kSystemValue, value);
        run(vram::func_800183D0_18FD0, s << 16 | 2);
        return mem().u16(msg::kSystemResult);
    }
};

TEST_F(MessagePakCalls, PakOpenAnswersMissingNewAndReady) {
    EXPECT_EQ(system(0, 0), 0u);  // ready
    EXPECT_EQ(system(0, 1), 1u);  // no pak on the second port
    // A pak that reports itself changed: the status reply's bits 0 and 1 both set.
    after_fetch_ = [](uint8_t* r) {
        if (vuderu::load_u8(r, kBlock + 2) == 0x00) vuderu::store_u8(r, kBlock + 5, 0x03);
    };
    EXPECT_EQ(system(0, 0), 2u);
    after_fetch_ = nullptr;
    EXPECT_EQ(system(1, 0), 0u);  // mount and repair
    EXPECT_EQ(system(1, 2), 1u);
}

TEST_F(MessagePakCalls, PortsPastTheFourControllersAnswerNoPakUntouched) {
    for (uint32_t s : {0u, 1u, 3u, 4u, 9u}) {
        const std::size_t transfers = dma_->count();
        EXPECT_EQ(system(s, 200, 1), 1u) << s;
        EXPECT_EQ(dma_->count(), transfers) << s;
        if (s == 4) {
            EXPECT_EQ(mem().u16(msg::kSystemValue), 0u);  // the free pages byte, cleared
        }
    }
}

TEST_F(MessagePakCalls, FreePagesFindAndDeleteReachThePakImage) {
    EXPECT_EQ(system(4, 0), 0u);
    EXPECT_EQ(mem().u16(msg::kSystemValue), 123u);  // a fresh pak's free pages
    EXPECT_EQ(system(9, 0), 9u);                    // no note of slot 0 yet
    // A note made through the kernel, then found and deleted by script calls.
    ASSERT_EQ(run(vram::save_file_create, 0, 0, 2 * 256), 0u);
    EXPECT_EQ(system(4, 0), 0u);
    EXPECT_EQ(mem().u16(msg::kSystemValue), 121u);
    EXPECT_EQ(system(9, 0), 0u);
    EXPECT_EQ(system(3, 0, 0), 0u);  // delete file 0
    EXPECT_EQ(system(9, 0), 9u);
    cv::pak_flush();
    // The deletion reached the image on disk: a restart sees no note.
    new_run();
    EXPECT_EQ(system(9, 0), 9u);
    EXPECT_EQ(system(4, 0), 0u);
    EXPECT_EQ(mem().u16(msg::kSystemValue), 123u);
}

TEST_F(MessagePakCalls, MenuServicesAndTheStyle) {
    auto& create = fake(vram::pak_note_create).returns({5, 6});
    auto& redraw = fake(vram::pak_list_redraw_a);
    auto& check = fake(vram::pak_directory_check).returns({253});
    EXPECT_EQ(system(2, 7), 5u);
    EXPECT_EQ(create.calls().back().a[0], 1u);
    mem().u16(msg::kSystemResult, 44);
    run(vram::func_800183D0_18FD0, 7u << 16 | 2);  // create with 0: the result is not kept
    EXPECT_EQ(create.calls().back().a[0], 0u);
    EXPECT_EQ(mem().u16(msg::kSystemResult), 44u);
    EXPECT_EQ(system(8, 7), 6u);
    EXPECT_EQ(create.calls().back().a[0], 2u);
    run(vram::func_800183D0_18FD0, 6u << 16 | 2);
    EXPECT_EQ(redraw.count(), 1u);
    EXPECT_EQ(system(10, 1), 253u);
    EXPECT_EQ(check.calls().back().a[0], 1u);
    // 5: the style preset named by the system result.
    mem().u16(0x8004413C + 18 * 3, 77);
    system(5, 3);
    EXPECT_EQ(mem().u16(msg::kWindowX), 77u);
    // 11..15: nothing.
    for (uint32_t s = 11; s < 16; ++s) EXPECT_EQ(system(s, 9), 9u);
    EXPECT_EQ(create.count(), 3u);
}

}  // namespace
