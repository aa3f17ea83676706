// The confirmation prompt: its reset, count, start, poll, confirmations and end.
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/start_prompts.h"
#include "game/vram/core.h"
#include "game/vram/script_library.h"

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

// 1 when the count is at least a0 (unsigned).
void prompt_confirmations_reached(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, prompt::kCount) >= arg0(ctx) ? 1 : 0);
}

// Active flag and mark 0.
void prompt_end(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, prompt::kActive, 0);
    store_u64_pair(rdram, prompt::kMark, 0);
}

// 0 while not active; else one confirmation (v0 = 1) when the poll sees START
// go down or the prompt has timed out, otherwise 0.
void prompt_confirmed(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, prompt::kActive) == 0) {
        set_v0(ctx, 0);
        return;
    }
    if (call(rdram, ctx, vram::prompt_poll) == 0 && call(rdram, ctx, vram::prompt_timed_out) == 0) {
        set_v0(ctx, 0);
        return;
    }
    store_u32(rdram, prompt::kCount, load_u32(rdram, prompt::kCount) + 1);
    set_v0(ctx, 1);
}

}  // namespace game::script_library
