// Scene 109's module table: the rows of its listing.
#include "game/scene_109/scene_109.h"

#include "game/scene_109/camera.h"
#include "game/scene_109/cast.h"
#include "game/scene_109/fades.h"
#include "game/scene_109/lights.h"
#include "game/scene_109/props.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_109 {

#define GAME_LISTING "game/scene_109/scene_109_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_109_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_109
