// Code file 9's effect routines: the rows of field_effects_routines.def.
#include "game/field_effects/field_effects.h"

#include "game/field_effects/effect_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_effects {

#define GAME_LISTING "game/field_effects/field_effects_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_effects_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_effects
