#pragma once
// Code file 16's lift platform set-ups, as its listing gives them.
#include "game/area_30/lift_sequence.h"
#include "game/vram/area_30.h"

namespace game::area_30::lift {

inline constexpr PlatformSetUp controller_setup{0xC20, 30.0f, true, vram::lift_controller_run};
inline constexpr PlatformSetUp second_platform_setup{0xC00, 0.0f, false, vram::lift_platform_update};

}  // namespace game::area_30::lift
