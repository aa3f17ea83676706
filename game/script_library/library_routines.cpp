// The script library's table (code file 25): the rows of its first listing.
#include "game/script_library/script_library.h"

#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/state/state_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/script_library.h"

namespace game::script_library {

#define GAME_LISTING "game/script_library/library_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS library_routines
#include "game/support/listing_rows.inc"

}  // namespace game::script_library
