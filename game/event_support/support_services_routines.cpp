// Code file 100's services to the scene steps: the rows of its second listing.
#include "game/event_support/support_services.h"

#include "game/event_support/event_support.h"
#include "game/support/family.h"
#include "game/support/listing.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/sound.h"

namespace game::event_support {

#define GAME_LISTING "game/event_support/support_services_routines.def"
#define GAME_LISTING_FILE kFile
#define GAME_LISTING_ROWS support_services_routines
#include "game/support/listing_rows.inc"

}  // namespace game::event_support
