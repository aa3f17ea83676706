#pragma once
// The values of the mirrored pulses the later scenes run on their own words
// (module_forms.h): the ambient's, r = 87 f + 40 and g = b = 215 f + 40 as
// scene_ambient_set(r, g, g); and on support part k (its compact record,
// through actor 3's table and part count): colour 1's alpha (+0x4B) f x 255;
// the bob, y (+0x08) the whole byte of 190 - 190 f; the growth, scale x, y and
// z (+0x18, +0x1C, +0x20) 4 f + 1; and a support part's alpha pulsed by
// direction.
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/scene_shapes.h"

namespace game::steps::shapes {

inline constexpr RampTargets kAmbientPulseValues = ramp_call(sv::scene_ambient_set, 40.0f, 87.0f, 40.0f, 215.0f, 40.0f, 215.0f);

constexpr RampTargets part_alpha_values(uint32_t k) {
    return recipe(Recipe::product, ramp_to(support_part_field(k, 0x4B, Width::u8), 0.0f, 255.0f));
}
constexpr RampTargets part_bob_values(uint32_t k) {
    return recipe(Recipe::whole_byte, ramp_to(support_part_field(k, 0x08), 190.0f, -190.0f));
}
constexpr RampTargets part_growth_values(uint32_t k) {
    return ramp_to(support_part_field(k, 0x18), 1.0f, 4.0f, support_part_field(k, 0x1C), 1.0f, 4.0f, support_part_field(k, 0x20),
                   1.0f, 4.0f);
}
inline constexpr RampTargets kPart2AlphaValues = part_alpha_values(2);
// Support part k's alpha pulsed on its counter and direction words (the
// direction the word after), 31 calls each way: rising the alpha values
// above, falling f x -255 + 255.
constexpr DirectionPulse alpha_pulse(uint32_t words, uint32_t k) {
    return pulse_by_direction(words, words + 4, 31, values_of(part_alpha_values(k)), values_of(ramp_to(support_alpha(k), 255.0f, -255.0f)));
}

}  // namespace game::steps::shapes
