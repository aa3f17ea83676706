// The rows of placed_objects_routines.def (code file 10).
#include "game/field/field.h"
#include "game/field/field_props.h"
#include "game/shared/field_prop.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field {

// The three macros are the inputs of listing_rows.inc, so they must be defined before its include,
// which expands inside this namespace.
#define GAME_LISTING "game/field/placed_objects_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS placed_objects_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field
