// Code file 15's rows: the rows of area_20_routines.def.
#include "game/area_20/area_20.h"

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_20 {

#define GAME_LISTING "game/area_20/area_20_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_20_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_20
