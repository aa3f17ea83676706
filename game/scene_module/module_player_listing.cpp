// Code file 56's the player's hits, interaction, posture spot, markers, sparks and pickup: the rows of module_player.def.
#include "game/scene_module/scene_module.h"

#include "game/scene_module/module_records.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_module {

#define GAME_LISTING "game/scene_module/module_player.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS module_player_routines
#include "game/support/listing_rows.inc"

}  // namespace game::scene_module
