/*
 * Builds a DMEM image for the audio microcode's tests, copies it to and from the live DMEM, and
 * runs command lists against RDRAM. The image is assembled big-endian in a BeMem and must reach
 * DMEM through put_dmem before a list runs, because put_dmem overwrites all 4096 bytes, the task
 * record included. run_list sets only the list and that record, so other DMEM contents carry over
 * from one run to the next.
 */
#include "tests/rsp/asp_support.h"

#include <cmath>

#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"

namespace asptest {

const uint16_t kEntryPoints[16] = {0x1118, 0x1470, 0x11DC, 0x1B38, 0x1214, 0x187C, 0x1254, 0x12D0,
                                   0x12EC, 0x1328, 0x140C, 0x1294, 0x1E24, 0x138C, 0x170C, 0x144C};

void write_jump_table(BeMem& m) {
    // Sixteen halfwords fill 0x010-0x02F, so an index of 16 lands on the first mask at 0x030.
    for (int i = 0; i < 16; ++i) m.set_u16(0x010 + 2 * i, kEntryPoints[i]);
}

BeMem synthetic_microcode_data() {
    BeMem m;
    const uint16_t k[8] = {0, 1, 2, 0xFFFF, 32, 2048, 0x7FFF, 0x4000};
    for (int i = 0; i < 8; ++i) m.set_u16(0x000 + 2 * i, k[i]);
    write_jump_table(m);
    const uint16_t masks[4] = {0xF000, 0x0F00, 0x00F0, 0x000F};
    const uint16_t mults[4] = {1, 16, 256, 4096};
    for (int i = 0; i < 4; ++i) {
        m.set_u16(0x030 + 2 * i, masks[i]);
        m.set_u16(0x038 + 2 * i, mults[i]);
    }
    for (int lane = 0; lane < 8; ++lane) {
        m.set_u16(0x040 + 2 * lane, static_cast<uint16_t>(2 * lane + 2));  // C040
        m.set_u16(0x050 + 2 * lane, 1);                                    // C050
        m.set_u16(0x0B0 + 2 * lane, static_cast<uint16_t>(lane * 8192));   // C0B0
        for (int j = 0; j < 4; ++j)  // selection vectors C070..C0A0
            m.set_u16(0x070 + 16 * j + 2 * lane, (lane % 4) == j ? 1 : 0);
    }
    const uint16_t c060[8] = {0, 0, 2, 0, 8, 0, 0, 0};
    for (int i = 0; i < 8; ++i) m.set_u16(0x060 + 2 * i, c060[i]);
    // Cubic (Catmull-Rom) weights for taps at -1, 0, +1, +2 around the fraction.
    for (int e = 0; e < 64; ++e) {
        const double t = e / 64.0;
        const double w[4] = {-0.5 * t * (1 - t) * (1 - t), 1 - 2.5 * t * t + 1.5 * t * t * t,
                             t * (0.5 + 2 * t - 1.5 * t * t), -0.5 * t * t * (1 - t)};
        for (int j = 0; j < 4; ++j) {
            const long v = std::lround(w[j] * 32768.0);
            // The weight 1.0 at e = 0 rounds to 32768, which would read as -32768 in a signed
            // halfword, hence the cap. Negative weights keep their two's complement bits: e = 32
            // gives -2048, 18432, 18432, -2048.
            m.set_u16(0x0C0 + 8 * e + 2 * j, static_cast<uint16_t>(v > 32767 ? 32767 : v));
        }
    }
    return m;
}

void put_dmem(const BeMem& m) {
    for (uint32_t a = 0; a < 4096; ++a) rsp::dmem_set_u8(a, m.b[a]);
}

BeMem get_dmem() {
    BeMem m;
    for (uint32_t a = 0; a < 4096; ++a) m.b[a] = rsp::dmem_u8(a);
    return m;
}

void rd_set_u16(uint8_t* rdram, uint32_t a, uint16_t v) {
    // Splitting into bytes lets each one get its own address swap, so any alignment works: a
    // halfword at 2 lands in rdram[1] and rdram[0].
    rd_set_u8(rdram, a, static_cast<uint8_t>(v >> 8));
    rd_set_u8(rdram, a + 1, static_cast<uint8_t>(v));
}
int16_t rd_s16(uint8_t* rdram, uint32_t a) {
    return static_cast<int16_t>((rd_u8(rdram, a) << 8) | rd_u8(rdram, a + 1));
}
void rd_set_u32(uint8_t* rdram, uint32_t a, uint32_t v) {
    rd_set_u16(rdram, a, static_cast<uint16_t>(v >> 16));
    rd_set_u16(rdram, a + 2, static_cast<uint16_t>(v));
}
uint32_t rd_u32(uint8_t* rdram, uint32_t a) {
    // The low half must lose its sign before widening, or 0x00018000 would come back as
    // 0xFFFF8000.
    return (static_cast<uint32_t>(static_cast<uint16_t>(rd_s16(rdram, a))) << 16) |
           static_cast<uint16_t>(rd_s16(rdram, a + 2));
}

MicrocodeExit run_list(uint8_t* rdram, const std::vector<Cmd>& list, uint32_t list_addr, int64_t size) {
    for (size_t i = 0; i < list.size(); ++i) {
        rd_set_u32(rdram, list_addr + 8 * static_cast<uint32_t>(i), list[i].w0);
        rd_set_u32(rdram, list_addr + 8 * static_cast<uint32_t>(i) + 4, list[i].w1);
    }
    rsp::dmem_set_u32(0xFF0, list_addr);
    // Only a negative size selects the default; 0 is passed on as an empty list, and 12 cuts a
    // two-command list inside its second command.
    rsp::dmem_set_u32(0xFF4, size < 0 ? static_cast<uint32_t>(8 * list.size()) : static_cast<uint32_t>(size));
    return aspMain(rdram, 0);
}

}  // namespace asptest
