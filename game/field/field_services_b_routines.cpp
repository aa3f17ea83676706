// Code file 10's panels, gauge, moving objects, drops, screen parts, end screen
// and number pop-up: the rows of field_services_b_routines.def.
#include "game/field/field.h"
#include "game/field/screen_panels.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field {

#define GAME_LISTING "game/field/field_services_b_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_services_b_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field
