// Code file 13's rows: the rows of area_00_routines.def.
#include "game/area_00/area_00.h"

#include "game/area_00/area_00_forms.h"
#include "game/area_00/area_00_legs.h"
#include "game/area_00/message_event.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/countdown_leg.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_00 {

// These macros are the include's parameters and must be defined before it: the row file, the code
// file number 13, and the function name declared in area_00.h.
#define GAME_LISTING "game/area_00/area_00_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_00_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_00
