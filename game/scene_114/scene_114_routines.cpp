// Scene 114's module table: the rows of its listing.
#include "game/scene_114/scene_114.h"

#include "game/scene_114/camera.h"
#include "game/scene_114/cast.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/props.h"
#include "game/scene_114/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_114 {

// scene_114_vram.h names this same .def for its addresses, so an edit to the listing reaches both
// that header and these rows.
#define GAME_LISTING "game/scene_114/scene_114_routines.def"
#define GAME_LISTING_FILE kFile
// Matches the function declared in scene_114.h; rename both together.
#define GAME_LISTING_ROWS scene_114_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_114
