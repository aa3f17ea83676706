// The delay-line effect on the wet mix: its set-up from a parameter list and
// the commands of one chunk (taps with feed-forward, feedback and gain, an
// optional modulated output tap and one-pole low-pass per section).
#include <utility>

#include "game/sdk_audio/audio_command_words.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace a = sdk_audio;

namespace {
// fx_filter
constexpr uint32_t kLine = 0x14, kWritePos = 0x18, kLength = 0x1C, kSections = 0x20, kSectionCount = 0x24,
                   kHandler = 0x28;
// fx_delay
constexpr uint32_t kInTap = 0x00, kOutTap = 0x04, kFeedForward = 0x08, kFeedback = 0x0A, kGain = 0x0C, kStep = 0x10,
                   kValue = 0x14, kOffset = 0x18, kDepth = 0x1C, kLowpass = 0x20, kModResampler = 0x24;

// Audio commands carry physical addresses, so the segment bits are dropped: 0x8004AB60 becomes
// 0x0004AB60.
uint32_t phys(uint32_t addr) { return addr & 0x1FFFFFFFu; }
uint32_t alloc(uint8_t* rdram, vuderu_context* ctx, uint32_t heap, uint32_t count, uint32_t size) {
    return call_args(rdram, ctx, vram::audio_heap_alloc, {0, 0, heap, count, size});
}
// Type 6 takes the list address from the word at config + 0x20; a type outside 1 to 6 falls back
// to the default list.
uint32_t param_list(uint8_t* rdram, uint32_t config) {
    switch (load_u8(rdram, config + 0x1C)) {
        case 1: return 0x8004AB60;
        case 2: return 0x8004ABC8;
        case 3: return 0x8004AC78;
        case 4: return 0x8004ACA0;
        case 5: return 0x8004AC50;
        case 6: return load_u32(rdram, config + 0x20);
        default: return audio_data::fx_default_list;
    }
}
// Calls a buffer routine through its game address. The fifth argument goes on the game stack,
// where the callee reads its command pointer, and the result is the pointer past the commands it
// wrote.
uint32_t buffer_call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t fx, uint32_t pos, uint32_t buff,
                     uint32_t n, uint32_t cmd) {
    return call_args(rdram, ctx, vram, {fx, pos, buff, n, cmd});
}
}  // namespace

