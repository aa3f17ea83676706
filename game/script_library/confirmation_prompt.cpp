// The confirmation prompt: its reset, count, start, poll and time-out.
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"
#include "game/script_library/start_prompts.h"
#include "game/core/core_vram.h"

namespace game::script_library {

void start_prompt_poll(uint8_t* rdram, vuderu_context* ctx, const StartPrompt& p) {
    if (load_u32(rdram, p.on) == 0) {
        set_v0(ctx, 0);
        return;
    }
    const uint32_t held = (load_u16(rdram, director_uses::kPad0Held) & director_uses::kStart) != 0 ? 1 : 0;
    store_u32(rdram, p.previous, load_u32(rdram, p.current));
    store_u32(rdram, p.current, held);
    call(rdram, ctx, ::game::vram::text_print, prompt::kTextSlot, prompt::kTextX, prompt::kTextY,
         held != 0 ? p.text_held : p.text);
    set_v0(ctx, load_u32(rdram, p.current) == 1 && load_u32(rdram, p.previous) == 0 ? 1 : 0);
}

// Clears the prompt's words (count, active, START words, mark).
void prompt_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t a = prompt::kCount; a < prompt::kMark + 8; a += 4) store_u32(rdram, a, 0);
}

// Active = 1, START words 0, mark = scene_clock_now.
void prompt_begin(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, prompt::kActive, 1);
    store_u32(rdram, prompt::kPrevious, 0);
    store_u32(rdram, prompt::kCurrent, 0);
    call(rdram, ctx, vram::scene_clock_now);
    store_u64_pair(rdram, prompt::kMark, result64(ctx));
}

void prompt_poll(uint8_t* rdram, vuderu_context* ctx) {
    start_prompt_poll(rdram, ctx,
                      {prompt::kActive, prompt::kPrevious, prompt::kCurrent, prompt::kTextHeld, prompt::kText});
}

// 1 when (scene_clock_now - mark) is at least 200,000,000 microseconds.
void prompt_timed_out(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::scene_clock_now);
    const uint64_t us = ticks_to_us(rdram, ctx, result64(ctx) - load_u64_pair(rdram, prompt::kMark));
    set_v0(ctx, (us >> 32) != 0 || static_cast<uint32_t>(us) > prompt::kTimeOutUs - 1 ? 1 : 0);
}

}  // namespace game::script_library
