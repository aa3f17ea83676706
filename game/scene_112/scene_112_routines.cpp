// Scene 112's module table: the rows of its listing.
#include "game/scene_112/scene_112.h"

#include "game/scene_112/camera.h"
#include "game/scene_112/cast.h"
#include "game/scene_112/closing.h"
#include "game/scene_112/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_112 {

#define GAME_LISTING "game/scene_112/scene_112_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_112_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_112
