// The colour fader and the sparkles: a fader subtracts its steps from its
// part's colour each frame; a sparkle fades out while its width and height
// pulse on a sine and a cosine of a running phase (set, or accumulated by the
// growing member).
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace effect {
// Shared opening of sparkle_setup and sparkle_delayed_setup. It returns the compact record of the
// object's first part, or 0 when either record is unavailable. By then the alpha level and the
// animation calls have already been applied, so a caller that stops on 0 and is run again repeats
// them.
uint32_t sparkle_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, const char* routine,
                       cvlog::Limiter& said) {
    store_u8(rdram, object + kAlpha, 248);
    call(rdram, ctx, vram::set_part_animation, object, 0, 3, 2);
    call(rdram, ctx, vram::set_root_part_entry_pointer, object, 1, 0);
    const uint32_t part = load_u32(rdram, object + kFirstPart);
    const uint32_t first = compact(rdram, part, routine, said);
    const uint32_t gathered = compact(rdram, load_u32(rdram, parts), routine, said);
    // Both records are checked before either is written, so a failure leaves neither half set up.
    if (first == 0 || gathered == 0) return 0;
    store_u32(rdram, first + kRenderMode, 0x0006000F);
    // The list is chosen for the object's first part but stored in the record of the first
    // gathered part.
    store_u32(rdram, gathered + kListWord, call(rdram, ctx, vram::part_mode_display_list, part));
    return first;
}

// Shifts a draw from random_number(200) down by 100 so that it spreads to both sides of zero: a
// draw of 0 gives -100, a draw of 150 gives 50.
double random_centred(uint8_t* rdram, vuderu_context* ctx) {
    return static_cast<double>(static_cast<float>(call(rdram, ctx, vram::random_number, 200))) - 100.0;
}

// The sparkles whose size accumulates: alpha level down by the step, the size
// factor grown below its limit, the phase stepped, width and height grown by
// (addend + factor x wave) x size factor, destroyed below the end level.
void accumulating_sparkle(uint8_t* rdram, vuderu_context* ctx, const Accumulating& p, cvlog::Limiter& said) {
    const uint32_t object = arg0(ctx);
    const uint32_t rec = compact(rdram, load_u32(rdram, arg1(ctx)), p.routine, said);
    // Without a record nothing has changed yet: level, phase and size stay as they were and the
    // object lives on.
    if (rec == 0) return;
    auto sparkle_d = [rdram](uint32_t at) { return load_f64(rdram, at); };
    // A result below zero comes out as 255, so the end level must be no smaller than the step.
    // With both at 4, a level of 7 drops to 3 and the test at the bottom destroys the object; with
    // a smaller end level the fade could jump past that test and start again from full.
    const uint8_t n = faded(load_u8(rdram, object + kAlpha), sparkle_d(p.drop));
    store_u8(rdram, object + kAlpha, n);
    store_u8(rdram, rec + kAlphaByte, n);
    // A limit address of 0 means there is no stored constant, and 1.0 is used.
    const double g = grow(rdram, object, p.limit != 0 ? sparkle_d(p.limit) : 1.0, sparkle_d(p.growth));
    int16_t phase = static_cast<int16_t>(load_s16(rdram, object + kPhase) + p.phase_step);
    // One subtraction is enough while the step is at most 360: 350 + 20 = 370 becomes 10, while
    // exactly 360 is kept.
    if (phase > 360) phase = static_cast<int16_t>(phase - 360);
    store_u16(rdram, object + kPhase, static_cast<uint16_t>(phase));
    const double sine = wave(rdram, ctx, vram::angle_sin, phase, sparkle_d(p.sin_div));
    const double sin_k = p.sin_k != 0 ? sparkle_d(p.sin_k) : 0.5, cos_k = p.cos_k != 0 ? sparkle_d(p.cos_k) : 0.5;
    // The wave term is added to the present width, unlike sparkle_state, which replaces it. With
    // addend 0.1, factor 0.5, sine 1 and size factor 0.5, the width gains 0.3 in this call.
    store_f32(rdram, rec + kScaleX,
              static_cast<float>(static_cast<double>(load_f32(rdram, rec + kScaleX)) + (sparkle_d(p.sin_add) + sin_k * sine) * g));
    const double cosine = wave(rdram, ctx, vram::angle_cos, phase, sparkle_d(p.cos_div));
    store_f32(rdram, rec + kScaleY,
              static_cast<float>(static_cast<double>(load_f32(rdram, rec + kScaleY)) + (sparkle_d(p.cos_add) + cos_k * cosine) * g));
    // Destruction comes last because the steps above still read and write the object and its
    // record.
    if (static_cast<double>(load_u8(rdram, object + kAlpha)) < sparkle_d(p.end)) call(rdram, ctx, vram::object_destroy, object);
}
}  // namespace effect

