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
struct CopyField {  // a field's bits into a module word or another field
    static constexpr int role = kAction;
    Target from, to;
};
// A float field compared with a value: an immediate or [A] in single
// precision, or the field widened to double against a double immediate or
// D(A). An unordered pair (a NaN) fails every comparison.
struct CompareWith {
    Val single{};
    DVal wide{};
    bool is_double = false;
    constexpr CompareWith(float f) : single(f) {}                 // NOLINT
    constexpr CompareWith(Val v) : single(v) {}                   // NOLINT
    constexpr CompareWith(double d) : wide(d), is_double(true) {}  // NOLINT
    constexpr CompareWith(DVal d) : wide(d), is_double(true) {}    // NOLINT
};
struct FieldCompare {
    static constexpr int role = kTest;
    Target target;
    Compare cmp;
    CompareWith v;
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
bool test(uint8_t* rdram, vuderu_context* ctx, const FieldCompare& t);
void act(uint8_t* rdram, vuderu_context* ctx, const LowerFrom& a);

constexpr Target float_field(Target t) {
    if (t.width != Width::f32) throw "a float field";
    return t;
}
constexpr FieldAtLeast field_at_least(Target t, int32_t limit) { return {.target = float_field(t), .limit = limit}; }
constexpr FieldBelow field_below(Target t, Val v) { return {.target = float_field(t), .v = v}; }
constexpr ScaleField scale(Target t, Val v) { return {.target = float_field(t), .v = v}; }
// The same product as the cast scripts name it: a member's scale times a float of the data.
constexpr ScaleField mul(Target t, Val v) { return scale(t, v); }
constexpr AddProduct add_product(Target t, Val v, Val k) { return {.target = float_field(t), .v = v, .k = k}; }
constexpr CopyField copy(Target from, Target to) {
    if ((from.width == Width::f32 || from.width == Width::u32) != (to.width == Width::f32 || to.width == Width::u32))
        throw "a word copied into a word";
    return {.from = from, .to = to};
}
constexpr CopyField copy_field(Target from, uint32_t to) { return copy(from, field_at(to, Width::u32)); }
constexpr FieldCompare field_compare(Target t, Compare cmp, CompareWith v) {
    if (cmp >= Compare::ult) throw "floats compare ordered";
    return {.target = float_field(t), .cmp = cmp, .v = v};
}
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
