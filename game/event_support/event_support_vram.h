#pragma once
// Game addresses of code file 100's drivers, camera and shake routines.
#include "game/support/listing.h"

namespace game::event_support::vram {
#define GAME_LISTING "game/event_support/event_support_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::event_support::vram
