// Code file 10's resident, leaping, orbiting, greeting, about-face, hopping and
// dropping field actors: the rows of field_actors_b_routines.def.
#include "game/field/actor_type_forms.h"
#include "game/field/field.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field {

#define GAME_LISTING "game/field/field_actors_b_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS field_actors_b_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field
