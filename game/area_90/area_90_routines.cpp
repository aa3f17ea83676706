// Code file 22's rows: the rows of area_90_routines.def.
#include "game/area_90/area_90.h"

#include "game/area_90/collapse.h"
#include "game/area_90/events.h"

#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/area_modules/scenery_setup.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_90 {

// These macros tell listing_rows.inc which listing to read, which file number to use and what to
// name the resulting function, so they have to be defined before the include.
#define GAME_LISTING "game/area_90/area_90_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_90_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_90
