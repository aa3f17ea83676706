// Scene 116's module table: the rows of its listing.
#include "game/scene_116/scene_116.h"

#include "game/scene_116/camera.h"
#include "game/scene_116/cast.h"
#include "game/scene_116/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_116 {

#define GAME_LISTING "game/scene_116/scene_116_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_116_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_116
