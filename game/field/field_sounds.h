#pragma once
// The field's sound request (fields of the game state record) and the form of
// its two delayed modes.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field {

namespace sound {
inline constexpr uint32_t kMode = 0x801BBE0C;     // u16, 0..5 (0: nothing pending)
inline constexpr uint32_t kWord = 0x801BBE10;     // u32, the request's word
inline constexpr uint32_t kCleared = 0x801BBE14;  // u16, cleared by each request and when a delay fires
inline constexpr uint32_t kDelay = 0x801BBE16;    // s16, frames left in modes 2 and 5
inline constexpr uint32_t kId = 0x801BBE18;       // u16, the sound
inline constexpr uint32_t kModeTable = 0x80217120;  // six words of the file's data: the routine per mode
}  // namespace sound

// Modes 2 and 5: the delay counted down; at 0 the id plays through `driver`
// (`sound_play` or `sound_play_grouped`) and the request ends.
void field_sound_delay(uint8_t* rdram, vuderu_context* ctx, uint32_t driver);

}  // namespace game::field
