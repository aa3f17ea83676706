// Scene 127's module table: the rows of its listing.
#include "game/scene_127/scene_127.h"

#include "game/scene_127/camera.h"
#include "game/scene_127/cast.h"
#include "game/scene_127/effects.h"
#include "game/scene_127/kind286.h"
#include "game/scene_127/kind45.h"
#include "game/scene_127/lights.h"
#include "game/scene_127/messages.h"
#include "game/scene_127/pulses.h"
#include "game/scene_127/stage_build.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_127 {

// scene_127_vram.h includes the same list, so an edit there reaches both the address names and
// these rows.
#define GAME_LISTING "game/scene_127/scene_127_routines.def"
#define GAME_LISTING_FILE kFile
// Must match the function declared in scene_127.h, and like the other macros here be defined
// before listing_rows.inc is included.
#define GAME_LISTING_ROWS scene_127_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_127
