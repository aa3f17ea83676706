#pragma once
// The colour-sequence entry states: one form, a row per entry (its third
// direction byte and its chain's first node).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::encounter_extras {

struct ColourEntry {
    int8_t direction;  // the third byte of both light directions
    uint32_t node;     // the chain's first node
};

void colour_entry_state(uint8_t* rdram, vuderu_context* ctx, ColourEntry entry);

}  // namespace game::encounter_extras
