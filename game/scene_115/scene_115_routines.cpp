// Scene 115's module table: the rows of its listing.
#include "game/scene_115/scene_115.h"

#include "game/scene_115/camera.h"
#include "game/scene_115/cast.h"
#include "game/scene_115/closing.h"
#include "game/scene_115/effects.h"
#include "game/scene_115/lights.h"
#include "game/scene_115/props.h"
#include "game/scene_115/stage.h"
#include "game/scene_steps/module_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_115 {

// The listing that scene_115_vram.h also names, so an edit to it reaches both the rows and the
// addresses; the macros must stand before the include below.
#define GAME_LISTING "game/scene_115/scene_115_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay the same name as the function declared in scene_115.h.
#define GAME_LISTING_ROWS scene_115_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_115
