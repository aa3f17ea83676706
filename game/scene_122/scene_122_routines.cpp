// Scene 122's module table: the rows of its listing.
#include "game/scene_122/scene_122.h"

#include "game/scene_122/camera.h"
#include "game/scene_122/cast.h"
#include "game/scene_122/fades.h"
#include "game/scene_122/late_stage.h"
#include "game/scene_122/lights.h"
#include "game/scene_122/messages.h"
#include "game/scene_122/part9_routines.h"
#include "game/scene_122/stage_animation.h"
#include "game/scene_122/stage_build.h"
#include "game/scene_122/stage_parts.h"
#include "game/scene_steps/routine_of.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_122 {

// The same .def is also read by scene_122_vram.h for the module's addresses, so an edit to the
// listing reaches both places.
#define GAME_LISTING "game/scene_122/scene_122_routines.def"
#define GAME_LISTING_FILE kFile
// Must stay the name scene_122.h declares, the function that returns the rows as a span of spans,
// one part per script.
#define GAME_LISTING_ROWS scene_122_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_122
