#pragma once
// The effect objects' shared pieces: the spawn wrappers' and colour setters'
// forms (their rows are in field_effects_routines.def), and the helpers every effect
// class uses: a gathered part's compact state and the common end of a step.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_effects {

// Where a spawn wrapper finds each of the 16 colour bytes C0..C3 among its
// arguments (-1: 0), and its part count, duration, size and flags.
struct SpawnArgs {
    int8_t colour[16];
    uint8_t count, duration, size, flags;
};
void effect_spawn_wrapper(uint8_t* rdram, vuderu_context* ctx, SpawnArgs args);

// Colour 1 (C0 toward C1, state +0x48) or colour 2 (C2 toward C3, state +0x4C)
// at a2 = t: of one compact part state (a1), or of the effect's parts in a1's table.
void effect_colour_set_part(uint8_t* rdram, vuderu_context* ctx, uint32_t colour);
void effect_colour_set_all(uint8_t* rdram, vuderu_context* ctx, uint32_t colour);

// The light block's setters: a0-a2 into the field at `at` and its copy.
void field_lights_set_triple(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t copy);

// The first (0) or second (1) surface flag under the object a0.
void surface_flag_at_object(uint8_t* rdram, vuderu_context* ctx, uint32_t which);

// Random placement around the effect's centre, raised by `rise` afterwards.
void effect_random_place(uint8_t* rdram, vuderu_context* ctx, double rise);

// Entry i of the gathered-part table and its compact part state.
uint32_t gathered_part(uint8_t* rdram, uint32_t table, uint32_t i);
uint32_t compact_state(uint8_t* rdram, uint32_t part);

// The common end of a step routine: age + 1; when `own_end` (the class's
// condition, taken on the age before it) holds or the parent asks (bit 15 of
// its +0x4C), the parts in `table` are destroyed and the effect ends counted in
// the next pass; `before` (an address, or 0) is called first. True when it ended.
bool effect_step_end(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table, bool own_end,
                     uint32_t before = 0);
// Most classes' condition: the duration is below the age (unsigned).
bool effect_duration_passed(uint8_t* rdram, uint32_t effect);

}  // namespace game::field_effects
