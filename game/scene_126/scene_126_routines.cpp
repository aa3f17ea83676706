// Scene 126's module table: the rows of its listing.
#include "game/scene_126/scene_126.h"

#include "game/scene_126/burst_script.h"
#include "game/scene_126/camera_script.h"
#include "game/scene_126/cast_scripts.h"
#include "game/scene_126/fade_script.h"
#include "game/scene_126/light_scripts.h"
#include "game/scene_126/set_script.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_126 {

#define GAME_LISTING "game/scene_126/scene_126_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_126_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_126
