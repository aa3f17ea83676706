/*
 * Packs each audio command into two 32-bit words, with the opcode in the top byte of the first.
 * The builders cut their arguments to field width, assemble the words and pass them to emit, which
 * does the storing. No position is kept between calls: the caller hands each returned address to
 * the next builder and must have 8 bytes of room at cmd.
 */
#include "game/sdk_audio/audio_command_words.h"

#include "runtime/rdram.h"

namespace sdk_audio {
namespace {

constexpr uint32_t f16(uint32_t v) { return v & 0xFFFF; }
constexpr uint32_t f24(uint32_t v) { return v & 0xFFFFFF; }
// The field is ORed in unmasked, so a caller must cut it to 16 bits first or it would spill into
// the flags. For example op 5, flags 1 and field 0x8000 give 0x05018000.
constexpr uint32_t word0(uint32_t op, uint32_t flags, uint32_t field) { return (op << 24) | ((flags & 0xFF) << 16) | field; }
// Masking the low half matters for negative values: pair(1, 0xFFFFFFFF) gives 0x0001FFFF, where
// the unmasked value would wipe out the high half.
constexpr uint32_t pair(uint32_t hi, uint32_t lo) { return (f16(hi) << 16) | f16(lo); }

uint32_t emit(uint8_t* rdram, uint32_t cmd, uint32_t w0, uint32_t w1) {
    vuderu::store_u32(rdram, cmd, w0);
    vuderu::store_u32(rdram, cmd + 4, w1);
    return cmd + 8;
}

}  // namespace

// The order must follow AudioOpcode, since the opcode is the index: entry 8 is SETBUFF. An index
// must stay within 0 to 15.
const char* const kAudioOpcodeNames[16] = {"SPNOOP",  "ADPCM",     "CLEARBUFF", "ENVMIXER", "LOADBUFF", "RESAMPLE",
                                           "SAVEBUFF", "SEGMENT",  "SETBUFF",   "SETVOL",   "DMEMMOVE", "LOADADPCM",
                                           "MIXER",    "INTERLEAVE", "POLEF",   "SETLOOP"};

uint32_t audio_cmd_adpcm(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t state) {
    return emit(rdram, cmd, word0(A_ADPCM, flags, 0), state);
}
// The 24-bit offset also covers the bits where flags would go, so flags are passed as 0. Offset
// 0x440 and count 0x140 give 0x02000440, 0x00000140.
uint32_t audio_cmd_clearbuff(uint8_t* rdram, uint32_t cmd, uint32_t dmem, uint32_t count) {
    return emit(rdram, cmd, word0(A_CLEARBUFF, 0, 0) | f24(dmem), f16(count));
}
uint32_t audio_cmd_envmixer(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t state) {
    return emit(rdram, cmd, word0(A_ENVMIXER, flags, 0), state);
}
uint32_t audio_cmd_loadbuff(uint8_t* rdram, uint32_t cmd, uint32_t addr) {
    return emit(rdram, cmd, word0(A_LOADBUFF, 0, 0), addr);
}
uint32_t audio_cmd_resample(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t pitch, uint32_t state) {
    return emit(rdram, cmd, word0(A_RESAMPLE, flags, f16(pitch)), state);
}
uint32_t audio_cmd_savebuff(uint8_t* rdram, uint32_t cmd, uint32_t addr) {
    return emit(rdram, cmd, word0(A_SAVEBUFF, 0, 0), addr);
}
// Segment 2 with base 0x123456 gives a second word of 0x02123456; the mask on base keeps its top
// byte out of the segment number.
uint32_t audio_cmd_segment(uint8_t* rdram, uint32_t cmd, uint32_t segment, uint32_t base) {
    return emit(rdram, cmd, word0(A_SEGMENT, 0, 0), ((segment & 0xFF) << 24) | f24(base));
}
// ADPCM, RESAMPLE, LOADBUFF and SAVEBUFF carry no DMEM offsets or count of their own and work on
// those set here, so this command must precede them in the list.
uint32_t audio_cmd_setbuff(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t in, uint32_t out,
                           uint32_t count) {
    return emit(rdram, cmd, word0(A_SETBUFF, flags, f16(in)), pair(out, count));
}
// A rate of 1.5 is passed as hi 1 and lo 0x8000, giving a second word of 0x00018000.
uint32_t audio_cmd_setvol(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t value, uint32_t hi, uint32_t lo) {
    return emit(rdram, cmd, word0(A_SETVOL, flags, f16(value)), pair(hi, lo));
}
uint32_t audio_cmd_dmemmove(uint8_t* rdram, uint32_t cmd, uint32_t src, uint32_t dst, uint32_t count) {
    return emit(rdram, cmd, word0(A_DMEMMOVE, 0, 0) | f24(src), pair(dst, count));
}
uint32_t audio_cmd_loadadpcm(uint8_t* rdram, uint32_t cmd, uint32_t count, uint32_t addr) {
    return emit(rdram, cmd, word0(A_LOADADPCM, 0, 0) | f24(count), addr);
}
uint32_t audio_cmd_mixer(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t gain, uint32_t in, uint32_t out) {
    return emit(rdram, cmd, word0(A_MIXER, flags, f16(gain)), pair(in, out));
}
uint32_t audio_cmd_interleave(uint8_t* rdram, uint32_t cmd, uint32_t left, uint32_t right) {
    return emit(rdram, cmd, word0(A_INTERLEAVE, 0, 0), pair(left, right));
}
uint32_t audio_cmd_polef(uint8_t* rdram, uint32_t cmd, uint32_t flags, uint32_t gain, uint32_t state) {
    return emit(rdram, cmd, word0(A_POLEF, flags, f16(gain)), state);
}
uint32_t audio_cmd_setloop(uint8_t* rdram, uint32_t cmd, uint32_t addr) {
    return emit(rdram, cmd, word0(A_SETLOOP, 0, 0), addr);
}

}  // namespace sdk_audio
