// The rows of moving_object_inits_routines.def (code file 10).
#include "game/field_objects/field_objects.h"
#include "game/field_objects/moving_object_inits.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_objects {

// The include below takes these three macros as its input, so they must be defined before it and
// name the same listing.
#define GAME_LISTING "game/field_objects/moving_object_inits_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS moving_object_inits_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_objects
