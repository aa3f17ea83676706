// The effect objects' start and step states: the fade, the delayed model
// effect, the random tint, the dark effect and the spread, each a start that
// gives the one compact part its frame sequence, render mode, display list and
// colour (often after a countdown) and a step that scales, fades and destroys.
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/state/state_forms.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace effect;

// F1, F2 (fade family); D1, D2 (spread family).
constexpr uint32_t kEffectFadeDrop = 0x8018CC28, kEffectFadeEnd = 0x8018CC30;
// The growth is a 64-bit double and the height a 32-bit float, so spread_effect_step has to read
// them with different loads.
constexpr uint32_t kEffectSpreadGrowth = 0x8018CD20, kEffectSpreadHeight = 0x8018CD28;

// set_part_animation(part 0, kind 3, entry).
void effect_part0_sequence(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t entry) {
    call(rdram, ctx, vram::set_part_animation, object, 0, 3, entry);
}
// set_model_animation(kind 1, entry 4, speed, byte 2).
void effect_model_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t object, float speed) {
    // The speed travels as its raw float bits, because the call takes its arguments as 32-bit
    // words.
    call_args(rdram, ctx, vram::set_model_animation, {object, 1, 4, f32_bits(speed), 2});
}
// Starts from the object's own first-part field, whereas effect_gathered_record takes the address
// of a part list and follows its first word. A step that uses both passes one limiter, so their
// reports share its allowance.
uint32_t effect_first_record(uint8_t* rdram, uint32_t object, const char* routine, cvlog::Limiter& said) {
    return compact(rdram, load_u32(rdram, object + kFirstPart), routine, said);
}
uint32_t effect_gathered_record(uint8_t* rdram, uint32_t parts, const char* routine, cvlog::Limiter& said) {
    return compact(rdram, load_u32(rdram, parts), routine, said);
}
void effect_set_scale(uint8_t* rdram, uint32_t rec, float x, float y, float z) {
    store_f32(rdram, rec + kScaleX, x);
    store_f32(rdram, rec + kScaleY, y);
    store_f32(rdram, rec + kScaleZ, z);
}
}  // namespace

// Sits still: objects whose parts need no per-frame work.
// (object_state_idle is a row of object_idle.)

// The starts of the fade, delayed, random tint and spread effects: one form,
// each a row of `EffectStart` (effect_objects.h).
void effect_start(uint8_t* rdram, vuderu_context* ctx, Site at, const EffectStart& e) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    // While the countdown runs nothing is written and the state does not change. The state moves
    // on only in the last line, after both records were found.
    if (e.countdown && counting_down(rdram, object)) return;
    // With alpha_first the alpha is stored even when it is 0, and before the colour list is built.
    // Without it the store waits until the end, and 0 means that the object's alpha is left alone.
    if (e.alpha_first) store_u8(rdram, object + kAlpha, e.object_alpha);
    effect_part0_sequence(rdram, ctx, object, e.sequence_entry);
    if (e.velocity) set_flag(rdram, object + kEffectFlags, kVelocityOn);
    if (e.model_speed != 0.0f) effect_model_animation(rdram, ctx, object, e.model_speed);
    const uint32_t first_part = load_u32(rdram, object + kFirstPart);
    const uint32_t first = present_or_skip(first_part, "effect start", at.vram, "part")
                               ? load_u32(rdram, first_part + kCompactRecord) : 0;
    // Leaving here or at the gathered record skips object_set_state, but the alpha, sequence,
    // velocity flag and model animation set above stay in place.
    if (first == 0) return;
    if (e.first_mode != 0) store_u32(rdram, first + kRenderMode, e.first_mode);
    // The prim colour list is built before the gathered part is looked at.
    const uint32_t list = e.list != 0 ? e.list
                                      : call_args(rdram, ctx, vram::prim_color_dl_build, {object, 255, 255, 255, 80}) | 0x60000000;
    const uint32_t gathered_part = load_u32(rdram, parts);
    const uint32_t gathered = present_or_skip(gathered_part, "effect start", at.vram, "gathered part")
                                  ? load_u32(rdram, gathered_part + kCompactRecord) : 0;
    if (gathered == 0) return;
    if (e.gathered_flags != 0) set_flag(rdram, gathered + kRenderMode, e.gathered_flags);
    // A list given by the row is stored as it stands; only a freshly built one has 0x60000000 ORed
    // in.
    store_u32(rdram, gathered + kListWord, list);
    // The priority belongs to the part itself, not to its compact record, hence first_part and not
    // first.
    if (e.first_priority != 0) store_u32(rdram, first_part + kPriorityWord, e.first_priority);
    switch (e.colour) {
        case EffectStart::Colour::none: break;
        case EffectStart::Colour::random_tint: {
            store_u8(rdram, first + kAlphaByte, 255);
            uint32_t r[6];
            for (uint32_t& v : r) v = call(rdram, ctx, vram::random_number, 31);
            const uint32_t to[6] = {kRed, kGreen, kBlue, kRed2, kGreen2, kBlue2};
            const uint32_t base[6] = {224, 224, 0, 224, 0, 0};
            // The bases leave room for a draw of up to 31: 224 + 31 = 255 still fits the byte. If
            // all six draws were 10, the first colour would be 234, 234, 10 and the second 234,
            // 10, 10.
            for (int i = 0; i < 6; ++i) store_u8(rdram, gathered + to[i], static_cast<uint8_t>(base[i] + r[i]));
            break;
        }
        case EffectStart::Colour::spread:
            set_colour1(rdram, first, 255, 80, 0, 128);
            // The scale starts from zero because spread_effect_step adds to the stored X and Z
            // instead of setting them.
            effect_set_scale(rdram, gathered, 0.0f, 0.0f, 0.0f);
            break;
    }
    if (!e.alpha_first && e.object_alpha != 0) store_u8(rdram, object + kAlpha, e.object_alpha);
    call(rdram, ctx, vram::object_set_state, object, e.next);
}

