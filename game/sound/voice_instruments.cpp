// A track's instrument: program and bank selection, the 7-byte instrument entry
// (transposition, envelope times, default pan), drum keys, and the envelope
// phases, each of which hands a target level and a ramp length to the volume
// output.
#include "game/sound/voice_common.h"
#include "game/support/report_name.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;
using namespace voice;

namespace {

// The envelope times of an entry or a command, from their time table selectors.
uint16_t decay_time_of(uint8_t* rdram, uint8_t selector) { return time_entry(rdram, 66 + 4 * (selector >> 4)); }
uint16_t decay_drop_of(uint8_t selector) { return static_cast<uint16_t>((selector & 0x0F) * 4); }
uint16_t sustain_time_of(uint8_t* rdram, uint8_t index) {
    return index == 0 ? 0 : static_cast<uint16_t>(time_entry(rdram, index) + 1);
}
uint16_t release_time_of(uint8_t* rdram, int32_t selector) { return time_entry(rdram, 2 + 4 * selector); }

void output_volume(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::track_output_volume); }

// The word at `addr` of a chain of pointers, or false (with `addr` kept) when the
// word would be read outside RDRAM.
bool chain_word(uint8_t* rdram, uint32_t& addr, uint32_t offset) {
    if (!in_rdram(addr + offset, 4)) {
        addr += offset;
        return false;
    }
    addr = load_u32(rdram, addr + offset);
    return true;
}

}  // namespace

// One operand byte: the program. A first request parameter byte fixes the pan.
void cmd_program(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    uint32_t pan = (load_u32(rdram, t + trk::request) >> 16) & 0x7F;
    if (pan != 0) {
        pan = pan < 10 ? 10 : pan > 117 ? 117 : pan;
        store_u16(rdram, t + trk::pan, static_cast<uint16_t>(pan * 256 | 0x8000));
        store_u8(rdram, t + trk::pan_ticks, 0);
    }
    const uint8_t program = read_byte(rdram);
    store_u8(rdram, t + trk::program, program);
    const uint8_t bank = load_u8(rdram, t + trk::bank);
    const uint32_t entry =
        bank < 2 ? load_u32(rdram, kEntryArrays + 4u * bank) + kEntrySize * program : kSharedEntry;
    call(rdram, ctx, vram::track_load_instrument, entry);
}

// One operand byte: the bank, used from the next program change or drum note on.
void cmd_bank(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::bank, read_byte(rdram));
}

// a0 instrument entry: the wave table of the track's bank and program, and the
// entry's transposition, envelope times and (unless the request fixed it) pan.
void track_load_instrument(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t entry = arg0(ctx);
    const uint32_t t = current(rdram);
    const uint8_t bank = load_u8(rdram, t + trk::bank), program = load_u8(rdram, t + trk::program);

    // bank file -> bank -> instrument -> first sound -> wave table
    uint32_t at = bank_files + 4u * bank;
    if (chain_word(rdram, at, 0) && chain_word(rdram, at, 4) && chain_word(rdram, at, 0x0C + 4u * program) &&
        chain_word(rdram, at, 0x10) && chain_word(rdram, at, 8))
        store_u32(rdram, t + trk::wave_table, at);
    else
        game_report("%s: bank %u program %u reaches 0x%08X outside RDRAM; "
                    "the wave table is kept", GAME_REPORT_NAME(track_load_instrument),
                    bank, program, at);

    if (in_rdram(entry, kEntrySize)) {
        const int8_t transpose = load_s8(rdram, entry + 0), fine = load_s8(rdram, entry + 1);
        const int8_t attack = load_s8(rdram, entry + 2);
        const uint8_t decay = load_u8(rdram, entry + 3), sustain = load_u8(rdram, entry + 4);
        const int8_t release = load_s8(rdram, entry + 5), pan = load_s8(rdram, entry + 6);
        store_u16(rdram, t + trk::instrument_tune, static_cast<uint16_t>(transpose * 256 + fine * 4));
        store_u16(rdram, t + trk::attack_time, time_entry(rdram, attack));
        store_u16(rdram, t + trk::decay_time, decay_time_of(rdram, decay));
        store_u16(rdram, t + trk::decay_drop, decay_drop_of(decay));
        store_u16(rdram, t + trk::sustain_fade, sustain_time_of(rdram, sustain));
        store_u16(rdram, t + trk::release_time, release_time_of(rdram, release));
        if (load_u16(rdram, t + trk::pan) < 0x8000) {
            store_u16(rdram, t + trk::pan, static_cast<uint16_t>(pan * 256));
            store_u8(rdram, t + trk::pan_ticks, 0);
        }
    } else {
        game_report("%s: the instrument entry at 0x%08X lies outside RDRAM; "
                    "tuning, envelope and pan are kept", GAME_REPORT_NAME(track_load_instrument),
                    entry);
    }
    call(rdram, ctx, vram::track_send_pan, current_index(rdram));
}

