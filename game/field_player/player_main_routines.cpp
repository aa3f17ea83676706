// The player's collision-bit routines and main state: the rows of player_main_routines.def.
#include "game/field_player/field_player.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_player {

#define GAME_LISTING "game/field_player/player_main_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS player_main_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_player
