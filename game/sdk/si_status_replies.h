#pragma once
// The status-reply decoder the SDK carries twice (once for the controllers'
// own buffer, once for the pak routines' command block): each controller's
// 8-byte reply frame becomes a 4-byte status record, and the pattern byte
// gets a bit per controller that answered without an error.
#include <cstdint>

#include "game/support/routine.h"

namespace game::sdk {

inline constexpr uint32_t kSiControllerCount = 0x800CBFC1;  // u8

inline void decode_status_replies(uint8_t* rdram, uint32_t replies, uint32_t pattern_at, uint32_t records) {
    const uint32_t count = load_u8(rdram, kSiControllerCount);
    uint8_t pattern = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t reply = replies + 8 * i, record = records + 4 * i;
        const uint8_t errors = static_cast<uint8_t>((load_u8(rdram, reply + 2) & 0xC0) >> 4);
        store_u8(rdram, record + 3, errors);
        if (errors == 0) {
            store_u16(rdram, record, static_cast<uint16_t>(load_u8(rdram, reply + 5) << 8 | load_u8(rdram, reply + 4)));
            store_u8(rdram, record + 2, load_u8(rdram, reply + 6));
            pattern = static_cast<uint8_t>(pattern | (1u << i));
        }
    }
    store_u8(rdram, pattern_at, pattern);
}

}  // namespace game::sdk
