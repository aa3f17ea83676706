// Code file 17's rows: the rows of area_40_routines.def.
#include "game/area_40/area_40.h"

#include "game/area_40/area_40_devices.h"
#include "game/area_40/creature_event_copies.h"
#include "game/area_40/effect_model_rows.h"
#include "game/area_40/exit_devices.h"
#include "game/area_40/gates.h"
#include "game/area_40/shared_spawners.h"
#include "game/area_40/token_stands.h"
#include "game/area_modules/area_kit.h"
#include "game/state/state_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::area_40 {

// These macros are the input of the include below and must be defined ahead of it. The file number
// and the function name are the ones area_40.h declares, so a change there has to be repeated
// here.
#define GAME_LISTING "game/area_40/area_40_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_40_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_40
