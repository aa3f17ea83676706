#pragma once
// What one N64 controller reports to the game: the button word and the analog
// stick, composed from a player's controller profile and keyboard profile.

#include <cstdint>

namespace vuderuinput {

// N64 button bits.
inline constexpr uint16_t kN64ButtonA = 0x8000;
inline constexpr uint16_t kN64ButtonB = 0x4000;
inline constexpr uint16_t kN64ButtonZ = 0x2000;
inline constexpr uint16_t kN64ButtonStart = 0x1000;
inline constexpr uint16_t kN64DpadUp = 0x0800;
inline constexpr uint16_t kN64DpadDown = 0x0400;
inline constexpr uint16_t kN64DpadLeft = 0x0200;
inline constexpr uint16_t kN64DpadRight = 0x0100;
inline constexpr uint16_t kN64ButtonL = 0x0020;
inline constexpr uint16_t kN64ButtonR = 0x0010;
inline constexpr uint16_t kN64CUp = 0x0008;
inline constexpr uint16_t kN64CDown = 0x0004;
inline constexpr uint16_t kN64CLeft = 0x0002;
inline constexpr uint16_t kN64CRight = 0x0001;

// Buttons and stick (x right, y up, each -1 to 1) of one player. Every bound key,
// button and axis of both profiles contributes; the controller stick passes the
// joystick dead zone, the keyboard's stick keys do not. While a menu captures
// input (`is_ui_capturing_input`, input/ui_hooks.h) the game sees an idle
// controller. Always returns true.
bool get_n64_input(int player, uint16_t* buttons, float* x, float* y);

}  // namespace vuderuinput
