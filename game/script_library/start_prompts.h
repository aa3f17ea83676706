#pragma once
// The two START prompts (the pause's and the confirmation prompt) share one
// poll: the words it keeps and the two texts it prints.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::script_library {

struct StartPrompt {
    uint32_t on;        // the flag the poll needs set (paused, active)
    uint32_t previous;  // START held at the previous poll
    uint32_t current;   // START held at this poll
    uint32_t text_held, text;
};

// 0 when the flag is clear; else moves the current word to the previous one,
// stores whether pad 0 holds START, prints the text for that in text slot 7 at
// (20, 40), and answers 1 when START went down since the previous poll.
void start_prompt_poll(uint8_t* rdram, vuderu_context* ctx, const StartPrompt& p);

}  // namespace game::script_library
