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
// A routine of the message system that game code calls but that is not written
// yet (calls reach it through the lookup; tests fake it). It moves into the
// listing when it is written.
inline constexpr uint32_t message_start_if_idle = 0x80017990;
}  // namespace game::vram
