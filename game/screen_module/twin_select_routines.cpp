// Code file 24's two-player select screen: the rows of twin_select_routines.def.
#include "game/screen_module/screen_module.h"

#include "game/screen_module/twin_select.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::screen_module {

#define GAME_LISTING "game/screen_module/twin_select_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS twin_select_routines
#include "game/support/listing_rows.inc"

}  // namespace game::screen_module
