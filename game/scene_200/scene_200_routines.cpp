// Code file 54's table: the rows of its listing.
#include "game/scene_200/camera_moves.h"
#include "game/scene_200/dialogue_lines.h"
#include "game/scene_200/effects.h"
#include "game/scene_200/scene_200.h"
#include "game/scene_200/stages.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_200 {

#define GAME_LISTING "game/scene_200/scene_200_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_200_routines
#include "game/support/listing_rows.inc"

}  // namespace game::scene_200
