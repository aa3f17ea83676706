// Fixed cases of the signal commands: counts, state handling and saturation.
#include <gtest/gtest.h>

#include <cstring>

#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "tests/rsp/asp_support.h"

namespace asptest {
namespace {

// Runs short command lists through the audio microcode and compares DMEM and RDRAM with values
// worked out by hand. Each test writes its inputs, codebooks or coefficients into DMEM and a state
// record into RDRAM, runs a list that names them, then reads back the output buffer and the state.
// The order matters: a SETBUFF, and for some tests SETVOL or SETLOOP, must come before the signal
// command that uses it. Buffers are often prefilled with a marker such as 0xEE, so that an
// untouched byte can be told from a written zero.
constexpr uint32_t kState = 0x20000;  // a voice's state record in RDRAM

// DMEM is reached through free functions and not through the fixture, so SetUp reloads it for each
// test. Within a test it carries over from one run to the next, as do the state records in RDRAM.
class AspSignal : public ::testing::Test {
protected:
    void SetUp() override { put_dmem(synthetic_microcode_data()); }
    uint8_t* rdram() { return fixture_.rdram(); }
    MicrocodeExit run(const std::vector<Cmd>& list) { return run_list(rdram(), list); }
    // Command words carry offsets from 0x5C0, while the dmem accessors take absolute addresses.
    // Offset 0x100 in setbuff is therefore read back at buf(0x100) = 0x6C0.
    static uint32_t buf(uint32_t offset) { return 0x5C0 + offset; }
    // The input offset sits in the low half of w0; the output offset and the byte count share w1.
    // The count is in bytes, so 32 means 16 samples.
    static Cmd setbuff(uint32_t in, uint32_t out, uint32_t count) { return {0x08000000 | in, (out << 16) | count}; }
    void fill(uint32_t dmem, uint32_t bytes, uint8_t v) {
        for (uint32_t i = 0; i < bytes; ++i) rsp::dmem_set_u8(dmem + i, v);
    }
    // The cast keeps the bit pattern of a negative value: -32768 is stored as 0x8000.
    void set_state_halves(uint32_t addr, std::initializer_list<int> halves) {
        uint32_t i = 0;
        for (int h : halves) rd_set_u16(rdram(), addr + 2 * i++, static_cast<uint16_t>(h));
    }
    // One ADPCM frame of 9 bytes at a DMEM buffer offset.
    void put_frame(uint32_t offset, uint8_t header, const int* codes) {
        // The high nibble of the header is the scale. The tests here leave the low nibble at 0,
        // which selects the codebook at 0x4C0, with its second row at 0x4D0.
        rsp::dmem_set_u8(buf(offset), header);
        // Two codes to a byte, the earlier one in the high nibble. The mask keeps the four-bit
        // two's complement form, so the pair 1, -1 becomes 0x1F.
        for (int b = 0; b < 8; ++b)
            rsp::dmem_set_u8(buf(offset) + 1 + b, static_cast<uint8_t>(((codes[2 * b] & 15) << 4) | (codes[2 * b + 1] & 15)));
    }
    cvtest::RdramFixture fixture_;
};

// ---- ADPCM ----

TEST_F(AspSignal, AdpcmCountZeroStoresTheStateBackUnchanged) {
    // Sixteen distinct values show a swapped or shifted half as well as a lost one.
    set_state_halves(kState, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    fill(buf(0x100), 0x80, 0xEE);
    ASSERT_EQ(run({setbuff(0, 0x100, 0), {0x01000000, kState}}), MicrocodeExit::BreakReached);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rd_s16(rdram(), kState + 2 * i), i + 1);
    // The 32-byte state goes out first, at 0x100 to 0x11F, so decoded samples begin 32 bytes past
    // the output offset.
    EXPECT_EQ(rsp::dmem_u8(buf(0x120)), 0xEE);  // no frame written
    // With init the zeroed state is stored.
    ASSERT_EQ(run({setbuff(0, 0x100, 0), {0x01010000, kState}}), MicrocodeExit::BreakReached);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rd_s16(rdram(), kState + 2 * i), 0);
}

TEST_F(AspSignal, AdpcmDecodesWholeFramesForTheCount) {
    const int zeros[16] = {};
    // The count is rounded up to frames of 32 output bytes: 1 and 32 give one frame, 33 gives two.
    // With zero codes and a zeroed state the result is 0 whatever the codebook holds.
    for (uint32_t count : {1u, 32u, 33u}) {
        put_frame(0, 0x00, zeros);
        put_frame(9, 0x00, zeros);
        fill(buf(0x100), 0x80, 0xEE);
        ASSERT_EQ(run({setbuff(0, 0x100, count), {0x01010000, kState}}), MicrocodeExit::BreakReached);
        EXPECT_EQ(rsp::dmem_u16(buf(0x13E)), 0) << count;  // frame 0 written, zero
        EXPECT_EQ(rsp::dmem_u8(buf(0x140)), count > 32 ? 0 : 0xEE) << count;
    }
}

TEST_F(AspSignal, AdpcmPredictsFromTheLastSamples) {
    // q1 = 1000 and book2[0] = 2048 (1.0), all else zero: sample 0 is 1000.
    fill(0x4C0, 0x100, 0);
    // 0x4D0 is the first entry of the second row, which weighs the latest sample. That sample is
    // the last half of the state: 1000 * 2048 >> 11 = 1000.
    rsp::dmem_set_u16(0x4D0, 2048);
    set_state_halves(kState, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000});
    const int zeros[16] = {};
    put_frame(0, 0x00, zeros);
    ASSERT_EQ(run({setbuff(0, 0x100, 32), {0x01000000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x120)), 1000);
    // Sample 1 takes its share of the old sample from the next entry of the row, which is zero.
    EXPECT_EQ(rsp::dmem_s16(buf(0x122)), 0);
    // The state written back is the decoded frame.
    EXPECT_EQ(rd_s16(rdram(), kState), 1000);
}

TEST_F(AspSignal, AdpcmScalesAbove11DecodeAlike) {
    // A zeroed codebook removes the prediction, so each output is the scaled code alone.
    fill(0x4C0, 0x100, 0);
    const int codes[16] = {1, -1, 7, -8, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int16_t first[16];
    for (int scale = 11; scale <= 15; ++scale) {
        put_frame(0, static_cast<uint8_t>(scale << 4), codes);
        ASSERT_EQ(run({setbuff(0, 0x100, 32), {0x01010000, kState}}), MicrocodeExit::BreakReached);
        for (int i = 0; i < 16; ++i) {
            const int16_t v = rsp::dmem_s16(buf(0x120) + 2 * i);
            if (scale == 11) {
                // code * 2^11 * 2048 >> 11 = code * 2048
                EXPECT_EQ(v, codes[i] * 2048);
            } else if (scale == 12) {
                // Scale 12 is the reference for 13 to 15, so the loop has to reach it before them.
                // The extreme code still fits there: -8 * 4096 = -32768.
                first[i] = v;
                EXPECT_EQ(v, codes[i] * 4096);
            } else {
                EXPECT_EQ(v, first[i]) << scale;
            }
        }
    }
}

TEST_F(AspSignal, AdpcmSaturatesTheOutput) {
    fill(0x4C0, 0x100, 0);
    rsp::dmem_set_u16(0x4D0, 0x7FFF);  // book2[0]
    // The prediction alone is 32767 * 32767 >> 11, over 500000, and the code adds 7 * 4096 =
    // 28672, so the sum lies far above the 16-bit range. The second half of the test mirrors this
    // below it.
    set_state_halves(kState, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32767});
    const int up[16] = {7};
    put_frame(0, 0xC0, up);
    ASSERT_EQ(run({setbuff(0, 0x100, 32), {0x01000000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x120)), 32767);
    set_state_halves(kState, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -32768});
    const int down[16] = {-8};
    put_frame(0, 0xC0, down);
    ASSERT_EQ(run({setbuff(0, 0x100, 32), {0x01000000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x120)), -32768);
}

TEST_F(AspSignal, AdpcmInitWinsOverLoop) {
    set_state_halves(0x30000, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    set_state_halves(kState, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // Flags 3 ask for init and loop together. With a count of zero nothing is decoded, so the
    // record stored shows directly which state was chosen: 0 for init, 5 for the loop record, 9
    // for the voice's own.
    ASSERT_EQ(run({{0x0F000000, 0x30000}, setbuff(0, 0x100, 0), {0x01030000, kState}}), MicrocodeExit::BreakReached);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rd_s16(rdram(), kState + 2 * i), 0);
    // Loop without init: the loop state is loaded and stored to the voice's state.
    ASSERT_EQ(run({{0x0F000000, 0x30000}, setbuff(0, 0x100, 0), {0x01020000, kState}}), MicrocodeExit::BreakReached);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rd_s16(rdram(), kState + 2 * i), 5);
}

// ---- RESAMPLE ----

TEST_F(AspSignal, ResampleAlwaysWritesOneBlock) {
    // Output comes in blocks of 16 bytes and the first is written even for a count of 0. A count
    // of 17 adds the block at 0x210, and the marker at 0x220 must survive in each case.
    for (int count : {0, 16, 17}) {
        fill(buf(0x200), 0x40, 0xEE);
        ASSERT_EQ(run({setbuff(0x40, 0x200, static_cast<uint32_t>(count)), {0x05018000, kState}}),
                  MicrocodeExit::BreakReached);
        EXPECT_NE(rsp::dmem_u16(buf(0x20E)), 0xEEEE) << count;
        EXPECT_EQ(rsp::dmem_u16(buf(0x21E)) != 0xEEEE, count > 16) << count;
        EXPECT_EQ(rsp::dmem_u8(buf(0x220)), 0xEE) << count;
    }
}

TEST_F(AspSignal, ResampleAtUnityPitchDelaysTheInputThroughItsHistory) {
    // Pitch 1.0 and fraction 0: the coefficient row 0 of the table is (0, 1, 0, 0),
    // so output k is input sample k - 3, the first three from the history.
    set_state_halves(kState, {11, 22, 33, 44, 0, 0});
    // Input i holds 100 * (i + 1), so a value names its position. Output 4 is input 1, or 200,
    // which the loop below writes as 100 * (k - 2).
    for (int i = 0; i < 32; ++i) rsp::dmem_set_u16(buf(0x40) + 2 * i, static_cast<uint16_t>(100 * (i + 1)));
    ASSERT_EQ(run({setbuff(0x40, 0x200, 32), {0x05008000, kState}}), MicrocodeExit::BreakReached);
    const int want[4] = {22, 33, 44, 100};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(rsp::dmem_s16(buf(0x200) + 2 * k), want[k], 1) << k;
    for (int k = 4; k < 16; ++k) EXPECT_NEAR(rsp::dmem_s16(buf(0x200) + 2 * k), 100 * (k - 2), 1) << k;
    // 16 inputs consumed: the history holds inputs 12-15 and the fraction is 0.
    EXPECT_EQ(rd_s16(rdram(), kState + 0), 1300);
    // Bytes 0 to 7 of the record are the four history samples, oldest first, and byte 8 starts the
    // fraction.
    EXPECT_EQ(rd_s16(rdram(), kState + 6), 1600);
    EXPECT_EQ(rd_s16(rdram(), kState + 8), 0);
}

TEST_F(AspSignal, ResampleInitWithContinueUsesTheStaleBlock) {
    for (uint32_t i = 0; i < 16; ++i) rsp::dmem_set_u8(0xFA0 + i, static_cast<uint8_t>(0xA0 + i));
    // The half at 0xF9A is how many bytes the input start moves back after the saved block is
    // copied. Init clears the history but leaves this value and the block at 0xFA0 in place.
    rsp::dmem_set_u16(0xF9A, 6);
    fill(buf(0x40) - 16, 16, 0);
    ASSERT_EQ(run({setbuff(0x40, 0x200, 16), {0x05038000, kState}}), MicrocodeExit::BreakReached);
    // The stale block went to in - 16 .. in - 1, then the history (zero after
    // init) to the new in - 8, 6 bytes earlier.
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x40) - 16 + i), 0xA0 + i);
    // The new start is in - 6, so the eight history bytes land at in - 14 to in - 7, which are
    // offsets 2 to 9 here. They overwrite the middle of the block just copied, so the order of the
    // two copies shows in the result.
    for (uint32_t i = 2; i < 10; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x40) - 16 + i), 0) << i;
    for (uint32_t i = 10; i < 16; ++i) EXPECT_EQ(rsp::dmem_u8(buf(0x40) - 16 + i), 0xA0 + i);
}

