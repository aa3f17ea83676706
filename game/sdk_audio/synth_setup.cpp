// The synthesizer's set-up from its configuration: the filter tree, the
// physical voices and the pool of parameter updates, all from the audio heap.
#include "game/sdk_audio/audio_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
// The game does not check these allocations; a heap too small for the
// configuration would have the set-up write through address 0.
uint32_t alloc(uint8_t* rdram, vuderu_context* ctx, uint32_t heap, uint32_t count, uint32_t size) {
    const uint32_t block = call_args(rdram, ctx, vram::audio_heap_alloc, {0, 0, heap, count, size});
    // A request for zero bytes may return 0 without stopping: with no voices or no updates, the
    // loops that would write to the block do not run.
    if (block == 0 && count * size != 0) [[unlikely]]
        game_fatal("%s: the audio heap at 0x%08X has no room for %u x %u bytes", GAME_REPORT_NAME(synth_new), heap, count, size);
    return block;
}
}  // namespace

// a0 synth_state, a1 synth_config.
void synth_new(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), config = arg1(ctx);
    const uint32_t heap = load_u32(rdram, config + 0x14);
    const uint32_t voices = load_u32(rdram, config + 0x04);
    // While this player list is empty, synth_audio_frame returns an empty command list.
    store_u32(rdram, s + 0x00, 0);
    store_u32(rdram, s + 0x3C, voices);
    store_u32(rdram, s + 0x20, 0);
    store_u32(rdram, s + 0x1C, 0);
    store_u32(rdram, s + 0x44, load_u32(rdram, config + 0x18));
    // Largest number of samples pulled at once: a frame of 400 is built as 160, 160 and 80.
    store_u32(rdram, s + 0x48, 160);
    store_u32(rdram, s + 0x24, load_u32(rdram, config + 0x10));

    const uint32_t save = alloc(rdram, ctx, heap, 1, 28);
    call(rdram, ctx, vram::save_filter_init, save);
    store_u32(rdram, s + 0x38, save);

    // The 76 bytes are 32 for the bus and 44 for the effect record that synth_alloc_effect places
    // at +32.
    const uint32_t aux = alloc(rdram, ctx, heap, 1, 76);
    store_u32(rdram, s + 0x34, aux);
    store_u32(rdram, s + 0x40, 1);
    // One word for each voice, since the loop below adds every voice's envelope mixer to this bus
    // as a source.
    call(rdram, ctx, vram::aux_bus_init, aux, alloc(rdram, ctx, heap, voices, 4), voices);

    const uint32_t main = alloc(rdram, ctx, heap, 1, 32);
    // Both bus addresses must be in the state before synth_alloc_effect runs, because it loads
    // them from there.
    store_u32(rdram, s + 0x30, main);
    call(rdram, ctx, vram::main_bus_init, main, alloc(rdram, ctx, heap, voices, 4), voices);

    // The main bus gets one source either way: the effect, which itself draws on the aux bus, or
    // the aux bus directly.
    if (load_u8(rdram, config + 0x1C) != 0)
        call(rdram, ctx, vram::synth_alloc_effect, s, 0, config, heap);
    else
        call(rdram, ctx, vram::main_bus_param, main, synth_msg::add_source, aux);

    // Heads of the free, released and allocated lists, two words each, cleared before the first
    // voice is linked.
    for (uint32_t node : {0x04u, 0x14u, 0x0Cu}) {
        store_u32(rdram, s + node, 0);
        store_u32(rdram, s + node + 4, 0);
    }
    // A record ends with the sample offset at 0xD8, and 0xD8 + 4 is 220. That offset is not set
    // here; synth_alloc_voice writes it when it binds the voice.
    const uint32_t pvs = alloc(rdram, ctx, heap, voices, 220);
    const uint32_t factory = load_u32(rdram, s + 0x24);
    for (uint32_t i = 0; i < voices; ++i) {
        const uint32_t pv = pvs + 220 * i;
        // Each voice goes in right after the head, so the last one linked is the first to be
        // taken.
        call(rdram, ctx, vram::audio_link, pv, s + 0x04);
        store_u32(rdram, pv + 0x08, 0);
        call(rdram, ctx, vram::load_filter_init, pv + 0x10, factory, heap);
        call(rdram, ctx, vram::load_filter_param, pv + 0x10, synth_msg::set_source, 0);
        call(rdram, ctx, vram::resample_filter_init, pv + 0x58, heap);
        // Each filter is told which one feeds it: load filter, resampler, envelope mixer, then the
        // aux bus. Pulls travel the other way.
        call(rdram, ctx, vram::alResampleParam, pv + 0x58, synth_msg::set_source, pv + 0x10);
        call(rdram, ctx, vram::envmixer_init, pv + 0x8C, heap);
        call(rdram, ctx, vram::envmixer_param, pv + 0x8C, synth_msg::set_source, pv + 0x58);
        call(rdram, ctx, vram::aux_bus_param, aux, synth_msg::add_source, pv + 0x8C);
        // send_update posts to the filter named here, so a voice's updates enter at its envelope
        // mixer.
        store_u32(rdram, pv + 0x0C, pv + 0x8C);
    }
    call(rdram, ctx, vram::save_filter_param, save, synth_msg::set_source, main);

    const uint32_t updates = load_u32(rdram, config + 0x08);
    const uint32_t recs = alloc(rdram, ctx, heap, updates, 28);
    store_u32(rdram, s + 0x2C, 0);
    for (uint32_t k = 0; k < updates; ++k) {
        const uint32_t rec = recs + 28 * k;
        // Each record is pushed onto the head: with three, the pool starts at +56, then +28, then
        // +0, whose link is 0.
        store_u32(rdram, rec, load_u32(rdram, s + 0x2C));
        store_u32(rdram, s + 0x2C, rec);
    }
    store_u32(rdram, s + 0x28, heap);
}

// a0 state, a1 s16 bus, a2 config, a3 heap: the bus's effect record.
void synth_alloc_effect(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), config = arg2(ctx), heap = arg3(ctx);
    const int32_t bus = static_cast<int16_t>(arg1(ctx));
    // The index is signed and steps by whole 76-byte buses; synth_new passes 0, matching the
    // single bus it allocates.
    const uint32_t aux = load_u32(rdram, s + 0x34) + static_cast<uint32_t>(76 * bus);
    const uint32_t fx = aux + 32;
    call(rdram, ctx, vram::fx_init, fx, config, heap);
    call(rdram, ctx, vram::fx_param, fx, synth_msg::set_source, aux);
    call(rdram, ctx, vram::main_bus_param, load_u32(rdram, s + 0x30), synth_msg::add_source, fx);
    set_v0(ctx, fx);
}

// a0 audio_globals, a1 config: set up once.
void synth_init_globals(uint8_t* rdram, vuderu_context* ctx) {
    // A second call while the library is open changes nothing, and the first configuration stays
    // in force.
    if (load_u32(rdram, audio_data::audio_globals_ptr) != 0) return;
    const uint32_t g = arg0(ctx), config = arg1(ctx);
    store_u32(rdram, audio_data::audio_globals_ptr, g);
    call(rdram, ctx, vram::synth_new, g, config);
}

// a0 audio_globals.
void synth_close(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, audio_data::audio_globals_ptr) == 0) return;
    call(rdram, ctx, vram::synth_delete, arg0(ctx));
    // Clearing the pointer lets synth_init_globals set up again.
    store_u32(rdram, audio_data::audio_globals_ptr, 0);
}

// a0 state: the player list emptied.
void synth_delete(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, arg0(ctx), 0); }

}  // namespace game
