#pragma once
// Forms on a field's own value. Triggers: a float field truncated toward zero
// (as the game's trunc.w.s gives it: NaN and values out of range read
// 0x7FFFFFFF) at least an integer; a float field below a value. Actions: a
// float field multiplied by a value, or raised by a product, in single
// precision; a field's bits copied into a word; a field lowered from a start
// kept in a float word to an end over a timed segment. The field is reached
// as every target is (its words read again, a missing one reported once for
// the step: the test fails, the write is skipped).
#include "game/scene_steps/step_forms.h"

namespace game::steps {

struct FieldAtLeast {  // trunc(field) >= limit, signed
    static constexpr int role = kTest;
    Target target;
    int32_t limit;
};
struct FieldBelow {  // field < v (false for NaN)
    static constexpr int role = kTest;
    Target target;
    Val v;
};
struct ScaleField {  // field = field x v
    static constexpr int role = kAction;
    Target target;
    Val v;
};
struct AddProduct {  // field = field + v x k, the product rounded first
    static constexpr int role = kAction;
    Target target;
    Val v, k;
};
struct CopyField {  // the word at `to` = the field's bits
    static constexpr int role = kAction;
    Target from;
    uint32_t to;
};
// The segment of ClockInterp (u kept in double) for one float field with
// A = the float in `start_word` widened and R = end - A, both in double.
struct LowerFrom {
    static constexpr int role = kAction;
    uint32_t divisor;
    DVal bias, length;
    Target target;
    uint32_t start_word;
    double end;
};

bool test(uint8_t* rdram, vuderu_context* ctx, const FieldAtLeast& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const FieldBelow& t);
void act(uint8_t* rdram, vuderu_context* ctx, const ScaleField& a);
void act(uint8_t* rdram, vuderu_context* ctx, const AddProduct& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CopyField& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LowerFrom& a);

constexpr Target float_field(Target t) {
    if (t.width != Width::f32) throw "a float field";
    return t;
}
constexpr FieldAtLeast field_at_least(Target t, int32_t limit) { return {.target = float_field(t), .limit = limit}; }
constexpr FieldBelow field_below(Target t, Val v) { return {.target = float_field(t), .v = v}; }
constexpr ScaleField scale(Target t, Val v) { return {.target = float_field(t), .v = v}; }
constexpr AddProduct add_product(Target t, Val v, Val k) { return {.target = float_field(t), .v = v, .k = k}; }
constexpr CopyField copy_field(Target from, uint32_t to) { return {.from = from, .to = to}; }
constexpr LowerFrom lower_from(uint32_t divisor, DVal bias, DVal length, Target t, uint32_t start_word, double end) {
    return {.divisor = divisor, .bias = bias, .length = length, .target = float_field(t), .start_word = start_word, .end = end};
}

// A field scrolled with wrap: when it reads `limit` or more (truncated), it
// becomes `wrap` first; then `by` is added in single precision.
constexpr auto wrap_scroll(Target t, int32_t limit, Val wrap, Val by) {
    return otherwise_do(if_then(field_at_least(t, limit), set(t, wrap)), add(t, by));
}
// A float field raised by a value and kept from falling below `floor`.
constexpr auto add_floored(Target t, Val by, float floor) {
    return otherwise_do(add(t, by), if_then(field_below(t, floor), set(t, floor)));
}

}  // namespace game::steps
