#pragma once
// The audio command words the synthesizer writes into its command list: one
// builder per opcode. Each writes word 0 and word 1 (big-endian words of RDRAM) at
// the list address `cmd` and returns cmd + 8. Every field keeps the low bits of
// the value given: flags 8 bits, 16-bit fields AND 0xFFFF, 24-bit fields AND
// 0xFFFFFF. DMEM offsets are the synthesizer's buffer offsets (0x000, 0x140, ...).
#include <cstdint>

namespace sdk_audio {

enum AudioOpcode : uint32_t {
    A_SPNOOP = 0,
    A_ADPCM = 1,
    A_CLEARBUFF = 2,
    A_ENVMIXER = 3,
    A_LOADBUFF = 4,
    A_RESAMPLE = 5,
    A_SAVEBUFF = 6,
    A_SEGMENT = 7,
    A_SETBUFF = 8,
    A_SETVOL = 9,
    A_DMEMMOVE = 10,
    A_LOADADPCM = 11,
    A_MIXER = 12,
    A_INTERLEAVE = 13,
    A_POLEF = 14,
    A_SETLOOP = 15,
};

// Flag bits of word 0 (bits 16-23).
inline constexpr uint32_t A_INIT = 0x01;   // first use of a state record
inline constexpr uint32_t A_LOOP = 0x02;   // ADPCM: a SETLOOP precedes
inline constexpr uint32_t A_LEFT = 0x02;   // SETVOL: left channel
inline constexpr uint32_t A_VOL = 0x04;    // SETVOL: current volume
inline constexpr uint32_t A_AUX = 0x08;    // SETBUFF, SETVOL, ENVMIXER: aux buses

// The DMEM buffer map the synthesizer's filters agree on.
inline constexpr uint32_t AUDIO_BUF_MAIN_IN = 0x000;
inline constexpr uint32_t AUDIO_BUF_DECODER_OUT = 0x140;
inline constexpr uint32_t AUDIO_BUF_DELAY_MOD_IN = 0x280;
inline constexpr uint32_t AUDIO_BUF_MAIN_L = 0x440;
inline constexpr uint32_t AUDIO_BUF_MAIN_R = 0x580;
inline constexpr uint32_t AUDIO_BUF_AUX_L = 0x6C0;
inline constexpr uint32_t AUDIO_BUF_AUX_R = 0x800;
inline constexpr uint32_t AUDIO_MAX_CHUNK_SAMPLES = 160;

// The sixteen opcode names, by opcode.
extern const char* const kAudioOpcodeNames[16];

uint32_t audio_cmd_adpcm(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t state);
uint32_t audio_cmd_clearbuff(uint8_t* rdram, uint32_t cmd, uint32_t dmem, uint32_t count);
uint32_t audio_cmd_envmixer(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t state);
uint32_t audio_cmd_loadbuff(uint8_t* rdram, uint32_t cmd, uint32_t addr);
uint32_t audio_cmd_resample(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t pitch, uint32_t state);
uint32_t audio_cmd_savebuff(uint8_t* rdram, uint32_t cmd, uint32_t addr);
uint32_t audio_cmd_segment(uint8_t* rdram, uint32_t cmd, uint32_t segment, uint32_t base);
uint32_t audio_cmd_setbuff(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t in, uint32_t out,
                           uint32_t count);
// SETVOL: `value` goes to bits 0-15 of word 0 (volume, target or dry amount);
// `hi` and `lo` to bits 16-31 and 0-15 of word 1 (rate integer part and fraction,
// or 0 and the wet amount).
uint32_t audio_cmd_setvol(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t value, uint32_t hi, uint32_t lo);
uint32_t audio_cmd_dmemmove(uint8_t* rdram, uint32_t cmd, uint32_t src, uint32_t dst, uint32_t count);
uint32_t audio_cmd_loadadpcm(uint8_t* rdram, uint32_t cmd, uint32_t count, uint32_t addr);
uint32_t audio_cmd_mixer(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t gain, uint32_t in, uint32_t out);
uint32_t audio_cmd_interleave(uint8_t* rdram, uint32_t cmd, uint32_t left, uint32_t right);
uint32_t audio_cmd_polef(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t gain, uint32_t state);
uint32_t audio_cmd_setloop(uint8_t* rdram, uint32_t cmd, uint32_t addr);

}  // namespace sdk_audio
