// The script library's table (code file 25): the rows of its third listing, the
// effect families and scene 125's model effects.
#include "game/script_library/script_library.h"

#include "game/script_library/effect_forms.h"
#include "game/script_library/effect_spawners.h"
#include "game/script_library/library_forms.h"
#include "game/script_library/scene_125_effects.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::script_library {

#define GAME_LISTING "game/script_library/effect_objects_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS effect_objects_routines
#include "game/support/listing_rows.inc"

}  // namespace game::script_library
