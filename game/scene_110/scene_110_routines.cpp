// Scene 110's module table: the rows of its listing.
#include "game/scene_110/scene_110.h"

#include "game/scene_110/camera.h"
#include "game/scene_110/cast.h"
#include "game/scene_110/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_110 {

#define GAME_LISTING "game/scene_110/scene_110_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_110_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_110
