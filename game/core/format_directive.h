#pragma once
// The directive after a '%' in a text or label format string: its letter, and
// the width digit a "%0<digit>" directive carries before its letter.
#include <cstdint>

#include "game/support/routine.h"

namespace game::text {

// p is at the '%'. On return p is past the directive; false when the string ends
// inside it.
inline bool read_format_directive(uint8_t* rdram, uint32_t& p, uint8_t& letter, uint32_t& width) {
    letter = load_u8(rdram, p + 1);
    if (letter == 0) return false;
    p += 2;
    width = 0;
    if (letter == '0') {
        const uint8_t digit = load_u8(rdram, p);
        if (digit == 0) return false;
        width = digit >= '1' && digit <= '9' ? digit - '0' : 0;
        letter = load_u8(rdram, p + 1);
        if (letter == 0) return false;
        p += 2;
    }
    return true;
}

}  // namespace game::text