// a0 effect, a1 synth_config, a2 heap.
void fx_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fx = arg0(ctx), config = arg1(ctx), heap = arg2(ctx);
    call(rdram, ctx, vram::synth_filter_init, fx, 0, vram::fx_param, 5);
    // Slot 0x04 is the pull routine that the next stage calls, as fx_pull itself does with its own
    // source. The init call above was given 0 for it, so it is filled in afterwards.
    store_u32(rdram, fx + 0x04, vram::fx_pull);
    store_u32(rdram, fx + kHandler, vram::fx_param_handler);
    const uint32_t list = param_list(rdram, config);
    uint32_t j = 0;
    const auto word = [&](uint32_t k) { return load_u32(rdram, list + 4 * k); };
    // List layout: word 0 is the section count (low byte only), word 1 the line length in samples,
    // then eight words for each section, so section s starts at word 2 + 8 * s. The eight follow
    // the same order as the field ids in fx_param_handler.
    const uint8_t count = static_cast<uint8_t>(word(0));
    const uint32_t length = word(1);
    j = 2;
    store_u8(rdram, fx + kSectionCount, count);
    store_u32(rdram, fx + kLength, length);
    // A section record is 40 bytes: its last field is the word at 0x24. fx_pull and
    // fx_param_handler step through the array with the same size.
    const uint32_t sections = alloc(rdram, ctx, heap, count, 40);
    store_u32(rdram, fx + kSections, sections);
    const uint32_t line = alloc(rdram, ctx, heap, length, 2);
    store_u32(rdram, fx + kLine, line);
    // The write position is an address inside the line, not an index; taps are subtracted from it
    // in bytes, two for each sample.
    store_u32(rdram, fx + kWritePos, line);
    // The game clears with a 16-bit counter, which never ends for lines of
    // 65536 samples or more; the whole line is cleared here.
    for (uint32_t i = 0; i < length; ++i) store_u16(rdram, line + 2 * i, 0);
    const double out_rate = static_cast<double>(load_s32(rdram, config + 0x18));
    for (uint32_t s = 0; s < count; ++s) {
        const uint32_t d = sections + 40 * s;
        store_u32(rdram, d + kInTap, word(j));
        store_u32(rdram, d + kOutTap, word(j + 1));
        store_u16(rdram, d + kFeedback, static_cast<uint16_t>(word(j + 2)));
        store_u16(rdram, d + kFeedForward, static_cast<uint16_t>(word(j + 3)));
        store_u16(rdram, d + kGain, static_cast<uint16_t>(word(j + 4)));
        j += 5;
        // A rate of 0 means an unmodulated section. Otherwise it counts in thousandths and gives
        // the oscillator's step per sample: rate 1000 at 32000 samples per second gives 1 * 2 /
        // 32000 = 0.0000625, so the sawtooth's span of 4 takes 64000 samples.
        const int32_t rate = static_cast<int32_t>(word(j));
        if (rate != 0) {
            const double r = static_cast<double>(static_cast<float>(rate)) / 1000.0;
            store_f32(rdram, d + kStep, static_cast<float>(r * 2.0 / out_rate));
            // The depth scales with the distance between the taps, so both must be stored before
            // this. The subtraction is unsigned and counts on the out tap not lying below the in
            // tap.
            const double tap = static_cast<double>(load_u32(rdram, d + kOutTap) - load_u32(rdram, d + kInTap));
            store_f32(rdram, d + kDepth,
                      static_cast<float>(static_cast<double>(static_cast<float>(static_cast<int32_t>(word(j + 1)))) /
                                         load_f64(rdram, audio_data::fx_depth_divisor_init) * tap));
            // The oscillator starts where the modulation is zero: fx_mod_step returns depth *
            // (abs(value) - 1), and abs(1) - 1 is 0.
            store_f32(rdram, d + kValue, 1.0f);
            store_u32(rdram, d + kOffset, 0);
            // Only some fields of this resampler record are used, and fx_load_output drives them
            // directly: the 32-byte resampler state at 0x14, the fraction at 0x20 and the
            // first-chunk flag at 0x24.
            const uint32_t rs = alloc(rdram, ctx, heap, 1, 52);
            store_u32(rdram, d + kModResampler, rs);
            store_u32(rdram, rs + 0x14, alloc(rdram, ctx, heap, 1, 32));
            store_f32(rdram, rs + 0x20, 0.0f);
            store_u32(rdram, rs + 0x24, 1);
        } else {
            // A zero pointer is what marks the section as unmodulated: fx_load_output then reads
            // the tap directly and fx_pull writes the result back to the line.
            store_u32(rdram, d + kModResampler, 0);
        }
        j += 2;
        if (word(j) != 0) {
            // Low-pass record: cutoff at 0x00, gain at 0x02, 16 coefficients from 0x08, the
            // address of the 8-byte filter state at 0x28 and the first-chunk flag at 0x2C.
            const uint32_t lp = alloc(rdram, ctx, heap, 1, 48);
            store_u32(rdram, lp + 0x28, alloc(rdram, ctx, heap, 1, 8));
            // The cutoff must be in place before fx_lowpass_init, which derives the gain and
            // coefficients from it.
            store_u16(rdram, lp, static_cast<uint16_t>(word(j)));
            store_u32(rdram, d + kLowpass, lp);
            call(rdram, ctx, vram::fx_lowpass_init, lp);
        } else {
            store_u32(rdram, d + kLowpass, 0);
        }
        j += 1;
    }
}

