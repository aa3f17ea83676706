// Scene 125's module table: the rows of its listing.
#include "game/scene_125/scene_125.h"

#include "game/scene_125/camera_script.h"
#include "game/scene_125/fade_script.h"
#include "game/scene_125/kind285_script.h"
#include "game/scene_125/kind328_script.h"
#include "game/scene_125/kind41_script.h"
#include "game/scene_125/kind45_script.h"
#include "game/scene_125/light_scripts.h"
#include "game/scene_125/message_script.h"
#include "game/scene_125/pulse_script.h"
#include "game/scene_125/set_scripts.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_125 {

#define GAME_LISTING "game/scene_125/scene_125_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_125_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_125
