// Code file 19's rows: the rows of area_60_routines.def.
#include "game/area_60/area_60.h"

#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_60 {

#define GAME_LISTING "game/area_60/area_60_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_60_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_60