// Lowers the object's alpha by the drop from game data, rebuilds the colour list with the new
// value, and only then tests that same value against the end threshold. The list is therefore
// built on the last step too, just before the object is destroyed.
void fade_effect_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint8_t n = faded(load_u8(rdram, object + kAlpha), load_f64(rdram, kEffectFadeDrop));
    store_u8(rdram, object + kAlpha, n);
    call_args(rdram, ctx, vram::prim_color_dl_build, {object, 255, 255, 255, n});
    if (static_cast<double>(n) < load_f64(rdram, kEffectFadeEnd)) call(rdram, ctx, vram::object_destroy, object);
}

// Keeps no timer of its own: the object lives until the kEnded bit shows up in its second flag
// word.
void effect_wait_end_destroy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, object + kEffectFlags2) & kEnded) call(rdram, ctx, vram::object_destroy, object);
}

void dark_effect_start(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t first = sparkle_start(rdram, ctx, object, parts, GAME_REPORT_NAME(dark_effect_start), said);
    // On 0 the state is left unchanged, and neither the colour nor the scale is touched.
    if (first == 0) return;
    set_colour1(rdram, first, 0, 0, 0, 128);
    set_flag(rdram, object + kEffectFlags, kVelocityOn);
    effect_set_scale(rdram, load_u32(rdram, load_u32(rdram, parts) + kCompactRecord), 0.0f, 0.0f, 0.0f);
    // The growing is left to sparkle_grow_state, which takes over with the gathered part at zero
    // scale.
    call(rdram, ctx, vram::object_set_state, object, vram::sparkle_grow_state);
}

// Widens the gathered part in X and Z while fading the first part's record, so both records must
// exist before either is changed.
void spread_effect_step(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    const uint32_t gathered = effect_gathered_record(rdram, arg1(ctx), GAME_REPORT_NAME(spread_effect_step), said);
    const uint32_t first = effect_first_record(rdram, object, GAME_REPORT_NAME(spread_effect_step), said);
    if (first == 0 || gathered == 0) return;
    const double growth = load_f64(rdram, kEffectSpreadGrowth);
    // The sum is formed in double and rounded to float once; narrowing the growth first could give
    // a slightly different scale.
    store_f32(rdram, gathered + kScaleX, static_cast<float>(static_cast<double>(load_f32(rdram, gathered + kScaleX)) + growth));
    store_f32(rdram, gathered + kScaleZ, static_cast<float>(static_cast<double>(load_f32(rdram, gathered + kScaleZ)) + growth));
    // The height is set, not accumulated, so a zero Y scale from the start is replaced on the
    // first step.
    store_f32(rdram, gathered + kScaleY, load_f32(rdram, kEffectSpreadHeight));
    const uint8_t alpha = load_u8(rdram, first + kAlphaByte);
    // An alpha of 0 has to be caught before the subtraction, since 0 - 15 would wrap to 241 in the
    // byte.
    if (alpha == 0) return static_cast<void>(call(rdram, ctx, vram::object_destroy, object));
    const uint8_t left = static_cast<uint8_t>(alpha - 15);
    store_u8(rdram, first + kAlphaByte, left);
    // Ends the effect once another full step of 15 no longer fits. From 128 the alpha runs 113,
    // 98, 83, 68, 53, 38, 23, 8, and the object is destroyed on the eighth step.
    if (left < 15) call(rdram, ctx, vram::object_destroy, object);
}

}  // namespace game
