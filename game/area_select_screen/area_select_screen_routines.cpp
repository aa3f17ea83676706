// Code file 99's table: the rows of its listing.
#include "game/area_select_screen/area_select_screen.h"

#include "game/support/listing.h"

namespace game::area_select_screen {

#define GAME_LISTING "game/area_select_screen/area_select_screen_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_select_screen_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_select_screen