namespace {
// Delay-line transfers of 2n bytes at pos, split where they cross the end of the line.
template <bool Load>
void fx_transfer(uint8_t* rdram, vuderu_context* ctx) {
    // Shared body of the load and the save. It only writes commands, so the samples move when the
    // command list runs, in the order in which the calls were made.
    const uint32_t fx = arg0(ctx), buff = arg2(ctx);
    uint32_t pos = arg1(ctx);
    const uint32_t n = arg3(ctx);
    uint32_t cmd = stack_arg(rdram, ctx, 4);
    const uint32_t start = load_u32(rdram, fx + kLine), line_bytes = 2 * load_u32(rdram, fx + kLength);
    const uint32_t end = start + line_bytes, bytes = 2 * n;
    // Callers subtract a tap from the write position without wrapping, so pos may lie below the
    // line. One wrap is enough as long as a tap is no longer than the line. With a line of 0x200
    // bytes at 0x1000, position 0x1040 and a tap of 160 samples, pos is 0xF00 and becomes 0x1100.
    if (pos < start) pos += line_bytes;
    const auto part = [&](uint32_t dmem, uint32_t addr, uint32_t count) {
        count &= 0xFFFE;
        // A load takes its DMEM address from the input slot of setbuff and a save from the output
        // slot, hence the swapped arguments.
        if (Load) {
            cmd = a::audio_cmd_setbuff(rdram, cmd, 0, dmem, 0, count);
            cmd = a::audio_cmd_loadbuff(rdram, cmd, phys(addr));
        } else {
            cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, dmem, count);
            cmd = a::audio_cmd_savebuff(rdram, cmd, phys(addr));
        }
    };
    // A transfer that ends exactly at the end of the line is not split. In the line above, 0x170
    // bytes at 0x1100 would end at 0x1270, so 0x100 bytes go to the end and the other 0x70
    // continue at 0x1000 and buff + 0x100.
    const bool split = pos + bytes > end;
    if (split) {
        const uint32_t b = end - pos;
        part(buff, pos, b);
        part(buff + b, start, pos + bytes - end);
    } else {
        part(buff, pos, bytes);
    }
    // Mixer commands take their length from the last setbuff, so the full count is put back after
    // a load or a split. An unsplit save has already left it at that value.
    if (Load || split) cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, 0, bytes);
    set_v0(ctx, cmd);
}
}  // namespace

// a0 effect, a1 delay-line position, a2 DMEM buffer, a3 s32 samples, stack: command pointer.
void fx_load_buffer(uint8_t* rdram, vuderu_context* ctx) { fx_transfer<true>(rdram, ctx); }
void fx_save_buffer(uint8_t* rdram, vuderu_context* ctx) { fx_transfer<false>(rdram, ctx); }

