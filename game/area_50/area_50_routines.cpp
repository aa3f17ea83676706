// Code file 18's rows: the rows of area_50_routines.def.
#include "game/area_50/area_50.h"

#include "game/area_50/arena_globals.h"
#include "game/area_50/arena_room.h"
#include "game/area_50/beast.h"
#include "game/area_50/event_scene.h"
#include "game/area_50/low_camera.h"
#include "game/area_50/second_actor.h"
#include "game/area_50/thrown.h"

#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/area_modules/kind9_effect.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/state.h"

namespace game::area_50 {

// Turns the listing in area_50_routines.def into the rows that area_50_routines() hands out. The
// three macros give the shared include its listing, file number and function name, so they must
// stand before it; area_50_vram.h reads the same listing for the addresses.
#define GAME_LISTING "game/area_50/area_50_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS area_50_routines
#include "game/support/listing_rows.inc"

}  // namespace game::area_50
