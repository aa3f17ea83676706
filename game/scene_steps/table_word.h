#pragma once
// A value read from a module table on every call: the word at table + 4 x
// [index], the index a game word of the module (taken as the game takes it,
// the address formed in 32 bits and read through the checked access, never a
// host index).
//   table_word(0x801EA420, 0x801E9E6C): the entry number the counter picks
#include <cstdint>

#include "runtime/rdram.h"

namespace game::steps {

struct TableWord {
    uint32_t table, index;
};
constexpr TableWord table_word(uint32_t table, uint32_t index_word) { return {table, index_word}; }

inline uint32_t value(uint8_t* rdram, TableWord t) {
    return vuderu::load_u32(rdram, t.table + 4u * vuderu::load_u32(rdram, t.index));
}

}  // namespace game::steps
