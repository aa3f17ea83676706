#pragma once
// Game addresses of the sound driver's routines (the audio thread, the sample DMA
// cache, the driver tick, the request queues and the 20-track sequencer). The
// synthesizer's are in game/sdk_audio/sdk_audio_vram.h, the kernel's in
// game/kernel/kernel_vram.h.
#include <cstdint>

#include "game/kernel/kernel_vram.h"
#include "game/sdk_audio/sdk_audio_vram.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define GAME_LISTING "game/sound/sound_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::vram
