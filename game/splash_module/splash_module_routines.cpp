// Code file 55's table: the rows of its listing.
#include "game/splash_module/splash_module.h"

#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::splash_module {

#define GAME_LISTING "game/splash_module/splash_module_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS splash_module_routines
#include "game/support/listing_rows.inc"

}  // namespace game::splash_module
