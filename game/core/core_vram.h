#pragma once
// Game addresses of the core services (heap, resource table, angles, flags, images) that game code calls.
#include <cstdint>

#include "game/sdk/sdk_replaced.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/core/core_routines.def"
#undef ROUTINE
#undef FAMILY
inline constexpr uint32_t sdk_cache_routine_a = sdk::osInvalDCache;
inline constexpr uint32_t sdk_cache_routine_b = sdk::osInvalICache;
// Routines of the message and text system that game code calls but that are not
// written yet (calls reach them through the lookup; tests fake them). They move
// into the listing when they are written.
inline constexpr uint32_t message_start_if_idle = 0x80017990;
inline constexpr uint32_t text_box_set = 0x8001A804;
inline constexpr uint32_t text_print = 0x8001B204;
inline constexpr uint32_t label_print = 0x8001DFFC;
}  // namespace game::vram
