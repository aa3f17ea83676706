// POLEF: a recursive filter over a buffer, with the weights of the first entry
// of the coefficient table and a gain; the last outputs carry over per voice.
#include "rsp/asp_task.h"

namespace rsp {

// Each output in an eight-sample block depends only on the two outputs before the block and on
// inputs up to its own position, so no output feeds another within the block.
void cmd_polef(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t count = dmem_u16(kBufCount);
    if (count == 0) return;
    const uint32_t flags = flags_of(w0);
    const int16_t gain = static_cast<int16_t>(op_a(w0));
    uint32_t in = dmem_u16(kBufIn);
    uint32_t out = dmem_u16(kBufOut);
    const uint32_t state_addr = segmented(w1);

    int16_t book1[8], book2[8], scaled[8];
    const uint16_t g = static_cast<uint16_t>(4 * gain);
    for (int i = 0; i < 8; ++i) {
        book1[i] = dmem_s16(kCoefTable + 2 * i);
        book2[i] = dmem_s16(kCoefTable + 16 + 2 * i);
        scaled[i] = acc_mid(int64_t{book2[i]} * g);
    }
    // This overwrites the table's second row, so another POLEF without a table reload starts from
    // the scaled weights.
    for (int i = 0; i < 8; ++i) dmem_set_u16(kCoefTable + 16 + 2 * i, u16(scaled[i]));

    int16_t y2 = 0, y1 = 0;
    if (!(flags & 0x01)) {
        t.dma_in(kStateScratch, state_addr, 7, kRetPolefIn);
        y2 = dmem_s16(kStateScratch + 4);
        y1 = dmem_s16(kStateScratch + 6);
    }

    // Rounds up to whole blocks: a count of 20 bytes processes 32.
    const uint32_t blocks = (count + 15) / 16;
    uint32_t last = out;
    for (uint32_t j = 0; j < blocks; ++j) {
        int16_t x[8], y[8];
        for (int i = 0; i < 8; ++i) x[i] = dmem_s16(in + 2 * i);
        for (int i = 0; i < 8; ++i) {
            // Unsigned addition lets the sum wrap at 32 bits without signed overflow.
            uint32_t s = static_cast<uint32_t>(int32_t{book1[i]} * y2) + static_cast<uint32_t>(int32_t{book2[i]} * y1);
            for (int k = 0; k < i; ++k) s += static_cast<uint32_t>(int32_t{scaled[i - 1 - k]} * x[k]);
            s += static_cast<uint32_t>(int32_t{gain} * x[i]);
            // Net shift is 14: gain 0x2000 alone turns 1000 into 500.
            y[i] = clamp16((int64_t{static_cast<int32_t>(s)} * 4) >> 16);
        }
        for (int i = 0; i < 8; ++i) dmem_set_u16(out + 2 * i, u16(y[i]));
        last = out;
        y2 = y[6];
        y1 = y[7];
        in += 16;
        out += 16;
    }
    // Saves outputs 4 to 7, putting y[6] and y[7] at the offsets reloaded above.
    t.dma_out(last + 8, state_addr, 7, kRetPolefOut);
}

}  // namespace rsp
