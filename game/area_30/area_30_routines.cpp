// Code file 16's rows: the rows of area_30_routines.def.
#include "game/area_30/area_30.h"

#include "game/area_30/area_30_lift.h"
#include "game/area_30/emitters.h"
#include "game/area_30/glows.h"
#include "game/area_30/guardian_shots.h"
#include "game/area_30/lift_sequence.h"
#include "game/area_modules/area_kit.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_30 {

// These three macros are the parameters of listing_rows.inc, so they must stand before it. The
// last names the function that area_30.h declares; the first is the listing area_30_vram.h also
// uses.
#define GAME_LISTING "game/area_30/area_30_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_30_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_30
