// The first cut's two spinning parts (parts 0 and 1 of actor 3's model).
#include "game/scene_104/part_spins.h"

#include "game/scene_104/scene_104_words.h"
#include "game/scene_104/timed_steps.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_104 {

namespace {

namespace sv = ::game::step_services;

// A field of the part's compact record, its words walked (a missing one reported once for the step).
bool part_field_at(uint8_t* rdram, const PartSpin& s, uint32_t field, Width w, uint32_t& at) {
    return steps::reach(rdram, driver_part(kActor3Pair, s.part, 0x30, field, w), at);
}

// The heading turned by n, its low 16 bits kept (it wraps).
void turn_part(uint8_t* rdram, const PartSpin& s, uint32_t n) {
    uint32_t at = 0;
    // If the walk fails nothing is written, yet the calling step still carries on and returns its
    // next index.
    if (part_field_at(rdram, s, 0x12, Width::u16, at)) store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + n));
}

void set_part_byte(uint8_t* rdram, const PartSpin& s, uint32_t field, uint8_t v) {
    uint32_t at = 0;
    if (part_field_at(rdram, s, field, Width::u8, at)) store_u8(rdram, at, v);
}

// Cuts the fraction off instead of rounding, then keeps the low 8 bits: 63.5 gives 63.
uint8_t colour_byte(float x) { return static_cast<uint8_t>(mips::trunc_uw_negative_max(x)); }

}  // namespace

// At f = 0 this is trunc(546.13) = 546, at f = 1 trunc(136.53) = 136, the same amount slow_turn
// adds each frame, so the speed joins without a jump. f is not clamped here.
int32_t spin_down_turn(double f) {
    const float v = static_cast<float>(24.0 - 18.0 * f);
    return mips::trunc_w(v * 2048.0f / 90.0f);
}
int32_t spin_up_turn(double f) {
    const float v = static_cast<float>(24.0 * f);
    return mips::trunc_w(v * 2048.0f / 90.0f);
}
// Falls as n grows: n = 60 gives 63 and n = 119, the last value slow_turn passes, gives 1.
uint8_t slow_turn_alpha(uint32_t n) {
    return colour_byte(127.0f + (-127.0f * static_cast<float>(static_cast<int32_t>(n))) / 120.0f);
}
uint8_t fade_in_alpha(double alpha, double g) { return colour_byte(static_cast<float>(alpha * g)); }

int32_t spin_down(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s) {
    steps::current_step_vram = s.down_vram;
    if (clock_reached(rdram, ctx, 9'500'000)) {
        uint32_t at = 0;
        // The heading is set outright, so the slow turn starts from one fixed angle however many
        // frames the spin-down took.
        if (part_field_at(rdram, s, 0x12, Width::u16, at)) store_u16(rdram, at, 0x1E66);
        call(rdram, ctx, sv::actor_timer_stop, 3, static_cast<uint32_t>(s.timer));
        // slow_turn counts up from this word and never clears it, so it must be zero before that
        // step first runs.
        store_u32(rdram, s.counter, 0);
        return s.first + 1;
    }
    const double f = timer_us(rdram, ctx, 3, static_cast<uint32_t>(s.timer)) / load_f64(rdram, s.down_divisor) / 7.0;
    turn_part(rdram, s, static_cast<uint32_t>(spin_down_turn(f)));
    return s.first;
}

int32_t slow_turn(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s) {
    (void)ctx;
    steps::current_step_vram = s.slow_vram;
    const uint32_t n = load_u32(rdram, s.counter) + 1;
    store_u32(rdram, s.counter, n);
    // The count is raised before this test, so from zero calls 1 to 119 turn the part and the
    // 120th only moves on: 119 x 136 = 16184 units in all.
    if (n >= 120) return s.first + 2;  // unsigned: a stray count moves on
    turn_part(rdram, s, 136);
    if (s.fades) set_part_byte(rdram, s, 0x4B, slow_turn_alpha(n));
    return s.first + 1;
}

int32_t spin_up(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s) {
    steps::current_step_vram = s.up_vram;
    const int32_t own = s.first + 3;
    if (clock_reached(rdram, ctx, 20'500'000)) {
        call(rdram, ctx, sv::actor_timer_stop, 3, static_cast<uint32_t>(s.timer));
        // Ends the fade on exactly 127, whatever the last timed frame gave; the heading is left
        // where it stands.
        if (s.fades) set_part_byte(rdram, s, 0x4B, 127);
        return own + 1;
    }
    // One timer reading serves both the turn and the alpha, so the two stay in step within a
    // frame.
    const double e = timer_us(rdram, ctx, 3, static_cast<uint32_t>(s.timer));
    // Unsigned negation turns the part backward once turn_part keeps the low 16 bits: a turn of
    // 546 adds 0xFDDE, which is -546.
    turn_part(rdram, s, 0u - static_cast<uint32_t>(spin_up_turn(e / load_f64(rdram, s.up_divisor) / 4.0)));
    if (s.fades)
        set_part_byte(rdram, s, 0x4B, fade_in_alpha(load_f64(rdram, s.fade_alpha), e / load_f64(rdram, s.fade_divisor) / 4.0));
    return own;
}

// The spin is a template argument because a table routine takes only rdram and ctx; the next
// step's index goes back in v0.
template <const PartSpin* S>
void spin_down_step(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(spin_down(rdram, ctx, *S)));
}
template <const PartSpin* S>
void slow_turn_step(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(slow_turn(rdram, ctx, *S)));
}
template <const PartSpin* S>
void spin_up_step(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(spin_up(rdram, ctx, *S)));
}

// The template bodies are visible only in this file, so another PartSpin needs its own three
// instantiations here.
template void spin_down_step<&kPart0Spin>(uint8_t*, vuderu_context*);
template void slow_turn_step<&kPart0Spin>(uint8_t*, vuderu_context*);
template void spin_up_step<&kPart0Spin>(uint8_t*, vuderu_context*);
template void spin_down_step<&kPart1Spin>(uint8_t*, vuderu_context*);
template void slow_turn_step<&kPart1Spin>(uint8_t*, vuderu_context*);
template void spin_up_step<&kPart1Spin>(uint8_t*, vuderu_context*);

}  // namespace game::scene_104