// The drum record of the key in the note field: its program and instrument entry.
void track_load_drum(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint32_t rec = kDrumRecords + kDrumRecordSize * load_u8(rdram, t + trk::note);
    store_u8(rdram, t + trk::program, load_u8(rdram, rec));
    call(rdram, ctx, vram::track_load_instrument, rec + 1);
}

// Two operand bytes: attack time index; decay selector (high nibble) and drop.
void cmd_attack_decay(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t a = read_byte(rdram), d = read_byte(rdram);
    store_u16(rdram, t + trk::attack_time, time_entry(rdram, a));
    store_u16(rdram, t + trk::decay_time, decay_time_of(rdram, d));
    store_u16(rdram, t + trk::decay_drop, decay_drop_of(d));
}

// One operand byte: sustain fade time index (0 holds the level). A tied note in
// sustain takes it at once; it reaches the voice with the next volume output.
void cmd_sustain_fade(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t s = read_byte(rdram);
    const uint16_t previous = load_u16(rdram, t + trk::sustain_fade);
    const uint16_t time = sustain_time_of(rdram, s);
    store_u16(rdram, t + trk::sustain_fade, time);
    if (load_u8(rdram, t + trk::gate) != 0 || load_u8(rdram, t + trk::env_phase) != kSustain) return;
    if (s != 0) {
        store_u16(rdram, t + trk::env_ticks, time);
        if (previous == 0) store_u16(rdram, t + trk::env_level, 0);
    } else {
        store_u16(rdram, t + trk::env_ticks, 0x7FFF);
    }
}

// One operand byte: release time selector. A tied note in release takes it at once.
void cmd_release_time(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint16_t time = release_time_of(rdram, read_byte(rdram));
    store_u16(rdram, t + trk::release_time, time);
    if (load_u8(rdram, t + trk::gate) == 0 && load_u8(rdram, t + trk::env_phase) == kRelease)
        store_u16(rdram, t + trk::env_ticks, time);
}

// Note-on: a jump to 32/256 and an attack ramp to full, or straight to full and decay.
void envelope_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    store_u16(rdram, t + trk::env_ticks, 0);
    const uint16_t attack = load_u16(rdram, t + trk::attack_time);
    if (attack != 0) {
        store_u16(rdram, t + trk::env_level, 32);
        output_volume(rdram, ctx);
        store_u8(rdram, t + trk::env_phase, kAttack);
        store_u16(rdram, t + trk::env_level, 256);
        store_u16(rdram, t + trk::env_ticks, attack);
        output_volume(rdram, ctx);
    } else {
        store_u16(rdram, t + trk::env_level, 256);
        output_volume(rdram, ctx);
        call(rdram, ctx, vram::envelope_decay);
    }
}

void envelope_decay(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint16_t drop = load_u16(rdram, t + trk::decay_drop);
    if (drop == 0) {
        call(rdram, ctx, vram::envelope_sustain);
        return;
    }
    store_u8(rdram, t + trk::env_phase, kDecay);
    store_u16(rdram, t + trk::env_level, static_cast<uint16_t>(load_u16(rdram, t + trk::env_level) - drop));
    store_u16(rdram, t + trk::env_ticks, load_u16(rdram, t + trk::decay_time));
    output_volume(rdram, ctx);
}

void envelope_sustain(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::env_phase, kSustain);
    const uint16_t fade = load_u16(rdram, t + trk::sustain_fade);
    if (fade == 0) return;  // the level holds
    store_u16(rdram, t + trk::env_level, 0);
    store_u16(rdram, t + trk::env_ticks, fade);
    output_volume(rdram, ctx);
}

void envelope_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::env_phase, kRelease);
    store_u16(rdram, t + trk::env_level, 0);
    store_u16(rdram, t + trk::env_ticks, load_u16(rdram, t + trk::release_time));
    output_volume(rdram, ctx);
}

// Release within one driver tick; the track loop stops the voice at the next one.
void envelope_quick_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::stop_countdown, 1);
    store_u8(rdram, t + trk::env_phase, kRelease);
    store_u16(rdram, t + trk::env_level, 0);
    store_u16(rdram, t + trk::env_ticks, 1);
    output_volume(rdram, ctx);
}

// One driver tick of the ramp. The ramp last sent counts down with it, so an
// unchanged target is not sent again; attack and decay move on when it runs out.
void envelope_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint16_t ticks = static_cast<uint16_t>(load_u16(rdram, t + trk::env_ticks) - 1);
    store_u16(rdram, t + trk::env_ticks, ticks);
    const uint16_t sent = load_u16(rdram, t + trk::ramp_sent);
    if (sent != 0) store_u16(rdram, t + trk::ramp_sent, static_cast<uint16_t>(sent - 1));
    if (ticks != 0) return;
    const uint8_t phase = load_u8(rdram, t + trk::env_phase);
    if (phase == kAttack)
        call(rdram, ctx, vram::envelope_decay);
    else if (phase == kDecay)
        call(rdram, ctx, vram::envelope_sustain);
}

}  // namespace game
