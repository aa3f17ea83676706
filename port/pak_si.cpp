// The SI transfer routine's replacement: answers the PIF command frame for the
// emulated Controller Pak and Rumble Pak.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/log.h"
#include "os/callbacks.h"
#include "os/events.h"
#include "port/controller_pak.h"
#include "port/port_system.h"
#include "runtime/rdram.h"

namespace cv {
namespace {

constexpr uint32_t kFrameSize = 64;
constexpr uint32_t kProbeBlock = 0x400;   // pak address 0x8000
constexpr uint32_t kMotorBlock = 0x600;   // pak address 0xC000

using detail::SiSettings;

detail::PakSiState& st() { return port_system().pak_si; }

// Reads the environment on first use and caches the result in the installed PortSystem, so later
// changes to the variables have no effect until a fresh owner is installed.
const SiSettings& settings() {
    if (!st().settings) {
        SiSettings s;
        s.trace = std::getenv("CV_PAKTRACE") != nullptr;
        const char* no_rumble = std::getenv("CV_NO_RUMBLE_PAK");
        // Rumble stays on when the variable is unset, empty or starts with '0'; a value such as
        // "1" turns it off.
        s.rumble = no_rumble == nullptr || no_rumble[0] == '\0' || no_rumble[0] == '0';
        st().settings = s;
    }
    return *st().settings;
}

// Gates the status reply, the motor and the Rumble Pak's probe answer; pak block reads and writes
// are passed on with whatever port they name.
bool has_accessory(int port) { return port == 0; }

uint8_t frame_byte(uint8_t* rdram, uint32_t frame, uint32_t i) { return vuderu::load_u8(rdram, frame + i); }
void set_frame_byte(uint8_t* rdram, uint32_t frame, uint32_t i, uint8_t v) { vuderu::store_u8(rdram, frame + i, v); }

// Answers one pak read or write in place. `p` is the offset of the request's first byte: the
// address is at p + 4, the data at p + 6 and the data CRC at p + 38.
void answer_block(uint8_t* rdram, uint32_t frame, uint32_t p, int port, bool write) {
    const SiSettings& cfg = settings();
    const uint32_t address = uint32_t{frame_byte(rdram, frame, p + 4)} << 8 | frame_byte(rdram, frame, p + 5);
    // The shift drops the address's low five bits, which carry its checksum: 0xC01B gives block
    // 0x600, the motor.
    const uint32_t block = address >> 5;
    std::array<uint8_t, kPakBlockSize> data{};
    if (write) {
        for (uint32_t i = 0; i < kPakBlockSize; ++i) data[i] = frame_byte(rdram, frame, p + 6 + i);
        if (block == kProbeBlock) {
            // Kept per port, because a later read of the probe block is answered from it.
            st().probe[port] = data;
        } else if (address >= 0x8000) {
            // Other writes at or above 0x8000 change nothing, yet still get their CRC below.
            if (block == kMotorBlock && cfg.rumble && has_accessory(port)) {
                const bool on = data[0] != 0;
                if (auto rumble = n64os::input_callbacks().set_rumble) rumble(port, on);
                if (cfg.trace) cvlog::log(cvlog::General, "rumble port=%d %s", port, on ? "on" : "off");
            }
        } else {
            pak_write_block(port, block, data.data());
        }
    } else {
        if (block == kProbeBlock) {
            data = st().probe[port];
            // A Rumble Pak identifies itself with bytes of 0x80. If the last probe written ended
            // in 0xFE, its top bit is set and the read gives 0x80 throughout; if it ended in 0x00,
            // the written block is echoed.
            if (cfg.rumble && has_accessory(port) && (data[kPakBlockSize - 1] & 0x80) != 0) data.fill(0x80);
        } else if (address < 0x8000) {
            // Reads of other blocks from 0x8000 up return the zeros `data` started with.
            pak_read_block(port, block, data.data());
        }
        for (uint32_t i = 0; i < kPakBlockSize; ++i) set_frame_byte(rdram, frame, p + 6 + i, data[i]);
    }
    // Computed for both directions: after a write it acknowledges the bytes received, after a read
    // it covers the bytes just stored.
    set_frame_byte(rdram, frame, p + 38, pak_data_crc(data.data()));
    if (cfg.trace) {
        cvlog::log(cvlog::General, "pak %s port=%d block=0x%03X data=%02X%02X%02X%02X", write ? "write" : "read ", port,
                   block, data[0], data[1], data[2], data[3]);
    }
}

// True when the frame held a request it answered.
bool answer_frame(uint8_t* rdram, uint32_t frame) {
    // Each leading zero byte skips one channel, so the offset of the request is also its port: 00
    // 01 03 00 is a status request for port 1.
    uint32_t p = 0;
    while (p < kPakPorts && frame_byte(rdram, frame, p) == 0x00) ++p;
    if (p >= kPakPorts) return false;
    const int port = static_cast<int>(p);
    auto is = [&](std::initializer_list<uint8_t> bytes) {
        uint32_t i = p;
        for (uint8_t b : bytes) {
            if (frame_byte(rdram, frame, i++) != b) return false;
        }
        return true;
    };
    // Status request: one byte sent, three expected back, command 0. The reply is the standard
    // controller's type, 05 00, then whether a pak is plugged in.
    if (is({0x01, 0x03, 0x00})) {
        set_frame_byte(rdram, frame, p + 3, 0x05);
        set_frame_byte(rdram, frame, p + 4, 0x00);
        set_frame_byte(rdram, frame, p + 5, has_accessory(port) ? 0x01 : 0x00);
        if (settings().trace) {
            cvlog::log(cvlog::General, "pak status port=%d -> %s", port,
                       has_accessory(port) ? "card present" : "empty slot");
        }
        return true;
    }
    // Pak read: 3 bytes sent (command and address), 0x21 = 33 expected back (32 of data and the
    // CRC).
    if (is({0xFF, 0x03, 0x21, 0x02})) {
        answer_block(rdram, frame, p, port, false);
        return true;
    }
    // Pak write: 0x23 = 35 bytes sent (command, address and 32 of data), one CRC byte expected
    // back.
    if (is({0xFF, 0x23, 0x01, 0x03})) {
        answer_block(rdram, frame, p, port, true);
        return true;
    }
    return false;
}

}  // namespace

void pak_si_raw_dma(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t direction = static_cast<uint32_t>(ctx->r4);
    const uint32_t frame = static_cast<uint32_t>(ctx->r5);
    // The whole 64-byte frame must lie in RDRAM.
    const bool in_rdram = frame >= vuderu::kRdramVramBase && frame <= vuderu::kRdramVramBase + vuderu::kRdramSize - kFrameSize;
    // Direction 0 is the transfer back into RDRAM, so the request is answered there, in the game's
    // own buffer. The call sits inside the condition: it must stay ahead of the trace test, or
    // frames would go unanswered with tracing off.
    if (direction == 0 && in_rdram && !answer_frame(rdram, frame) && settings().trace) {
        char bytes[12 * 3 + 1] = "";
        for (uint32_t i = 0; i < 12; ++i) std::snprintf(bytes + i * 3, 4, " %02X", frame_byte(rdram, frame, i));
        cvlog::log(cvlog::General, "pak: unrecognised SI frame:%s", bytes);
    }
    // Sent for both directions and even for a frame outside RDRAM, so a thread waiting for the
    // transfer to complete is not left blocked.
    n64os::send_si_message();
    ctx->r2 = 0;
}

}  // namespace cv
