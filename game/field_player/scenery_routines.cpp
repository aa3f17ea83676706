// The rows of scenery_routines.def (code file 10).
#include "game/field_player/field_player.h"
#include "game/field_player/scenery.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_player {

#define GAME_LISTING "game/field_player/scenery_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scenery_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_player
