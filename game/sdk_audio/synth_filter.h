#pragma once
// What the synthesizer's filters share: the source filter at +0x00, the
// parameter routine at +0x08 and, for the filters that keep one, a state record
// of the audio heap at +0x14.
#include <cstdint>

#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game::synth_filter {

inline constexpr uint32_t kState = 0x14;

// Passes a parameter message on to the filter's source, when it has one.
inline void source_param(uint8_t* rdram, vuderu_context* ctx, uint32_t f, uint32_t msg, uint32_t value) {
    const uint32_t src = load_u32(rdram, f);
    if (src != 0) call(rdram, ctx, load_u32(rdram, src + 0x08), src, msg, value);
}

// One block of `bytes` from `heap`.
inline uint32_t heap_block(uint8_t* rdram, vuderu_context* ctx, uint32_t heap, uint32_t bytes) {
    return call_args(rdram, ctx, vram::audio_heap_alloc, {0, 0, heap, 1, bytes});
}

// The filter's header (synth_filter_init) and its state record of `state_bytes`.
inline void init_with_state(uint8_t* rdram, vuderu_context* ctx, uint32_t f, uint32_t heap, uint32_t pull,
                            uint32_t param, uint32_t type, uint32_t state_bytes) {
    call(rdram, ctx, vram::synth_filter_init, f, pull, param, type);
    store_u32(rdram, f + kState, heap_block(rdram, ctx, heap, state_bytes));
}

}  // namespace game::synth_filter