namespace {
using namespace effect;

// The main segment's doubles (the sparkle's y velocity a float).
struct SparkleData {
    static constexpr uint32_t vx_div = 0x8018CC38, vy = 0x8018CC40, vz_div = 0x8018CC48, drop = 0x8018CC50,
                              growth = 0x8018CC58, sin_div = 0x8018CC60, sin_k = 0x8018CC68, sin_add = 0x8018CC70,
                              cos_div = 0x8018CC78, cos_k = 0x8018CC80, cos_add = 0x8018CC88, end = 0x8018CC90;
};
double sparkle_d(uint8_t* rdram, uint32_t at) { return load_f64(rdram, at); }

// Alpha level minus the step (negative as 255), copied to the part; the new level.
uint8_t sparkle_fade_level(uint8_t* rdram, uint32_t object, uint32_t rec, double step) {
    // The new level goes to both the object, where the next call reads it, and the record;
    // sparkle_state also uses the returned value for its end test.
    const uint8_t n = faded(load_u8(rdram, object + kAlpha), step);
    store_u8(rdram, object + kAlpha, n);
    store_u8(rdram, rec + kAlphaByte, n);
    return n;
}

// Phase += step, above 360 reduced by 360.
int16_t sparkle_advance_phase(uint8_t* rdram, uint32_t object, int16_t step) {
    int16_t phase = static_cast<int16_t>(load_s16(rdram, object + kPhase) + step);
    if (phase > 360) phase = static_cast<int16_t>(phase - 360);
    store_u16(rdram, object + kPhase, static_cast<uint16_t>(phase));
    return phase;
}

}  // namespace

// Runs until the ended flag is set or alpha is smaller than its own step. Alpha 80 with a step of
// 8 reaches 0 after ten calls, and the eleventh destroys the object. An alpha step of 0 always
// passes the comparison, so then only the flag ends the fade.
void color_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    // Being static, the limiter is shared by all objects that run this routine.
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    const uint32_t rec = compact(rdram, load_u32(rdram, object + kFirstPart), GAME_REPORT_NAME(color_fade_state), said);
    if (rec == 0) return;
    const uint8_t alpha_step = load_u8(rdram, object + kSteps + 3);
    if ((load_u32(rdram, object + kEffectFlags2) & kEnded) == 0 && load_u8(rdram, rec + kAlphaByte) >= alpha_step) {
        // Only alpha is tested before subtracting. The other bytes wrap modulo 256, so their steps
        // must not use up their colour before alpha runs out.
        for (uint32_t i = 0; i < 4; ++i)
            store_u8(rdram, rec + kRed + i,
                     static_cast<uint8_t>(load_u8(rdram, rec + kRed + i) - load_u8(rdram, object + kSteps + i)));
        return;
    }
    call(rdram, ctx, vram::object_destroy, object);
}

