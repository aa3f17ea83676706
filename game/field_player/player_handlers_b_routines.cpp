// The player's stand, gait, jump, fall, ledge-hang and drop handlers: the rows of
// player_handlers_b_routines.def.
#include "game/field_player/field_player.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::field_player {

#define GAME_LISTING "game/field_player/player_handlers_b_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS player_handlers_b_routines
#include "game/support/listing_rows.inc"

}  // namespace game::field_player
