#pragma once
// Forms of the plug-in host's families (rows in encounter_routines.def).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::encounter {

// A closing state that asks for the change to `area` (transition 14, entry
// bytes 1 and 1) and destroys the host.
void encounter_leave_to(uint8_t* rdram, vuderu_context* ctx, uint32_t area);

// a0 kind object, a1 own side record: a move of the kind's group 10, drawn
// with `random_choice` over that group's count.
void ai_choose_group10_move(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::encounter
