// Scene 105's module table: the rows of its listing.
#include "game/scene_105/scene_105.h"

#include "game/scene_105/camera.h"
#include "game/scene_105/cast.h"
#include "game/scene_105/fades.h"
#include "game/scene_105/lights_and_models.h"
#include "game/scene_105/messages.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_105 {

#define GAME_LISTING "game/scene_105/scene_105_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_105_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_105
