// The sample loader: fetches a wave's bytes through the voice's sample DMA
// routine, loads them into DMEM, decodes ADPCM, follows the loop and pads with
// silence past the end of the wave.
#include "game/sdk_audio/audio_command_words.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sdk_audio/synth_filter.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace a = sdk_audio;

namespace {
// load_filter
constexpr uint32_t kDecoder = 0x14, kLoopState = 0x18, kLoopStart = 0x1C, kLoopEnd = 0x20, kLoopCount = 0x24,
                   kWave = 0x28, kBookSize = 0x2C, kDma = 0x30, kDmaState = 0x34, kConsumed = 0x38, kFramePos = 0x3C,
                   kFirst = 0x40, kFetch = 0x44;
// wave_table
constexpr uint32_t kWaveData = 0x00, kWaveLength = 0x04, kWaveType = 0x08, kWaveLoop = 0x0C, kWaveBook = 0x10;

uint32_t phys(uint32_t addr) { return addr & 0x1FFFFFFFu; }

// The sample DMA routine: the RDRAM address of `bytes` bytes at `from`.
uint32_t dma(uint8_t* rdram, vuderu_context* ctx, uint32_t f, uint32_t from, uint32_t bytes) {
    // The result goes into loadbuff commands without passing through phys, so the routine has to
    // return a physical address.
    return call(rdram, ctx, load_u32(rdram, f + kDma), from, bytes, load_u32(rdram, f + kDmaState));
}

// Writes the commands that decode t samples from `bytes` bytes at the fetch position. Flag 1
// starts with a fresh decoder state, flag 2 starts from the loop state. The decoder puts the 16
// samples of its starting state in front of the new ones, which the callers rely on to finish a
// partly used frame.
uint32_t decode_chunk(uint8_t* rdram, vuderu_context* ctx, uint32_t cmd, uint32_t f, int32_t t, int32_t bytes,
                      uint32_t out, uint32_t in, uint32_t flags) {
    uint32_t align = 0;
    // With no bytes there is no DMA, yet the decode command is still written, because the 16 state
    // samples may be all the caller needs.
    if (bytes > 0) {
        const uint32_t addr = dma(rdram, ctx, f, load_u32(rdram, f + kFetch), static_cast<uint32_t>(bytes));
        align = addr & 7;
        const uint32_t total = static_cast<uint32_t>(bytes) + align;
        // The load starts at the multiple of 8 below the data and its length is rounded up past
        // the end. For 27 bytes at an address ending in 5, align is 5, total 32 and the load 40
        // bytes; decoding then starts at in + 5.
        cmd = a::audio_cmd_setbuff(rdram, cmd, 0, in, 0, (total & ~7u) + 8);
        cmd = a::audio_cmd_loadbuff(rdram, cmd, addr - align);
    }
    // The loop state address has to be set before the decode command that uses it.
    if (flags & 2) cmd = a::audio_cmd_setloop(rdram, cmd, phys(load_u32(rdram, f + kLoopState)));
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, in + align, out, 2 * static_cast<uint32_t>(t));
    cmd = a::audio_cmd_adpcm(rdram, cmd, flags, phys(load_u32(rdram, f + kDecoder)));
    store_u32(rdram, f + kFirst, 0);
    return cmd;
}

// A count of -1 loops for ever and 0 means no loops are left, so neither changes; a count of 2
// goes to 1 and then to 0.
void count_down_loop(uint8_t* rdram, uint32_t f) {
    const int32_t c = load_s32(rdram, f + kLoopCount);
    if (c != -1 && c != 0) store_u32(rdram, f + kLoopCount, static_cast<uint32_t>(c - 1));
}

int32_t min32(int32_t x, int32_t y) { return x < y ? x : y; }

// The chunk time in a3 is left out, as neither pull reads it.
struct PullArgs {
    uint32_t f, out;
    int32_t n;
    uint32_t cmd;
};
PullArgs pull_args(uint8_t* rdram, const vuderu_context* ctx) {
    return {arg0(ctx), arg1(ctx), static_cast<int32_t>(arg2(ctx)), stack_arg(rdram, ctx, 4)};
}
}  // namespace

