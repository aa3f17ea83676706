// The sound system's start-up (audio heap, bank files, synthesizer, audio thread)
// and the driver tick: the synthesizer's player handler, run every 5000
// microseconds of synthesized audio, which is the only place the driver acts.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sound_data.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound::mgr;
using sound::trk::bank;
using sound::trk::program;

constexpr uint32_t kGroupSlots = 3;
constexpr uint8_t kFadeCommand = 240;  // group slot values from here on fade a group out
}  // namespace

// Called once during the game's start-up.
void sound_system_init(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::audio_heap_init, kAudioHeap, kHeapBase, kHeapSize);

    uint32_t dest = kBankArea;
    for (uint32_t i = 0; i < kBankCount; ++i) {
        const uint32_t start = load_u32(rdram, kBankRomStart + 4 * i);
        const uint32_t length = load_u32(rdram, kBankRomEnd + 4 * i) - start;
        store_u32(rdram, sound::bank_files + 4 * i, dest);
        // A length from the table that runs past RAM would have the clearing
        // loop write beyond it.
        if (uint64_t{dest - vuderu::kRdramVramBase} + length > vuderu::kRdramSize) [[unlikely]]
            game_fatal("%s: bank file %u of 0x%08X bytes at 0x%08X runs past RAM", GAME_REPORT_NAME(sound_system_init), i,
                       length, dest);
        for (uint32_t j = 0; j < length; ++j) store_u8(rdram, dest + j, 0);
        call(rdram, ctx, vram::rom_read, start, dest, length);
        dest += length;
    }
    for (uint32_t i = 0; i < kBankCount; ++i)
        call(rdram, ctx, vram::bank_file_init, load_u32(rdram, sound::bank_files + 4 * i),
             load_u32(rdram, kBankSampleTables + 4 * i));

    StackFrame frame(ctx, 36 + 12);  // the synthesizer configuration, then the audio manager's
    const uint32_t synth = frame.addr(0), am = frame.addr(36);
    store_u32(rdram, synth + 0x00, 16);
    store_u32(rdram, synth + 0x04, 16);
    store_u32(rdram, synth + 0x08, 160);
    store_u32(rdram, synth + 0x10, 0);
    store_u32(rdram, synth + 0x14, kAudioHeap);
    store_u32(rdram, synth + 0x18, 0);
    store_u8(rdram, synth + 0x1C, 6);
    store_u32(rdram, synth + 0x20, kFxParamList);
    store_u32(rdram, am + 0x00, kOutputRate);
    store_u32(rdram, am + 0x04, kFramesPerField);
    store_u32(rdram, am + 0x08, kCommandCapacity);
    call(rdram, ctx, vram::audio_init, synth, kThreadPriority, am);
    call(rdram, ctx, vram::sound_driver_register, kPlayer);
    // The game then spins through an empty loop of 0x40000 rounds; it only takes time.
}

// a0 the driver's player record: the driver's state reset and the tick added
// to the synthesizer's players.
void sound_driver_register(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t player = arg0(ctx);
    store_u8(rdram, kCountdown, kStartupTicks);
    store_u8(rdram, sound::last_sequence, 0);
    store_u8(rdram, sound::mono, 0);
    store_u8(rdram, sound::pause, 0);
    store_u8(rdram, sound::request_count, 0);
    store_u16(rdram, sound::tick_counter, 0);
    store_u8(rdram, sound::fade_a_step, 0);
    store_u8(rdram, sound::fade_a_level, 0);
    store_u32(rdram, player + 0x00, 0);
    store_u32(rdram, player + 0x04, player);
    store_u32(rdram, player + 0x08, vram::sound_driver_tick);
    call(rdram, ctx, vram::synth_add_player, load_u32(rdram, sound::synth_word), player);
}

// a0 client data (not read): 5000, the microseconds to the next tick.
void sound_driver_tick(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, kCountdown) != 0) {
        if (load_u8(rdram, kCountdown) == kStartupTicks) call(rdram, ctx, vram::sound_driver_startup);
        store_u8(rdram, kCountdown, static_cast<uint8_t>(load_u8(rdram, kCountdown) - 1));
        return set_v0(ctx, kTickMicroseconds);
    }
    if (load_u16(rdram, sound::pending_sequence) != 0) {
        call(rdram, ctx, vram::sequence_load_step);
    } else {
        for (uint32_t i = 0; i < kGroupSlots; ++i) {
            const uint8_t command = load_u8(rdram, sound::group_slots + i);
            if (command == 0) continue;
            if (command >= kFadeCommand) {
                call(rdram, ctx, vram::sequence_fade_group, command & 0x0Fu);
            } else {
                store_u32(rdram, sound::current_request, command);
                call(rdram, ctx, vram::sequence_request);
            }
            store_u8(rdram, sound::group_slots + i, 0);
            break;
        }
    }
    if (load_u8(rdram, sound::variant_count) != 0) call(rdram, ctx, vram::variant_queue_run);
    if (load_u8(rdram, sound::cue_count) != 0) call(rdram, ctx, vram::cue_queue_run);
    if (load_u8(rdram, sound::busy) == 0) call(rdram, ctx, vram::sound_process_requests);
    call(rdram, ctx, vram::sequencer_tick);
    store_u16(rdram, sound::tick_counter, static_cast<uint16_t>(load_u16(rdram, sound::tick_counter) + 1));
    set_v0(ctx, kTickMicroseconds);
}

// Run once by the first tick: every voice track gets its synthesizer voice,
// started silently on program 0 of bank 0; then everything is stopped.
void sound_driver_startup(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 8);  // the voice configuration: s16 priority, s16 effect bus, u8 unity pitch
    const uint32_t voice_config = frame.addr();
    for (uint32_t i = 0; i < sound::kVoiceTracks; ++i) {
        const uint32_t t = sound::track_addr(i), voice = sound::voice_addr(i);
        store_u16(rdram, voice_config + 0, 10);
        store_u16(rdram, voice_config + 2, 0);
        store_u8(rdram, voice_config + 4, 0);
        call(rdram, ctx, vram::synth_alloc_voice, load_u32(rdram, sound::synth_word), voice, voice_config);

        store_u32(rdram, sound::current_track, t);
        store_u8(rdram, t + program, 0);
        store_u8(rdram, t + bank, 0);
        const uint32_t file = load_u32(rdram, sound::bank_files + 4 * load_u8(rdram, t + bank));
        const uint32_t first_bank = load_u32(rdram, file + 0x04);
        const uint32_t instrument = load_u32(rdram, first_bank + 0x0C + 4 * load_u8(rdram, t + program));
        const uint32_t first_sound = load_u32(rdram, instrument + 0x10);
        store_u32(rdram, t + sound::trk::wave_table, load_u32(rdram, first_sound + 0x08));

        store_f32(rdram, t + sound::trk::ratio_sent, 1.0f);
        store_u16(rdram, t + sound::trk::volume_sent, 0);
        store_u16(rdram, t + sound::trk::ramp_sent, 0);
        store_u8(rdram, t + sound::trk::voice_on, 1);
        call_args(rdram, ctx, vram::synth_start_voice_params,
                  {load_u32(rdram, sound::synth_word), voice, load_u32(rdram, t + sound::trk::wave_table),
                   f32_bits(1.0f), 0, 64, 0, 0});
    }
    call(rdram, ctx, vram::sound_stop_all);
    store_u32(rdram, sound::fx_ref, call(rdram, ctx, vram::synth_get_fx_ref, load_u32(rdram, sound::synth_word), 0, 0));
}

}  // namespace game
