// Code file 14's rows: the rows of area_10_routines.def.
#include "game/area_10/area_10.h"

#include "game/area_10/area_10_legs.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/countdown_leg.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_10 {

#define GAME_LISTING "game/area_10/area_10_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_10_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_10
