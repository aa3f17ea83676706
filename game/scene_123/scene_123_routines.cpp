// Scene 123's module table: the rows of its listing.
#include "game/scene_123/scene_123.h"

#include "game/scene_123/camera.h"
#include "game/scene_123/kind41.h"
#include "game/scene_123/kind45.h"
#include "game/scene_123/kind47.h"
#include "game/scene_123/fades.h"
#include "game/scene_123/lights.h"
#include "game/scene_123/messages.h"
#include "game/scene_123/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_123 {

#define GAME_LISTING "game/scene_123/scene_123_routines.def"
#define GAME_LISTING_FILE kFile
// Must match the function name declared in scene_123.h.
#define GAME_LISTING_ROWS scene_123_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_123
