#pragma once
// The state records that the object routines of the main segment work on: an
// object's first part's record (the full one, else the compact one) and the
// player's root part's full record.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game {

// A part's state record: the full one (+0x2C), else the compact one (+0x30).
inline uint32_t part_state_record(uint8_t* rdram, uint32_t part) {
    const uint32_t full = load_u32(rdram, part + 0x2C);
    return full != 0 ? full : load_u32(rdram, part + 0x30);
}

// The state record of the object's first part (+0x24). An object without a
// part (or a part without a record) would have the routine write near address
// 0: it is reported naming the routine, and 0 comes back for the caller to stop.
inline uint32_t root_state(uint8_t* rdram, uint32_t object, const char* routine) {
    const uint32_t part = load_u32(rdram, object + 0x24);
    const uint32_t state = part != 0 ? part_state_record(rdram, part) : 0;
    if (state == 0) game_report("%s: object 0x%08X has no part with a state record", routine, object);
    return state;
}

// The full state record of the player's root part (game state +0xE0), or 0
// (reported) while the player has none.
inline uint32_t player_state(uint8_t* rdram, const char* routine) {
    const uint32_t part = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (state == 0) game_report("%s: the player has no root part with a state record", routine);
    return state;
}

}  // namespace game
