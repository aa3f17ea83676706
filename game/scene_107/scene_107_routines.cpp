// Scene 107's module table: the rows of its listing.
#include "game/scene_107/scene_107.h"

#include "game/scene_107/long_camera.h"
#include "game/scene_107/long_fades.h"
#include "game/scene_107/long_kind283.h"
#include "game/scene_107/long_kind41.h"
#include "game/scene_107/long_kind52.h"
#include "game/scene_107/long_messages.h"
#include "game/scene_107/long_stage.h"
#include "game/scene_107/short_camera.h"
#include "game/scene_107/short_effects.h"
#include "game/scene_107/short_fades.h"
#include "game/scene_107/short_kind41.h"
#include "game/scene_107/short_kind52.h"
#include "game/scene_107/short_messages.h"
#include "game/scene_107/short_stage.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_107 {

// These macros are the inputs of listing_rows.inc, so they have to be defined before it is
// included. The include stays inside the namespace, where kFile (33) and the script tables of the
// headers above are found unqualified.
#define GAME_LISTING "game/scene_107/scene_107_routines.def"
#define GAME_LISTING_FILE kFile
// The name has to match the function declared in scene_107.h.
#define GAME_LISTING_ROWS scene_107_routines
#define GAME_LISTING_SCRIPTS
#include "game/support/listing_rows.inc"

}  // namespace game::scene_107
