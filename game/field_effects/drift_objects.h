#pragma once
// Drift objects: one-part models made from the 28-byte rows of code file 9's
// data that drift, grow and fade until their alpha runs out. The two per-frame
// states are rows of one form.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_effects {

// Each frame: move by the velocity, grow by the step when `grow`, speed up,
// fade; freezes while the player-state bit 0x10 is set.
void drift_object_step(uint8_t* rdram, vuderu_context* ctx, bool grow);

namespace drift {
inline constexpr uint32_t kRows = 0x801E2118, kRowBytes = 28;
inline constexpr uint32_t kTemplateFirst = 0x801E2070;  // row 0 and every remembered-colour object
inline constexpr uint32_t kTemplateOther = 0x801E2084;
inline constexpr uint32_t kPartTemplate = 0x80164F40;   // main segment, 16 bytes
inline constexpr uint32_t kGrowth = 0x801E4008;         // f64, scale step of the growing state
// Remembered colours, one byte each: colour, environment colour, alpha, alpha step.
inline constexpr uint32_t kColour[3] = {0x801E20F8, 0x801E20FC, 0x801E2100};
inline constexpr uint32_t kEnvColour[3] = {0x801E2104, 0x801E2108, 0x801E210C};
inline constexpr uint32_t kAlpha = 0x801E2110, kAlphaStep = 0x801E2114;
inline constexpr uint32_t kEnvBlock = 0x801BCB22;  // the field's environment colour, 3 bytes
// Object fields.
inline constexpr uint32_t velocity = 0x40, row = 0x90, flags = 0x91, alpha_step = 0x92, acceleration = 0x94;
}  // namespace drift

}  // namespace game::field_effects
