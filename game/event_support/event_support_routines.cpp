// Code file 100's table of drivers, camera and shake routines: the rows of its listing.
#include "game/event_support/event_support.h"

#include "game/event_support/support_forms.h"
#include "game/script_library/library_forms.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/script_library.h"

namespace game::event_support {

#define GAME_LISTING "game/event_support/event_support_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS event_support_routines
#include "game/support/listing_rows.inc"

}  // namespace game::event_support
