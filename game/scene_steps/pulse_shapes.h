#pragma once
// The values of the mirrored pulses the later scenes run on their own words
// (module_forms.h): the ambient's, r = 87 f + 40 and g = b = 215 f + 40 as
// scene_ambient_set(r, g, g); support part 2's colour-1 alpha (its compact
// record's +0x4B, through actor 3's table and part count), f x 255.
#include "game/scene_steps/scene_shapes.h"

namespace game::steps::shapes {

inline constexpr RampTargets kAmbientPulseValues = ramp_call(sv::scene_ambient_set, 40.0f, 87.0f, 40.0f, 215.0f, 40.0f, 215.0f);
inline constexpr RampTargets kPart2AlphaValues =
    recipe(Recipe::product, ramp_to(driver_part(kActor3Pair, 2, 0x30, 0x4B, Width::u8), 0.0f, 255.0f));

}  // namespace game::steps::shapes
