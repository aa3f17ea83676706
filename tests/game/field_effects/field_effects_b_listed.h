/*
 * Lists spark, dust, shadow, model-extent, animation-sound and drift-object routines as constant
 * value, expected address and name, for comparing the header's constants with separately written
 * addresses. It is plain data built by one macro.
 */
#pragma once
// The routines of code file 9's actor listing as their interfaces give them,
// in address order: name constant, address, name.
#include <vector>

#include "game/vram/field_effects.h"
#include "tests/game/listing_check.h"

namespace gametest {

// Yields the constant's value, the literal and the spelled name, in the order Listed is
// initialised.
#define EFFECTS_B_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
// The addresses rise but are not contiguous: after dust_puff_step at 0x801CD420 the next row is
// 0x801D5FE0, and routines of the neighbouring tables lie in the gap.
inline const std::vector<Listed> kFieldEffectsBListed = {
    EFFECTS_B_LISTED(spark_burst_spawn, 0x801CCF88),
    EFFECTS_B_LISTED(spark_burst_step, 0x801CCFEC),
    EFFECTS_B_LISTED(emitter_wait_effects, 0x801CD1CC),
    EFFECTS_B_LISTED(emitter_destroy, 0x801CD208),
    EFFECTS_B_LISTED(dust_emitter_spawn, 0x801CD228),
    EFFECTS_B_LISTED(dust_emitter_step, 0x801CD288),
    EFFECTS_B_LISTED(dust_puff_spawn, 0x801CD3FC),
    EFFECTS_B_LISTED(dust_puff_step, 0x801CD420),
    EFFECTS_B_LISTED(actor_shadow_init, 0x801D5FE0),
    EFFECTS_B_LISTED(actor_shadow_setup, 0x801D6024),
    EFFECTS_B_LISTED(actor_shadow_step, 0x801D6280),
    EFFECTS_B_LISTED(extent_include, 0x801DB74C),
    EFFECTS_B_LISTED(model_extents_add_point, 0x801DB788),
    EFFECTS_B_LISTED(model_extents_update, 0x801DB868),
    EFFECTS_B_LISTED(combatant_wall_correction, 0x801DBEE4),
    EFFECTS_B_LISTED(actor_anim_sound_events, 0x801DE7EC),
    EFFECTS_B_LISTED(drift_object_grow_state, 0x801E0040),
    EFFECTS_B_LISTED(drift_object_state, 0x801E0198),
    EFFECTS_B_LISTED(drift_object_colour_reset, 0x801E0294),
    EFFECTS_B_LISTED(spawn_listed_object, 0x801E02DC),
    EFFECTS_B_LISTED(spawn_listed_object_default, 0x801E0648),
};

}  // namespace gametest
