// The synthesizer's audio command words: one builder per opcode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/sdk_audio/audio_command_words.h"
#include "runtime/rdram.h"
#include "tests/support/rdram_fixture.h"

namespace {

using namespace sdk_audio;

constexpr uint32_t kCmd = 0x80100000;

// build is handed the RDRAM base and the command's address and returns the address after it; w0
// and w1 are the words expected there. The lambdas fix the other arguments, so builders with
// different parameters fit one table.
struct WordCase {
    std::string name;
    std::function<uint32_t(uint8_t*, uint32_t)> build;
    uint32_t w0, w1;
};

TEST(AudioCommandWords, EachBuilderWritesItsTwoWords) {
    // The top byte of w0 is the opcode and flags go in the next one: setvol with 0x06 and 0x7FFF
    // gives 0x09067FFF. Where two 16-bit fields share w1, the first takes the high half, as 0x6C0
    // and 0x800 give 0x06C00800. The negative gain 0xFFFFDA83 keeps its low half, or its sign bits
    // would run over the opcode.
    const WordCase cases[] = {
        {"adpcm first+loop", [](uint8_t* r, uint32_t c) { return audio_cmd_adpcm(r, c, A_INIT | A_LOOP, 0x001234A0); },
         0x01030000, 0x001234A0},
        {"clearbuff", [](uint8_t* r, uint32_t c) { return audio_cmd_clearbuff(r, c, 0x440, 320); }, 0x02000440,
         0x00000140},
        {"envmixer", [](uint8_t* r, uint32_t c) { return audio_cmd_envmixer(r, c, 0x09, 0x00200000); }, 0x03090000,
         0x00200000},
        {"loadbuff", [](uint8_t* r, uint32_t c) { return audio_cmd_loadbuff(r, c, 0x00345678); }, 0x04000000,
         0x00345678},
        {"resample", [](uint8_t* r, uint32_t c) { return audio_cmd_resample(r, c, A_INIT, 0x6000, 0x00111100); },
         0x05016000, 0x00111100},
        {"savebuff", [](uint8_t* r, uint32_t c) { return audio_cmd_savebuff(r, c, 0x80300000); }, 0x06000000,
         0x80300000},
        {"segment", [](uint8_t* r, uint32_t c) { return audio_cmd_segment(r, c, 0, 0); }, 0x07000000, 0},
        {"setbuff", [](uint8_t* r, uint32_t c) { return audio_cmd_setbuff(r, c, 0, 0x140, 0x000, 0x12A); },
         0x08000140, 0x0000012A},
        {"setbuff aux", [](uint8_t* r, uint32_t c) { return audio_cmd_setbuff(r, c, A_AUX, 0x580, 0x6C0, 0x800); },
         0x08080580, 0x06C00800},
        {"setvol left current", [](uint8_t* r, uint32_t c) { return audio_cmd_setvol(r, c, 0x06, 0x7FFF, 0, 0); },
         0x09067FFF, 0},
        {"setvol left target", [](uint8_t* r, uint32_t c) { return audio_cmd_setvol(r, c, 0x02, 0x5000, 1, 0x8000); },
         0x09025000, 0x00018000},
        {"setvol aux", [](uint8_t* r, uint32_t c) { return audio_cmd_setvol(r, c, 0x08, 0x7000, 0, 0x1234); },
         0x09087000, 0x00001234},
        {"dmemmove", [](uint8_t* r, uint32_t c) { return audio_cmd_dmemmove(r, c, 0x800, 0x6C0, 0x140); }, 0x0A000800,
         0x06C00140},
        {"loadadpcm", [](uint8_t* r, uint32_t c) { return audio_cmd_loadadpcm(r, c, 32, 0x00123400); }, 0x0B000020,
         0x00123400},
        {"mixer negative gain", [](uint8_t* r, uint32_t c) { return audio_cmd_mixer(r, c, 0, 0xFFFFDA83, 0x6C0, 0x440); },
         0x0C00DA83, 0x06C00440},
        {"interleave", [](uint8_t* r, uint32_t c) { return audio_cmd_interleave(r, c, 0x440, 0x580); }, 0x0D000000,
         0x04400580},
        {"polef", [](uint8_t* r, uint32_t c) { return audio_cmd_polef(r, c, A_INIT, 0x4000, 0x00123450); }, 0x0E014000,
         0x00123450},
        {"setloop", [](uint8_t* r, uint32_t c) { return audio_cmd_setloop(r, c, 0x00123460); }, 0x0F000000, 0x00123460},
    };
    cvtest::RdramFixture fixture;
    for (const WordCase& c : cases) {
        // The mark is written again for each row because the rows share one fixture and one
        // address.
        vuderu::store_u32(fixture.rdram(), kCmd + 8, 0xDEADBEEF);
        // The returned address is where the next command goes, so calls can be chained.
        EXPECT_EQ(c.build(fixture.rdram(), kCmd), kCmd + 8) << c.name;
        EXPECT_EQ(vuderu::load_u32(fixture.rdram(), kCmd), c.w0) << c.name;
        EXPECT_EQ(vuderu::load_u32(fixture.rdram(), kCmd + 4), c.w1) << c.name;
        EXPECT_EQ(vuderu::load_u32(fixture.rdram(), kCmd + 8), 0xDEADBEEFu) << c.name;  // nothing past the 8 bytes
    }
}

TEST(AudioCommandWords, FieldsKeepTheirLowBits) {
    cvtest::RdramFixture fixture;
    uint8_t* r = fixture.rdram();
    // 0x108 becomes 0x08, 0x11000 becomes 0x1000, 0x20000 becomes 0 and 0x10140 becomes 0x0140.
    // Uncut, the flags would reach into the opcode and the first field into the flags.
    audio_cmd_setbuff(r, kCmd, 0x108, 0x11000, 0x20000, 0x10140);  // flags 8 bits, fields 16 bits
    EXPECT_EQ(vuderu::load_u32(r, kCmd), 0x08081000u);
    EXPECT_EQ(vuderu::load_u32(r, kCmd + 4), 0x00000140u);
    // Bit 24 of the buffer would turn opcode 0x02 into 0x03, another command, so it has to be
    // dropped. A count of 0x10000 wraps to 0.
    audio_cmd_clearbuff(r, kCmd, 0x1000440, 0x10000);  // 24-bit buffer, 16-bit count
    EXPECT_EQ(vuderu::load_u32(r, kCmd), 0x02000440u);
    EXPECT_EQ(vuderu::load_u32(r, kCmd + 4), 0u);
    // The address keeps all 32 bits, unlike the count, where 0x1000020 is cut to 0x20.
    audio_cmd_loadadpcm(r, kCmd, 0x1000020, 0x80123400);
    EXPECT_EQ(vuderu::load_u32(r, kCmd), 0x0B000020u);
    EXPECT_EQ(vuderu::load_u32(r, kCmd + 4), 0x80123400u);
}

// The table is indexed by opcode, so an entry left out or added would shift the names after it;
// checks spread up to 0x0F show such a shift.
TEST(AudioCommandWords, OpcodeNames) {
    EXPECT_STREQ(kAudioOpcodeNames[A_SPNOOP], "SPNOOP");
    EXPECT_STREQ(kAudioOpcodeNames[A_ENVMIXER], "ENVMIXER");
    EXPECT_STREQ(kAudioOpcodeNames[A_INTERLEAVE], "INTERLEAVE");
    EXPECT_STREQ(kAudioOpcodeNames[A_SETLOOP], "SETLOOP");
}

}  // namespace
