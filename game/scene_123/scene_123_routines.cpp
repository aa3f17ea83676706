// Scene 123's module table: the rows of its listing.
#include "game/scene_123/scene_123.h"

#include "game/scene_123/camera_script.h"
#include "game/scene_123/kind41_script.h"
#include "game/scene_123/kind45_script.h"
#include "game/scene_123/kind47_scripts.h"
#include "game/scene_123/fade_script.h"
#include "game/scene_123/light_scripts.h"
#include "game/scene_123/message_script.h"
#include "game/scene_123/set_scripts.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_123 {

#define GAME_LISTING "game/scene_123/scene_123_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_123_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_123
