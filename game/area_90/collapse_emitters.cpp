// The collapse scenes' particle emitters: rows of one form, each a clock
// window, its random draws in order and the words it hands spawn_param_object.
#include "game/area_90/collapse.h"
#include "game/vram/state.h"

namespace game::area_90::collapse {
namespace gv = ::game::vram;

namespace {
// A module double plus the axis' draw over `div`, and a clock term.
constexpr Term D(uint32_t at, double div = 0.0, int32_t t0 = 0, double tdiv = 0.0) { return {at, 0.0, false, div, t0, tdiv}; }
// A module float taken as it is: no random offset and no clock term.
constexpr Term F(uint32_t at) { return {at, 0.0, true, 0.0, 0, 0.0}; }
// A literal base; with a nonzero `div` the axis' draw is still added to it.
constexpr Term C(double v, double div = 0.0) { return {0, v, false, div, 0, 0.0}; }

// Each of these macros expands to two initialisers, filling both c1 and c2 of a row.
#define SMOKE(alpha) {75, 75, 75, alpha}, {50, 50, 50}
#define FIRE(alpha) {255, 230, 0, alpha}, {255, 0, 0}
// The zero red and green are placeholders that emit replaces when drawn_colour is set; blue and
// alpha are still read from here.
#define DRAWN(alpha) {0, 0, 0, alpha}, {255, 0, 0}

constexpr bool every4(uint16_t t) { return t % 4 == 0; }
constexpr bool even(uint16_t t) { return t % 2 == 0; }

// Scene A: window 1 (151..239, every 4th frame), window 2 (301 on, every 8th).
constexpr bool a1(uint16_t t) { return t >= 151 && t <= 239 && every4(t); }
// The first hit is at 304, the first multiple of 8 in the window.
constexpr bool a2(uint16_t t) { return t >= 301 && t % 8 == 0; }
constexpr Particle kRowsA[] = {
    {a1, "xyzgGs", D(0x80252668, 10), D(0x80252670, 10), C(0, 10), 0, C(1.0), 0, DRAWN(180), true, -2, C(1.0), 0},
    {a1, "xz", D(0x80252678, 10), F(0x80252680), C(0, 10), 0, F(0x80252684), 0, SMOKE(250), false, -2, C(1.0), 2},
    {a1, "xzs", D(0x80252688, 10), F(0x80252690), C(0, 10), 0, C(1.0), 0, FIRE(255), false, -1, C(1.0), 10},
    {a2, "xyzgGs", D(0x80252628, 10), D(0x80252630, 10), C(0, 10), 0, C(1.0), 0, DRAWN(220), true, -2, D(0x80252638), 0},
    {a2, "xz", D(0x80252640, 10), F(0x80252648), C(0, 10), 0, F(0x8025264C), 0, SMOKE(250), false, -2, C(1.0), 2},
    {a2, "xyzgGs", D(0x80252650, 10), D(0x80252658, 10), C(0, 10), 0, C(1.0), 0, DRAWN(200), true, -2, D(0x80252660), 1},
};

// Scene B, in the order its rows are tested.
constexpr bool l(uint16_t t) { return t >= 961 && every4(t); }
constexpr bool k(uint16_t t) { return t >= 901 && t <= 959 && every4(t); }
constexpr bool j(uint16_t t) { return t >= 881 && even(t); }
constexpr bool i(uint16_t t) { return t >= 531 && even(t); }
constexpr bool h(uint16_t t) { return t >= 151 && every4(t); }
// Adding 40 shifts the 64-tick on and off phases: it hits at 532, is quiet from 536 to 596, then
// hits every 4th tick from 600 to 660.
constexpr bool g1(uint16_t t) { return t >= 531 && t <= 829 && every4(t) && ((t + 40) & 0x40) == 0; }
// Mask 0x43 tests two things at once: the low two bits clear (every 4th tick) and bit 0x40 clear.
// It hits from 532 to 572, 640 to 700 and 768 to 828.
constexpr bool g2(uint16_t t) { return t >= 531 && t <= 829 && (t & 0x43) == 0; }
// The opposite phase of g2, so inside g2's window the two rows take turns in blocks of 64 ticks.
constexpr bool g3(uint16_t t) { return t >= 501 && (t & 0x43) == 0x40; }
// Hits from 320 to 380 and 448 to 496, the same 0x40 phase in which the timeline's kSetByBit40
// rule turns the environment red.
constexpr bool e1(uint16_t t) { return t >= 301 && t <= 499 && (t & 0x43) == 0x40; }
constexpr bool d4(uint16_t t) { return t >= 151 && t <= 239 && every4(t); }
constexpr bool d2(uint16_t t) { return t >= 151 && t <= 239 && even(t); }
// The first five rows carry a clock term that raises y as the scene goes on: at t = 964 the first
// row adds (964 - 660) / 5 = 60.8. Several rows can match one tick and each then spawns its own
// particle. Reordering rows changes which random numbers each one gets.
constexpr Particle kRowsB[] = {
    {l, "xyzs", D(0x80252770, 10), D(0x80252778, 50, 660, 5), D(0x80252780, 10), 0, C(0), 0, SMOKE(220), false, -4, C(2.0), 10},
    {l, "xyzs", C(50.0, 10), D(0x80252788, 50, 660, 5), C(200.0, 10), 0, C(2.0), 0, FIRE(230), false, -4, C(1.0), 9},
    {l, "xyzs", C(0.0, 10), D(0x80252790, 50, 660, 5), D(0x80252798, 10), 0, C(2.0), 0, FIRE(230), false, -4, C(1.0), 0},
    {k, "xyzs", D(0x802527A0, 10), D(0x802527A8, 50, 840, 5), D(0x802527B0, 10), 0, C(2.0), 0, FIRE(230), false, -4, C(1.0), 9},
    {j, "xyzs", D(0x802527B8, 10), D(0x802527C0, 50, 740, 20), D(0x802527C8, 10), 0, C(0), 0, SMOKE(160), false, -4, C(1.0), 9},
    {i, "xyzs", D(0x802527D0, 5), D(0x802527D8, 50), C(84.0, 5), 0, C(0), 0, FIRE(230), false, 0, C(0.5), 8},
    {i, "xyzs", D(0x802527E0, 5), D(0x802527E8, 50), C(84.0, 5), 0, C(0), 0, SMOKE(160), false, -2, D(0x802527F0), 10},
    {h, "xyzs", D(0x802527F8, 10), D(0x80252800, 50), D(0x80252808, 10), 0, C(0), 0, FIRE(230), false, 0, C(0.5), 8},
    {h, "xyzs", C(-32.0, 10), D(0x80252810, 50), D(0x80252818, 10), 0, C(0), 0, SMOKE(160), false, -2, D(0x80252820), 10},
    {g1, "s", F(0x80252828), F(0x8025282C), C(98.0), -6.0f, C(1.0), 1.0f, FIRE(230), false, 0, C(0.5), 11},
    {g2, "s", C(-181.0), C(-700.0), C(0.0), -6.0f, C(1.0), 0.0f, FIRE(230), false, 0, C(0.5), 11},
    {g3, "s", C(-185.0), C(-740.0), C(-106.0), -8.0f, C(1.0), -8.0f, FIRE(230), false, 0, C(0.5), 11},
    {e1, "s", C(-185.0), F(0x80252830), C(-106.0), -8.0f, C(1.0), -8.0f, FIRE(230), false, 0, D(0x80252838), 3},
    {d4, "s", C(-185.0), F(0x80252840), C(-106.0), -8.0f, C(1.0), -8.0f, SMOKE(230), false, 0, C(0.5), 11},
    {d4, "xyzgGs", C(-52.0, 50), D(0x80252848, 50), D(0x80252850, 50), 0, C(0), 0, DRAWN(200), true, -2, D(0x80252858), 9},
    {d2, "s", C(-185.0), F(0x80252860), C(-106.0), -8.0f, C(1.0), -8.0f, FIRE(230), false, 0, D(0x80252868), 3},
};
#undef SMOKE
#undef FIRE
#undef DRAWN

// Address 0 marks a literal, so a term can't refer to a module value at address 0.
double base(uint8_t* rdram, const Term& t) {
    if (t.at == 0) return t.v;
    return t.single ? static_cast<double>(load_f32(rdram, t.at)) : load_f64(rdram, t.at);
}
// A draw of 500 is the neutral value: with div 10, a draw of 750 adds 25 and a draw of 0 subtracts
// 50. The cast to signed is needed because draws below 500 would wrap as unsigned. The sum stays
// in double and is rounded to float once, at the end. A zero div or tdiv skips its term, which
// also avoids dividing by zero.
float value(uint8_t* rdram, const Term& t, uint32_t draw, uint16_t clock) {
    double sum = base(rdram, t);
    if (t.div != 0.0) sum += (static_cast<int32_t>(draw) - 500) / t.div;
    if (t.tdiv != 0.0) sum += (static_cast<int32_t>(clock) - t.t0) / t.tdiv;
    return static_cast<float>(sum);
}
}  // namespace

// Tests each row against the clock, makes that row's draws, resolves its terms and spawns one
// particle; a row whose window doesn't match uses up no random numbers.
void emit(uint8_t* rdram, vuderu_context* ctx, uint16_t clock, std::span<const Particle> rows) {
    for (const Particle& p : rows) {
        if (!p.when(clock)) continue;
        // Axes without a letter in `draws` keep 500 and so get no offset; the colour and size
        // draws default to adding nothing.
        uint32_t r[3] = {500, 500, 500}, g = 0, G = 0, s = 0;
        for (const char* d = p.draws; *d != '\0'; ++d) {
            switch (*d) {
            case 'x': r[0] = call(rdram, ctx, gv::random_number, 1000); break;
            case 'y': r[1] = call(rdram, ctx, gv::random_number, 1000); break;
            case 'z': r[2] = call(rdram, ctx, gv::random_number, 1000); break;
            case 'g': g = call(rdram, ctx, gv::random_number, 20); break;
            case 'G': G = call(rdram, ctx, gv::random_number, 40); break;
            // Any letter not listed above counts as the size draw, so a mistyped one still
            // consumes a random number.
            default: s = call(rdram, ctx, gv::random_number, 20); break;
            }
        }
        const float x = value(rdram, p.x, r[0], clock), y = value(rdram, p.y, r[1], clock), z = value(rdram, p.z, r[2], clock);
        const float size = static_cast<float>(base(rdram, p.size) + static_cast<int32_t>(s) / 100.0);
        // The largest draws, 19 and 39, give red 254 and green 239, so both still fit a byte.
        const uint32_t red = p.drawn_colour ? 235 + g : p.c1[0], green = p.drawn_colour ? 200 + G : p.c1[1];
        // The first two floats travel in f12 and f14, which is why the argument list starts with
        // two zero slots and passes z onward as raw bits. They are set after the random calls, so
        // those calls can't disturb them.
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        call_args(rdram, ctx, gv::spawn_param_object,
                  {0, 0, f32_bits(z), f32_bits(p.a3), f32_bits(value(rdram, p.f5, 500, clock)), f32_bits(p.f6), f32_bits(0.0f),
                   red, green, p.c1[2], p.c2[0], p.c2[1], p.c2[2], p.c1[3], static_cast<uint32_t>(static_cast<int32_t>(p.fade)),
                   f32_bits(size), p.type, 0});
    }
}

// The clock arrives as a register word and is cut to 16 bits, matching the u16 clock the timeline
// keeps.
void emitter(uint8_t* rdram, vuderu_context* ctx, const Emitter* e) {
    emit(rdram, ctx, static_cast<uint16_t>(arg0(ctx)), e->rows);
}

// The spans point at the static tables above. The extern declarations in collapse.h are what give
// these const objects external linkage.
const Emitter kEmitterA{kRowsA}, kEmitterB{kRowsB};

}  // namespace game::area_90::collapse
