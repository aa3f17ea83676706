// Scene 100's module table: the rows of its listing.
#include "game/scene_100/scene_100.h"

#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_lights.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/opening.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_100 {

#define GAME_LISTING "game/scene_100/scene_100_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay the name of the function that scene_100.h declares.
#define GAME_LISTING_ROWS scene_100_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_100
