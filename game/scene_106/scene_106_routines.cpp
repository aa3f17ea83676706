// Scene 106's module table: the rows of its listing.
#include "game/scene_106/scene_106.h"

#include "game/scene_106/camera.h"
#include "game/scene_106/closing.h"
#include "game/scene_106/dialogue.h"
#include "game/scene_106/kind45.h"
#include "game/scene_106/stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_106 {

// Unlike the step routines of scene 104's spins, it leaves v0 as it was.
void func_801E1BE0_124F2D0(uint8_t*, vuderu_context*) {}

// scene_106_vram.h includes this listing too, so changing an entry affects the addresses as well
// as the rows.
#define GAME_LISTING "game/scene_106/scene_106_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS scene_106_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_106
