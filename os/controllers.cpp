/*
 * Answers the game's controller calls from the installed input callbacks and writes the results as
 * records in emulated memory. No transfer is timed: a start call posts the SI message before it
 * returns, and the matching get call asks the callbacks for the data. The channel count in the OS
 * owner is shared state that bounds the status and read loops. motor_init must succeed on a pfs
 * record before motor_set will act on it.
 */
#include "os/controllers.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "os/callbacks.h"
#include "os/events.h"
#include "os/os_system.h"
#include "runtime/rdram.h"

namespace n64os {
namespace {

constexpr uint32_t kMaxControllers = 4;
constexpr uint8_t kErrNoResponse = 8;
std::atomic<uint32_t>& controller_channels() { return os_system().controllers; }

// OSContStatus: u16 type, u8 status, u8 error (4 bytes each).
void fill_status(uint8_t* rdram, uint32_t status_array, uint8_t* bit_pattern) {
    uint8_t pattern = 0;
    auto info_fn = input_callbacks().get_connected_device_info;
    uint32_t n = controller_channels().load();
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t rec = status_array + i * 4;
        if (info_fn == nullptr) {
            vuderu::store_u8(rdram, rec + 3, kErrNoResponse);
            continue;
        }
        uint64_t info = info_fn(static_cast<int>(i));
        // The low half of the answer is the device and the high half the accessory:
        // 0x0000000100000001 gives type 5, status 1, error 0 and sets the channel's bit in the
        // pattern.
        uint32_t device = static_cast<uint32_t>(info);
        uint32_t accessory = static_cast<uint32_t>(info >> 32);
        if (device != 0) {
            vuderu::store_u16(rdram, rec + 0, device == 1 ? 0x0005 : 0);
            vuderu::store_u8(rdram, rec + 2, accessory != 0 ? 1 : 0);
            vuderu::store_u8(rdram, rec + 3, 0);
            pattern |= static_cast<uint8_t>(1u << i);
        } else {
            // Only the error byte is written; the type and status bytes keep their earlier
            // contents.
            vuderu::store_u8(rdram, rec + 3, kErrNoResponse);
        }
    }
    if (bit_pattern != nullptr) {
        *bit_pattern = pattern;
    }
}

}  // namespace

StickPosition map_stick(float x, float y) {
    float magnitude = std::min(1.0f, std::sqrt(x * x + y * y));
    float angle = std::atan2(y, x);
    // Adding a full turn makes the negative angles of atan2 positive before fmod, and the fold
    // then measures from the nearest axis, 0 to 45 degrees. The divisor shrinks toward the
    // diagonal: a full push along an axis gives a radius of about 82, a full diagonal about 98,
    // which is 69 on each axis.
    float b = std::fmod(6.2831855f + angle, 1.5707964f);
    float folded = b > 0.7853982f ? 1.5707964f - b : b;
    float scale = 80.7239f / std::sin(3.1415927f - folded - 1.3941457f) * magnitude;
    return StickPosition{static_cast<int8_t>(std::trunc(std::cos(angle) * scale)),
                         static_cast<int8_t>(std::trunc(std::sin(angle) * scale))};
}

int32_t controller_init(uint8_t* rdram, uint32_t queue, uint32_t bit_pattern_out, uint32_t status_array) {
    // Stored first, because fill_status loops over this count.
    controller_channels().store(kMaxControllers);
    set_event_message(kEventSi, queue, 0);
    uint8_t pattern = 0;
    fill_status(rdram, status_array, &pattern);
    if (bit_pattern_out != 0) {
        vuderu::store_u8(rdram, bit_pattern_out, pattern);
    }
    return 0;
}

int32_t controller_start_read(uint8_t*, uint32_t) {
    if (auto poll = input_callbacks().poll_input) {
        poll();
    }
    // The message goes to the queue registered for the SI event; the queue argument is unused.
    send_si_message();
    return 0;
}

int32_t controller_get_read_data(uint8_t* rdram, uint32_t pad_array) {
    auto get_input = input_callbacks().get_input;
    uint32_t n = controller_channels().load();
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t buttons = 0;
        float x = 0.0f;
        float y = 0.0f;
        if (get_input == nullptr || !get_input(static_cast<int>(i), &buttons, &x, &y)) {
            continue;  // unanswered: the record is left as it was
        }
        StickPosition stick = map_stick(x, y);
        uint32_t rec = pad_array + i * 6;
        vuderu::store_u16(rdram, rec + 0, buttons);
        vuderu::store_u8(rdram, rec + 2, static_cast<uint8_t>(stick.x));
        vuderu::store_u8(rdram, rec + 3, static_cast<uint8_t>(stick.y));
        vuderu::store_u8(rdram, rec + 4, 0);
    }
    return 0;
}

int32_t controller_start_query(uint8_t*, uint32_t) {
    send_si_message();
    return 0;
}

int32_t controller_get_query(uint8_t* rdram, uint32_t status_array) {
    fill_status(rdram, status_array, nullptr);
    return 0;
}

void controller_set_channels(uint32_t n) {
    // The count is cut to eight bits before the limit applies: 5 becomes 4, but 256 becomes 0.
    controller_channels().store(std::min<uint32_t>(static_cast<uint8_t>(n), kMaxControllers));
}

uint32_t controller_count() { return controller_channels().load(); }

int32_t motor_init(uint8_t* rdram, uint32_t queue, uint32_t pfs, int32_t channel) {
    // Cleared before the checks, so that after a failed init motor_set finds bit 0x08 unset and
    // returns 5.
    vuderu::store_u32(rdram, pfs + 0x00, 0);
    vuderu::store_u32(rdram, pfs + 0x04, queue);
    vuderu::store_u32(rdram, pfs + 0x08, static_cast<uint32_t>(channel));
    vuderu::store_u8(rdram, pfs + 0x65, 0xFF);
    auto info_fn = input_callbacks().get_connected_device_info;
    if (info_fn == nullptr) {
        return 4;
    }
    uint64_t info = info_fn(channel);
    if (static_cast<uint32_t>(info) != 1) {
        return 4;
    }
    uint32_t accessory = static_cast<uint32_t>(info >> 32);
    if (accessory == 0) {
        return 1;
    }
    if (accessory != 1) {
        return 11;
    }
    vuderu::store_u32(rdram, pfs + 0x00, 8);
    return 0;
}

int32_t motor_set(uint8_t* rdram, uint32_t pfs, bool on) {
    if ((vuderu::load_u32(rdram, pfs + 0x00) & 0x08) == 0) {
        return 5;
    }
    if (auto rumble = input_callbacks().set_rumble) {
        rumble(static_cast<int32_t>(vuderu::load_u32(rdram, pfs + 0x08)), on);
    }
    return 0;
}

}  // namespace n64os
