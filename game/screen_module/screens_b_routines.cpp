// Code file 24's staff roll, results, destination menu, button sequences,
// notice, record and model-scene screens: the rows of screens_b_routines.def.
#include "game/screen_module/screen_module.h"

#include "game/screen_module/model_scene.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/screen_module.h"

namespace game::screen_module {

#define GAME_LISTING "game/screen_module/screens_b_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS screens_b_routines
#include "game/support/listing_rows.inc"

}  // namespace game::screen_module
