#pragma once
// The resource loader's record in the kernel state (0x8008D550..0x8008D5AF): the
// fields the main segment's loader reads and writes; the kernel's streaming and
// asset-list steps share the rest.
#include <cstdint>

namespace game::loader_record {
inline constexpr uint32_t kAsync = 0x8008D550;        // u8, 1 from begin until reset
inline constexpr uint32_t kStream0 = 0x8008D554;      // word of stream progress
inline constexpr uint32_t kDestination = 0x8008D558;  // word, 0 = not chosen yet
inline constexpr uint32_t kStreamByte0 = 0x8008D55C;  // two bytes of stream progress
inline constexpr uint32_t kProgress0 = 0x8008D560;    // four words of stream and list progress
inline constexpr uint32_t kPollState = 0x8008D570;    // u8: 0 look up, 1 stream, 2 asset list
inline constexpr uint32_t kByte71 = 0x8008D571;
inline constexpr uint32_t kLoaded = 0x8008D574;       // word, address of the loaded file
inline constexpr uint32_t kAssetStep = 0x8008D578;    // u8, asset-list step in progress
inline constexpr uint32_t kBudget = 0x8008D57C;       // word, bytes per call (unsigned)
inline constexpr uint32_t kByte9C = 0x8008D59C;
inline constexpr uint32_t kToCodeBuffer = 0x8008D5AF; // u8: stream into the reserved code buffer
}  // namespace game::loader_record
