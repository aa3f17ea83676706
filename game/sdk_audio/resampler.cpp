// The resampler: asks its loader for as many input samples as the pitch ratio
// needs and resamples them to the chunk, or moves them as they are for voices
// that play at their recorded rate.
#include "game/sdk_audio/audio_command_words.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sdk_audio/synth_filter.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace a = sdk_audio;

namespace {
// resample_filter
constexpr uint32_t kState = synth_filter::kState, kRatio = 0x18, kUnity = 0x1C, kFraction = 0x20, kFirst = 0x24,
                   kMotion = 0x30;
}  // namespace

// a0 resampler, a1 heap.
void resample_filter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), heap = arg1(ctx);
    // The 32-byte block allocated here holds what the resample command carries from one chunk to
    // the next.
    synth_filter::init_with_state(rdram, ctx, f, heap, vram::resample_filter_pull, vram::alResampleParam, 1, 32);
    store_f32(rdram, f + kRatio, 1.0f);
    store_u32(rdram, f + kUnity, 0);
    store_f32(rdram, f + kFraction, 0.0f);
    store_u32(rdram, f + kFirst, 1);
    store_u32(rdram, f + 0x28, 0);
    store_u32(rdram, f + 0x2C, 0);
    store_u32(rdram, f + kMotion, 0);
}

// a0 filter, a1 message, a2 value: 0.
void alResampleParam(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), msg = arg1(ctx), value = arg2(ctx);
    switch (msg) {
        case synth_msg::set_source: store_u32(rdram, f, value); break;
        // A reset forgets the fraction, the resampler history and the unity flag but keeps the
        // ratio, then passes on so that the source rewinds too.
        case synth_msg::reset:
            store_f32(rdram, f + kFraction, 0.0f);
            store_u32(rdram, f + kFirst, 1);
            store_u32(rdram, f + kMotion, 0);
            store_u32(rdram, f + kUnity, 0);
            synth_filter::source_param(rdram, ctx, f, synth_msg::reset, 0);
            break;
        // The value is the bit pattern of a float, stored untouched and read back as one by the
        // pull: 0x3F800000 is 1.0.
        case synth_msg::set_pitch: store_u32(rdram, f + kRatio, value); break;
        // The flag stays up until a reset; a later set_pitch stores its ratio but does not bring
        // resampling back.
        case synth_msg::unity_pitch: store_u32(rdram, f + kUnity, 1); break;
        case synth_msg::start:
            store_u32(rdram, f + kMotion, 1);
            synth_filter::source_param(rdram, ctx, f, synth_msg::start, 0);
            break;
        // Messages not handled here travel upstream, which is how set_wave gets to a sample loader
        // behind this filter.
        default: synth_filter::source_param(rdram, ctx, f, msg, value);
    }
    set_v0(ctx, 0);
}

// a0 filter, a1 address of the s16 output offset, a2 s32 count, a3 chunk time,
// stack: command pointer.
void resample_filter_pull(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), out = arg1(ctx), t0 = arg3(ctx);
    const int32_t n = static_cast<int32_t>(arg2(ctx));
    uint32_t cmd = stack_arg(rdram, ctx, 4);
    if (n == 0) return set_v0(ctx, cmd);
    StackFrame frame(ctx, 4);
    // The source takes the address of its output offset, so the value needs room in game memory.
    // The source may move it, as adpcm_pull does to skip used samples, so it is read again after
    // the pull.
    const uint32_t input = frame.addr();
    store_u16(rdram, input, a::AUDIO_BUF_DECODER_OUT);
    const uint32_t src = load_u32(rdram, f);
    const auto pull_source = [&](uint32_t count) {
        return call_args(rdram, ctx, load_u32(rdram, src + 0x04), {src, input, count, t0, cmd});
    };
    if (load_u32(rdram, f + kUnity) != 0) {
        cmd = pull_source(static_cast<uint32_t>(n));
        cmd = a::audio_cmd_dmemmove(rdram, cmd, load_u16(rdram, input), load_u16(rdram, out), 2 * static_cast<uint32_t>(n));
        return set_v0(ctx, cmd);
    }
    float ratio = load_f32(rdram, f + kRatio);
    if (static_cast<double>(ratio) > load_f64(rdram, audio_data::resample_ratio_limit))
        ratio = load_f32(rdram, audio_data::resample_ratio_max);
    // The ratio is cut to a multiple of 1/32768 so that the input counted here matches what the
    // resample command consumes: 1.3 becomes 42598/32768, about 1.29999, and the command gets
    // exactly 42598.
    ratio = static_cast<float>(static_cast<double>(static_cast<float>(mips::trunc_w(static_cast<double>(ratio) * 32768.0))) / 32768.0);
    store_f32(rdram, f + kRatio, ratio);
    // With that ratio, n = 184 and no carry, x is about 239.198: 239 samples are pulled and 0.198
    // is carried into the next chunk. Dropping the fraction would make the pitch drift.
    const float x = load_f32(rdram, f + kFraction) + ratio * static_cast<float>(n);
    const int32_t m = mips::trunc_w(x);
    store_f32(rdram, f + kFraction, x - static_cast<float>(m));
    cmd = pull_source(static_cast<uint32_t>(m));
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, load_u16(rdram, input), load_u16(rdram, out), 2 * static_cast<uint32_t>(n));
    // The first chunk after a reset starts with a fresh state; the following ones continue from
    // the saved history, which avoids a break at chunk borders.
    cmd = a::audio_cmd_resample(rdram, cmd, load_u32(rdram, f + kFirst),
                                static_cast<uint32_t>(mips::trunc_w(static_cast<double>(ratio) * 32768.0)),
                                load_u32(rdram, f + kState) & 0x1FFFFFFFu);
    store_u32(rdram, f + kFirst, 0);
    set_v0(ctx, cmd);
}

}  // namespace game
