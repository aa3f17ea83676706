#pragma once
// The field light block (N64 Lights1 layout) in code file 9's data, the display
// list that applies it, and the close-up view's layer and slot.
#include <cstdint>

namespace game::field_effects {

inline constexpr uint32_t kFieldLights = 0x801E0CA0;       // 24 bytes
inline constexpr uint32_t kFieldLightsList = 0x801E0CB8;   // applies the block
inline constexpr uint32_t kAfterModelList = 0x8017B768;    // the main segment's, drawn after the model
namespace lights {
inline constexpr uint32_t ambient = 0x00, ambient_copy = 0x04, colour = 0x08, colour_copy = 0x0C, direction = 0x10;
inline constexpr uint32_t pads[] = {0x03, 0x07, 0x0B, 0x0F, 0x13};
}
inline constexpr uint16_t kCloseupLayer = 64, kFieldLayer = 0x1000;
inline constexpr uint32_t kCloseupSlot = 64;
inline constexpr uint32_t kPartExtraList = 0x34;  // part state word: an extra display list
inline constexpr uint32_t kSlotPartCount = 0x0C;   // actor slot record u16

}  // namespace game::field_effects
