// The late shrink: one part that keeps its size for 20 frames, then shrinks
// to nothing at the end of the duration. (The scale and fade-scale classes
// are rows of the forms in effect_class_forms.h.)
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/support/routine.h"
#include "game/vram/field_effects.h"

namespace game::field_effects {

void effect_late_shrink_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const int32_t age = load_u16(rdram, effect + effect::age), duration = load_u16(rdram, effect + effect::duration);
    if (age > 20) {
        // A duration of 20 divides by zero in the last run; the IEEE result is stored and never drawn.
        const double s = ((duration - age) / (duration - 20.0)) * load_f32(rdram, effect + effect::size);
        const uint32_t n = effect_part_count(rdram, effect);
        for (uint32_t i = 0; i < n; ++i)
            if (const uint32_t state = effect_part_state(rdram, table, i, "effect_late_shrink_step", vram::effect_late_shrink_step))
                effect_uniform_scale(rdram, state, static_cast<float>(s));
    }
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
