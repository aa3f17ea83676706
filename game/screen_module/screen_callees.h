#pragma once
// Code file 24's routines that the title calls or installs but that are not
// written yet: reached through the address lookup like any other routine.
#include <cstdint>

namespace game::screen_module::callee {
inline constexpr uint32_t area_menu_open = 0x801BF1A0;
inline constexpr uint32_t mode_menu_start = 0x801C40F8;
}  // namespace game::screen_module::callee
