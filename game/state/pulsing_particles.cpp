// Particles whose size pulses: the swelling particle (a sparkle whose size
// swells on a sine and a cosine of a slow phase), the flying pulsing particle
// in its two modes, and the emitter that releases particles at the points of a
// model, one every second or eighth frame.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace effect;

// The main segment's doubles (the default vertical velocity a float).
struct PulseData {
    // These are addresses in game memory, not values; the three here serve pulsing_particle_start
    // alone.
    static constexpr uint32_t vx_div = 0x8018CD30, vy = 0x8018CD38, vz_div = 0x8018CD40;
    // In pulsing_particle_step the names ending in 2 serve the mode with a rise, and cos_div and
    // those ending in 1 the mode without; growth and sin_div serve both.
    static constexpr uint32_t growth = 0x8018CD48, sin_div = 0x8018CD58, add2 = 0x8018CD70, k2 = 0x8018CD78,
                              sin2 = 0x8018CD80, drop1 = 0x8018CD88, cos_div = 0x8018CD90, add_x1 = 0x8018CD98,
                              sin1 = 0x8018CDA0, add_y1 = 0x8018CDA8, cos1 = 0x8018CDB0;
};
constexpr uint32_t kPulseEmitTemplate = 7;

double pulse_d(uint8_t* rdram, uint32_t at) { return load_f64(rdram, at); }

}  // namespace

void swelling_particle_step(uint8_t* rdram, vuderu_context* ctx) {
    // The work is done by accumulating_sparkle; this routine supplies its constants, matched to
    // the fields by position, so their order must follow the type's declaration.
    static constexpr Accumulating kSwelling{GAME_REPORT_NAME(swelling_particle_step), 0x8018CC98, 0, 0x8018CCA0, 5,
                                            0x8018CCA8, 0x8018CCB0, 0x8018CCB8, 0x8018CCC0, 0x8018CCC8, 0x8018CCD0,
                                            0x8018CCD8};
    static cvlog::Limiter said{1};
    accumulating_sparkle(rdram, ctx, kSwelling, said);
}

void pulsing_particle_start(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    // Nothing is set up until the countdown is over. The set-up then runs once, since its last
    // call installs the step routine; if a record is missing it returns first and the state stays
    // as it was.
    if (counting_down(rdram, object)) return;
    const uint32_t part = load_u32(rdram, object + kFirstPart);
    // Two records are filled: the first part's takes the render mode, and the gathered one takes
    // the alpha, list word and scales. pulsing_particle_step relies on the same split.
    const uint32_t first = compact(rdram, part, GAME_REPORT_NAME(pulsing_particle_start), said);
    const uint32_t gathered = compact(rdram, load_u32(rdram, parts), GAME_REPORT_NAME(pulsing_particle_start), said);
    if (first == 0 || gathered == 0) return;
    store_u8(rdram, gathered + kAlphaByte, 248);
    call(rdram, ctx, vram::set_part_animation, object, 0, 3, 2);
    set_flag(rdram, object + kEffectFlags, kVelocityOn);
    call_args(rdram, ctx, vram::set_model_animation, {object, 1, 4, f32_bits(1.0f), 2});
    store_u32(rdram, first + kRenderMode, 0x00060100);
    store_u32(rdram, gathered + kListWord, 0xC017B3E0);
    store_u32(rdram, part + kPriorityWord, 0x80000500);
    store_f32(rdram, object + kVelocity, static_cast<float>(random_centred(rdram, ctx) / pulse_d(rdram, PulseData::vx_div)));
    // A rise of 0 means none was given, so the default speed is used. The field itself stays 0,
    // because the step routine reads it again to choose its mode.
    const float rise = load_f32(rdram, object + kRise);
    store_f32(rdram, object + kVelocity + 4, rise != 0.0f ? rise : load_f32(rdram, PulseData::vy));
    store_f32(rdram, object + kVelocity + 8, static_cast<float>(random_centred(rdram, ctx) / pulse_d(rdram, PulseData::vz_div)));
    // The size starts at zero, and the step routine then computes both scales afresh instead of
    // adding to them.
    store_f32(rdram, gathered + kScaleX, 0.0f);
    store_f32(rdram, gathered + kScaleY, 0.0f);
    call(rdram, ctx, vram::object_set_state, object, vram::pulsing_particle_step);
}

