// The field routines of code file 10 that other parts of the field call: the
// rows of field_objects_routines.def.
#include "game/field_objects/field_objects.h"
#include "game/field_objects/field_gimmicks.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_objects {

#define GAME_LISTING "game/field_objects/field_objects_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_objects_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_objects
