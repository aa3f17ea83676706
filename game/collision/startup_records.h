#pragma once
// The data of the start-up states and the Controller Pak screen.
#include <cstdint>

namespace game::startup {
inline constexpr uint32_t kStartHoldCount = 0x801BB600;   // u8
inline constexpr uint32_t kPad0Held = 0x80089476;         // pad record 0 +2
inline constexpr uint32_t kBootResourceList = 0x80162DE4;
inline constexpr uint32_t kStartHeldTemplate = 0x80163504;
inline constexpr uint32_t kResetTemplate = 0x80163518;
inline constexpr uint32_t kFollowingTemplate = 0x80162FC0; // the object after the boot and the pak screen
inline constexpr uint32_t kBootObjectType = 0x30000010;
inline constexpr uint32_t kMainHeap = 0x801BF1A0, kMainHeapSize = 0x1D0660;
// The pak screen's five bytes.
inline constexpr uint32_t kRedraw = 0x801BBAC4, kReread = 0x801BBAC5, kSelected = 0x801BBAC6,
                          kChoice = 0x801BBAC7, kFrames = 0x801BBAC8;
}  // namespace game::startup