TEST_F(AspSignal, ResampleSaturatesProductsAndSums) {
    // A table row of four -32768 weights and inputs of -32768: each product is
    // 32767 and their sum saturates at 32767.
    for (uint32_t j = 0; j < 4; ++j) rsp::dmem_set_u16(0x0C0 + 2 * j, 0x8000);
    // The first three outputs reach back into the history, so it needs the same extreme value as
    // the input. Unity pitch from fraction 0 keeps every output on the altered row.
    set_state_halves(kState, {-32768, -32768, -32768, -32768, 0, 0});
    for (int i = 0; i < 16; ++i) rsp::dmem_set_u16(buf(0x40) + 2 * i, 0x8000);
    ASSERT_EQ(run({setbuff(0x40, 0x200, 16), {0x05008000, kState}}), MicrocodeExit::BreakReached);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rsp::dmem_s16(buf(0x200) + 2 * k), 32767) << k;
}

// ---- ENVMIXER ----

class AspEnvmixer : public AspSignal {
protected:
    // Volume set-up: start volumes, targets, rates (16.16) and gains.
    std::vector<Cmd> setup(int lvol, int rvol, int ltarget, uint32_t lrate, int rtarget, uint32_t rrate, int dry,
                           int wet) {
        // The flag byte selects the parameter: 6 and 4 are the left and right start volumes, 2 and
        // 0 the left and right targets with their rates, 8 the dry and wet gains. A rate of
        // 0x10000 is 1.0 and 0x8000 is 0.5. The casts stop a negative value from spilling into the
        // command bits.
        return {{0x09060000u | static_cast<uint16_t>(lvol), 0},
                {0x09040000u | static_cast<uint16_t>(rvol), 0},
                {0x09020000u | static_cast<uint16_t>(ltarget), lrate},
                {0x09000000u | static_cast<uint16_t>(rtarget), rrate},
                {0x09080000u | static_cast<uint16_t>(dry), static_cast<uint16_t>(wet)}};
    }
    void input(int value) {
        for (int i = 0; i < 64; ++i) rsp::dmem_set_u16(buf(0) + 2 * i, static_cast<uint16_t>(value));
    }
    // The mixer adds to what the buses already hold, so tests that check exact sums clear them
    // first. The offsets are dry left, dry right, wet left and wet right.
    void clear_buses() {
        for (uint32_t b : {0x440u, 0x580u, 0x6C0u, 0x800u}) fill(buf(b), 0x80, 0);
    }
    static std::vector<Cmd> mix(uint32_t count, uint32_t flags) {
        // The second SETBUFF, with flag 8, names the other three buses. In the envmixer's own
        // flags, 1 is init and 8 is aux, so 9 sets both.
        return {setbuff(0, 0x440, count), {0x08080580, 0x06C00800}, {0x03000000 | (flags << 16), kState}};
    }
    // The set-up goes in front because an init takes its volumes, targets, rates and gains from
    // what SETVOL has stored.
    std::vector<Cmd> concat(std::vector<Cmd> a, const std::vector<Cmd>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(AspEnvmixer, CountZeroMixesOneBlockAndSavesTheState) {
    input(1000);
    clear_buses();
    ASSERT_EQ(run(concat(setup(0x4000, 0x4000, 0x4000, 0x10000, 0x4000, 0x10000, 0x7FFF, 0), mix(0, 9))),
              MicrocodeExit::BreakReached);
    EXPECT_NE(rsp::dmem_s16(buf(0x440) + 14), 0);
    EXPECT_EQ(rsp::dmem_s16(buf(0x440) + 16), 0);
    EXPECT_EQ(rd_s16(rdram(), kState), 0x4000);  // left volume lane 0
    EXPECT_EQ(rd_s16(rdram(), kState + 76), 0x7FFF);  // dry gain
}

TEST_F(AspEnvmixer, ConstantVolumeAtRateOne) {
    input(1000);
    clear_buses();
    ASSERT_EQ(run(concat(setup(0x4000, 0x2000, 0x4000, 0x10000, 0x2000, 0x10000, 0x7FFF, 0x7FFF), mix(64, 9))),
              MicrocodeExit::BreakReached);
    // gain = vmulf(0x4000, 0x7FFF) = 0x4000; bus = (2 * 1000 * 0x4000 + 0x8000) >> 16 = 500.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(rsp::dmem_s16(buf(0x440) + 2 * i), 500) << i;
        EXPECT_EQ(rsp::dmem_s16(buf(0x6C0) + 2 * i), 500) << i;
        // The right volume is half the left: (2 * 1000 * 0x2000 + 0x8000) >> 16 = 250.
        EXPECT_EQ(rsp::dmem_s16(buf(0x580) + 2 * i), 250) << i;
    }
}

TEST_F(AspEnvmixer, WithoutAuxTheWetOutputGoesToScratch) {
    input(1000);
    clear_buses();
    fill(0xFE0, 16, 0);
    ASSERT_EQ(run(concat(setup(0x4000, 0x4000, 0x4000, 0x10000, 0x4000, 0x10000, 0x7FFF, 0x7FFF), mix(32, 1))),
              MicrocodeExit::BreakReached);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(rsp::dmem_s16(buf(0x6C0) + 2 * i), 0);
    // Without the aux flag the wet samples are written to the scratch block at 0xFE0, so the wet
    // bus keeps its zeros even though the wet gain is full.
    EXPECT_NE(rsp::dmem_s16(0xFE0), 0);
    EXPECT_EQ(rsp::dmem_s16(buf(0x440) + 30), 500);
    EXPECT_EQ(rsp::dmem_s16(buf(0x440) + 32), 0);
}

TEST_F(AspEnvmixer, RisingEnvelopeStopsAtTheTarget) {
    input(0);
    // Init spreads the first block over its lanes, 0x1000 in lane 0 up to 0x1E00 in lane 7. Lane 0
    // needs longest: 0x1000, 0x2000, then 0x4000 cut to 0x3000. A count of 64 is four blocks,
    // enough for all lanes to settle.
    ASSERT_EQ(run(concat(setup(0x1000, 0x1000, 0x3000, 0x20000, 0x1000, 0x10000, 0x7FFF, 0), mix(64, 9))),
              MicrocodeExit::BreakReached);
    // Doubling per block from 0x1000: 0x1000.., 0x2000.., then held at 0x3000.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rd_s16(rdram(), kState + 2 * k), 0x3000) << k;
}

TEST_F(AspEnvmixer, FallingEnvelopeHalvesEveryBlockUntilTheTarget) {
    input(0);
    clear_buses();
    // Rate 0.5, constant lanes (init at rate 0.5 interpolates the first block,
    // so start without init from a saved state of even lanes).
    for (int k = 0; k < 8; ++k) {
        // The record holds eight lanes each of left volume, left fraction, right volume and right
        // fraction, 16 bytes apiece. The parameters follow at byte 64: target and two rate halves
        // per side, then the dry and wet gains.
        rd_set_u16(rdram(), kState + 2 * k, 0x4000);
        rd_set_u16(rdram(), kState + 16 + 2 * k, 0);
        rd_set_u16(rdram(), kState + 32 + 2 * k, 0x4000);
        rd_set_u16(rdram(), kState + 48 + 2 * k, 0);
    }
    const uint16_t params[8] = {0x0100, 0, 0x8000, 0x0100, 0, 0x8000, 0x7FFF, 0};
    for (int i = 0; i < 8; ++i) rd_set_u16(rdram(), kState + 64 + 2 * i, params[i]);
    // Without init the rate is applied before a block is mixed, so one block already leaves
    // 0x2000. Three more give 0x0400, and the last ten pass 0x0200 and stop at 0x0100.
    ASSERT_EQ(run(mix(16, 8)), MicrocodeExit::BreakReached);
    EXPECT_EQ(rd_s16(rdram(), kState), 0x2000);
    ASSERT_EQ(run(mix(48, 8)), MicrocodeExit::BreakReached);
    EXPECT_EQ(rd_s16(rdram(), kState), 0x0400);
    ASSERT_EQ(run(mix(160, 8)), MicrocodeExit::BreakReached);
    EXPECT_EQ(rd_s16(rdram(), kState), 0x0100);  // held at the target
}

TEST_F(AspEnvmixer, InitInterpolatesTheFirstBlock) {
    input(0);
    // The stored volumes are those of the last block mixed, not of the next one. Lane 7 is
    // therefore 0x4000 - 7 * 0x0400 = 0x2400, and the targets of 0 are too low to stop any lane.
    ASSERT_EQ(run(concat(setup(0x4000, 0x4000, 0, 0x8000, 0, 0x8000, 0x7FFF, 0), mix(16, 9))),
              MicrocodeExit::BreakReached);
    // Lane k: v + k/8 * (v * 0.5 - v).
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rd_s16(rdram(), kState + 2 * k), 0x4000 - k * 0x0400) << k;
}

