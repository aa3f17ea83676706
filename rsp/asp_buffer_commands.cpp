// The audio commands that only move or set data.
#include "rsp/asp_task.h"

namespace rsp {
namespace {

// Operands are offsets from kSampleBase, and the mask wraps the sum back into DMEM.
inline uint32_t buffer_addr(uint16_t operand) { return (uint32_t{operand} + kSampleBase) & kDmemMask; }
// Rounds up, so a partial block counts as a whole one: 17 bytes in blocks of 16 give (17 + 15) /
// 16 = 2, and 0 gives 0.
inline uint32_t blocks_of(uint32_t count, uint32_t block) { return (count + block - 1) / block; }

// Vector registers the buffer commands use.
constexpr int kRegInterleaveLeft = 1;
constexpr int kRegInterleaveRight = 2;
constexpr int kRegMixerOut0 = 3;
constexpr int kRegMixerOut1 = 4;
constexpr int kRegMixerIn0 = 5;
constexpr int kRegMixerIn1 = 6;

}  // namespace

void cmd_clearbuff(AspTask&, uint32_t w0, uint32_t w1) {
    const uint32_t count = op_c(w1);
    const uint32_t base = buffer_addr(op_a(w0));
    const uint32_t blocks = blocks_of(count, 16);
    for (uint32_t k = 0; k < blocks; ++k) {
        const uint32_t a = base + 16 * k;
        // DMEM is kept swapped within each host word, so memset hits the right sixteen bytes only
        // from a word boundary, and it must not run past the end. Other blocks go byte by byte
        // through the accessor.
        if ((a & 3) == 0 && ((a & kDmemMask) + 16) <= kDmemSize) {
            std::memset(dmem + (a & kDmemMask), 0, 16);
        } else {
            for (uint32_t i = 0; i < 16; ++i) dmem_set_u8(a + i, 0);
        }
    }
}

void cmd_loadbuff(AspTask& t, uint32_t, uint32_t w1) {
    const uint32_t count = dmem_u16(kBufCount);
    // The transfer takes its length less one, so a zero count would wrap to 0xFFFFFFFF.
    if (count == 0) return;
    t.dma_in(dmem_u16(kBufIn), segmented(w1), count - 1, kRetLoadBuff);
}

void cmd_savebuff(AspTask& t, uint32_t, uint32_t w1) {
    const uint32_t count = dmem_u16(kBufCount);
    if (count == 0) return;
    t.dma_out(dmem_u16(kBufOut), segmented(w1), count - 1, kRetSaveBuff);
}

void cmd_segment(AspTask&, uint32_t, uint32_t w1) {
    // The top byte picks a four-byte entry and the rest is its base: 0x02001000 stores 0x001000 at
    // kSegmentTable + 8.
    dmem_set_u32(kSegmentTable + 4 * (w1 >> 24), w1 & 0xFFFFFF);
}

void cmd_setbuff(AspTask&, uint32_t w0, uint32_t w1) {
    const auto plus_base = [](uint16_t v) { return static_cast<uint16_t>(v + kSampleBase); };
    // The four bus addresses, input and count do not fit one command, so flag 0x08 selects the
    // second set. Addresses are stored with the base already added, and readers must not add it
    // again; the count is a length and gets none.
    if (flags_of(w0) & 0x08) {
        dmem_set_u16(kBufDryRight, plus_base(op_a(w0)));
        dmem_set_u16(kBufWetLeft, plus_base(op_b(w1)));
        dmem_set_u16(kBufWetRight, plus_base(op_c(w1)));
    } else {
        dmem_set_u16(kBufIn, plus_base(op_a(w0)));
        dmem_set_u16(kBufOut, plus_base(op_b(w1)));
        dmem_set_u16(kBufCount, op_c(w1));
    }
}

void cmd_setvol(AspTask&, uint32_t w0, uint32_t w1) {
    const uint32_t flags = flags_of(w0);
    // The flags are tested in this order, so 0x08 overrides the others, and 0x02 means left only
    // together with 0x04.
    if (flags & 0x08) {
        dmem_set_u16(kBufDryGain, op_a(w0));
        dmem_set_u16(kBufWetGain, op_c(w1));
    } else if (flags & 0x04) {
        dmem_set_u16((flags & 0x02) ? kBufVolLeft : kBufVolRight, op_a(w0));
    } else if (flags & 0x02) {
        dmem_set_u16(0x370, op_a(w0));
        dmem_set_u16(0x372, op_b(w1));
        dmem_set_u16(0x374, op_c(w1));
    } else {
        dmem_set_u16(0x376, op_a(w0));
        dmem_set_u32(kBufRightRate, w1);
    }
}

void cmd_dmemmove(AspTask&, uint32_t w0, uint32_t w1) {
    const uint32_t count = op_c(w1);
    const uint32_t src = buffer_addr(op_a(w0));
    const uint32_t dst = buffer_addr(op_b(w1));
    const uint32_t blocks = blocks_of(count, 16);
    for (uint32_t k = 0; k < blocks; ++k) {
        // Each block is read whole before it is written, but blocks go upwards: with dst = src +
        // 16 the second block reads what the first wrote. A memmove would give another result.
        uint8_t block[16];
        for (uint32_t i = 0; i < 16; ++i) block[i] = dmem_u8(src + 16 * k + i);
        for (uint32_t i = 0; i < 16; ++i) dmem_set_u8(dst + 16 * k + i, block[i]);
    }
}

void cmd_loadadpcm(AspTask& t, uint32_t w0, uint32_t w1) {
    t.dma_in(kCoefTable, segmented(w1), uint32_t{op_a(w0)} - 1, kRetLoadAdpcm);
}

void cmd_interleave(AspTask& t, uint32_t, uint32_t w1) {
    const uint32_t count = dmem_u16(kBufCount);
    // Already a DMEM address from cmd_setbuff, unlike the two operands below. The count is per
    // channel, so the output takes twice as many bytes.
    uint32_t out = dmem_u16(kBufOut);
    const uint32_t left = buffer_addr(op_b(w1));
    const uint32_t right = buffer_addr(op_c(w1));
    VReg& l = t.vs.v[kRegInterleaveLeft];
    VReg& rr = t.vs.v[kRegInterleaveRight];
    const uint32_t steps = blocks_of(count, 16);
    for (uint32_t k = 0; k < steps; ++k) {
        lqv(l, left + 16 * k);
        lqv(rr, right + 16 * k);
        for (int i = 0; i < 8; ++i) {
            dmem_set_u16(out + 4 * i, u16(l.e[i]));
            dmem_set_u16(out + 4 * i + 2, u16(rr.e[i]));
        }
        out += 32;
    }
}

void cmd_mixer(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t count = dmem_u16(kBufCount);
    if (count == 0) return;
    const int16_t gain = static_cast<int16_t>(op_a(w0));
    const int16_t k6 = const_element(6);
    const uint32_t in = buffer_addr(op_b(w1));
    const uint32_t out = buffer_addr(op_c(w1));
    VReg* o[2] = {&t.vs.v[kRegMixerOut0], &t.vs.v[kRegMixerOut1]};
    VReg* x[2] = {&t.vs.v[kRegMixerIn0], &t.vs.v[kRegMixerIn1]};
    const uint32_t steps = blocks_of(count, 32);
    for (uint32_t s = 0; s < steps; ++s) {
        for (int h = 0; h < 2; ++h) {
            lqv(*o[h], out + 32 * s + 16 * h);
            lqv(*x[h], in + 32 * s + 16 * h);
        }
        // Stores start only after both halves are loaded, so an output overlapping the input
        // cannot alter this step's samples.
        for (int h = 0; h < 2; ++h) {
            for (int k = 0; k < 8; ++k) {
                // Sums in 64 bits, since two doubled products can exceed 32, and rounds with
                // 0x8000. With gain 0x4000, an input of 1000 adds 32768000 >> 16 = 500.
                const int64_t acc = 2 * int64_t{o[h]->e[k]} * k6 + 0x8000 + 2 * int64_t{x[h]->e[k]} * gain;
                o[h]->e[k] = acc_mid(acc);
            }
            sqv(*o[h], out + 32 * s + 16 * h);
        }
    }
}

// Shares its storage with cmd_envmixer's initial parameters: it overwrites the left side's target
// and the high half of its rate.
void cmd_setloop(AspTask&, uint32_t, uint32_t w1) { dmem_set_u32(kBufEnvParams, segmented(w1)); }

}  // namespace rsp
