#pragma once
// Each kind's data block: the kind modules' object templates (code files 58 to
// 98 at 0x8038CFC0; kind 41's in code file 12), from the kind table.
#include <cstdint>

#include "game/core/kind_table.h"

namespace game::encounter {

inline uint32_t kind_data_block(uint16_t kind) { return kinds::module_row(kind).block; }

}  // namespace game::encounter