void pulsing_particle_step(uint8_t* rdram, vuderu_context* ctx) {
    static cvlog::Limiter said{1};
    const uint32_t object = arg0(ctx);
    const uint32_t first = compact(rdram, load_u32(rdram, object + kFirstPart), GAME_REPORT_NAME(pulsing_particle_step), said);
    const uint32_t rec = compact(rdram, load_u32(rdram, arg1(ctx)), GAME_REPORT_NAME(pulsing_particle_step), said);
    if (first == 0 || rec == 0) return;
    const double s = grow(rdram, object, 1.0, pulse_d(rdram, PulseData::growth));
    const uint8_t blue = load_u8(rdram, first + kBlue);
    // The byte wraps below zero, 3 becoming 254, so the starting blue should be a multiple of 5.
    // The emitter's 255 and 200 reach exactly 0 after 51 and 40 steps and then stay there.
    if (blue != 0) store_u8(rdram, first + kBlue, static_cast<uint8_t>(blue - 5));
    const int16_t angle = static_cast<int16_t>(load_s16(rdram, object + kPhase) + 10);
    store_u16(rdram, object + kPhase, static_cast<uint16_t>(angle));
    const double sine = wave(rdram, ctx, vram::angle_sin, angle, pulse_d(rdram, PulseData::sin_div));
    uint8_t alpha;
    // Without a rise, width follows the sine and height the cosine of one angle, so they swell a
    // quarter turn apart. Both are multiplied by the growth factor s.
    if (load_f32(rdram, object + kRise) == 0.0f) {
        alpha = faded(load_u8(rdram, rec + kAlphaByte), pulse_d(rdram, PulseData::drop1));
        store_u8(rdram, rec + kAlphaByte, alpha);
        store_f32(rdram, rec + kScaleX, static_cast<float>((pulse_d(rdram, PulseData::add_x1) + pulse_d(rdram, PulseData::sin1) * sine) * s));
        const double cosine = wave(rdram, ctx, vram::angle_cos, angle, pulse_d(rdram, PulseData::cos_div));
        store_f32(rdram, rec + kScaleY, static_cast<float>((pulse_d(rdram, PulseData::add_y1) + pulse_d(rdram, PulseData::cos1) * cosine) * s));
        if (alpha < 32) call(rdram, ctx, vram::object_destroy, object);
    } else {
        // From the starting alpha of 248 the eighth step gives 120, the first value under 128, and
        // the object is destroyed long before the byte could wrap.
        alpha = static_cast<uint8_t>(load_u8(rdram, rec + kAlphaByte) - 16);
        store_u8(rdram, rec + kAlphaByte, alpha);
        store_f32(rdram, rec + kScaleX, static_cast<float>((pulse_d(rdram, PulseData::add2) + pulse_d(rdram, PulseData::sin2) * sine) * s));
        // Only the width pulses in this mode. The height's add2 lies outside the product with s,
        // so it does not shrink with the growth factor as the width does.
        store_f32(rdram, rec + kScaleY, static_cast<float>(s * pulse_d(rdram, PulseData::k2) + pulse_d(rdram, PulseData::add2)));
        if (alpha < 128) call(rdram, ctx, vram::object_destroy, object);
    }
}

void emit_particle_at_model_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t emitter = arg0(ctx), v_bits = arg1(ctx);
    const float v = std::bit_cast<float>(v_bits);
    // The mask picks frames whose low bits are clear: with 7 every eighth frame, with 1 every
    // second. The second argument carries float bits, and a zero value chooses the slower rate.
    const uint32_t mask = v == 0.0f ? 7 : 1;
    if (load_u16(rdram, gs::at(gs::frame_counter)) & mask) return;
    const uint32_t model = load_u32(rdram, emitter + 0x5C);
    if (model == 0) {
        static cvlog::Limiter said{1};
        if (said.allow())
            game_report("%s: emitter 0x%08X has no model", GAME_REPORT_NAME(emit_particle_at_model_point), emitter);
        return;
    }
    // The counter lives in the game state, so emitters share it and each release moves it on for
    // the next.
    uint16_t c = static_cast<uint16_t>(load_u16(rdram, gs::at(gs::emit_point)) + 3);
    store_u16(rdram, gs::at(gs::emit_point), c);
    if (c >= load_u16(rdram, model + 0x0C)) {
        // Steps of 3 would keep meeting the same points, so the restart shifts by one. With 10
        // points the order is 1, 4, 7, 2, 5, 8, 3, 6, 9 and then 1 again.
        c = static_cast<uint16_t>(c % 3 + 1);
        store_u16(rdram, gs::at(gs::emit_point), c);
    }
    const double draw = static_cast<double>(static_cast<float>(call(rdram, ctx, vram::random_number, 10)));
    // A draw of 0 gives the scale 0.1 and a draw of 9 gives 1.0, so the scale is never zero.
    const float scale = static_cast<float>((draw + 1.0) / 10.0);
    StackFrame frame(ctx, 16);
    const uint32_t p = frame.addr();
    call(rdram, ctx, vram::model_point_world_position, p, kGatheredTable, model, c);
    const uint32_t o = call_args(rdram, ctx, vram::func_8012A0F0_10228C0,
                                 {emitter, load_u32(rdram, p), load_u32(rdram, p + 4), load_u32(rdram, p + 8),
                                  f32_bits(scale), kPulseEmitTemplate});
    // The point counter has already moved on, so a failed creation skips this point instead of
    // trying it again.
    if (o == 0) return;
    static cvlog::Limiter said{1};
    const uint32_t rec = compact(rdram, load_u32(rdram, o + kFirstPart), GAME_REPORT_NAME(emit_particle_at_model_point), said);
    if (rec != 0) {
        store_u8(rdram, rec + kRed, 255);
        store_u8(rdram, rec + kGreen, 255);
        store_u8(rdram, rec + kBlue, v != 0.0f ? 255 : 200);
    }
    // Written even when the record is missing, because this field selects the particle's mode. The
    // test also turns a negative zero into plain 0.0.
    store_f32(rdram, o + kRise, v != 0.0f ? v : 0.0f);
}

}  // namespace game
