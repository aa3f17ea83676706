// Scene 121's module table: the rows of its listing.
#include "game/scene_121/scene_121.h"

#include "game/scene_121/camera.h"
#include "game/scene_121/cast.h"
#include "game/scene_121/fades.h"
#include "game/scene_121/lights.h"
#include "game/scene_121/part4.h"
#include "game/scene_121/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_121 {

// Set ahead of the listing_rows.inc include, because the preprocessor reads that text with
// whatever macros are defined at that point.
#define GAME_LISTING "game/scene_121/scene_121_routines.def"
// Unqualified, so inside this namespace it means 47, not scene 120's 46.
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_121_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_121
