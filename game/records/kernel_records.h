#pragma once
// The kernel's words every layer reads: the kernel state, its pools and stacks,
// the draw pass's words, and the fields of an object and of a part.
#include <cstdint>

namespace game::kernel {
inline constexpr uint32_t kKernelState = 0x800892B0;
inline constexpr uint32_t kObjectRoot = 0x80089378;  // kernel_state + 0xC8
inline constexpr uint32_t kPartRoot = 0x8008942C;    // kernel_state + 0x17C
inline constexpr uint32_t kObjectFreeHead = kKernelState + 0xAC;
inline constexpr uint32_t kPartFreeHead = kKernelState + 0xB0;
inline constexpr uint32_t kStateCount = kKernelState + 0xB4;        // u16
inline constexpr uint32_t kCompactCount = kKernelState + 0xB6;      // u16
inline constexpr uint32_t kStatePool = kKernelState + 0xB8;
inline constexpr uint32_t kCompactPool = kKernelState + 0xBC;
inline constexpr uint32_t kStateInUse = kKernelState + 0xC0;
inline constexpr uint32_t kCompactInUse = kKernelState + 0xC4;
inline constexpr uint32_t kPassStop = kKernelState + 0x1BC;         // u8
inline constexpr uint32_t kMatricesPerFrame = kKernelState + 0x90;  // u16
inline constexpr uint32_t kFrameIndex = kKernelState + 0x9C;        // s16
inline constexpr uint32_t kNoDepthClear = kKernelState + 0x9E;      // s16
inline constexpr uint32_t kNoColorClear = kKernelState + 0xA0;      // s16
inline constexpr uint32_t kNoLayers = kKernelState + 0xA4;          // s16
inline constexpr uint32_t kMatrixBuffer0 = 0x800792F0;
inline constexpr uint32_t kMatrixBuffer1 = 0x80089338;
inline constexpr uint32_t kObjectsMark = 0x80043394;
inline constexpr uint32_t kObjectsMarkValue = 0x43781902;
inline constexpr uint32_t kObjectCapacity = 0x80043398;  // u16
inline constexpr uint32_t kPassNext = 0x8008D5D0;
inline constexpr uint32_t kPassCurrent = 0x8008D5D4;
inline constexpr uint32_t kPassStack = 0x8008D5D8;     // 100 words, also the draw pass's
inline constexpr uint32_t kObjectStack = 0x8008D768;   // 100 words
inline constexpr uint32_t kPartStack = 0x8008D8F8;     // 100 words
inline constexpr uint32_t kGatheredParts = 0x8008DA88; // 100 words
inline constexpr uint32_t kStackWords = 100;
inline constexpr uint32_t kDisplayListPtr = 0x8008D5BC;
inline constexpr uint32_t kDrawState = 0x8008D548;
inline constexpr uint32_t kAlloc16Current = 0x8008D5C0, kAlloc16End = 0x8008D5C4;
inline constexpr uint32_t kAlloc64Current = 0x8008D5C8, kAlloc64End = 0x8008D5CC;

// Object record (180 bytes) and part record (52 bytes) fields.
namespace obj {
inline constexpr uint32_t next = 0x00, prev = 0x04, child = 0x08, parent = 0x0C, type = 0x10,
                          priority = 0x14, routine_a = 0x18, state = 0x1C, routine_c = 0x20,
                          first_part = 0x24, flags = 0x28, user = 0x2C, size = 180, user_size = 136;
}
namespace part {
inline constexpr uint32_t next = 0x00, prev = 0x04, child = 0x08, parent = 0x0C, owner_next = 0x10,
                          owner_prev = 0x14, owner = 0x18, draw_word = 0x1C, id = 0x20, visible = 0x22,
                          priority = 0x24, layers = 0x28, kind = 0x2A, state = 0x2C, compact = 0x30,
                          size = 52, state_size = 184, compact_size = 80;
}
}  // namespace game::kernel
