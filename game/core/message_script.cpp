// The message script interpreter: starting a script, the getters callers poll,
// the window style presets, and the per-frame run of script ops (text, choices,
// jumps, the one-level call, system calls, sixteen-bit variables and tests).
#include <utility>

#include "common/log.h"
#include "game/core/message_records.h"
#include "game/core/message_window.h"
#include "game/core/text_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
namespace m = message;

// Ops one run may interpret before it gives the frame back. A script whose ops
// never yield (a jump to itself, a chain of tests and jumps) would otherwise
// hold the game thread for ever; real scripts yield within a few dozen ops.
constexpr uint32_t kOpBudget = 100000;
cvlog::Limiter g_budget_reports(3);

// The state routine installed for each text result 1..7.
constexpr uint32_t kTextStates[8] = {0,
                                     vram::message_page_end_state,
                                     vram::message_scroll_begin_state,
                                     vram::message_wait_button_state,
                                     vram::message_wait_button_state,
                                     vram::message_window_open_state,
                                     vram::message_window_close_state,
                                     vram::message_wait_reveal_state};

// Variable k: the u16 at the address held in entry k of the table (an index
// past the 32 entries reads on through RDRAM as the game does).
uint32_t variable_address(uint8_t* rdram, uint32_t k) { return load_u32(rdram, m::kVariables + 4 * k); }
uint16_t variable(uint8_t* rdram, uint32_t k) { return load_u16(rdram, variable_address(rdram, k)); }

void reset_style(uint8_t* rdram) {
    const std::pair<uint32_t, uint16_t> defaults[] = {
        {m::kWindowX, 30},   {m::kWindowY, 171},    {m::kWindowWidth, 260}, {m::kWindowHeight, 50},
        {m::kLines, 4},      {m::kLineX, 32},       {m::kLineY, 172},       {m::kLineSpacing, 0},
        {m::kScrollSpeed, 16}, {m::kFont, 4},       {m::kFadeStep, 0},      {m::kRevealWait, 1},
        {m::kCancel, 0},     {m::kPulsePeriod, 2},  {m::kWaitCounter, 0}};
    for (const auto& [at, value] : defaults) store_u16(rdram, at, value);
}

// The choice list's close: the first record's previous index names the last
// choice and the last record's next index the first.
void close_choices(uint8_t* rdram) {
    store_u8(rdram, m::kChoices + m::choice::prev, static_cast<uint8_t>(load_u8(rdram, m::kChoices) - 1));
    store_u8(rdram, load_u32(rdram, m::kChoicePointer) - m::kChoiceSize + m::choice::next, 0);
}

// One more choice: the record takes its target and the next record starts.
void add_choice(uint8_t* rdram, uint32_t target) {
    const uint32_t c = load_u32(rdram, m::kChoicePointer);
    store_u32(rdram, c + m::choice::target, target);
    store_u8(rdram, m::kChoices + m::choice::prev, static_cast<uint8_t>(load_u8(rdram, m::kChoices) + 1));
    const uint8_t next = static_cast<uint8_t>(load_u8(rdram, c + m::choice::next) + 1);
    store_u8(rdram, c + m::choice::next, next);
    const uint32_t n = c + m::kChoiceSize;
    store_u32(rdram, m::kChoicePointer, n);
    store_u8(rdram, n + m::choice::prev, static_cast<uint8_t>(next - 1));
    store_u8(rdram, n + m::choice::next, next);
}

using m::current_window;
}  // namespace

// a0 preset 0..3: its nine words become the window style.
void message_set_window_style(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = m::kStylePresets + 18 * arg0(ctx);
    const uint32_t words[9] = {m::kWindowX, m::kWindowY, m::kWindowWidth, m::kWindowHeight, m::kLineX,
                               m::kLineY,   m::kLines,   m::kLineSpacing, m::kFont};
    for (uint32_t i = 0; i < 9; ++i) store_u16(rdram, words[i], load_u16(rdram, p + 2 * i));
}

void message_is_idle(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, m::kScript) == 0 ? 1 : 0); }
void message_is_prompting(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, m::kPrompt)); }
void message_is_prompting_b(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, m::kPrompt)); }
void message_was_advanced(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, m::kAdvance)); }

void state_pair_equal(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u16(rdram, gs::at(gs::pak_delete_flag)) == load_u16(rdram, gs::at(gs::pak_delete_note)) ? 1 : 0);
}

// a0 script, a1 tag.
void message_start_if_idle_tagged(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, m::kTag, arg1(ctx));
    call(rdram, ctx, vram::message_start_if_idle, arg0(ctx));
}

