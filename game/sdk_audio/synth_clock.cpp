// The synthesizer's sample clock: times of its players converted to samples,
// and the player whose event comes next.
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
constexpr uint32_t kCurrentTime = 0x20, kOutputRate = 0x44;

int32_t time_to_samples(uint8_t* rdram, uint32_t state, int32_t t) {
    const float product = static_cast<float>(t) * static_cast<float>(load_s32(rdram, state + kOutputRate));
    const double d = static_cast<double>(product) / load_f64(rdram, audio_data::time_unit) + 0.5;
    return mips::trunc_w(static_cast<float>(d));
}
}  // namespace

// a0 state, a1 s32 time: s32 samples at the output rate, rounded.
void synth_time_to_samples(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(time_to_samples(rdram, arg0(ctx), static_cast<int32_t>(arg1(ctx)))));
}

// a0 state, a1 s32 time: the same, a multiple of 16.
void synth_time_to_samples16(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(time_to_samples(rdram, arg0(ctx), static_cast<int32_t>(arg1(ctx)))) & 0xFFFFFFF0u);
}

// a0 state, a1 address of a player word: the earliest player (first in list
// order among equals) stored there, its next-event sample time returned.
void synth_next_event_time(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), out = arg1(ctx);
    store_u32(rdram, out, 0);
    const int32_t now = load_s32(rdram, state + kCurrentTime);
    int32_t best = 0x7FFFFFFF;
    uint32_t steps = 0;
    for (uint32_t p = load_u32(rdram, state); p != 0; p = load_u32(rdram, p)) {
        if (++steps > vuderu::kRdramSize / 20) [[unlikely]]
            game_fatal("%s: the player list of 0x%08X does not end", GAME_REPORT_NAME(synth_next_event_time), state);
        const int32_t d = static_cast<int32_t>(load_u32(rdram, p + 0x10) - static_cast<uint32_t>(now));
        if (d < best) {
            store_u32(rdram, out, p);
            best = d;
        }
    }
    const uint32_t chosen = load_u32(rdram, out);
    set_v0(ctx, chosen != 0 ? load_u32(rdram, chosen + 0x10) : 0);
}

}  // namespace game

namespace game {

// a0 state, a1 player: at the head of the player list, due now; the three
// stores made with interrupts masked.
void synth_add_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), player = arg1(ctx);
    const uint32_t mask = call(rdram, ctx, vram::osSetIntMask, 1);
    store_u32(rdram, player + 0x10, load_u32(rdram, state + 0x20));
    store_u32(rdram, player, load_u32(rdram, state));
    store_u32(rdram, state, player);
    call(rdram, ctx, vram::osSetIntMask, mask);
}

}  // namespace game
