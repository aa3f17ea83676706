// The five-member cast's cut's actors: the rows of their listing.
#include "game/scene_100/cast5_actors.h"

#include "game/scene_100/cast5_cast.h"
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_sounds.h"
#include "game/scene_100/cast5_stage.h"
#include "game/scene_100/scene_100.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_100 {

#define GAME_LISTING "game/scene_100/cast5_actors_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS cast5_actors_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_100