// a0 load filter, a1 DMA factory routine, a2 heap.
void load_filter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), factory = arg1(ctx), heap = arg2(ctx);
    call(rdram, ctx, vram::synth_filter_init, f, vram::adpcm_pull, vram::load_filter_param, 0);
    store_u32(rdram, f + kDecoder, synth_filter::heap_block(rdram, ctx, heap, 32));
    store_u32(rdram, f + kLoopState, synth_filter::heap_block(rdram, ctx, heap, 32));
    // The factory returns the DMA routine and gets the address of the state slot; the word in that
    // slot is what dma passes as the third argument.
    store_u32(rdram, f + kDma, call(rdram, ctx, factory, f + kDmaState));
    store_u32(rdram, f + kFramePos, 0);
    store_u32(rdram, f + kFirst, 1);
    store_u32(rdram, f + kFetch, 0);
}

// a0 filter, a1 message, a2 value: 0.
void load_filter_param(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), msg = arg1(ctx), value = arg2(ctx);
    set_v0(ctx, 0);
    // A reset rewinds to the start of the current wave. The loop bounds stay as set_wave left
    // them, but the loop count is reloaded since playing has counted it down.
    if (msg == synth_msg::reset) {
        store_u32(rdram, f + kFramePos, 0);
        store_u32(rdram, f + kFirst, 1);
        store_u32(rdram, f + kConsumed, 0);
        const uint32_t wave = load_u32(rdram, f + kWave);
        if (wave == 0) return;
        store_u32(rdram, f + kFetch, load_u32(rdram, wave + kWaveData));
        const uint8_t type = load_u8(rdram, wave + kWaveType);
        const uint32_t loop = load_u32(rdram, wave + kWaveLoop);
        if (type <= 1 && loop != 0) store_u32(rdram, f + kLoopCount, load_u32(rdram, loop + 0x08));
    } else if (msg == synth_msg::set_wave) {
        // The value must be a valid wave address, since it is read at once. The frame position and
        // first flag are not touched here; it takes a reset to clear them.
        const uint32_t wave = value;
        store_u32(rdram, f + kWave, wave);
        store_u32(rdram, f + kFetch, load_u32(rdram, wave + kWaveData));
        store_u32(rdram, f + kConsumed, 0);
        const uint8_t type = load_u8(rdram, wave + kWaveType);
        const uint32_t loop = load_u32(rdram, wave + kWaveLoop);
        if (type == 0) {
            store_u32(rdram, f + 0x04, vram::adpcm_pull);
            // An ADPCM frame is 9 bytes, so a trailing partial frame is cut off in the wave record
            // itself: 1000 becomes 999. The end-of-wave arithmetic in adpcm_pull relies on whole
            // frames.
            store_u32(rdram, wave + kWaveLength, load_u32(rdram, wave + kWaveLength) / 9 * 9);
            const uint32_t book = load_u32(rdram, wave + kWaveBook);
            // The book starts with its order and predictor count, and each pair takes 16 bytes:
            // order 2 with 4 predictors is 128 bytes. The coefficients follow those two words,
            // hence the + 8 in adpcm_pull.
            store_u32(rdram, f + kBookSize, load_u32(rdram, book) * 16 * load_u32(rdram, book + 4));
        } else if (type == 1) {
            // Swapping the routine in slot 0x04 is all that selects the format, because the next
            // stage calls the loader through it.
            store_u32(rdram, f + 0x04, vram::raw16_pull);
        } else {
            return;
        }
        // Loop start, end and count lie in the same order in the loop record and the filter.
        // Without a loop all three become 0, and the zero count keeps the pulls off their loop
        // path.
        for (uint32_t k = 0; k < 3; ++k)
            store_u32(rdram, f + kLoopStart + 4 * k, loop != 0 ? load_u32(rdram, loop + 4 * k) : 0);
        // An ADPCM loop also carries the 32-byte decoder state at its start point, because
        // decoding cannot begin in mid-wave without the preceding samples. Raw loops need none.
        if (type == 0 && loop != 0) call(rdram, ctx, vram::audio_copy, loop + 0x0C, load_u32(rdram, f + kLoopState), 32);
    }
}

// The registered form of the decode step: its values travel in s0 (command
// pointer), s2 (filter), s6 (samples), s1 (bytes), s5 (output offset),
// s3 (input offset) and s4 (flags); the command pointer comes back in v0 and s0.
void adpcm_decode_chunk(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t cmd = decode_chunk(rdram, ctx, static_cast<uint32_t>(ctx->r16), static_cast<uint32_t>(ctx->r18),
                                      static_cast<int32_t>(ctx->r22), static_cast<int32_t>(ctx->r17),
                                      static_cast<uint16_t>(ctx->r21), static_cast<uint16_t>(ctx->r19),
                                      static_cast<uint32_t>(ctx->r20));
    set_v0(ctx, cmd);
    ctx->r16 = sext(cmd);
}

