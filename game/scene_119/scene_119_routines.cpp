// Scene 119's module table: the rows of its listing.
#include "game/scene_119/scene_119.h"

#include "game/scene_119/cut1_camera.h"
#include "game/scene_119/cut1_cast.h"
#include "game/scene_119/cut1_closing.h"
#include "game/scene_119/cut1_stage.h"
#include "game/scene_119/cut2_camera.h"
#include "game/scene_119/cut2_cast.h"
#include "game/scene_119/cut2_closing.h"
#include "game/scene_119/cut2_kind47.h"
#include "game/scene_119/cut2_stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_119 {

// The same listing also feeds scene_119_vram.h, so an edit to its rows reaches both; these macros
// must be defined before the include below reads them.
#define GAME_LISTING "game/scene_119/scene_119_routines.def"
#define GAME_LISTING_FILE kFile
// Has to stay spelled like the function scene_119.h declares, which returns the rows as a span of
// spans.
#define GAME_LISTING_ROWS scene_119_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_119
