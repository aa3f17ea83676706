// One audio frame: the players' events that fall into it, then the filter tree
// pulled chunk by chunk into the command list.
#include "game/sdk_audio/audio_command_words.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
constexpr uint32_t kNextEvent = 0x1C, kCurrentTime = 0x20, kOutput = 0x38, kChunk = 0x48;
}

// a0 command list, a1 address of the s32 command count, a2 output buffer,
// a3 s32 sample count: the address after the last command.
void synth_audio_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list = arg0(ctx), count_addr = arg1(ctx);
    uint32_t output = arg2(ctx);
    int32_t n = static_cast<int32_t>(arg3(ctx));
    const uint32_t state = load_u32(rdram, audio_data::audio_globals_ptr);
    if (load_u32(rdram, state) == 0) {
        store_u32(rdram, count_addr, 0);
        return set_v0(ctx, list);
    }
    StackFrame frame(ctx, 8);  // +0 the player word, +4 the frame's DMEM cursor
    const uint32_t player_word = frame.addr(0), cursor = frame.addr(4);
    const auto next_event = [&] {
        const uint32_t t = call(rdram, ctx, vram::synth_next_event_time, state, player_word);
        store_u32(rdram, state + kNextEvent, t);
        return t;
    };
    for (uint32_t t = next_event(); static_cast<int32_t>(t - load_u32(rdram, state + kCurrentTime)) < n; t = next_event()) {
        store_u32(rdram, state + kNextEvent, load_u32(rdram, state + kNextEvent) & ~15u);
        const uint32_t player = load_u32(rdram, player_word);
        const uint32_t delta = call(rdram, ctx, load_u32(rdram, player + 0x08), player);
        const uint32_t samples = call(rdram, ctx, vram::synth_time_to_samples, state, delta);
        store_u32(rdram, player + 0x10, load_u32(rdram, player + 0x10) + samples);
    }
    store_u32(rdram, state + kNextEvent, load_u32(rdram, state + kNextEvent) & ~15u);

    store_u16(rdram, cursor, 0);
    uint32_t cmd = list;
    const int32_t chunk = load_s32(rdram, state + kChunk);
    while (n > 0) {
        const int32_t c = chunk < n ? chunk : n;
        cmd = sdk_audio::audio_cmd_segment(rdram, cmd, 0, 0);
        const uint32_t out_filter = load_u32(rdram, state + kOutput);
        call(rdram, ctx, load_u32(rdram, out_filter + 0x08), out_filter, synth_msg::set_output, output);
        cmd = call_args(rdram, ctx, load_u32(rdram, out_filter + 0x04),
                        {out_filter, cursor, static_cast<uint32_t>(c), load_u32(rdram, state + kCurrentTime), cmd});
        n -= c;
        output += 4 * static_cast<uint32_t>(c);
        store_u32(rdram, state + kCurrentTime, load_u32(rdram, state + kCurrentTime) + static_cast<uint32_t>(c));
    }
    store_u32(rdram, count_addr, (cmd - list) / 8);
    call(rdram, ctx, vram::synth_collect_pvoices, state);
    set_v0(ctx, cmd);
}

}  // namespace game
