// The delay-line effect's parameters: the section changes made between
// frames, the sections' low-pass coefficients and the modulation oscillator.
#include <cmath>

#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
// fx_filter
constexpr uint32_t kSections = 0x20, kSectionCount = 0x24;
// fx_delay
constexpr uint32_t kInTap = 0x00, kOutTap = 0x04, kFeedForward = 0x08, kFeedback = 0x0A, kGain = 0x0C, kStep = 0x10,
                   kValue = 0x14, kDepth = 0x1C, kLowpass = 0x20;
}  // namespace

// a0 effect, a1 message, a2 value: the source (the aux bus); 0.
void fx_param(uint8_t* rdram, vuderu_context* ctx) {
    if (arg1(ctx) == synth_msg::set_source) store_u32(rdram, arg0(ctx), arg2(ctx));
    set_v0(ctx, 0);
}

// a0 low-pass: gain and the 16 coefficients from its cutoff.
void fx_lowpass_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t lp = arg0(ctx);
    const int32_t h = (static_cast<int32_t>(load_s16(rdram, lp)) * 16384) >> 15;
    store_u16(rdram, lp + 0x02, static_cast<uint16_t>(16384 - h));
    store_u32(rdram, lp + 0x2C, 1);
    for (uint32_t k = 0; k < 8; ++k) store_u16(rdram, lp + 0x08 + 2 * k, 0);
    store_u16(rdram, lp + 0x08 + 16, static_cast<uint16_t>(h));
    const double r = static_cast<double>(h) / 16384.0;
    double c = r;
    for (uint32_t k = 9; k < 16; ++k) {
        c *= r;
        store_u16(rdram, lp + 0x08 + 2 * k, static_cast<uint16_t>(mips::trunc_w(c * 16384.0)));
    }
}

// a0 effect, a1 s32 parameter id, a2 address of the s32 value: 0. Ids from 2
// name a section (8 ids each) and a field of it.
void fx_param_handler(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fx = arg0(ctx), vp = arg2(ctx);
    const int32_t id = static_cast<int32_t>(arg1(ctx));
    const int32_t v = load_s32(rdram, vp);
    const uint32_t field = static_cast<uint32_t>(id - 2) & 7;
    const int32_t section = mips::div_s32(id - 2, 8).lo;
    set_v0(ctx, 0);
    // A section the effect does not have would take the writes into whatever
    // follows the section array (or before it): reported and ignored.
    const int32_t count = load_u8(rdram, fx + kSectionCount);
    if (section < 0 || section >= count) [[unlikely]]
        return game_report("%s: parameter id %d names section %d of an effect with %d", GAME_REPORT_NAME(fx_param_handler), id,
                           section, count);
    const uint32_t d = load_u32(rdram, fx + kSections) + 40 * static_cast<uint32_t>(section);
    const auto tap_length = [&] {
        return static_cast<double>(load_u32(rdram, d + kOutTap) - load_u32(rdram, d + kInTap));
    };
    switch (field) {
        case 0: store_u32(rdram, d + kInTap, static_cast<uint32_t>(v) & 0xFFFFFFF8u); break;
        case 1: store_u32(rdram, d + kOutTap, static_cast<uint32_t>(v) & 0xFFFFFFF8u); break;
        case 2: store_u16(rdram, d + kFeedback, static_cast<uint16_t>(v)); break;
        case 3: store_u16(rdram, d + kFeedForward, static_cast<uint16_t>(v)); break;
        case 4: store_u16(rdram, d + kGain, static_cast<uint16_t>(v)); break;
        case 5: {
            const uint32_t state = load_u32(rdram, audio_data::audio_globals_ptr);
            const double rate = static_cast<double>(static_cast<float>(v)) / 1000.0;
            store_f32(rdram, d + kStep, static_cast<float>(rate * 2.0 / static_cast<double>(load_s32(rdram, state + 0x44))));
            break;
        }
        case 6:
            store_f32(rdram, d + kDepth,
                      static_cast<float>(static_cast<double>(static_cast<float>(v)) /
                                         load_f64(rdram, audio_data::fx_depth_divisor_param) * tap_length()));
            break;
        default: {
            const uint32_t lp = load_u32(rdram, d + kLowpass);
            if (lp != 0) {
                store_u16(rdram, lp, static_cast<uint16_t>(v));
                call(rdram, ctx, vram::fx_lowpass_init, lp);
                set_v0(ctx, 0);
            }
        }
    }
}

// a0 section, a1 s32 samples: f0 the modulation in samples after the
// oscillator (a sawtooth between -2 and 2) advanced by the samples.
void fx_mod_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const int32_t n = static_cast<int32_t>(arg1(ctx));
    float value = load_f32(rdram, d + kValue) + load_f32(rdram, d + kStep) * static_cast<float>(n);
    if (static_cast<double>(value) > 2.0) value = static_cast<float>(static_cast<double>(value) - 4.0);
    store_f32(rdram, d + kValue, value);
    set_f0(ctx, load_f32(rdram, d + kDepth) * static_cast<float>(std::fabs(static_cast<double>(value)) - 1.0));
}

}  // namespace game