void message_start_tagged(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, m::kTag, arg1(ctx));
    call(rdram, ctx, vram::message_start, arg0(ctx));
}

// a0 script: taken only while no message runs; nothing else is reset.
void message_start_if_idle(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, m::kScript) == 0) store_u32(rdram, m::kScript, arg0(ctx));
}

// a0 script (0 = none): the windows' boxes and every line cleared, the state and
// style reset. A running message is replaced at once.
void message_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t script = arg0(ctx);
    for (uint32_t b = 0; b < m::kWindowCount; ++b)
        call_args(rdram, ctx, vram::text_box_set, {b, m::kKeyClear, 0, 0, 0, 0, 0});
    for (uint32_t s = 0; s < text::kSlotCount; ++s) call(rdram, ctx, vram::text_print, s, 0u, 0u, m::kEmptyFormat);
    store_u32(rdram, m::kScript, script);
    store_u32(rdram, m::kReturn, 0);
    store_u32(rdram, m::kCursor, 0);  // cursor, line, prompt and advance bytes
    for (uint32_t a = m::kPadIndex; a < m::kWindowX; a += 4) store_u32(rdram, a, 0);
    reset_style(rdram);
    store_u16(rdram, gs::at(gs::message_ended), 0);
    store_u16(rdram, gs::at(gs::text_signal), 0);
}

// a0 the message window object: the script runs until an op yields.
void message_window_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, m::kScript) == 0) return;
    if (const uint16_t wait = load_u16(rdram, m::kWaitCounter); wait != 0) {
        store_u16(rdram, m::kWaitCounter, static_cast<uint16_t>(wait - 1));
        return;
    }
    bool choosing = false;
    const auto next_word = [&] {
        const uint32_t p = load_u32(rdram, m::kScript);
        store_u32(rdram, m::kScript, p + 4);
        return load_u32(rdram, p);
    };
    for (uint32_t ops = 0;;) {
        if (++ops > kOpBudget) {
            if (g_budget_reports.allow())
                game_report("%s: the script at 0x%08X ran %u ops without "
                            "yielding; the frame is given back", GAME_REPORT_NAME(message_window_run_state),
                            load_u32(rdram, m::kScript), kOpBudget);
            return;
        }
        const uint32_t w = next_word();
        switch (w & 0xF) {
        case 0: {  // text
            if (choosing) {
                const uint32_t c = load_u32(rdram, m::kChoicePointer);
                store_u8(rdram, c + m::choice::line, load_u8(rdram, m::kLine));
                store_u16(rdram, c + m::choice::x, load_u16(rdram, m::kPenX));
            }
            uint32_t result = 0;
            while (result == 0 && ++ops <= kOpBudget) result = call(rdram, ctx, vram::message_text_word, next_word());
            if (result == 0) continue;  // the budget ran out: reported at the loop's head
            if (result == 8) break;
            call(rdram, ctx, vram::object_set_state, object, kTextStates[result & 7]);
            return;
        }
        case 1: {  // choice or jump
            const uint32_t target = load_u32(rdram, load_u32(rdram, m::kScript));
            if (choosing) {
                store_u32(rdram, m::kScript, load_u32(rdram, m::kScript) + 4);
                add_choice(rdram, target);
            } else {
                store_u32(rdram, m::kScript, target);
            }
            break;
        }
        case 2: call(rdram, ctx, vram::func_800183D0_18FD0, w); break;
        case 3: call(rdram, ctx, vram::message_var_op, w); break;
        case 4:
            if (call(rdram, ctx, vram::message_var_test, w) == 1)
                store_u32(rdram, m::kScript, load_u32(rdram, m::kScript) + 8);
            break;
        case 5: {  // begin a choice list
            store_u32(rdram, m::kChoicePointer, m::kChoices);
            store_u8(rdram, m::kChoices + m::choice::prev, 0);
            store_u8(rdram, m::kChoices + m::choice::next, 0);
            const uint32_t win = current_window(rdram);
            store_u16(rdram, win + m::window::line_x, load_u16(rdram, m::kChoiceLineX));
            store_u16(rdram, win + m::window::next_x, load_u16(rdram, m::kChoiceLineX));
            choosing = true;
            call(rdram, ctx, vram::message_line_begin, load_u8(rdram, m::kLine));
            break;
        }
        case 6: {  // end the choice list
            close_choices(rdram);
            const uint32_t win = current_window(rdram);
            store_u16(rdram, win + m::window::line_x, load_u16(rdram, m::kLineX));
            store_u16(rdram, win + m::window::next_x, load_u16(rdram, m::kLineX));
            call(rdram, ctx, vram::object_set_state, object, vram::message_choice_init_state);
            return;
        }
        case 7: {  // jump and yield
            const uint32_t mode = call(rdram, ctx, vram::message_jump_mode, w);
            const uint32_t p = load_u32(rdram, m::kScript);
            if (mode == 0) store_u32(rdram, m::kScript, load_u32(rdram, p));
            else if (mode == 1) store_u32(rdram, m::kScript, p - 8);
            return;
        }
        case 8: {  // call, one level
            const uint32_t p = load_u32(rdram, m::kScript);
            store_u32(rdram, m::kReturn, p + 4);
            store_u32(rdram, m::kScript, load_u32(rdram, p));
            break;
        }
        default:  // end, or the return from a call
            if (const uint32_t back = load_u32(rdram, m::kReturn); back != 0) {
                store_u32(rdram, m::kScript, back);
                store_u32(rdram, m::kReturn, 0);
                break;
            }
            store_u16(rdram, gs::at(gs::message_ended), 0);
            store_u32(rdram, m::kScript, 0);
            return;
        }
    }
}

