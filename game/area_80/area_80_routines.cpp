// Code file 21's rows: the rows of area_80_routines.def.
#include "game/area_80/area_80.h"

#include "game/area_80/lift.h"
#include "game/area_80/triggers.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/area_modules/kind9_effect.h"
#include "game/area_modules/scenery_setup.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_80 {

// Builds area_80_routines() from the same .def listing that area_80_vram.h reads for its
// addresses, so one row there feeds both. The three macros are inputs of listing_rows.inc and must
// stand before it.
#define GAME_LISTING "game/area_80/area_80_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_80_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_80
