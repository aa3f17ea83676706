// Scene 118's module table: the rows of its listing.
#include "game/scene_118/scene_118.h"

#include "game/scene_118/bursts.h"
#include "game/scene_118/camera.h"
#include "game/scene_118/dialogue.h"
#include "game/scene_118/fades.h"
#include "game/scene_118/kind328.h"
#include "game/scene_118/kind41.h"
#include "game/scene_118/kind45.h"
#include "game/scene_118/lights.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/scene_118/stage.h"
#include "game/scene_118/support_flashes.h"
#include "game/scene_118/support_pulses.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_118 {

// The macros are the parameters of listing_rows.inc, so they must be defined before it is
// included: which listing to read, the file number 44 from kFile, and scene_118_routines, the
// function scene_118.h declares. Keep that name equal to the declaration.
#define GAME_LISTING "game/scene_118/scene_118_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_118_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_118