void sparkle_setup(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    const uint32_t first = sparkle_start(rdram, ctx, object, arg1(ctx), GAME_REPORT_NAME(sparkle_setup), said);
    // The state is not changed on this path, so the object keeps its present routine.
    if (first == 0) return;
    set_colour1(rdram, first, 0xFF, 0x00, 0xFF, 0x80);
    set_flag(rdram, object + kEffectFlags, kVelocityOn);
    // The x and z velocities each take their own random draw, x first, while y is a fixed value
    // from the data segment.
    store_f32(rdram, object + kVelocity, static_cast<float>(random_centred(rdram, ctx) / sparkle_d(rdram, SparkleData::vx_div)));
    store_f32(rdram, object + kVelocity + 4, load_f32(rdram, SparkleData::vy));
    store_f32(rdram, object + kVelocity + 8, static_cast<float>(random_centred(rdram, ctx) / sparkle_d(rdram, SparkleData::vz_div)));
    // Zero size keeps the sparkle from showing at a stale scale before sparkle_state computes the
    // first one.
    store_f32(rdram, first + kScaleX, 0.0f);
    store_f32(rdram, first + kScaleY, 0.0f);
    call(rdram, ctx, vram::object_set_state, object, vram::sparkle_state);
}

void sparkle_state(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    const uint32_t rec = compact(rdram, load_u32(rdram, arg1(ctx)), GAME_REPORT_NAME(sparkle_state), said);
    if (rec == 0) return;
    const uint8_t level = sparkle_fade_level(rdram, object, rec, sparkle_d(rdram, SparkleData::drop));
    const float growth = grow(rdram, object, 1.0, sparkle_d(rdram, SparkleData::growth));
    const uint8_t blue = load_u8(rdram, rec + kBlue);
    // The zero test stops the fall only if blue lands exactly on 0, so it must start as a multiple
    // of 5: 255 gets there in 51 calls, whereas 3 would wrap to 254.
    if (blue != 0) store_u8(rdram, rec + kBlue, static_cast<uint8_t>(blue - 5));
    // At 10 a call, the pulse repeats every 36 calls.
    const int16_t phase = sparkle_advance_phase(rdram, object, 10);
    const double g = growth;
    const double sine = wave(rdram, ctx, vram::angle_sin, phase, sparkle_d(rdram, SparkleData::sin_div));
    // Width is computed afresh from the wave and the growth factor: addend 1, factor 0.5, sine -1
    // and growth 0.8 give 0.4.
    store_f32(rdram, rec + kScaleX, static_cast<float>((sparkle_d(rdram, SparkleData::sin_add) + sparkle_d(rdram, SparkleData::sin_k) * sine) * g));
    const double cosine = wave(rdram, ctx, vram::angle_cos, phase, sparkle_d(rdram, SparkleData::cos_div));
    store_f32(rdram, rec + kScaleY, static_cast<float>((sparkle_d(rdram, SparkleData::cos_add) + sparkle_d(rdram, SparkleData::cos_k) * cosine) * g));
    if (static_cast<double>(level) < sparkle_d(rdram, SparkleData::end)) call(rdram, ctx, vram::object_destroy, object);
}

void sparkle_delayed_setup(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    // Nothing is touched until the countdown has run out, so the parts are set up only once the
    // delay is over.
    if (counting_down(rdram, object)) return;
    const uint32_t first = sparkle_start(rdram, ctx, object, arg1(ctx), GAME_REPORT_NAME(sparkle_delayed_setup), said);
    if (first == 0) return;
    store_u8(rdram, first + kAlphaByte, 0x80);
    set_flag(rdram, object + kEffectFlags, kVelocityOn);
    store_f32(rdram, first + kScaleX, 0.0f);
    store_f32(rdram, first + kScaleY, 0.0f);
    // The object continues in swelling_particle_step, not in the sparkle_state that sparkle_setup
    // selects.
    call(rdram, ctx, vram::object_set_state, object, vram::swelling_particle_step);
}

void sparkle_grow_state(uint8_t* rdram, vuderu_context* ctx) {
    // The zero entries are not read as addresses; accumulating_sparkle substitutes 0.5 for the
    // wave factors. The phase step of 20 gives a full pulse in 18 calls.
    static constexpr Accumulating kGrow{GAME_REPORT_NAME(sparkle_grow_state), 0x8018CCE0, 0x8018CCE8, 0x8018CCF0, 20,
                                        0x8018CCF8, 0, 0x8018CD00, 0x8018CD08, 0, 0x8018CD10, 0x8018CD18};
    static cvlog::Limiter said{1};
    accumulating_sparkle(rdram, ctx, kGrow, said);
}

}  // namespace game
