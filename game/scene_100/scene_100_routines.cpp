// Scene 100's module table: the rows of its listing.
#include "game/scene_100/scene_100.h"

#include "game/scene_100/cast4_camera_script.h"
#include "game/scene_100/cast4_cast_scripts.h"
#include "game/scene_100/cast4_fade_scripts.h"
#include "game/scene_100/cast4_light_script.h"
#include "game/scene_100/cast4_part_scripts.h"
#include "game/scene_100/cast4_setup_scripts.h"
#include "game/scene_100/cast4_sound_script.h"
#include "game/scene_100/cast5_camera_script.h"
#include "game/scene_100/cast5_light_script.h"
#include "game/scene_100/gauge_script.h"
#include "game/scene_100/opening_scripts.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_100 {

#define GAME_LISTING "game/scene_100/scene_100_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_100_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_100
