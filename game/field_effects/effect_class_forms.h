#pragma once
// The effect classes' shared pieces: the start every class's init routine
// shares, the part loop's helpers, and the forms of the init and step routines
// that come in twins differing only in constants or next states (their rows
// are in the classes' listings, one row per routine).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_effects {

// ---- Helpers every class uses -------------------------------------------------------

// The start of every init routine: a local counter byte cleared on the stack and
// effect_create_parts(effect, its address). True when the parts were made; on
// false the effect is already ending through object_destroy_counted.
bool effect_parts_made(uint8_t* rdram, vuderu_context* ctx, uint32_t effect);

// random_number(n): 0 .. n - 1.
int32_t random_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t n);

// Part i's compact state from the gathered table, or 0 when the table's word is
// not a part (reported once for `routine`).
uint32_t effect_part_state(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t vram);

// The effect's part count (+0x94).
uint32_t effect_part_count(uint8_t* rdram, uint32_t effect);

// fn(i, state) for part i = 0 .. count - 1 of the table, skipping (reported once
// for `routine`) a table word that is not a part with a state.
template <class F>
void for_each_part_state(uint8_t* rdram, uint32_t effect, uint32_t table, const char* routine, uint32_t vram, F&& fn) {
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t state = effect_part_state(rdram, table, i, routine, vram)) fn(i, state);
}

// The three scales of a compact state set to s.
void effect_uniform_scale(uint8_t* rdram, uint32_t state, float s);

// Colour 1 and colour 2 of one compact state at weight t.
void effect_colours_at(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state, float t);

// The effect's spawner (+0x0C) and whether it asks its effects to end (bit 15 of
// its u16 +0x4C); a missing spawner is reported once and asks nothing.
uint32_t effect_spawner(uint8_t* rdram, uint32_t effect);
bool effect_end_requested(uint8_t* rdram, uint32_t object);

// ---- Init forms -------------------------------------------------------------------

// Which angle of part 0 a one-part init sets.
enum class PartTurn : uint8_t {
    none,     // left as made
    flat,     // pitch (+0x10) = 2048: the part lies flat
    heading,  // heading (+0x12) = the effect's heading (+0x98)
};

// A one-part class's init: part count 1, the parts made, part 0 turned; when
// `scale` is an address, part 0's scale z multiplied by the double there and
// copied to x and y, and `tint` (0.0: none) given to field_ambient_tint with
// C0's RGB; then `next` installed.
struct OnePartInit {
    PartTurn turn;
    uint32_t scale;  // f64 address, or 0
    float tint;
    uint32_t next;
};
void effect_one_part_init(uint8_t* rdram, vuderu_context* ctx, OnePartInit p);

// An init that gives every part a new effect_random_position, then installs `next`.
void effect_random_parts_init(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

// The spray's init with its constants: the fallback length (f32), the base speed
// and the spread's divisor (f64); installs effect_spray_step.
struct SprayConstants {
    uint32_t fallback_length, base_speed, spread;
};
void effect_spray_init_form(uint8_t* rdram, vuderu_context* ctx, SprayConstants k);

// ---- Step forms -------------------------------------------------------------------

// The rising sparkles: cycle of `period` frames, respawn below the f64 at
// `threshold`, roll turned by `spin` per step of the part's index.
struct SparkleCycle {
    uint32_t period;
    uint32_t threshold;  // f64 address
    float spin;
};
void effect_sparkle_cycle_step(uint8_t* rdram, vuderu_context* ctx, SparkleCycle c);

// The scaling steps: scale z times the f64 at `factor` each frame; `fade`: colour
// 1 is C1's RGB with an alpha faded from C0's to C1's instead of the colour step.
struct ScaleStep {
    uint32_t factor;  // f64 address
    bool fade;
};
void effect_scale_step_form(uint8_t* rdram, vuderu_context* ctx, ScaleStep s);

}  // namespace game::field_effects
