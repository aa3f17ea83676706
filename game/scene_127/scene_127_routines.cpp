// Scene 127's module table: the rows of its listing.
#include "game/scene_127/scene_127.h"

#include "game/scene_127/camera_script.h"
#include "game/scene_127/cast_script.h"
#include "game/scene_127/effect_scripts.h"
#include "game/scene_127/kind286_script.h"
#include "game/scene_127/kind45_script.h"
#include "game/scene_127/light_script.h"
#include "game/scene_127/message_script.h"
#include "game/scene_127/pulse_script.h"
#include "game/scene_127/set_build_script.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_127 {

#define GAME_LISTING "game/scene_127/scene_127_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_127_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_127
