// Scene 124's module table: the rows of its listing.
#include "game/scene_124/scene_124.h"

#include "game/scene_124/camera.h"
#include "game/scene_124/fades.h"
#include "game/scene_124/lights.h"
#include "game/scene_124/sprites.h"
#include "game/scene_124/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_124 {

#define GAME_LISTING "game/scene_124/scene_124_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_124_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_124
