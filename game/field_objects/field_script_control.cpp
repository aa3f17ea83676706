// The field script's control commands: buttons and signals, messages, waits
// on frames, flags and routines, stores, flags set or cleared later, the
// repeat, calls and spawns.
#include "game/field_objects/field_script.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/state.h"

namespace game::field_objects::script {

namespace {
constexpr Outcome until(bool done) { return done ? Outcome::kContinue : Outcome::kWait; }
constexpr uint16_t kCounterDone = 0xFFFF;

uint8_t phase(uint8_t* rdram, const Command& c) { return load_u8(rdram, c.object + script_phase); }
void set_phase(uint8_t* rdram, const Command& c, uint8_t p) { store_u8(rdram, c.object + script_phase, p); }
uint16_t counter(uint8_t* rdram, const Command& c) { return load_u16(rdram, c.object + script_counter); }
void set_counter(uint8_t* rdram, const Command& c, uint16_t n) { store_u16(rdram, c.object + script_counter, n); }

// Phase 1 of a counted command: 1 (and the counter counted down) while the
// count lasts, else the counter and phase are reset and 0 returned.
bool count_down(uint8_t* rdram, const Command& c) {
    if (const uint16_t n = counter(rdram, c); n != 0) {
        set_counter(rdram, c, static_cast<uint16_t>(n - 1));
        return true;
    }
    set_counter(rdram, c, kCounterDone);
    set_phase(rdram, c, 0);
    return false;
}

Outcome flag_later(uint8_t* rdram, vuderu_context* ctx, Command& c, uint32_t delay_field, uint32_t routine) {
    const uint8_t delay = static_cast<uint8_t>(c.word(rdram, 2));
    store_u8(rdram, c.object + delay_field, delay);
    store_u16(rdram, c.object + delayed_flag, c.half(rdram, 1));
    if (delay == 0) call(rdram, ctx, routine, static_cast<uint32_t>(c.word(rdram, 1)) & 0xFFFF);
    return Outcome::kContinue;
}
}  // namespace

Outcome wait_button_a(uint8_t* rdram, vuderu_context*, Command&) { return until(load_u16(rdram, kPadPressed) == 0x8000); }
Outcome signal_on(uint8_t* rdram, vuderu_context*, Command&) {
    store_u16(rdram, kSignalOut, 1);
    return Outcome::kContinue;
}
Outcome signal_off(uint8_t* rdram, vuderu_context*, Command&) {
    store_u16(rdram, kSignalOut, 0);
    return Outcome::kContinue;
}
Outcome wait_signal(uint8_t* rdram, vuderu_context*, Command&) { return until(load_s16(rdram, kSignalIn) != 0); }
Outcome message(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    call(rdram, ctx, ::game::vram::message_start, static_cast<uint32_t>(c.word(rdram, 1)));
    return Outcome::kContinue;
}
Outcome service_object(uint8_t* rdram, vuderu_context* ctx, Command&) {
    call(rdram, ctx, field::vram::field_service_object_ensure);
    return Outcome::kYield;
}
Outcome wait_message_flag(uint8_t* rdram, vuderu_context* ctx, Command&) {
    return call(rdram, ctx, ::game::vram::message_was_advanced) != 0 ? Outcome::kYield : Outcome::kWait;
}
Outcome wait_message_idle(uint8_t* rdram, vuderu_context* ctx, Command&) {
    return call(rdram, ctx, ::game::vram::message_is_idle) != 0 ? Outcome::kYield : Outcome::kWait;
}
Outcome skip(uint8_t*, vuderu_context*, Command&) { return Outcome::kContinue; }
Outcome end(uint8_t*, vuderu_context*, Command&) { return Outcome::kEnd; }
Outcome halt(uint8_t*, vuderu_context*, Command&) { return Outcome::kHalt; }
Outcome set_event_half(uint8_t* rdram, vuderu_context*, Command& c) {
    store_u16(rdram, kEventHalf, c.half(rdram, 1));
    return Outcome::kContinue;
}
Outcome claim_field(uint8_t* rdram, vuderu_context* ctx, Command&) {
    return until(call(rdram, ctx, ::game::vram::field_mode_claim, 0) != 0);
}

// Phase 0 takes the field control when it is free or in sub-mode 1 or 6;
// phase 1 waits for the field code's done signal and sets the slot animating.
// A phase of 2 or more (inside a repeat body) acts as phase 1.
Outcome field_handoff(uint8_t* rdram, vuderu_context*, Command& c) {
    if (phase(rdram, c) == 0) {
        const uint16_t sub = load_u16(rdram, kFieldSubMode);
        if (sub == 1 || sub == 6 || load_u16(rdram, kFieldMode) == 0) {
            store_u16(rdram, kFieldMode, 1);
            store_u16(rdram, kFieldSubMode, 6);
            store_u16(rdram, kFieldHandoff, 7);
            store_u16(rdram, kFieldDone, 0);
            set_phase(rdram, c, 1);
        }
        return Outcome::kWait;
    }
    if (load_u16(rdram, kFieldDone) != 1) return Outcome::kWait;
    store_u8(rdram, c.slot(rdram, 1) + slot_state, 2);
    set_phase(rdram, c, 0);
    return Outcome::kContinue;
}
Outcome field_followup(uint8_t* rdram, vuderu_context*, Command&) {
    store_u16(rdram, kFieldFollowup, 2);
    return Outcome::kContinue;
}
Outcome store_word(uint8_t* rdram, vuderu_context*, Command& c) {
    store_u32(rdram, static_cast<uint32_t>(c.word(rdram, 1)), static_cast<uint32_t>(c.word(rdram, 2)));
    return Outcome::kContinue;
}
Outcome store_float(uint8_t* rdram, vuderu_context*, Command& c) {
    store_f32(rdram, static_cast<uint32_t>(c.word(rdram, 1)), c.scaled(rdram, 2));
    return Outcome::kContinue;
}

// Ends N + 1 calls after it is reached (phase 2 or more acts as phase 1).
Outcome wait_frames(uint8_t* rdram, vuderu_context*, Command& c) {
    if (phase(rdram, c) == 0) {
        set_counter(rdram, c, c.half(rdram, 1));
        set_phase(rdram, c, 1);
        return Outcome::kWait;
    }
    return count_down(rdram, c) ? Outcome::kWait : Outcome::kContinue;
}

// The body is the B cells before the command: phase 1 runs it (in the same
// call, the pointer not stored), phase 2 counts a pass and waits for the next.
Outcome repeat(uint8_t* rdram, vuderu_context*, Command& c) {
    switch (phase(rdram, c)) {
        case 0:
            set_counter(rdram, c, c.half(rdram, 1));
            set_phase(rdram, c, 1);
            return Outcome::kWait;
        case 1:
            set_phase(rdram, c, 2);
            c.to = c.at - kCell * static_cast<uint32_t>(c.word(rdram, 2));
            return Outcome::kJump;
        case 2:
            if (!count_down(rdram, c)) return Outcome::kContinue;
            set_phase(rdram, c, 1);
            return Outcome::kWait;
        default:
            set_phase(rdram, c, 0);
            return Outcome::kContinue;
    }
}

Outcome wait_event_flag(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    return until(call(rdram, ctx, ::game::vram::event_flag_test, static_cast<uint32_t>(c.word(rdram, 1))) != 0);
}
Outcome set_flag_later(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    return flag_later(rdram, ctx, c, flag_set_delay, ::game::vram::event_flag_set);
}
Outcome clear_flag_later(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    return flag_later(rdram, ctx, c, flag_clear_delay, ::game::vram::event_flag_clear);
}

// The object template is operand 2's five words; the class operand 3's low byte.
Outcome spawn(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    const uint32_t t = c.cell(2);
    const uint32_t o = call_args(rdram, ctx, ::game::vram::spawn_object_in_class,
                                 {static_cast<uint32_t>(c.word(rdram, 1)), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16),
                                  static_cast<uint32_t>(c.word(rdram, 3))});
    if (o != 0) store_f32(rdram, o + 0x90, static_cast<float>(c.word(rdram, 4)));
    return Outcome::kContinue;
}
Outcome call_routine(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    call(rdram, ctx, static_cast<uint32_t>(c.word(rdram, 1)));
    return Outcome::kContinue;
}
Outcome call_until(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    return until(call(rdram, ctx, static_cast<uint32_t>(c.word(rdram, 1))) != 0);
}
Outcome display_on(uint8_t* rdram, vuderu_context* ctx, Command&) {
    call(rdram, ctx, field::vram::field_display_flag_set);
    return Outcome::kContinue;
}
Outcome display_off(uint8_t* rdram, vuderu_context* ctx, Command&) {
    call(rdram, ctx, field::vram::field_display_flag_clear);
    return Outcome::kContinue;
}

// Position and velocity in thousandths, then raw words, with one more scaled
// value as the twelfth stack word.
Outcome spawn_param(uint8_t* rdram, vuderu_context* ctx, Command& c) {
    const auto bits = [&](uint32_t k) { return f32_bits(c.scaled(rdram, k)); };
    const auto raw = [&](uint32_t k) { return static_cast<uint32_t>(c.word(rdram, k)); };
    ctx->f12.fl = c.scaled(rdram, 1);
    ctx->f14.fl = c.scaled(rdram, 2);
    call_args(rdram, ctx, ::game::vram::spawn_param_object,
              {0, 0, bits(3), bits(4), bits(5), bits(6), bits(7), raw(8), raw(9), raw(10), raw(11), raw(12), raw(13),
               raw(14), raw(15), bits(16), raw(17), raw(18)});
    return Outcome::kContinue;
}
Outcome yield(uint8_t*, vuderu_context*, Command&) { return Outcome::kYield; }

}  // namespace game::field_objects::script
