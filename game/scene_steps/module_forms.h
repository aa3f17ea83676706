#pragma once
// Module routines that recur across the scene modules (not steps: other
// functions of their module call them by address), one form each, their
// rows FAMILY rows of the scene's listing.
//
// The effect emitters: a spawn point, a second point 16 bytes after it that
// nothing reads, a frame counter (u32), an enable word and the f32 of the
// module's data handed to spawn_point_effect.
//   FAMILY(0x801E35DC, emitter1_tick, steps::emitter_tick, kEmitter1)
#include <cstdint>

#include "game/scene_steps/step_forms.h"
#include "game/scene_steps/table_word.h"
#include "runtime/vuderu_context.h"

namespace game::steps {

struct Emitter {
    uint32_t point, counter, enabled, parameter;
};

// f12, f14, a2 = x, y, z (a2 an f32 bit pattern), a3, sp+0x10, sp+0x14 = the
// second point: both points stored, the counter 0, the emitter enabled.
void emitter_set_point(uint8_t* rdram, vuderu_context* ctx, Emitter e);
// One frame: when enabled with the counter at 0, spawn_point_effect at the
// point (the parameter in a3 and sp+0x10, 36 at sp+0x14; its answer unread);
// then, enabled or not, counter + 1, back to 0 above 150 (unsigned).
void emitter_tick(uint8_t* rdram, vuderu_context* ctx, Emitter e);
// a0 into the enable word.
void emitter_enable(uint8_t* rdram, vuderu_context* ctx, Emitter e);

// The light sweep: light 0's direction from the sweep word's low byte taken as
// a signed byte, on x (or on y, light 0 first set white); then the word + 4,
// back to 16 once the sum reaches 112 (signed).
struct LightSweep {
    uint32_t word;
    bool on_y = false, white_first = false;
};
void light_sweep(uint8_t* rdram, vuderu_context* ctx, LightSweep s);

// A colour pulse of one support part (actor 3's gathered table): u = counter
// / 30.0 (the counter unsigned, single precision); phase 0 v = rate u + base,
// any other phase v = 255.0 - 128.0 u; v truncated toward zero, its low byte
// the part's r, g and b (compact record +0x48..+0x4A); the counter + 1, and
// at 31 or more (unsigned) 0 with the phase (phase + 1) & 1. The reset clears
// both words.
struct Pulse {
    uint32_t counter, phase;
    uint8_t part;
    float base, rate;
};
void pulse_reset(uint8_t* rdram, vuderu_context* ctx, Pulse p);
void pulse_tick(uint8_t* rdram, vuderu_context* ctx, Pulse p);

// A mirrored pulse on a direction word D (s32, nonzero rising) and a counter
// C (s32) of period P: v = C while D is nonzero, else P - 1 - C; f = v / P in
// single precision; the ramp's values at f (to fields, bytes, or a service's
// arguments such as the ambient's (r, g, g)); then C + 1, and when that
// reaches P, D flipped (1 if it was 0, else 0) and C taken mod P.
//   FAMILY(0x801E2E34, ambient_pulse, steps::mirrored_pulse, kAmbientPulse)
struct MirroredPulse {
    uint32_t direction, counter;
    int32_t period;
    RampTargets to;
};
void mirrored_pulse(uint8_t* rdram, vuderu_context* ctx, MirroredPulse p);
// The same with `also` made after the values and before the counter moves,
// given the same f (a pulse that also drives the lights).
using PulseAlso = void (*)(uint8_t* rdram, vuderu_context* ctx, float f);
void mirrored_pulse_and(uint8_t* rdram, vuderu_context* ctx, MirroredPulse p, PulseAlso also);

// A colour pulse with a recipe per direction on a counter C (s32) and a
// direction word D (s32, nonzero rising): t = C / 30.0 in single precision;
// while D is nonzero the rising recipe's values at t, while it is 0 the
// falling one's (each recipe one or two ramps made in order: fields, bytes, or
// a service's arguments, also kept as floats in module words where the ramp
// says so, `storing_floats`); then C + 1, and when that reaches the limit
// (signed) D toggled (0 becomes 1, anything else 0) and C = 0. A module
// routine's FAMILY row (v0 as its last call left it), or a step's action:
//   FAMILY(0x801E3AC4, pulse_a_step, steps::direction_pulse, kPulseA)
//   end_step(0x801E29A8, 3, kThrob)
struct PulseRecipe {
    uint8_t n;
    RampTargets to[2];
};
struct DirectionPulse {
    static constexpr int role = kAction;
    uint32_t counter, direction;
    int32_t limit;
    PulseRecipe rising, falling;
};
constexpr PulseRecipe values_of(RampTargets a) { return {1, {a, {}}}; }
constexpr PulseRecipe values_of(RampTargets a, RampTargets b) { return {2, {a, b}}; }
constexpr DirectionPulse pulse_by_direction(uint32_t counter, uint32_t direction, int32_t limit, PulseRecipe rising,
                                            PulseRecipe falling) {
    if (limit < 1) throw "a pulse's limit is a count of calls";
    return {.counter = counter, .direction = direction, .limit = limit, .rising = rising, .falling = falling};
}
void act(uint8_t* rdram, vuderu_context* ctx, const DirectionPulse& p);
void direction_pulse(uint8_t* rdram, vuderu_context* ctx, DirectionPulse p);

// A column of support parts moved one unit a frame, first to last: y (compact
// record +0x08) truncated toward zero; lowered, below -1169 it first becomes
// the wrap float; rising, at 1170 or more. Then y - 1.0 (or y + 1.0) stored.
struct Column {
    uint8_t first, last;
    uint32_t wrap;  // the f32 of the module's data a wrapped part takes
    bool rising = false;
    int32_t v0 = -1;  // what the routine leaves in v0 (-1: v0 untouched)
};
void column_move(uint8_t* rdram, vuderu_context* ctx, Column c);

// A texture-frame cycler: kind_entry_address(the word at `owner`, the address
// of the part's field (its compact record +0x40), kind, the table's entry at
// the counter as it was), then the counter forwards modulo 8 (signed, as the
// game divides) or backwards, 7 once it falls below 0. The field's address is
// reached through the driver's table; a missing part is reported once and the
// call skipped, the counter still moved.
//   FAMILY(0x801E560C, part6_frames, steps::frame_cycler, kPart6Frames)
struct FrameCycler {
    uint32_t owner;
    Target entry_field;
    int32_t kind;
    TableWord entry;
    bool backwards = false;
};
void frame_cycler(uint8_t* rdram, vuderu_context* ctx, FrameCycler c);

// A routine that returns at once and changes nothing, no register included.
void empty_routine(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::steps
