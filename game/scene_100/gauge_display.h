#pragma once
// The gauge display of the four-member cast's cut: a label image and a row of
// ticks that grows with the scene clock, a display list written command by
// command into the library's buffer of the frame until 3.4 s.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::scene_100 {

// Actor 5's display-list words and buffers in the library, and the module's tick period.
namespace gauge {
inline constexpr uint32_t kWritePointer = 0x801DABE8;
inline constexpr uint32_t kBuffers[2] = {0x801E0D10, 0x801E0F10};
inline constexpr uint32_t kBufferBytes = 0x200;  // 64 commands
inline constexpr uint32_t kLibraryList = 0x801DAC10;
inline constexpr uint32_t kTickPeriod = 0x801FC000;  // a double: microseconds per tick
inline constexpr uint32_t kImageKind = 165;
inline constexpr uint64_t kEnd = 3'400'000;
}  // namespace gauge

// gauge_display_step: the frame's list; returns 2, or 3 once the clock reaches 3.4 s.
void gauge_display_step(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::scene_100
