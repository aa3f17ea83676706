// Code file 9's hooks named by the game's data: the rows of hooks_routines.def.
#include "game/field_effects/field_effects.h"
#include "game/field_effects/hook_forms.h"
#include "game/field_effects/movers.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_effects {

#define GAME_LISTING "game/field_effects/hooks_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS hooks_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_effects
