#pragma once
// The real RDRAM window (4 GiB reserved, 512 MiB usable; pages are only backed
// once touched) and a ROM image of synthetic bytes, for the PI and save tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "os/message_queue.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/rom_image.h"
#include "tests/os/fresh_os_system.h"

namespace cvtest {

// Byte i of the synthetic dump.
inline uint8_t rom_byte(size_t i) { return static_cast<uint8_t>((i * 131u) ^ (i >> 8) ^ 0x5Au); }

inline std::vector<uint8_t> make_rom(size_t size) {
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; ++i) rom[i] = rom_byte(i);
    return rom;
}

class RdramWindow : public testing::Test {
protected:
    static constexpr uint32_t kQueue = 0x80300000u;
    static constexpr uint32_t kSlots = 0x80300020u;

    uint8_t* rdram = nullptr;
    FreshOsSystem fresh_os_;  // an empty external queue, no exit asked

    void SetUp() override {
        rdram = vuderu::reserve_rdram_window();
        ASSERT_NE(rdram, nullptr);
        vuderu::set_rom_image(make_rom(0x200000));
        n64os::create_message_queue(rdram, kQueue, kSlots, 8);
    }
    void TearDown() override { EXPECT_TRUE(vuderu::release_rdram_window(rdram)); }

    // Delivers what other threads posted, as the next queue call of a game thread would.
    int32_t delivered_count() {
        n64os::deliver_external_messages(rdram);
        return vuderu::load_s32(rdram, kQueue + 8);
    }
};

}  // namespace cvtest
