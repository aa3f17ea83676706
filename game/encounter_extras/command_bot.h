#pragma once
// The command bot's plain waiting states: one form, a row per state (its wait,
// the button or direction it then gives, the state it then installs).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::encounter_extras {

struct BotInput {
    uint8_t frames;      // the wait
    uint16_t pressed;    // pad +0x04 (0x8000 A, 0x4000 B), or 0
    uint16_t direction;  // pad +0x0C (0x100 right), or 0
    uint32_t next;
};

void bot_input_after(uint8_t* rdram, vuderu_context* ctx, BotInput input);

}  // namespace game::encounter_extras