// a0 script word: kind (bits 4..7) of variable (bits 8..12) with the value
// (bits 16..31) or the variable it names; arithmetic wraps at 16 bits.
void message_var_op(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t w = arg0(ctx), v = (w >> 8) & 0x1F, k = (w >> 4) & 0xF, n = w >> 16;
    if (k > 5) return;
    const uint32_t at = variable_address(rdram, v);
    const uint16_t a = load_u16(rdram, at);
    const uint16_t operand = k < 3 ? static_cast<uint16_t>(n) : variable(rdram, n);
    uint16_t r = operand;
    if (k == 1 || k == 4) r = static_cast<uint16_t>(a + operand);
    if (k == 2 || k == 5) r = static_cast<uint16_t>(a - operand);
    store_u16(rdram, at, r);
}

// a0 script word: v0 1 when the next two words are skipped.
void message_var_test(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t w = arg0(ctx), v = (w >> 8) & 0x1F, k = (w >> 4) & 0xF, n = w >> 16;
    const uint32_t a = variable(rdram, v);
    if (k >= 12) return set_v0(ctx, 1);
    const uint32_t b = k < 6 ? n : variable(rdram, n);
    bool skip = false;
    switch (k % 6) {
    case 0: skip = b != a; break;
    case 1: skip = b == a; break;
    case 2: skip = b < a; break;
    case 3: skip = a < b; break;
    case 4: skip = a >= b; break;
    default: skip = b >= a; break;
    }
    set_v0(ctx, skip ? 1 : 0);
}

void message_jump_mode(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    set_v0(ctx, (arg0(ctx) >> 8) & 0xF);
}

// a0 script word: system op (bits 16..19) on the port (the system result's low
// byte) and the value (the system value's low byte).
void func_800183D0_18FD0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = (arg0(ctx) >> 16) & 0xF;
    const uint32_t port = load_u8(rdram, m::kSystemPort), value = load_u8(rdram, m::kSystemValueByte);
    const auto result = [&](uint32_t r) { store_u16(rdram, m::kSystemResult, static_cast<uint16_t>(r)); };
    switch (s) {
    case 0: result(call(rdram, ctx, vram::pak_open, port)); break;
    case 1: result(call(rdram, ctx, vram::pak_mount_repair, port)); break;
    case 2: result(call(rdram, ctx, vram::pak_note_create, 1u)); break;
    case 3: result(call(rdram, ctx, vram::save_file_delete, port, value)); break;
    case 4: {
        StackFrame frame(ctx, 8);
        result(call(rdram, ctx, vram::pak_free_pages, port, frame.addr()));
        store_u16(rdram, m::kSystemValue, load_u8(rdram, frame.addr()));
        break;
    }
    case 5: call(rdram, ctx, vram::message_set_window_style, load_u16(rdram, m::kSystemResult)); break;
    case 6: call(rdram, ctx, vram::pak_list_redraw_a); break;
    case 7: call(rdram, ctx, vram::pak_note_create, 0u); break;
    case 8: result(call(rdram, ctx, vram::pak_note_create, 2u)); break;
    case 9: {
        StackFrame frame(ctx, 8);
        result(call(rdram, ctx, vram::save_file_find, port, 0u, frame.addr()));
        break;
    }
    case 10: result(call(rdram, ctx, vram::pak_directory_check, port)); break;
    default: break;
    }
}

}  // namespace game
