#pragma once
// The routines of code file 9's effect listing as their interfaces give them,
// in address order: name constant, address, name.
#include <vector>

#include "game/field_effects/field_effects_vram.h"
#include "tests/game/listing_check.h"

namespace gametest {

#define EFFECTS_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
inline const std::vector<Listed> kFieldEffectsListed = {
    EFFECTS_LISTED(object_animation_step, 0x801DB480),
    EFFECTS_LISTED(side_animation_step, 0x801DB6B8),
    EFFECTS_LISTED(model_variant_animation, 0x801DBE94),
};

}  // namespace gametest
