// Scene 111's module table: the rows of its listing.
#include "game/scene_111/scene_111.h"

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/scene_111/fades.h"
#include "game/scene_111/part_motion.h"
#include "game/scene_111/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_111 {

// These macros are the input of listing_rows.inc, so they must stand before its include, and the
// script headers above must already have declared what the rows name.
#define GAME_LISTING "game/scene_111/scene_111_routines.def"
#define GAME_LISTING_FILE kFile
// The name must match the function declared in scene_111.h, through which other code gets these
// rows.
#define GAME_LISTING_ROWS scene_111_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_111
