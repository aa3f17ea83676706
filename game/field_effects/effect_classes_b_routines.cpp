// Code file 9's pillar, homing, limb, particle, circling and sprite effect
// classes: the rows of effect_classes_b_routines.def.
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/field_effects.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_effects {

#define GAME_LISTING "game/field_effects/effect_classes_b_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS effect_classes_b_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_effects