// a0 effect, a1 section, a2 DMEM buffer, a3 s32 samples, stack: command pointer.
void fx_load_output(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fx = arg0(ctx), d = arg1(ctx), buff = arg2(ctx);
    const int32_t n = static_cast<int32_t>(arg3(ctx));
    uint32_t cmd = stack_arg(rdram, ctx, 4);
    const uint32_t wp = load_u32(rdram, fx + kWritePos), out_tap = load_u32(rdram, d + kOutTap);
    const uint32_t rs = load_u32(rdram, d + kModResampler);
    if (rs == 0) {
        return set_v0(ctx, buffer_call(rdram, ctx, vram::fx_load_buffer, fx, wp - 2 * out_tap, buff,
                                       static_cast<uint32_t>(n), cmd));
    }
    // The modulation becomes a resampling ratio relative to this distance. It is a divisor, so the
    // taps of a modulated section must differ.
    const int32_t length = static_cast<int32_t>(out_tap - load_u32(rdram, d + kInTap));
    call(rdram, ctx, vram::fx_mod_step, d, static_cast<uint32_t>(n));
    const float m = ctx->f0.fl;
    // The ratio is cut to steps of 1/32768, the resample command's precision. With m = 8 and
    // length = 320, q is trunc(819.2) = 819 and the ratio 1 - 819/32768, about 0.97501.
    const int32_t q = mips::trunc_w(m / static_cast<float>(length) * 32768.0f);
    const float ratio = static_cast<float>(1.0 - static_cast<double>(static_cast<float>(q) / 32768.0f));
    // The fraction left by the last chunk is carried in so that no input is lost between chunks.
    // With that ratio, n = 160 and no carry, x is about 156.001: 156 samples are read and 0.001 is
    // kept.
    const float x = load_f32(rdram, rs + 0x20) + ratio * static_cast<float>(n);
    const int32_t count = mips::trunc_w(x);
    store_f32(rdram, rs + 0x20, x - static_cast<float>(count));
    const uint32_t pos = wp - 2 * (out_tap - load_u32(rdram, d + kOffset));
    // The offset can put pos at any sample, while RDRAM transfers need 8-byte alignment. The load
    // starts at the multiple of 8 below, takes up to three samples more, and the resampler's input
    // skips them. For a pos ending in 6, align is 3.
    const uint32_t align = (pos >> 1) & 3;
    cmd = buffer_call(rdram, ctx, vram::fx_load_buffer, fx, pos & ~6u, a::AUDIO_BUF_DELAY_MOD_IN,
                      static_cast<uint32_t>(count) + align, cmd);
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, a::AUDIO_BUF_DELAY_MOD_IN + 2 * align, buff, 2 * static_cast<uint32_t>(n));
    cmd = a::audio_cmd_resample(rdram, cmd, load_u32(rdram, rs + 0x24),
                                static_cast<uint32_t>(mips::trunc_w(static_cast<double>(ratio) * 32768.0)),
                                phys(load_u32(rdram, rs + 0x14)));
    // The flag makes the resampler start from a fresh state; from the next chunk on it continues
    // from the saved one.
    store_u32(rdram, rs + 0x24, 0);
    // The read point drifts by the samples read minus those produced: 156 read for 160 made moves
    // it by -4, so the next chunk reads four samples further behind the write position.
    store_u32(rdram, d + kOffset, load_u32(rdram, d + kOffset) + static_cast<uint32_t>(count - n));
    set_v0(ctx, cmd);
}

// a0 low-pass, a1 DMEM buffer, a2 s32 samples, a3 command pointer.
void fx_lowpass_apply(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t lp = arg0(ctx), buff = arg1(ctx), n = arg2(ctx);
    uint32_t cmd = arg3(ctx);
    // The filter runs in place, with the same buffer as input and output.
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, buff, buff, 2 * n);
    // The 16 coefficients go into the table that ADPCM decoding also uses, and must be loaded
    // before the pole filter command reads them.
    cmd = a::audio_cmd_loadadpcm(rdram, cmd, 32, phys(lp + 8));
    cmd = a::audio_cmd_polef(rdram, cmd, load_u32(rdram, lp + 0x2C), load_u16(rdram, lp + 0x02), phys(load_u32(rdram, lp + 0x28)));
    // Later chunks continue from the saved filter state until fx_lowpass_init raises the flag
    // again, as a cutoff change does.
    store_u32(rdram, lp + 0x2C, 0);
    set_v0(ctx, cmd);
}

