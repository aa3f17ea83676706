// Scene 120's module table: the rows of its listing.
#include "game/scene_120/scene_120.h"

#include "game/scene_120/camera.h"
#include "game/scene_120/cast.h"
#include "game/scene_120/dialogue.h"
#include "game/scene_120/fades.h"
#include "game/scene_120/lights.h"
#include "game/scene_120/stage.h"
#include "game/scene_120/support_effects.h"
#include "game/scene_steps/routine_of.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_120 {

// scene_120_vram.h reads this same .def for the module's addresses, so an edit to the listing
// reaches both those constants and the rows made here.
#define GAME_LISTING "game/scene_120/scene_120_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay the name scene_120.h declares, or callers of that declaration find no definition.
#define GAME_LISTING_ROWS scene_120_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_120
