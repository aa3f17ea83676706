// The rows of field_scripts_routines.def (code file 10).
#include "game/field_objects/field_objects.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_objects {

#define GAME_LISTING "game/field_objects/field_scripts_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_scripts_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_objects
