/*
 * Builds the constant Emitter records that emitter_frame takes, wholly at compile time and with no
 * mutable state. Small builders nest: coordinates, colours, velocity and size go into a particle,
 * sp joins it to its draws, rule adds the condition and count, and the record closes with its
 * number of rules and end test. Draws and their uses meet only through the slot letter, and the
 * compiler does not check that a slot a particle uses is drawn in the same spawn. The order inside
 * a draw list is data too: swapping two entries hands the random sequence to different slots.
 */
#pragma once
// The emitters' rules, as the handlers' tables read: per rule the frame
// condition and count, the draws in order, then position; velocity; gravity;
// colour 1; colour 2; A; step; size; kind. Offsets are (draw - centre)/100
// unless a divisor is given; F(a) and D(a) are the module's constants at a.
#include "game/scene_module/emitter.h"

namespace game::scene_module::emit::rows {

// Draws, coordinates, colours, velocities and sizes as the tables write them.
constexpr Draw rn(Slot s, uint16_t n) { return {s, n}; }
constexpr Coord at0() { return {}; }
constexpr Coord lift(float l) { return {l}; }
// The centre shifts the draw so that offsets fall on both sides of the base: with centre 500, a
// draw of 0 gives -5, 500 gives 0 and 1000 gives +5.
constexpr Coord off(Slot s, int16_t centre, double div = 100.0) { return {0.0f, s, centre, div}; }
// Differs from lift_after in rounding as well as order: here the lift is added in single precision
// before the double offset, so exchanging the two can change the last bits of y.
constexpr Coord lifted(float l, Slot s, int16_t centre) { return {l, s, centre}; }      // (y + l) + offset
constexpr Coord lift_after(float l, Slot s, int16_t centre) { return {l, s, centre, 100.0, true}; }  // (y + offset) + l
// With add left at none the channel is the plain base; otherwise the drawn value is added. Base
// plus the largest draw should stay within 255, as 64 + 191 does.
constexpr Channel ch(uint8_t base, Slot add = none) { return {base, add}; }
constexpr Rgb rgb(Channel r, Channel g, Channel b) { return {{r, g, b}}; }
constexpr Rgb grey(uint8_t v) { return rgb(ch(v), ch(v), ch(v)); }
// Kind zero. The ring builder passes it as well, though its particles do move.
constexpr Velocity still{};
// Takes the address of a float constant, not a speed.
constexpr Velocity up(uint32_t f) { return {Velocity::upward, f, 0, 0, 0}; }
// The third component is negated, so a negative cd pushes every non-negative draw the same way:
// with cd = -30, a draw of 0 gives -0.3 and a draw of 80 gives -1.1.
constexpr Velocity spark(int16_t ca, int16_t cb, int16_t cd) { return {Velocity::spark, 0, ca, cb, cd}; }
// The underscore keeps the slot F usable in this namespace; a function named F would hide it from
// rows such as ch(0, F).
constexpr Size F_(uint32_t a) { return {Size::single, a}; }
constexpr Size lit(double v) { return {Size::literal, 0, 0, v}; }
// The base comes first whatever the order of the addresses: some rows have the divisor eight bytes
// after the base, others eight before. Both are plain uint32_t, so a swapped pair still compiles.
constexpr Size DD(uint32_t base, uint32_t div) { return {Size::doubles, base, div}; }   // D(base) + s/D(div)
// Reads the draw s like DD but with literal numbers: LL(0.5, 100.0) with s = 20 gives 0.5 + 0.2 =
// 0.7.
constexpr Size LL(double base, double div) { return {Size::literals, 0, 0, base, div}; }

// Passing K as kind_slot takes the kind from that draw; the rows that do so give 0 as the fixed
// kind.
constexpr Particle pt(Coord x, Coord y, Coord z, Velocity v, uint32_t g, Rgb c1, Rgb c2, uint8_t a, int8_t step,
                      Size size, uint8_t kind, Slot kind_slot = none) {
    return {Base::object, Place::point, 0.0, {x, y, z}, v, g, c1, c2, a, step, size, kind, kind_slot};
}
// Works on its by-value copy and changes the base alone, so offsets, lifts and colours stay as pt
// set them.
constexpr Particle of_player(Particle p) { return p.base = Base::player, p; }
// At radius r around the object on the angle drawn in s; y lifted by nothing.
constexpr Particle around(double r, Velocity v, Rgb c1, Rgb c2, uint8_t a, int8_t step, Size size, uint8_t kind) {
    // The spawn must draw S, which is the angle here. A size built with DD or LL would read that
    // same draw and grow with the angle, so the rows use F_ or lit. Position offsets stay at their
    // defaults and gravity is 0.
    return {Base::object, Place::radius, r, {}, v, 0, c1, c2, a, step, size, kind};
}
// The ring rule: 13 particles at (x, y + l, z) flying out at 0.5 a frame.
constexpr Particle ring(float l, Rgb c1, Rgb c2, uint8_t a, int8_t step, Size size, uint8_t kind) {
    // The still velocity is a placeholder: ring13 supplies its own from the angle. One spawn
    // already makes 13 particles, so a rule count of 1 is a full ring, and no draws are needed.
    return {Base::object, Place::ring13, 0.0, {at0(), lift(l), at0()}, still, 0, c1, c2, a, step, size, kind};
}
constexpr Spawn sp(Draws d, Particle p) { return {d, false, 0, p}; }
// The draws stay empty, so such a spawn takes nothing from the random sequence, and its particle
// keeps its defaults.
constexpr Spawn moving_type(uint8_t type) {
    Spawn s{};
    s.moving = true;
    s.type = type;
    return s;
}
constexpr Rule rule(When w, uint8_t count, Spawn s) { return {w, count, {s}, 1}; }
// Both spawns belong to one repetition, so a count of 3 gives s1, s2, s1, s2, s1, s2, each with
// its own draws.
constexpr Rule rule(When w, uint8_t count, Spawn s1, Spawn s2) { return {w, count, {s1, s2}, 2}; }

using enum When;
// Need E and F drawn in the same spawn. With rn(E, 40) and rn(F, 40), green runs from 142 up and
// the second red from 148 rests fixed while its green rises from 0.
constexpr Rgb kFire1 = rgb(ch(255), ch(142, E), ch(0)), kFire2 = rgb(ch(148), ch(0, F), ch(0));
// Green reaches exactly 255 with a draw of 191, so a wider E draw would pass the byte's range. The
// second colour's red comes entirely from F.
constexpr Rgb kEmber1 = rgb(ch(255), ch(64, E), ch(0)), kEmber2 = rgb(ch(0, F), ch(0), ch(0));
constexpr Rgb kMint = rgb(ch(20), ch(255), ch(118)), kGreen1 = rgb(ch(0), ch(255), ch(0)), kGreen2 = rgb(ch(0), ch(64), ch(0));
// Needs E, F and H. The F draw of 40 used with it brings green to 215 + 40 = 255, again the top of
// the byte.
constexpr Rgb kGlint2 = rgb(ch(20, E), ch(215, F), ch(118, H));

// The number after the rules is how many of the five array places are filled and must follow any
// rule added or removed. The end test comes after the rules, so the ring still appears at c = 4,
// the frame that also ends the emitter.
inline constexpr Emitter blast_ring{"blast_ring_frame", {
    rule(every, 1, sp({rn(A, 1000), rn(B, 800), rn(D, 1000)},
         pt(off(A, 500), lifted(1.0f, B, 400), off(D, 500), still, 0, rgb(ch(255), ch(255), ch(30)),
            rgb(ch(200), ch(100), ch(0)), 70, -4, F_(0x80389B3C), 11))),
    rule(c0, 1, moving_type(20),
         sp({}, pt(at0(), lift(6.0f), at0(), still, 0, rgb(ch(255), ch(132), ch(0)), rgb(ch(148), ch(20), ch(0)),
                   160, -5, F_(0x80389B40), 14))),
    rule(c2, 1, sp({}, pt(at0(), lift(9.0f), at0(), up(0x80389B44), 0, grey(64), grey(32), 240, -2, F_(0x80389B48), 10))),
    rule(from_4, 1, sp({}, ring(1.0f, grey(75), grey(50), 130, -3, F_(0x80389B4C), 12))),
}, 4, End::ge, 4};

// Rings at c = 0, nothing at 1 to 3, then a single particle at c = 4, where the end test also
// holds.
inline constexpr Emitter smoke_ring{"smoke_ring_frame", {
    rule(c0, 1, sp({}, ring(3.0f, grey(255), grey(128), 120, -4, F_(0x80389DA8), 12))),
    rule(from_4, 1, sp({}, pt(at0(), lift(3.0f), at0(), still, 0x80389DAC, grey(255), grey(128), 100, -4,
                              F_(0x80389DB0), 12))),
}, 2, End::ge, 4};

// ---- Fire and smoke ----------------------------------------------------------------
inline constexpr Emitter fireball{"fireball_frame", {
    rule(every, 2, sp({rn(A, 1600), rn(B, 1600), rn(D, 1600), rn(E, 40), rn(F, 40), rn(S, 20)},
         pt(off(A, 800), off(B, 800), off(D, 800), still, 0, kFire1, kFire2, 180, -4, DD(0x80389B90, 0x80389B98), 5))),
    rule(c2, 5, sp({rn(S, 8192)}, around(6.0, up(0x80389BA0), grey(75), grey(50), 250, -2, F_(0x80389BA4), 2))),
    rule(even, 1, sp({rn(A, 1200), rn(B, 1200), rn(D, 1200), rn(E, 40), rn(F, 40), rn(S, 40)},
         pt(off(A, 600), off(B, 600), off(D, 600), up(0x80389BA8), 0, kFire1, kFire2, 180, -4,
            DD(0x80389BB8, 0x80389BB0), 5))),
}, 3, End::gt, 7};

// The divisor 10 instead of 100 makes this far wider than fireball: a draw of 1200 lands (1200 -
// 600) / 10 = 60 away, matching the radius of 60 in the second rule.
inline constexpr Emitter big_fireball{"big_fireball_frame", {
    rule(every, 2, sp({rn(A, 1200), rn(B, 1200), rn(D, 1200), rn(E, 40), rn(F, 40), rn(S, 100)},
         pt(off(A, 600, 10.0), off(B, 600, 10.0), off(D, 600, 10.0), still, 0, kFire1, kFire2, 120, -4,
            DD(0x80389C58, 0x80389C60), 5))),
    rule(c2, 5, sp({rn(S, 8192)}, around(60.0, up(0x80389C68), grey(75), grey(50), 250, -2, lit(1.0), 2))),
    rule(even, 1, sp({rn(A, 1000), rn(B, 1000), rn(D, 1000), rn(E, 40), rn(F, 40), rn(S, 20)},
         pt(off(A, 500, 10.0), off(B, 500, 10.0), off(D, 500, 10.0), up(0x80389C6C), 0, kFire1, kFire2, 140, -4,
            LL(0.5, 100.0), 5))),
}, 3, End::gt, 7};

// B feeds z here, not y, because the height is fixed and two draws suffice.
inline constexpr Emitter smoke_column{"smoke_column_frame", {
    rule(every, 1, sp({rn(A, 200), rn(B, 200)},
         pt(off(A, 100), at0(), off(B, 100), up(0x80389B50), 0, grey(75), grey(50), 130, -4, F_(0x80389B54), 4))),
}, 1, End::ge, 10};

// Both rules follow the player's root part, not the object. In the second, a B draw of 0 gives -6
// + 12 = 6 above it and 1200 gives 18.
inline constexpr Emitter player_smoke{"player_smoke_frame", {
    rule(every, 1, sp({rn(A, 600), rn(B, 600), rn(S, 20)},
         of_player(pt(off(A, 300), lift(2.0f), off(B, 300), up(0x80389B58), 0, grey(75), grey(50), 130, -4,
                      DD(0x80389B68, 0x80389B60), 4)))),
    rule(even_to_4, 1, sp({rn(A, 800), rn(B, 1200), rn(D, 800)},
         of_player(pt(off(A, 400), lift_after(12.0f, B, 600), off(D, 400), still, 0, rgb(ch(255), ch(122), ch(0)),
                      rgb(ch(178), ch(20), ch(0)), 100, -6, F_(0x80389B70), 3)))),
}, 2, End::ge, 15};

// With gt the emitter ends at c = 5, one frame later than ge 4 would. The lift of 7 cancels the
// lowest offset: a B draw of 0 gives 7 - 7 = 0, so flames start no lower than the object.
inline constexpr Emitter flame_burst{"flame_burst_frame", {
    rule(every, 1, sp({rn(A, 1400), rn(B, 1400), rn(D, 1400)},
         pt(off(A, 700), lifted(7.0f, B, 700), off(D, 700), still, 0, rgb(ch(255), ch(132), ch(0)),
            rgb(ch(148), ch(20), ch(0)), 100, -4, F_(0x80389B80), 4))),
    rule(c0, 1, sp({}, pt(at0(), lift(10.0f), at0(), still, 0, rgb(ch(255), ch(132), ch(0)), rgb(ch(148), ch(20), ch(0)),
                          240, -4, F_(0x80389B84), 3))),
    rule(c0, 1, sp({}, pt(at0(), lift(15.0f), at0(), up(0x80389B88), 0, grey(75), grey(50), 200, -2, lit(0.5), 2))),
}, 3, End::gt, 4};

// Two particles in total, one at c = 0 and one at c = 1; the second still appears because the end
// test follows the rules.
inline constexpr Emitter dust_puff{"dust_puff_frame", {
    rule(c0, 1, sp({rn(A, 200), rn(B, 200), rn(D, 200), rn(S, 40)},
         pt(off(A, 100), off(B, 100), off(D, 100), still, 0, grey(0), grey(0), 120, -6, DD(0x80389C40, 0x80389C38), 1))),
    rule(c1, 1, sp({rn(A, 200), rn(B, 200), rn(D, 200), rn(S, 40)},
         pt(off(A, 100), off(B, 100), off(D, 100), still, 0, grey(96), grey(96), 100, -6, DD(0x80389C50, 0x80389C48), 5))),
}, 2, End::eq, 1};

// The flames' height uses centre 0, so the offset never goes below the lift: a B draw of 0 gives 3
// and 600 gives 9.
inline constexpr Emitter bonfire{"bonfire_frame", {
    rule(c0, 1, moving_type(26), moving_type(27)),
    rule(c0, 1, sp({}, pt(at0(), lift(4.0f), at0(), still, 0, rgb(ch(255), ch(243), ch(34)), rgb(ch(255), ch(102), ch(0)),
                          240, -4, F_(0x80389D30), 6))),
    rule(even, 1, sp({rn(A, 1600), rn(B, 600), rn(D, 1600), rn(E, 40), rn(F, 40), rn(S, 20)},
         pt(off(A, 800), lifted(3.0f, B, 0), off(D, 800), still, 0, rgb(ch(255), ch(200, E), ch(30)),
            rgb(ch(255), ch(60, F), ch(0)), 120, -4, DD(0x80389D40, 0x80389D38), 13))),
}, 3, End::ge, 8};

inline constexpr Emitter fire_cloud{"fire_cloud_frame", {
    rule(even, 1, sp({rn(A, 1000), rn(B, 1000), rn(D, 1000), rn(E, 40), rn(F, 40), rn(S, 20)},
         pt(off(A, 500), off(B, 500), off(D, 500), still, 0, kFire1, kFire2, 180, -4, DD(0x80389D88, 0x80389D80), 13))),
    rule(mod4, 1, sp({rn(A, 800), rn(B, 800), rn(D, 800), rn(E, 40), rn(F, 40), rn(S, 40)},
         pt(off(A, 400), off(B, 400), off(D, 400), up(0x80389D90), 0, kFire1, kFire2, 180, -4,
            DD(0x80389DA0, 0x80389D98), 13))),
}, 2, End::ge, 5};

// The first rule fills all seven places of Draws; an eighth draw would index past the array and
// fail to compile in this constexpr record. In a frame where both object rules apply, type 21 is
// made before type 20.
inline constexpr Emitter sparkle_fire{"sparkle_fire_frame", {
    rule(every, 1, sp({rn(A, 1000), rn(B, 1000), rn(D, 1000), rn(E, 60), rn(F, 40), rn(H, 40), rn(S, 40)},
         pt(off(A, 500), off(B, 500), off(D, 500), still, 0, grey(255), kGlint2, 160, -4, DD(0x80389CB0, 0x80389CA8), 16))),
    rule(even, 1, sp({rn(A, 1000), rn(B, 1000), rn(D, 1000), rn(E, 40), rn(F, 40), rn(S, 20)},
         pt(off(A, 500), off(B, 500), off(D, 500), still, 0, kFire1, kFire2, 120, -4, DD(0x80389CC0, 0x80389CB8), 5))),
    rule(mod4, 1, moving_type(21)),
    rule(c0, 1, moving_type(20)),
}, 4, End::eq, 10};

// Same rules as sparkle_fire, spread to 7 instead of 5 on each side, with wider size draws and
// size constants of its own.
inline constexpr Emitter wide_sparkle_fire{"wide_sparkle_fire_frame", {
    rule(every, 1, sp({rn(A, 1400), rn(B, 1400), rn(D, 1400), rn(E, 60), rn(F, 40), rn(H, 40), rn(S, 60)},
         pt(off(A, 700), off(B, 700), off(D, 700), still, 0, grey(255), kGlint2, 160, -4, DD(0x80389CD0, 0x80389CC8), 16))),
    rule(even, 1, sp({rn(A, 1400), rn(B, 1400), rn(D, 1400), rn(E, 40), rn(F, 40), rn(S, 40)},
         pt(off(A, 700), off(B, 700), off(D, 700), still, 0, kFire1, kFire2, 120, -4, DD(0x80389CE0, 0x80389CD8), 5))),
    rule(mod4, 1, moving_type(21)),
    rule(c0, 1, moving_type(20)),
}, 4, End::eq, 10};

// ---- Sparks -------------------------------------------------------------------------
inline constexpr Emitter big_spark_burst{"big_spark_burst_frame", {
    rule(c0, 1, sp({}, pt(at0(), lift(2.0f), at0(), still, 0, rgb(ch(255), ch(255), ch(0)), rgb(ch(255), ch(128), ch(0)),
                          120, -6, F_(0x80389C18), 4))),
    rule(c0, 32, sp({rn(A, 340), rn(B, 340), rn(D, 80), rn(E, 191), rn(F, 112)},
         pt(at0(), lift(2.0f), at0(), spark(170, 170, -30), 0x80389C20, kEmber1, kEmber2, 180, -12, F_(0x80389C1C), 21))),
    rule(every, 1, sp({rn(A, 2000), rn(B, 1000), rn(D, 2000), rn(E, 191), rn(F, 112), rn(S, 120), rn(K, 1)},
         pt(off(A, 1000), off(B, 500), off(D, 1000), still, 0, kEmber1, kEmber2, 120, -6, DD(0x80389C30, 0x80389C28), 0,
            K))),
}, 3, End::ge, 10};

// Sixteen sparks leave the object's own position at c = 0, then one drifting ember follows per
// frame, the first in that same frame.
inline constexpr Emitter spark_burst{"spark_burst_frame", {
    rule(c0, 16, sp({rn(A, 300), rn(B, 300), rn(D, 100), rn(E, 191), rn(F, 112)},
         pt(at0(), at0(), at0(), spark(150, 150, -30), 0x80389C04, kEmber1, kEmber2, 180, -18, F_(0x80389C00), 21))),
    rule(every, 1, sp({rn(A, 300), rn(B, 300), rn(D, 300), rn(E, 191), rn(F, 112), rn(S, 80), rn(K, 1)},
         pt(off(A, 150), off(B, 150), off(D, 150), still, 0, kEmber1, kEmber2, 120, -4, DD(0x80389C10, 0x80389C08), 0, K))),
}, 2, End::ge, 6};

// Three repetitions of two spawns make six sparks, alternating white-to-mint and green. The B
// centre of 50 against a draw of 200 favours rising: 0 gives -0.5 and 200 gives +1.5.
inline constexpr Emitter green_spark{"green_spark_frame", {
    rule(c0, 3,
         sp({rn(A, 200), rn(B, 200), rn(D, 200)},
            pt(at0(), at0(), at0(), spark(100, 50, 100), 0x80389C74, grey(255), kMint, 220, -14, F_(0x80389C70), 21)),
         sp({rn(A, 200), rn(B, 200), rn(D, 200)},
            pt(at0(), at0(), at0(), spark(100, 50, 100), 0x80389C74, kGreen1, kGreen2, 220, -14, F_(0x80389C70), 21))),
    rule(even, 1, sp({rn(A, 400), rn(B, 400), rn(D, 400), rn(S, 20)},
         pt(off(A, 200), off(B, 200), off(D, 200), still, 0, grey(255), kMint, 120, -4, DD(0x80389C80, 0x80389C78), 0))),
}, 2, End::eq, 10};

// Four pairs make eight sparks, faster than green_spark's: a B draw of 400 gives (400 - 150) / 100
// = 2.5. Their colours are fixed, so E and F are not drawn.
inline constexpr Emitter green_flare{"green_flare_frame", {
    rule(c0, 1, sp({}, pt(at0(), at0(), at0(), still, 0, grey(255), rgb(ch(255), ch(154), ch(0)), 180, -4,
                          F_(0x80389C88), 5))),
    rule(c0, 4,
         sp({rn(A, 400), rn(B, 400), rn(D, 400)},
            pt(at0(), at0(), at0(), spark(200, 150, 200), 0x80389C90, grey(255), kMint, 220, -14, F_(0x80389C8C), 21)),
         sp({rn(A, 400), rn(B, 400), rn(D, 400)},
            pt(at0(), at0(), at0(), spark(200, 150, 200), 0x80389C90, kGreen1, kGreen2, 220, -14, F_(0x80389C8C), 21))),
    rule(every, 1, sp({rn(A, 1000), rn(B, 1000), rn(D, 1000), rn(S, 60)},
         pt(off(A, 500), off(B, 500), off(D, 500), still, 0, grey(255), kMint, 120, -4, DD(0x80389CA0, 0x80389C98), 0))),
}, 3, End::eq, 10};

// Everything happens in one frame: eight sparks and a still particle at c = 0, then the end test
// holds at once.
inline constexpr Emitter spark_pop{"spark_pop_frame", {
    rule(c0, 8, sp({rn(A, 200), rn(B, 200), rn(D, 200)},
         pt(at0(), at0(), at0(), spark(100, 50, 100), 0x80389DC4, grey(255), rgb(ch(255), ch(0), ch(0)), 220, -14,
            F_(0x80389DC0), 21))),
    rule(c0, 1, sp({}, pt(at0(), at0(), at0(), still, 0, grey(255), rgb(ch(255), ch(0), ch(0)), 120, -4, F_(0x80389DC8), 0))),
}, 2, End::eq, 0};

}  // namespace game::scene_module::emit::rows
