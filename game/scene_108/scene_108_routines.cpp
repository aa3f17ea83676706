// Scene 108's module table: the rows of its listing.
#include "game/scene_108/scene_108.h"

#include "game/scene_108/camera.h"
#include "game/scene_108/fades.h"
#include "game/scene_108/kind41.h"
#include "game/scene_108/kind48.h"
#include "game/scene_108/kind87.h"
#include "game/scene_108/messages.h"
#include "game/scene_108/part_motion.h"
#include "game/scene_108/sounds.h"
#include "game/scene_108/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_108 {

// The same list also feeds scene_108_vram.h, so a row changed there changes both the table and the
// addresses.
#define GAME_LISTING "game/scene_108/scene_108_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay the name that scene_108.h declares, and be defined before listing_rows.inc is included
// below.
#define GAME_LISTING_ROWS scene_108_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_108
