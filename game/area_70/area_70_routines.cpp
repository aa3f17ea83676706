// Code file 20's rows: the rows of area_70_routines.def.
#include "game/area_70/area_70.h"

#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_70 {

#define GAME_LISTING "game/area_70/area_70_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_70_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_70
