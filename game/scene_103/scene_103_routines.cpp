// Scene 103's module table: the rows of its listing.
#include "game/scene_103/scene_103.h"

#include "game/scene_103/camera.h"
#include "game/scene_103/cast.h"
#include "game/scene_103/fades.h"
#include "game/scene_103/followers.h"
#include "game/scene_103/lights_and_models.h"
#include "game/scene_103/messages.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_103 {

// The same .def also feeds scene_103_vram.h, so an edited row changes the address constants too.
#define GAME_LISTING "game/scene_103/scene_103_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay equal to the function name declared in scene_103.h, which callers use.
#define GAME_LISTING_ROWS scene_103_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_103
