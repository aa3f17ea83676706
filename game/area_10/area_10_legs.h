#pragma once
// Code file 14's countdown states, as its listing gives them.
#include "game/area_modules/countdown_leg.h"

namespace game::area_10::legs {
namespace am = ::game::area_modules;

// The sinking lift's descent: 0.5 a frame for 161 frames, sound 322.
inline constexpr am::CountdownLeg sinking_descent{"func_8024118C_111CD7C", 0x8024118C, 0x94, nullptr,
                                                  {{am::PartMove::kY, 0, 0.5, 0, -1}, {}}, 322, -1, -1, 0.0f, 0,
                                                  0x80241200};

}  // namespace game::area_10::legs