namespace {
// adpcm_pull's call of the decode step through its game address, with the
// registers it owns saved around it.
uint32_t call_decode(uint8_t* rdram, vuderu_context* ctx, uint32_t cmd, uint32_t f, int32_t t, int32_t bytes,
                     uint32_t out, uint32_t in, uint32_t flags) {
    // Walks s0 to s6 as an array, which needs r16 to r22 to lie next to each other in the context.
    uint64_t* s = &ctx->r16;
    uint64_t saved[7];
    for (int i = 0; i < 7; ++i) saved[i] = s[i];
    ctx->r16 = sext(cmd);
    ctx->r18 = sext(f);
    ctx->r22 = sext(static_cast<uint32_t>(t));
    ctx->r17 = sext(static_cast<uint32_t>(bytes));
    ctx->r21 = sext(out);
    ctx->r19 = sext(in);
    ctx->r20 = sext(flags);
    const uint32_t result = call(rdram, ctx, vram::adpcm_decode_chunk);
    // Restored only after the call, since the decode step itself changes s0; the new command
    // pointer is kept in result.
    for (int i = 0; i < 7; ++i) s[i] = saved[i];
    return result;
}
}  // namespace

// a0 filter, a1 address of the s16 output offset, a2 s32 count, a3 chunk time,
// stack: command pointer.
void adpcm_pull(uint8_t* rdram, vuderu_context* ctx) {
    const PullArgs p = pull_args(rdram, ctx);
    const uint32_t f = p.f, out = p.out;
    int32_t n = p.n;
    uint32_t cmd = p.cmd;
    if (n == 0) return set_v0(ctx, cmd);
    const uint32_t wave = load_u32(rdram, f + kWave);
    // The book is loaded again for each chunk, because the coefficient table is shared: another
    // voice's book or the effect's low-pass may have replaced it.
    cmd = a::audio_cmd_loadadpcm(rdram, cmd, load_u32(rdram, f + kBookSize), phys(load_u32(rdram, wave + kWaveBook) + 8));
    const uint32_t consumed = load_u32(rdram, f + kConsumed), loop_start = load_u32(rdram, f + kLoopStart),
                   loop_end = load_u32(rdram, f + kLoopEnd);
    // A chunk that ends exactly at the loop end is not looped; the next one then arrives here with
    // part = 0.
    const bool looped = consumed + static_cast<uint32_t>(n) > loop_end && load_s32(rdram, f + kLoopCount) != 0;
    int32_t part = looped ? static_cast<int32_t>(loop_end - consumed) : n;
    int32_t fpos = load_s32(rdram, f + kFramePos);
    // fpos is how many samples of the last decoded frame are used up, and left is how many remain
    // in the decoder state. With fpos = 5 and 184 samples wanted, 11 are left, 173 must be
    // decoded, and that takes 11 frames or 99 bytes.
    const int32_t left = fpos != 0 ? 16 - fpos : 0;
    int32_t t = part - left > 0 ? part - left : 0;
    int32_t frames = (t + 15) >> 4;
    int32_t bytes = 9 * frames;
    const uint32_t first = load_u32(rdram, f + kFirst);
    const auto move_out = [&](uint32_t by) { store_u16(rdram, out, static_cast<uint16_t>(load_u16(rdram, out) + by)); };
    if (looped) {
        cmd = call_decode(rdram, ctx, cmd, f, t, bytes, load_u16(rdram, out), 0, first);
        // The decoder's output begins with the 16 samples of its previous state. The caller's
        // offset skips the used ones, 10 bytes for fpos = 5, or the whole 32 bytes when none are
        // left over.
        move_out(fpos != 0 ? 2 * static_cast<uint32_t>(fpos) : 32);
        fpos = static_cast<int32_t>(loop_start & 15);
        // The frame that contains the loop start comes from the loop state, so fetching resumes at
        // the frame after it. For loop_start = 100, fpos is 4 and the fetch is 9 * 7 = 63 bytes
        // into the wave.
        store_u32(rdram, f + kFetch, load_u32(rdram, wave + kWaveData) + 9 * ((loop_start >> 4) + 1));
        store_u32(rdram, f + kConsumed, loop_start);
        uint32_t end = load_u16(rdram, out);
        int32_t prev = frames;
        // Each pass appends one run through the loop. n falls by part every time, so loop_end must
        // lie above loop_start for this to finish.
        while (n > part) {
            // The next piece is decoded behind the previous output, on a 32-byte boundary. With
            // output at 0x140, fpos = 5 and two decoded frames, end is 0x14A and op is 0x14A +
            // 0x60 rounded down to 0x1A0, just past the state frame and the two new ones. It must
            // be worked out before end moves.
            const uint32_t op = (end + 32 * static_cast<uint32_t>(prev + 1)) & ~31u;
            n -= part;
            end += 2 * static_cast<uint32_t>(part);
            count_down_loop(rdram, f);
            part = min32(n, static_cast<int32_t>(loop_end - loop_start));
            // The loop state supplies the first 16 samples, so only the rest is decoded: fpos = 4
            // and part = 30 leave 18 samples, or two frames. A negative t means that the state
            // alone is enough and nothing is fetched.
            t = fpos + part - 16;
            if (t < 0) t = 0, frames = 0;
            else frames = (fpos + part - 1) >> 4;
            cmd = call_decode(rdram, ctx, cmd, f, t, 9 * frames, op, 0, load_u32(rdram, f + kFirst) | 2);
            // Closes the gap between the pieces: skips the fpos samples before the loop start and
            // moves the rest to the end of what has been output.
            cmd = a::audio_cmd_dmemmove(rdram, cmd, op + 2 * static_cast<uint32_t>(fpos), end, 2 * static_cast<uint32_t>(part));
            prev = frames;
        }
        store_u32(rdram, f + kFramePos, static_cast<uint32_t>((fpos + n) & 15));
        store_u32(rdram, f + kConsumed, load_u32(rdram, f + kConsumed) + static_cast<uint32_t>(n));
        // The fetch position moves only by the frames of the last piece, since every earlier pass
        // began again at the loop start.
        store_u32(rdram, f + kFetch, load_u32(rdram, f + kFetch) + 9 * static_cast<uint32_t>(frames));
        return set_v0(ctx, cmd);
    }
    const uint32_t fetch = load_u32(rdram, f + kFetch);
    // The number of fetched bytes that would lie past the end of the wave.
    int32_t over = static_cast<int32_t>(fetch + static_cast<uint32_t>(bytes) -
                                        (load_u32(rdram, wave + kWaveData) + load_u32(rdram, wave + kWaveLength)));
    if (over < 0) over = 0;
    // Each missing 9-byte frame becomes 16 samples of silence. If 4 of the 11 frames above are
    // missing, over is 36 and zeros is 64, and the decode below makes 112 samples from the other
    // 63 bytes.
    const int32_t zeros = min32(over / 9 * 16, left + 16 * frames);
    bytes -= over;
    // When whole frames of silence cover the chunk, nothing is decoded and the output offset stays
    // where it was.
    const bool decoded = (zeros & ~15) < n;
    if (decoded) {
        cmd = call_decode(rdram, ctx, cmd, f, 16 * frames - zeros, bytes, load_u16(rdram, out), 0, first);
        move_out(fpos != 0 ? 2 * static_cast<uint32_t>(fpos) : 32);
        store_u32(rdram, f + kFramePos, static_cast<uint32_t>((fpos + n) & 15));
        store_u32(rdram, f + kConsumed, consumed + static_cast<uint32_t>(n));
    } else {
        store_u32(rdram, f + kFramePos, 0);
    }
    // The position advances even past the end, so later chunks keep finding themselves beyond the
    // wave and stay silent.
    store_u32(rdram, f + kFetch, fetch + 9 * static_cast<uint32_t>(frames));
    if (zeros != 0) {
        // Past the end no part of a frame may be carried over, so the next chunk starts with left
        // = 0.
        store_u32(rdram, f + kFramePos, 0);
        // Silence starts after the real samples, counted from the offset that move_out has already
        // shifted: in the example 2 * (11 + 176 - 64) = 246 bytes on.
        const uint32_t at = (decoded ? 2 * static_cast<uint32_t>(left + 16 * frames - zeros) : 0) + load_u16(rdram, out);
        cmd = a::audio_cmd_clearbuff(rdram, cmd, at, 2 * static_cast<uint32_t>(zeros));
    }
    set_v0(ctx, cmd);
}

