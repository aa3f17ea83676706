#pragma once
// Game addresses of the core services (heap, resource table, angles, flags, images) that game code calls.
#include <cstdint>

#include "game/sdk/sdk_replaced.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define GAME_LISTING "game/core/core_routines.def"
#include "game/support/listing_vram.inc"
inline constexpr uint32_t sdk_cache_routine_a = sdk::osInvalDCache;
inline constexpr uint32_t sdk_cache_routine_b = sdk::osInvalICache;
}  // namespace game::vram
