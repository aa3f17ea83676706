// Scene 104's module table: the rows of its listing.
#include "game/scene_104/scene_104.h"

#include "game/scene_104/cut1_camera.h"
#include "game/scene_104/cut1_cast.h"
#include "game/scene_104/cut1_closing.h"
#include "game/scene_104/cut1_model.h"
#include "game/scene_104/cut1_stage.h"
#include "game/scene_104/cut2_cast.h"
#include "game/scene_104/cut2_closing.h"
#include "game/scene_104/cut2_stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_104 {

// These names must be defined before listing_rows.inc is included below. scene_104_vram.h reads
// the same listing, so an edit to it reaches both the rows and the addresses.
#define GAME_LISTING "game/scene_104/scene_104_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_104_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_104