// The effect's pull: a0 effect, a1 DMEM offset address, a2 count, a3 chunk time, stack: command pointer.
void fx_pull(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fx = arg0(ctx), out = arg1(ctx), n = arg2(ctx), t0 = arg3(ctx);
    uint32_t cmd = stack_arg(rdram, ctx, 4);
    const uint32_t src = load_u32(rdram, fx);
    // The source must run first: its commands leave the left and right aux signals in DMEM, which
    // everything below works on.
    cmd = call_args(rdram, ctx, load_u32(rdram, src + 0x04), {src, out, n, t0, cmd});
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 2 * n);
    // The mixer adds input times gain to the output, with a signed gain over 32768. 0xDA83 is
    // -9597, about -0.293, so the left signal drops to about 0.707 of itself; 0x5A82 then adds
    // 0.707 of the right one, giving a mono input.
    cmd = a::audio_cmd_mixer(rdram, cmd, 0, 0xDA83, a::AUDIO_BUF_AUX_L, a::AUDIO_BUF_AUX_L);
    cmd = a::audio_cmd_mixer(rdram, cmd, 0, 0x5A82, a::AUDIO_BUF_AUX_R, a::AUDIO_BUF_AUX_L);
    const uint32_t wp = load_u32(rdram, fx + kWritePos);
    // The new input is written before any section reads, so an in tap of 0 sees this chunk.
    cmd = buffer_call(rdram, ctx, vram::fx_save_buffer, fx, wp, a::AUDIO_BUF_AUX_L, n, cmd);
    // The right signal is already mixed in, so its buffer is free to collect the sections' wet
    // output and has to start silent.
    cmd = a::audio_cmd_clearbuff(rdram, cmd, a::AUDIO_BUF_AUX_R, 2 * n);
    uint32_t bufa = a::AUDIO_BUF_MAIN_IN, bufb = a::AUDIO_BUF_DECODER_OUT, remembered = 0;
    const uint32_t sections = load_u32(rdram, fx + kSections);
    for (uint32_t s = 0; s < load_u8(rdram, fx + kSectionCount); ++s) {
        const uint32_t d = sections + 40 * s;
        const uint32_t in = wp - 2 * load_u32(rdram, d + kInTap), outp = wp - 2 * load_u32(rdram, d + kOutTap);
        if (in == remembered) std::swap(bufa, bufb);
        else cmd = buffer_call(rdram, ctx, vram::fx_load_buffer, fx, in, bufa, n, cmd);
        cmd = buffer_call(rdram, ctx, vram::fx_load_output, fx, d, bufb, n, cmd);
        const uint16_t ff = load_u16(rdram, d + kFeedForward), fb = load_u16(rdram, d + kFeedback),
                       gain = load_u16(rdram, d + kGain);
        const uint32_t lp = load_u32(rdram, d + kLowpass), rs = load_u32(rdram, d + kModResampler);
        if (ff != 0) {
            // Feed-forward adds the in tap to the out tap. The length comes from the setbuff that
            // fx_load_output leaves behind.
            cmd = a::audio_cmd_mixer(rdram, cmd, 0, ff, bufa, bufb);
            if (rs == 0 && lp == 0) cmd = buffer_call(rdram, ctx, vram::fx_save_buffer, fx, outp, bufb, n, cmd);
        }
        // Feedback uses bufb after the feed-forward mix, and the sum replaces the samples at the
        // in tap. It comes before the low-pass, so the fed-back signal is unfiltered.
        if (fb != 0) {
            cmd = a::audio_cmd_mixer(rdram, cmd, 0, fb, bufb, bufa);
            cmd = buffer_call(rdram, ctx, vram::fx_save_buffer, fx, in, bufa, n, cmd);
        }
        if (lp != 0) cmd = call(rdram, ctx, vram::fx_lowpass_apply, lp, bufb, n, cmd);
        // A modulated tap is not written back: its samples were read from a moving position and
        // resampled, so they do not line up with outp.
        if (rs == 0) cmd = buffer_call(rdram, ctx, vram::fx_save_buffer, fx, outp, bufb, n, cmd);
        if (gain != 0) cmd = a::audio_cmd_mixer(rdram, cmd, 0, gain, bufb, a::AUDIO_BUF_AUX_R);
        remembered = wp + 2 * load_u32(rdram, d + kOutTap);
    }
    uint32_t next = wp + 2 * n;
    const uint32_t line_bytes = 2 * load_u32(rdram, fx + kLength);
    // A position equal to the end is kept; fx_transfer then splits with an empty first part and
    // puts the whole chunk at the start. A single wrap relies on a chunk being no longer than the
    // line.
    if (next > load_u32(rdram, fx + kLine) + line_bytes) next -= line_bytes;
    store_u32(rdram, fx + kWritePos, next);
    // The mono wet signal is copied to the left buffer, so both channels carry the same effect
    // output.
    cmd = a::audio_cmd_dmemmove(rdram, cmd, a::AUDIO_BUF_AUX_R, a::AUDIO_BUF_AUX_L, 2 * n);
    set_v0(ctx, cmd);
}

}  // namespace game
