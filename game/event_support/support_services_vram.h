#pragma once
// Game addresses of code file 100's fades, messages, value sequences and sounds.
#include "game/support/listing.h"

namespace game::event_support::vram {
#define GAME_LISTING "game/event_support/support_services_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::event_support::vram
