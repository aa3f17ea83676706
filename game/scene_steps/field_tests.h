#pragma once
// Triggers on a field's own value: a float field truncated toward zero (as the
// game's trunc.w.s gives it: NaN and values out of range read 0x7FFFFFFF)
// compared with an integer. The field is reached as every target is (its
// words read again, a missing one reported once for the step: the test fails).
#include "game/scene_steps/step_forms.h"

namespace game::steps {

struct FieldAtLeast {  // trunc(field) >= limit, signed
    static constexpr int role = kTest;
    Target target;
    int32_t limit;
};

bool test(uint8_t* rdram, vuderu_context* ctx, const FieldAtLeast& t);

constexpr FieldAtLeast field_at_least(Target t, int32_t limit) {
    if (t.width != Width::f32) throw "a float field";
    return {.target = t, .limit = limit};
}

// A field scrolled with wrap: when it reads `limit` or more (truncated), it
// becomes `wrap` first; then `by` is added in single precision.
constexpr auto wrap_scroll(Target t, int32_t limit, Val wrap, Val by) {
    return otherwise_do(if_then(field_at_least(t, limit), set(t, wrap)), add(t, by));
}

}  // namespace game::steps
