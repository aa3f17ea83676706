// The rows of field_actors_a_routines.def (code file 10).
#include "game/field/field.h"
#include "game/vram/field.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field {

#define GAME_LISTING "game/field/field_actors_a_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_actors_a_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field