TEST_F(AspEnvmixer, FullScaleGainIs7FFE) {
    input(1000);
    clear_buses();
    // Volume times gain is rounded as (2 * 0x7FFF * 0x7FFF + 0x8000) >> 16 = 0x7FFE.
    ASSERT_EQ(run(concat(setup(0x7FFF, 0x7FFF, 0x7FFF, 0x10000, 0x7FFF, 0x10000, 0x7FFF, 0), mix(16, 9))),
              MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x440)), static_cast<int16_t>((2 * 1000 * 0x7FFE + 0x8000) >> 16));
}

TEST_F(AspEnvmixer, WithoutInitTheSavedParametersAreUsed) {
    input(1000);
    clear_buses();
    ASSERT_EQ(run(concat(setup(0x4000, 0x4000, 0x4000, 0x10000, 0x4000, 0x10000, 0x7FFF, 0), mix(16, 9))),
              MicrocodeExit::BreakReached);
    // The second mix would otherwise add its 500 to the 500 already on the bus.
    clear_buses();
    // New gains at 0x370 are ignored without init.
    ASSERT_EQ(run(concat(setup(0x100, 0x100, 0x100, 0x10000, 0x100, 0x10000, 0x100, 0), mix(16, 8))),
              MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x440)), 500);
}

// ---- POLEF ----

