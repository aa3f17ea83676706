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

// The kind-248 actor's viewed states.
using Viewed = kind_248::ViewedLeg;
// The departure's walk: +0x94 counted frames, sound 1640 (odd variants) or
// 1643 (even), then the last animation.
inline constexpr Viewed departure_walk{"func_80245290_1120E80", 0x80245290, 0x8024A71C, 1111, Viewed::kEyePoint, 3.0f,
                                       0, 0, kind_248::kWalkRef, 0, true, 1640, 1643, 0, 0, 0, 0, false, 0x8024541C};
// The departure's last animation (odd variants 0x802484B8, even 0x802484AC),
// then 4 in the handshake byte and the final state.
inline constexpr Viewed departure_last{"func_8024541C_112100C", 0x8024541C, 0x8024A754, 1143, Viewed::kEyePoint, 3.0f,
                                       0, 0, kind_248::kRestRef, kind_248::kShowRef, false, 0, 0, 0, 0, 4, 0, false,
                                       0x802455D8};
// The fall path's second fixed view until the animation ends: +0x3E 25, the
// script's end, the final state.
inline constexpr Viewed fall_view{"func_80245D74_1121964", 0x80245D74, 0x8024A914, 1326, Viewed::kFixedView, 4.0f,
                                  0x8024AB30, 0x8024AB34, 0, 0, false, 0, 0, 0, 0, 0, 25, true, 0x802455D8};

// The walk-off's first states: variant 5 on flag 75, 7 after its delay, 8 at once.
inline constexpr kind_248::WalkOffStart walk_off_flag75{kind_248::WalkOffStart::kFlag75};
inline constexpr kind_248::WalkOffStart walk_off_delay{kind_248::WalkOffStart::kDelay};
inline constexpr kind_248::WalkOffStart walk_off_at_once{kind_248::WalkOffStart::kAtOnce};
// The walk-off's walk: +0x94 counted frames, sound 1643 at the actor.
inline constexpr Viewed walk_off_walk{"func_802460F0_1121CE0", 0x802460F0, 0x8024A984, 1401, Viewed::kEyePoint, 4.0f,
                                      0, 0, kind_248::kWalkRef, 0, true, 0, 0, 1643, 0x8024AB38, 0, 0, false, 0x80246280};
// The walk-off's last animation, then the final state.
inline constexpr Viewed walk_off_last{"func_80246280_1121E70", 0x80246280, 0x8024A9BC, 1420, Viewed::kEyePoint, 4.0f,
                                      0, 0, kind_248::kShowRef, 0, false, 0, 0, 0, 0, 0, 0, false, 0x802455D8};
// Variant 6 sinks 0.5 a frame for 161 frames after model_animate, sound 1640.
inline constexpr kind_248::VerticalLeg kind_248_sink{"func_80246478_1122068", 0x80246478, true, -0.5, 0, 1640,
                                                     0x80246510};
// Its low view until the resting animation ends.
inline constexpr Viewed sink_low_view{"func_80246510_1122100", 0x80246510, 0x8024A9F4, 1472, Viewed::kLowEye, 4.0f,
                                      0, 0, kind_248::kRestRef, 0, false, 0, 0, 0, 0, 0, 0, false, 0x8024664C};

}  // namespace game::area_10::legs
