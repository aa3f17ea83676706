/*
 * Tabulates the lighting, close-up, move-effect, colour, part-building and spawning routines, each
 * with its constant's value, a separately written address and its name. Comparing the first two
 * fields catches a constant that has drifted from its address, and the third says which one. The
 * data is fixed once built and has no order of calls to respect.
 */
#pragma once
// The routines of code file 9's effect listing as their interfaces give them,
// in address order: name constant, address, name.
#include <vector>

#include "game/field_effects/field_effects_vram.h"
#include "tests/game/listing_check.h"

namespace gametest {

// Each table header has a macro name of its own, because none is undefined after use and one test
// source may include several of these headers.
#define EFFECTS_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
// Rows rise by address, with jumps where another table takes over: between move_actor_finish at
// 0x801CCDE4 and byte_lerp at 0x801CD500 lie the spark, emitter and dust routines from 0x801CCF88
// to 0x801CD420. A routine belongs in one table only, so look at the neighbouring tables before
// filling such a gap.
inline const std::vector<Listed> kFieldEffectsListed = {
    EFFECTS_LISTED(field_lights_set_ambient, 0x801CBC70),
    EFFECTS_LISTED(field_lights_set_colour, 0x801CBCA0),
    EFFECTS_LISTED(field_lights_set_direction, 0x801CBCD0),
    EFFECTS_LISTED(field_lights_set, 0x801CBD00),
    EFFECTS_LISTED(field_lights_reset, 0x801CBD70),
    EFFECTS_LISTED(model_parts_set_layer, 0x801CBDBC),
    EFFECTS_LISTED(actor_closeup_begin, 0x801CBE04),
    EFFECTS_LISTED(actor_closeup_end, 0x801CBE90),
    EFFECTS_LISTED(move_effect_select, 0x801CBEF8),
    EFFECTS_LISTED(move_effect_charge, 0x801CC078),
    EFFECTS_LISTED(move_effect_burst, 0x801CC260),
    EFFECTS_LISTED(move_effect_end, 0x801CC660),
    EFFECTS_LISTED(move_effect_charge_coloured, 0x801CC6F0),
    EFFECTS_LISTED(move_effect_burst_coloured, 0x801CC830),
    EFFECTS_LISTED(move_effect_begin, 0x801CC9B0),
    EFFECTS_LISTED(move_actor_prepare, 0x801CCA44),
    EFFECTS_LISTED(move_actor_wait, 0x801CCD58),
    EFFECTS_LISTED(move_actor_finish, 0x801CCDE4),
    EFFECTS_LISTED(byte_lerp, 0x801CD500),
    EFFECTS_LISTED(effect_colour1_set_part, 0x801CD5E0),
    EFFECTS_LISTED(effect_colour1_set_all, 0x801CD668),
    EFFECTS_LISTED(effect_colour2_set_part, 0x801CD728),
    EFFECTS_LISTED(effect_colour2_set_all, 0x801CD7B0),
    EFFECTS_LISTED(effect_colour_step, 0x801CD878),
    EFFECTS_LISTED(field_ambient_tint, 0x801CD924),
    EFFECTS_LISTED(field_ambient_tint_alpha, 0x801CD994),
    EFFECTS_LISTED(effect_parts_build, 0x801CDA0C),
    EFFECTS_LISTED(effect_parts_by_entry, 0x801CDCE4),
    EFFECTS_LISTED(effect_parts_by_list, 0x801CDE00),
    EFFECTS_LISTED(effect_parts_animated, 0x801CDF5C),
    EFFECTS_LISTED(effect_create_parts, 0x801CE0E8),
    EFFECTS_LISTED(effect_type_find, 0x801CE170),
    EFFECTS_LISTED(effect_spawn, 0x801CE1C8),
    EFFECTS_LISTED(effect_spawn_one_colour, 0x801CE330),
    EFFECTS_LISTED(effect_spawn_two_colours, 0x801CE3F8),
    EFFECTS_LISTED(effect_spawn_two_colours_scaled, 0x801CE4D4),
    EFFECTS_LISTED(effect_parts_destroy, 0x801CE5B0),
    EFFECTS_LISTED(effect_random_position, 0x801CE618),
    EFFECTS_LISTED(effect_random_position_raised, 0x801CE6F8),
    EFFECTS_LISTED(effect_restart, 0x801CE73C),
    EFFECTS_LISTED(effect_plain_init, 0x801CE760),
    EFFECTS_LISTED(effect_plain_step, 0x801CE7A8),
    EFFECTS_LISTED(object_destroy_counted, 0x801CE898),
    EFFECTS_LISTED(object_animation_step, 0x801DB480),
    EFFECTS_LISTED(side_animation_step, 0x801DB6B8),
    EFFECTS_LISTED(model_variant_animation, 0x801DBE94),
};

}  // namespace gametest
