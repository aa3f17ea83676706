#pragma once
// The render-state display lists of the main segment's data that model parts
// select by their render mode; only their addresses are used.
#include <cstdint>

namespace game::main_data {
inline constexpr uint32_t kRenderList20 = 0x8017AD28;
inline constexpr uint32_t kRenderList2 = 0x8017AE10;
inline constexpr uint32_t kRenderList1 = 0x8017AE98;
inline constexpr uint32_t kRenderList19 = 0x8017AF38;
inline constexpr uint32_t kRenderList21 = 0x8017AF90;
inline constexpr uint32_t kRenderList14 = 0x8017B330;
inline constexpr uint32_t kRenderList15 = 0x8017B388;
inline constexpr uint32_t kRenderList18 = 0x8017B4A0;
}  // namespace game::main_data
