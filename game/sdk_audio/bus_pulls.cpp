// The commands of the buses and the output save filter for one chunk: the aux
// bus clears the wet buffers and pulls every voice, the main bus clears the dry
// buffers, pulls its source and mixes the wet result in, and the save filter
// interleaves the dry pair into the output buffer.
#include "game/sdk_audio/audio_command_words.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace a = sdk_audio;

namespace {
// A filter's pull routine (filter +0x04): (filter, DMEM offset address, n, t0, cmd) -> cmd.
uint32_t pull(uint8_t* rdram, vuderu_context* ctx, uint32_t filter, uint32_t out, uint32_t n, uint32_t t0, uint32_t cmd) {
    return call_args(rdram, ctx, load_u32(rdram, filter + 0x04), {filter, out, n, t0, cmd});
}

struct PullArgs {
    uint32_t filter, out, n, t0, cmd;
};
PullArgs pull_args(uint8_t* rdram, const vuderu_context* ctx) {
    return {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4)};
}

uint32_t pull_sources(uint8_t* rdram, vuderu_context* ctx, const PullArgs& p, uint32_t cmd, bool mix_wet) {
    const uint32_t bus = p.filter;
    for (uint32_t i = 0; i < load_u32(rdram, bus + 0x14); ++i) {
        cmd = pull(rdram, ctx, load_u32(rdram, load_u32(rdram, bus + 0x1C) + 4 * i), p.out, p.n, p.t0, cmd);
        if (mix_wet) {
            cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 2 * p.n);
            cmd = a::audio_cmd_mixer(rdram, cmd, 0, 0x7FFF, a::AUDIO_BUF_AUX_L, a::AUDIO_BUF_MAIN_L);
            cmd = a::audio_cmd_mixer(rdram, cmd, 0, 0x7FFF, a::AUDIO_BUF_AUX_R, a::AUDIO_BUF_MAIN_R);
        }
    }
    return cmd;
}
}  // namespace

void aux_bus_pull(uint8_t* rdram, vuderu_context* ctx) {
    const PullArgs p = pull_args(rdram, ctx);
    uint32_t cmd = a::audio_cmd_clearbuff(rdram, p.cmd, a::AUDIO_BUF_AUX_L, 2 * p.n);
    cmd = a::audio_cmd_clearbuff(rdram, cmd, a::AUDIO_BUF_AUX_R, 2 * p.n);
    set_v0(ctx, pull_sources(rdram, ctx, p, cmd, false));
}

void main_bus_pull(uint8_t* rdram, vuderu_context* ctx) {
    const PullArgs p = pull_args(rdram, ctx);
    uint32_t cmd = a::audio_cmd_clearbuff(rdram, p.cmd, a::AUDIO_BUF_MAIN_L, 2 * p.n);
    cmd = a::audio_cmd_clearbuff(rdram, cmd, a::AUDIO_BUF_MAIN_R, 2 * p.n);
    set_v0(ctx, pull_sources(rdram, ctx, p, cmd, true));
}

void save_filter_pull(uint8_t* rdram, vuderu_context* ctx) {
    const PullArgs p = pull_args(rdram, ctx);
    const uint32_t output = load_u32(rdram, p.filter + 0x14);
    uint32_t cmd = pull(rdram, ctx, load_u32(rdram, p.filter), p.out, p.n, p.t0, p.cmd);
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 2 * p.n);
    cmd = a::audio_cmd_interleave(rdram, cmd, a::AUDIO_BUF_MAIN_L, a::AUDIO_BUF_MAIN_R);
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 4 * p.n);
    set_v0(ctx, a::audio_cmd_savebuff(rdram, cmd, output));
}

}  // namespace game
