// The aux and main buses and the output save filter: their set-up and
// parameter routines.
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
void bus_init(uint8_t* rdram, vuderu_context* ctx, uint32_t pull, uint32_t param, uint32_t type) {
    const uint32_t bus = arg0(ctx), array = arg1(ctx), capacity = arg2(ctx);
    call(rdram, ctx, vram::synth_filter_init, bus, pull, param, type);
    store_u32(rdram, bus + 0x14, 0);
    store_u32(rdram, bus + 0x18, capacity);
    store_u32(rdram, bus + 0x1C, array);
}

// msg_add_source: array[count] = value, count + 1. A source beyond the bus's
// capacity would be written past the end of its array: it is reported and left out.
void bus_param(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    const uint32_t bus = arg0(ctx), msg = arg1(ctx), value = arg2(ctx);
    if (msg == synth_msg::add_source) {
        const int32_t count = load_s32(rdram, bus + 0x14), capacity = load_s32(rdram, bus + 0x18);
        if (count < 0 || count >= capacity) [[unlikely]] {
            game_report("%s (0x%08X): bus 0x%08X already holds %d of its %d sources; source 0x%08X left out", routine,
                        vram, bus, count, capacity, value);
        } else {
            store_u32(rdram, load_u32(rdram, bus + 0x1C) + 4 * static_cast<uint32_t>(count), value);
            store_u32(rdram, bus + 0x14, static_cast<uint32_t>(count + 1));
        }
    }
    set_v0(ctx, 0);
}
}  // namespace

// a0 bus, a1 source array, a2 capacity.
void aux_bus_init(uint8_t* rdram, vuderu_context* ctx) { bus_init(rdram, ctx, vram::aux_bus_pull, vram::aux_bus_param, 6); }
void main_bus_init(uint8_t* rdram, vuderu_context* ctx) {
    bus_init(rdram, ctx, vram::main_bus_pull, vram::main_bus_param, 7);
}
// a0 bus, a1 message, a2 value: 0.
void aux_bus_param(uint8_t* rdram, vuderu_context* ctx) { bus_param(rdram, ctx, "aux_bus_param", vram::aux_bus_param); }
void main_bus_param(uint8_t* rdram, vuderu_context* ctx) { bus_param(rdram, ctx, "main_bus_param", vram::main_bus_param); }

// a0 filter.
void save_filter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx);
    call(rdram, ctx, vram::synth_filter_init, f, vram::save_filter_pull, vram::save_filter_param, 3);
    store_u32(rdram, f + 0x14, 0);
    store_u32(rdram, f + 0x18, 1);
}

// a0 filter, a1 message, a2 value: the source or the output buffer; 0.
void save_filter_param(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), msg = arg1(ctx), value = arg2(ctx);
    if (msg == synth_msg::set_source) store_u32(rdram, f + 0x00, value);
    else if (msg == synth_msg::set_output) store_u32(rdram, f + 0x14, value);
    set_v0(ctx, 0);
}

}  // namespace game
