// Scene 100's module table: the rows of its listing.
#include "game/scene_100/scene_100.h"

#include "game/scene_100/opening_scripts.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_100 {

#define GAME_LISTING "game/scene_100/scene_100_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_100_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_100