// The same for raw 16-bit samples.
void raw16_pull(uint8_t* rdram, vuderu_context* ctx) {
    // There are no frames or decoder state here: samples are loaded straight into the output
    // buffer, and only alignment and the loop need care.
    const PullArgs p = pull_args(rdram, ctx);
    const uint32_t f = p.f, out = p.out;
    int32_t n = p.n;
    uint32_t cmd = p.cmd;
    if (n == 0) return set_v0(ctx, cmd);
    const uint32_t wave = load_u32(rdram, f + kWave);
    const uint32_t consumed = load_u32(rdram, f + kConsumed), loop_start = load_u32(rdram, f + kLoopStart),
                   loop_end = load_u32(rdram, f + kLoopEnd);
    // Loads from the multiple of 8 below the data and returns how many stray bytes precede the
    // first sample; the caller has to skip them.
    const auto load = [&](uint32_t in, uint32_t from, uint32_t count) {
        const uint32_t addr = dma(rdram, ctx, f, from, count);
        const uint32_t align = addr & 7;
        cmd = a::audio_cmd_setbuff(rdram, cmd, 0, in, 0, ((count + align) & ~7u) + 8);
        cmd = a::audio_cmd_loadbuff(rdram, cmd, addr - align);
        return align;
    };
    if (consumed + static_cast<uint32_t>(n) > loop_end && load_s32(rdram, f + kLoopCount) != 0) {
        int32_t part = static_cast<int32_t>(loop_end - consumed);
        const uint32_t align = part > 0 ? load(load_u16(rdram, out), load_u32(rdram, f + kFetch), 2 * static_cast<uint32_t>(part)) : 0;
        // Rather than moving the samples, the caller's offset is shifted past the stray bytes.
        store_u16(rdram, out, static_cast<uint16_t>(load_u16(rdram, out) + align));
        store_u32(rdram, f + kFetch, load_u32(rdram, wave + kWaveData) + 2 * loop_start);
        store_u32(rdram, f + kConsumed, loop_start);
        uint32_t op = load_u16(rdram, out);
        while (n > part) {
            op += 2 * static_cast<uint32_t>(part);
            n -= part;
            count_down_loop(rdram, f);
            part = min32(n, static_cast<int32_t>(loop_end - loop_start));
            // Loads need an 8-byte aligned DMEM address, so the piece first goes to the next
            // multiple of 8. With op = 0x146, shift is 2 and the load goes to 0x148; if al is 4,
            // the samples begin at 0x14C and are moved down to 0x146 to join the previous piece.
            const uint32_t shift = (op & 7) ? 8 - (op & 7) : 0;
            const uint32_t al = load(op + shift, load_u32(rdram, f + kFetch), 2 * static_cast<uint32_t>(part));
            if (al != 0 || shift != 0)
                cmd = a::audio_cmd_dmemmove(rdram, cmd, op + al + shift, op, 2 * static_cast<uint32_t>(part));
        }
        store_u32(rdram, f + kConsumed, load_u32(rdram, f + kConsumed) + static_cast<uint32_t>(n));
        store_u32(rdram, f + kFetch, load_u32(rdram, f + kFetch) + 2 * static_cast<uint32_t>(n));
        return set_v0(ctx, cmd);
    }
    int32_t bytes = 2 * n;
    const uint32_t fetch = load_u32(rdram, f + kFetch);
    int32_t over = static_cast<int32_t>(fetch + static_cast<uint32_t>(bytes) -
                                        (load_u32(rdram, wave + kWaveData) + load_u32(rdram, wave + kWaveLength)));
    // Limited to the chunk, so a position far beyond the wave counts as one full chunk of silence
    // and skips the load.
    over = over < 0 ? 0 : (over > bytes ? bytes : over);
    if (over < bytes) {
        uint32_t align = 0;
        if (n > 0) align = load(load_u16(rdram, out), fetch, static_cast<uint32_t>(bytes - over));
        store_u16(rdram, out, static_cast<uint16_t>(load_u16(rdram, out) + align));
        store_u32(rdram, f + kConsumed, consumed + static_cast<uint32_t>(n));
    }
    store_u32(rdram, f + kFetch, fetch + 2 * static_cast<uint32_t>(n));
    if (over != 0) {
        // Silence follows the loaded bytes. For 184 samples with 100 bytes past the end, 268 bytes
        // are loaded and the clear covers the 100 bytes after them.
        const int32_t at = 2 * n - over > 0 ? 2 * n - over : 0;
        cmd = a::audio_cmd_clearbuff(rdram, cmd, static_cast<uint32_t>(at) + load_u16(rdram, out), static_cast<uint32_t>(over));
    }
    set_v0(ctx, cmd);
}

}  // namespace game
