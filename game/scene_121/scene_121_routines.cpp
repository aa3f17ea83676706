// Scene 121's module table: the rows of its listing.
#include "game/scene_121/scene_121.h"

#include "game/scene_121/camera_script.h"
#include "game/scene_121/cast_script.h"
#include "game/scene_121/fade_script.h"
#include "game/scene_121/light_scripts.h"
#include "game/scene_121/part4_script.h"
#include "game/scene_121/set_scripts.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_121 {

#define GAME_LISTING "game/scene_121/scene_121_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_121_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_121
