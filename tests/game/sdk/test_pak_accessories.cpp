// The Rumble Pak and the 0x84 accessory probe against the port's emulation.
#include <cstdlib>

#include "os/callbacks.h"
#include "tests/game/pak_fixture.h"

namespace {
using gametest::PakTest;
namespace vram = game::vram;

constexpr uint32_t kAccessoryRecord = 0x80160000;
// The rumble callback is a free function with no fixture to write to, so its calls gather here in
// order. The fixture's constructor empties the list for each test.
std::vector<std::pair<int, bool>> g_motor;
void record_motor(int port, bool on) { g_motor.emplace_back(port, on); }

class PakAccessories : public PakTest {
protected:
    PakAccessories() {
        n64os::InputCallbacks input;
        input.set_rumble = record_motor;
        n64os::set_callbacks({}, {}, {}, input, {}, {}, {}, {});
        g_motor.clear();
    }
    // Callbacks and environment outlive a test, so both are put back for the next one.
    ~PakAccessories() override {
        n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});
        unsetenv("CV_NO_RUMBLE_PAK");
    }
};

TEST_F(PakAccessories, RumblePakIsFoundAndDrivesTheMotor) {
    mem().u32(kAccessoryRecord, 0x01);
    EXPECT_EQ(run(vram::rumble_pak_init, kQueue, kAccessoryRecord, 0), 0u);
    // The init replaces the status word rather than adding to it: 0x01 is gone and only 0x08 is
    // left.
    EXPECT_EQ(mem().u32(kAccessoryRecord), 0x08u);
    EXPECT_EQ(mem().u8(kAccessoryRecord + 0x65), 0x80);
    EXPECT_EQ(run(vram::rumble_pak_set, kAccessoryRecord, 1), 0u);
    EXPECT_EQ(run(vram::rumble_pak_set, kAccessoryRecord, 0), 0u);
    EXPECT_EQ(g_motor, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    EXPECT_EQ(mem().u8(0x800CBFC0), 0xFE);
}

TEST_F(PakAccessories, WithoutRumbleTheProbeSeesAnotherDevice) {
    setenv("CV_NO_RUMBLE_PAK", "1", 1);
    new_run();
    EXPECT_EQ(run(vram::rumble_pak_init, kQueue, kAccessoryRecord, 0), 11u);  // 0xFE reads back
    // Plants the status of a working Rumble Pak to show that a failed probe clears it.
    mem().u32(kAccessoryRecord, 0x08);
    EXPECT_EQ(run(vram::accessory84_init, kQueue, kAccessoryRecord, 0), 11u);
    EXPECT_EQ(mem().u32(kAccessoryRecord), 0u);
}

TEST_F(PakAccessories, Accessory84IsNotARumblePak) {
    EXPECT_EQ(run(vram::accessory84_init, kQueue, kAccessoryRecord, 0), 11u);  // 0x80 read after 0x84
}

TEST_F(PakAccessories, MotorNeedsTheInit) {
    mem().u32(kAccessoryRecord, 0x01);
    // Status 0x01 lacks the 0x08 set by the init, so the call is refused before any transfer
    // starts.
    EXPECT_EQ(run(vram::rumble_pak_set, kAccessoryRecord, 1), 5u);
    EXPECT_EQ(dma_->count(), 0u);
}

TEST_F(PakAccessories, MotorReplyChecks) {
    ASSERT_EQ(run(vram::rumble_pak_init, kQueue, kAccessoryRecord, 0), 0u);
    const uint32_t frame = 0x800CBE60;
    // In a channel 0 frame the 32 data bytes sit at 6 to 37 and their check byte at 38. A check
    // byte that does not fit the data sent gives 4.
    after_fetch_ = [](uint8_t* r) { vuderu::store_u8(r, frame + 38, 0xEB); };
    EXPECT_EQ(run(vram::rumble_pak_set, kAccessoryRecord, 0), 4u);
    // Byte 2 is the reply length, 1, and its top bit reports a channel error. That bit alone comes
    // back as the result, 0x80.
    after_fetch_ = [](uint8_t* r) { vuderu::store_u8(r, frame + 2, 0x81); };
    EXPECT_EQ(run(vram::rumble_pak_set, kAccessoryRecord, 1), 0x80u);
}

TEST_F(PakAccessories, FrameBuildForChannelTwo) {
    run(vram::rumble_frame_build, 2, 0x80150000);
    // Two zero bytes skip channels 0 and 1. Then 0x23 bytes go out (command, two address bytes, 32
    // data bytes) and one comes back. The address 0xC000 carries its five-bit check code 0x1B in
    // the low bits.
    EXPECT_EQ(mem().bytes(0x80150000, 8), (std::vector<uint8_t>{0, 0, 0xFF, 0x23, 0x01, 0x03, 0xC0, 0x1B}));
    EXPECT_EQ(mem().u8(0x80150000 + 41), 0xFE);
}

}  // namespace
