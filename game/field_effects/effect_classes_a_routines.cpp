// Code file 9's effect classes of effect_classes_a_routines.def: their rows.
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/field_effects.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/field_effects.h"

namespace game::field_effects {

#define GAME_LISTING "game/field_effects/effect_classes_a_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS effect_classes_a_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_effects
