// Scene 122's module table: the rows of its listing.
#include "game/scene_122/scene_122.h"

#include "game/scene_122/camera_script.h"
#include "game/scene_122/cast_scripts.h"
#include "game/scene_122/fade_script.h"
#include "game/scene_122/late_set_scripts.h"
#include "game/scene_122/light_scripts.h"
#include "game/scene_122/message_script.h"
#include "game/scene_122/part9_routines.h"
#include "game/scene_122/set_animation_scripts.h"
#include "game/scene_122/set_build_script.h"
#include "game/scene_122/set_part_scripts.h"
#include "game/scene_steps/routine_of.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_122 {

#define GAME_LISTING "game/scene_122/scene_122_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_122_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_122
