#pragma once
// Code file 14's countdown states, as its listing gives them.
#include "game/area_10/kind_248.h"
#include "game/area_modules/countdown_leg.h"

namespace game::area_10::legs {
namespace am = ::game::area_modules;

// The sinking lift's descent: 0.5 a frame for 161 frames, sound 322.
inline constexpr am::CountdownLeg sinking_descent{"func_8024118C_111CD7C", 0x8024118C, 0x94, nullptr,
                                                  {{am::PartMove::kY, 0, 0.5, 0, -1}, {}}, 322, -1, -1, 0.0f, 0,
                                                  0x80241200};

// The kind-248 actor's rise: the module's double a frame for 301 frames, then
// the wait for flag 72.
inline constexpr kind_248::VerticalLeg kind_248_rise{"func_80243488_111F078", 0x80243488, false, 0.0, kind_248::kRise,
                                                     0, 0x80243510};

}  // namespace game::area_10::legs
