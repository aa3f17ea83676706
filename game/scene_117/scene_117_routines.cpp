// Scene 117's module table: the rows of its listing.
#include "game/scene_117/scene_117.h"

#include "game/scene_117/camera.h"
#include "game/scene_117/cast.h"
#include "game/scene_117/closing.h"
#include "game/scene_117/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_117 {

#define GAME_LISTING "game/scene_117/scene_117_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_117_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_117
