// Scene 124's module table: the rows of its listing.
#include "game/scene_124/scene_124.h"

#include "game/scene_124/camera_script.h"
#include "game/scene_124/fade_script.h"
#include "game/scene_124/light_script.h"
#include "game/scene_124/set_script.h"
#include "game/scene_124/sprite_script.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_124 {

#define GAME_LISTING "game/scene_124/scene_124_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_124_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_124
