// Cut 1's motion steps written by hand: part 7 rises and spins with a wrapped
// heading, part 8 rises and sways by a sine of the clock. As every motion step
// of the cut: on once the clock reaches the end (nothing written), from the
// begin s = float(elapsed us / D - 4.0), written each call.
#include <bit>

#include "game/scene_101/cut1_set_pieces.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_101 {

namespace {

// The window's answer: -1 past its end, 0 before its begin, else 1 with s,
// the clock's microseconds in `e` (its two words) and s in seconds past begin.
struct Elapsed {
    uint32_t hi, lo;
};
int clock_window(uint8_t* rdram, vuderu_context* ctx, uint32_t divisor, Elapsed& e, float& s) {
    if (call(rdram, ctx, sv::scene_clock_passed, 0u, 13'000'000u) != 0) return -1;
    if (call(rdram, ctx, sv::scene_clock_passed, 0u, 4'000'000u) == 0) return 0;
    call(rdram, ctx, sv::scene_clock_elapsed_us);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    e = {hi, lo};
    s = static_cast<float>(ctx->f0.d / load_f64(rdram, divisor) - 4.0);
    return 1;
}

void put_float(uint8_t* rdram, const Target& t, float v) {
    uint32_t at = 0;
    if (reach(rdram, t, at)) store_f32(rdram, at, v);
}
void put_angle(uint8_t* rdram, const Target& t, float v) {
    uint32_t at = 0;
    if (reach(rdram, t, at)) store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(v)));
}

// A motion step by hand: on at the end, its body with the clock's words and s
// from the begin (nothing before it), and the step stays.
template <class Body>
void window_step(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t divisor, Body body) {
    current_step_vram = vram;  // the step its reports name
    Elapsed e{};
    float s = 0;
    const int w = clock_window(rdram, ctx, divisor, e, s);
    if (w < 0) return set_v0(ctx, 10);
    if (w > 0) body(e, s);
    set_v0(ctx, 9);
}

}  // namespace

// Part 7: x = 0.0; y = (s / 9) x 18 + 16; the heading of a = F x (s / 9)
// degrees wrapped by a - 360 trunc(a / 360) (keeping its sign).
void part7_rise_spin_step(uint8_t* rdram, vuderu_context* ctx) {
    window_step(rdram, ctx, script_vrams<&set_piece7_script>[9], 0x801F5838, [&](const Elapsed&, float s) {
        const float u = s / 9.0f;
        put_float(rdram, support_part_field(7, 0x04), 0.0f);
        put_float(rdram, support_part_field(7, 0x08), u * 18.0f + 16.0f);
        const float a = load_f32(rdram, 0x801F5840) * u;
        const int32_t turns = mips::trunc_w(a / 360.0f);
        const float wrapped = a - static_cast<float>(static_cast<int32_t>(360u * static_cast<uint32_t>(turns)));
        put_angle(rdram, support_part_field(7, 0x12, Width::u16), wrapped * 2048.0f / 90.0f);
    });
}

// Part 8: y = F(0x801F5850) + (s / 9) x 18; the third angle sways by
// sin(F(0x801F5860) x 360 frac(e / D(0x801F5858))) x 8 degrees.
void part8_rise_sway_step(uint8_t* rdram, vuderu_context* ctx) {
    window_step(rdram, ctx, script_vrams<&set_piece8_script>[9], 0x801F5848, [&](const Elapsed& e, float s) {
        put_float(rdram, support_part_field(8, 0x08), load_f32(rdram, 0x801F5850) + (s / 9.0f) * 18.0f);
        call(rdram, ctx, sv::ull_to_d, e.hi, e.lo);  // the same microseconds converted again
        const float v = static_cast<float>(ctx->f0.d / load_f64(rdram, 0x801F5858));
        const float frac = v - static_cast<float>(mips::trunc_w(v));
        ctx->f12.fl = load_f32(rdram, 0x801F5860) * (frac * 360.0f);
        call(rdram, ctx, sv::float_sin);
        put_angle(rdram, support_part_field(8, 0x14, Width::u16), ctx->f0.fl * 8.0f * 2048.0f / 90.0f);
    });
}

}  // namespace game::scene_101
