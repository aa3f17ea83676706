// Scene 118's module table: the rows of its listing.
#include "game/scene_118/scene_118.h"

#include "game/scene_118/burst_scripts.h"
#include "game/scene_118/camera_script.h"
#include "game/scene_118/dialogue_script.h"
#include "game/scene_118/fade_script.h"
#include "game/scene_118/kind328_script.h"
#include "game/scene_118/kind41_script.h"
#include "game/scene_118/kind45_script.h"
#include "game/scene_118/light_scripts.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/scene_118/stage_scripts.h"
#include "game/scene_118/support_flashes.h"
#include "game/scene_118/support_pulses.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_118 {

#define GAME_LISTING "game/scene_118/scene_118_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_118_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_118
