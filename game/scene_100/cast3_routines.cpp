// Scene 100's module, the three-member cast's cut: the rows of cast3_routines.def.
#include "game/scene_100/cast3_camera.h"
#include "game/scene_100/cast3_cast.h"
#include "game/scene_100/cast3_fades_sounds.h"
#include "game/scene_100/cast3_lights.h"
#include "game/scene_100/cast3_parts.h"
#include "game/scene_100/scene_100.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_100 {

#define GAME_LISTING "game/scene_100/cast3_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS cast3_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_100
