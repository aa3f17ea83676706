#pragma once
// The game's timers: armed on a game thread, kept in expiry order by the
// "Timer Thread", which posts each timer's message when it expires.
#include <cstdint>

namespace n64os {

// OSTimer fields the emulation uses (offsets as the game sees them). The two
// 64-bit fields hold host 64-bit values in their 8-byte slots.
inline constexpr uint32_t kTimerInterval = 0x08;
inline constexpr uint32_t kTimerValue = 0x10;
inline constexpr uint32_t kTimerQueue = 0x18;
inline constexpr uint32_t kTimerMessage = 0x1C;

// Value = now + (countdown, or interval when countdown is 0), in ticks.
int32_t set_timer(uint8_t* rdram, uint32_t timer, uint64_t countdown, uint64_t interval, uint32_t queue,
                  uint32_t message);
int32_t stop_timer(uint8_t* rdram, uint32_t timer);

void init_timers(uint8_t* rdram);
void stop_timers();

}  // namespace n64os
