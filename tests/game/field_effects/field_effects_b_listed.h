#pragma once
// The routines of code file 9's actor listing as their interfaces give them,
// in address order: name constant, address, name.
#include <vector>

#include "game/field_effects/field_effects_vram.h"
#include "tests/game/listing_check.h"

namespace gametest {

#define EFFECTS_B_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
inline const std::vector<Listed> kFieldEffectsBListed = {
};

}  // namespace gametest
