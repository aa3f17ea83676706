/*
 * Holds a table that pairs the value of each listed routine constant with an address written out
 * again as a literal, plus the constant's name as text. The constants come from the vram header
 * and the literals stand here on their own, so the two can be compared and a slip in either one
 * shows up as a mismatch. The macro builds the rows and the vector keeps them in rising address
 * order. Nothing here runs or registers a routine.
 */
#pragma once
// The effect classes of fans, flashes, sparkles, columns, rings and placements,
// light tints, moving particles and one-part scaling as their interfaces give
// them, in address order: name constant, address, name. Rows of the other
// effect classes follow in their own table.
#include <vector>

#include "game/vram/field_effects.h"
#include "tests/game/listing_check.h"

namespace gametest {

// Takes the bare constant name, since the name is used twice: qualified to fetch the value, and
// through # to become the text. The effect_fan_init row becomes Listed{...::effect_fan_init,
// 0x801CE8C8, "effect_fan_init"}. The leading :: keeps the lookup independent of the namespace in
// which the macro is expanded.
#define EFFECT_CLASSES_A_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
// Being inline, the table is one object however many test sources include the header. Keep the
// literals typed by hand: filling them from the constants would make both sides equal by
// construction. A new row goes where its address falls, as the rows rise from 0x801CE8C8 to
// 0x801D3018.
inline const std::vector<Listed> kEffectClassesAListed = {
    EFFECT_CLASSES_A_LISTED(effect_fan_init, 0x801CE8C8),
    EFFECT_CLASSES_A_LISTED(effect_fan_step, 0x801CE9DC),
    EFFECT_CLASSES_A_LISTED(effect_facing_flash_init, 0x801CEAF8),
    EFFECT_CLASSES_A_LISTED(effect_facing_flash_step, 0x801CEB64),
    EFFECT_CLASSES_A_LISTED(effect_sparkle_init, 0x801CEC10),
    EFFECT_CLASSES_A_LISTED(effect_sparkle_step, 0x801CECA4),
    EFFECT_CLASSES_A_LISTED(effect_sparkle_fast_init, 0x801CEEF0),
    EFFECT_CLASSES_A_LISTED(effect_sparkle_fast_step, 0x801CEF84),
    EFFECT_CLASSES_A_LISTED(effect_column_init, 0x801CF1D0),
    EFFECT_CLASSES_A_LISTED(effect_column_step, 0x801CF2D4),
    EFFECT_CLASSES_A_LISTED(effect_sprite_ring_init, 0x801CF5F0),
    EFFECT_CLASSES_A_LISTED(effect_sprite_step, 0x801CF758),
    EFFECT_CLASSES_A_LISTED(effect_rising_column_init, 0x801CF824),
    EFFECT_CLASSES_A_LISTED(effect_rising_column_step, 0x801CF894),
    EFFECT_CLASSES_A_LISTED(effect_flash_init, 0x801CFCA0),
    EFFECT_CLASSES_A_LISTED(effect_flash_step, 0x801CFD44),
    EFFECT_CLASSES_A_LISTED(effect_swell_init, 0x801CFF50),
    EFFECT_CLASSES_A_LISTED(effect_swell_grow, 0x801CFFF4),
    EFFECT_CLASSES_A_LISTED(effect_swell_hold, 0x801D0164),
    EFFECT_CLASSES_A_LISTED(effect_swell_shrink, 0x801D01DC),
    EFFECT_CLASSES_A_LISTED(effect_cycle_cloud_init, 0x801D03F4),
    EFFECT_CLASSES_A_LISTED(effect_cycle_cloud_step, 0x801D0594),
    EFFECT_CLASSES_A_LISTED(effect_view_ring_init, 0x801D080C),
    EFFECT_CLASSES_A_LISTED(effect_spray_init, 0x801D09F8),
    EFFECT_CLASSES_A_LISTED(effect_spray_step, 0x801D0C1C),
    EFFECT_CLASSES_A_LISTED(effect_late_shrink_init, 0x801D0DE4),
    EFFECT_CLASSES_A_LISTED(effect_late_shrink_step, 0x801D0E2C),
    EFFECT_CLASSES_A_LISTED(effect_burst_init, 0x801D0F54),
    EFFECT_CLASSES_A_LISTED(effect_burst_step, 0x801D1080),
    EFFECT_CLASSES_A_LISTED(effect_scale_flat_init, 0x801D12A0),
    EFFECT_CLASSES_A_LISTED(effect_scale_step, 0x801D12FC),
    EFFECT_CLASSES_A_LISTED(effect_fade_scale_flat_init, 0x801D13CC),
    EFFECT_CLASSES_A_LISTED(effect_fade_scale_step, 0x801D1428),
    EFFECT_CLASSES_A_LISTED(effect_jitter_init, 0x801D1598),
    EFFECT_CLASSES_A_LISTED(effect_view_cluster_init, 0x801D16BC),
    EFFECT_CLASSES_A_LISTED(effect_fade_scale_heading_init, 0x801D18BC),
    EFFECT_CLASSES_A_LISTED(effect_fade_scale_step_b, 0x801D1918),
    EFFECT_CLASSES_A_LISTED(effect_heading_ring_init, 0x801D1A88),
    EFFECT_CLASSES_A_LISTED(effect_view_ring_animated_init, 0x801D1C44),
    EFFECT_CLASSES_A_LISTED(effect_spray_init_b, 0x801D1E64),
    EFFECT_CLASSES_A_LISTED(effect_cylinder_init, 0x801D2914),
    EFFECT_CLASSES_A_LISTED(effect_cylinder_step, 0x801D2AA4),
    EFFECT_CLASSES_A_LISTED(effect_sprite_single_init, 0x801D2FD0),
    EFFECT_CLASSES_A_LISTED(effect_scale_init, 0x801D3018),
};

}  // namespace gametest
