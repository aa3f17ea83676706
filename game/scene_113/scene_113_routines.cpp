// Scene 113's module table: the rows of its listing.
#include "game/scene_113/scene_113.h"

#include "game/scene_113/camera.h"
#include "game/scene_113/cast.h"
#include "game/scene_113/closing.h"
#include "game/scene_113/effects.h"
#include "game/scene_113/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_113 {

// Set ahead of the include that reads them; scene_113_vram.h expands the same .def for its
// addresses, so an edit there changes both.
#define GAME_LISTING "game/scene_113/scene_113_routines.def"
#define GAME_LISTING_FILE kFile
// Has to stay the name scene_113.h declares for the row table.
#define GAME_LISTING_ROWS scene_113_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_113