TEST_F(AspSignal, PolefCountZeroDoesNothing) {
    fill(0x4C0, 32, 0x11);
    fill(buf(0x100), 32, 0x22);
    set_state_halves(kState, {7, 7, 7, 7});
    // The gain of 0x1000 would change the second codebook row if the command got as far as scaling
    // it, so the 0x1111 at 0x4D0 shows that it stops before that step.
    ASSERT_EQ(run({setbuff(0x100, 0x100, 0), {0x0E001000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_u16(0x4D0), 0x1111);
    EXPECT_EQ(rsp::dmem_u16(buf(0x100)), 0x2222);
    EXPECT_EQ(rd_s16(rdram(), kState), 7);
}

TEST_F(AspSignal, PolefAtGain4000WithZeroBooksCopiesTheInput) {
    fill(0x4C0, 32, 0);
    for (int i = 0; i < 16; ++i) rsp::dmem_set_u16(buf(0x100) + 2 * i, static_cast<uint16_t>(i * 100 - 700));
    fill(buf(0x200), 0x40, 0xEE);
    // A gain of 0x4000 is 1.0 in Q14. The 17 bytes round up to two blocks of 16, which is all 16
    // samples.
    ASSERT_EQ(run({setbuff(0x100, 0x200, 17), {0x0E014000, kState}}), MicrocodeExit::BreakReached);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rsp::dmem_s16(buf(0x200) + 2 * i), i * 100 - 700);
    EXPECT_EQ(rsp::dmem_u16(buf(0x220)), 0xEEEE);  // two blocks only
    // The state is the last four outputs.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rd_s16(rdram(), kState + 2 * i), (12 + i) * 100 - 700);
}

TEST_F(AspSignal, PolefScalesTheSecondRowEachTime) {
    fill(0x4C0, 32, 0);
    rsp::dmem_set_u16(0x4D0, 0x2000);
    fill(buf(0x100), 32, 0);
    // The row is scaled in place in DMEM, so the second command starts from the result of the
    // first. A list that needs the original coefficients again has to load them again.
    ASSERT_EQ(run({setbuff(0x100, 0x100, 16), {0x0E012000, kState}, {0x0E002000, kState}}),
              MicrocodeExit::BreakReached);
    // 0x2000 * (4 * 0x2000) >> 16 = 0x1000, then 0x1000 * 0x8000 >> 16 = 0x800.
    EXPECT_EQ(rsp::dmem_u16(0x4D0), 0x0800);
}

TEST_F(AspSignal, PolefFeedsBackThePreviousOutputs) {
    // book2[0] = 0x4000 (1.0 in Q14) on y1: an impulse of 1000 keeps ringing.
    fill(0x4C0, 32, 0);
    rsp::dmem_set_u16(0x4D0, 0x4000);
    // The last of the four halves is the latest output, y1. Its share of sample 0 is 1000 * 0x4000
    // >> 14 = 1000, and the silent input adds nothing.
    set_state_halves(kState, {0, 0, 0, 1000});
    fill(buf(0x100), 32, 0);
    ASSERT_EQ(run({setbuff(0x100, 0x140, 16), {0x0E004000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x140)), 1000);
    EXPECT_EQ(rsp::dmem_s16(buf(0x140) + 2), 0);  // later samples see y1 only through book2[i]
    // Init clears both previous outputs.
    ASSERT_EQ(run({setbuff(0x100, 0x140, 16), {0x0E014000, kState}}), MicrocodeExit::BreakReached);
    EXPECT_EQ(rsp::dmem_s16(buf(0x140)), 0);
}

}  // namespace
}  // namespace asptest
