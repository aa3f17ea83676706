#pragma once
// The 64-bit hash that names a texture decoded from TMEM. Versions 0 to 5 differ
// in which bytes they cover (packs made with older versions keep working); 5 is
// the one draw processing uses.
#include <cstdint>

#include "renderer/textures/texture.h"

namespace VE64 {

inline constexpr uint32_t kTMEMHashVersion = 5;

// `tmem` holds the 4096 bytes of TMEM. `tlut` is the TLUT bits (0: no palette).
uint64_t hashTMEM(const uint8_t* tmem, const LoadTile& loadTile, uint32_t width, uint32_t height, uint32_t tlut,
                  uint32_t version);

}  // namespace VE64
