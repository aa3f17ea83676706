// Scene 126's module table: the rows of its listing.
#include "game/scene_126/scene_126.h"

#include "game/scene_126/bursts.h"
#include "game/scene_126/camera.h"
#include "game/scene_126/cast.h"
#include "game/scene_126/fades.h"
#include "game/scene_126/lights.h"
#include "game/scene_126/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_126 {

// scene_126_vram.h reads this same .def, so an edit to it reaches the vram names as well as these
// rows.
#define GAME_LISTING "game/scene_126/scene_126_routines.def"
#define GAME_LISTING_FILE kFile
// Matches the function declared in scene_126.h; rename both together.
#define GAME_LISTING_ROWS scene_126_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_126
