// Scene 125's module table: the rows of its listing.
#include "game/scene_125/scene_125.h"

#include "game/scene_125/camera.h"
#include "game/scene_125/fades.h"
#include "game/scene_125/kind285.h"
#include "game/scene_125/kind328.h"
#include "game/scene_125/kind41.h"
#include "game/scene_125/kind45.h"
#include "game/scene_125/lights.h"
#include "game/scene_125/messages.h"
#include "game/scene_125/pulses.h"
#include "game/scene_125/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_125 {

// The same listing is read by scene_125_vram.h for the module's addresses, so an edit to it
// reaches both these rows and the vram names the scripts use.
#define GAME_LISTING "game/scene_125/scene_125_routines.def"
#define GAME_LISTING_FILE kFile
// Matches the function declared in scene_125.h; rename both together.
#define GAME_LISTING_ROWS scene_125_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_125
