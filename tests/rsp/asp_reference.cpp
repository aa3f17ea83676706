/*
 * Carries out audio commands in plain integer arithmetic on a RefState, whose m is the working
 * memory and rd the window that transfers read and write. Apart from the prologue and the mixer, a
 * command finds its buffers at 0x360 to 0x364, brings its saved state in with dma_in unless a flag
 * starts it afresh, works through blocks and saves the state with dma_out for the next call.
 * Intermediate sums are 64 bits wide, so wrapping and clamping happen just where they are written
 * out. Buffers, constants and codebooks have to be in m before the call.
 */
#include "tests/rsp/asp_reference.h"

#include <stdexcept>

namespace asptest {
namespace {

// The top byte picks a word of the table at 0x320 and the low 24 bits are added to it: 0x02000100
// reads the word at 0x328 and adds 0x100.
uint32_t seg(const BeMem& m, uint32_t w1) { return m.u32(0x320 + 4 * (w1 >> 24)) + (w1 & 0xFFFFFF); }

void dma_in(RefState& s, uint32_t dmem, uint32_t addr, uint32_t n) {
    // Drops the low three bits and everything from bit 24 up, so a transfer starts on a multiple
    // of 8: 0x1235 becomes 0x1230. The range check comes before the first byte is copied.
    const uint32_t src = addr & 0xFFFFF8;
    if (src + n > s.rd.b.size()) throw std::out_of_range("reference transfer outside its window");
    for (uint32_t i = 0; i < n; ++i) s.m.set_u8(dmem + i, s.rd.b[src + i]);
}
void dma_out(RefState& s, uint32_t dmem, uint32_t addr, uint32_t n) {
    const uint32_t dst = addr & 0xFFFFF8;
    if (dst + n > s.rd.b.size()) throw std::out_of_range("reference transfer outside its window");
    for (uint32_t i = 0; i < n; ++i) s.rd.b[dst + i] = s.m.u8(dmem + i);
}

// The product is formed in 64 bits because -32768 times itself, doubled, is 2^31 and would not fit
// in 32.
int16_t fracmul(int16_t a, int16_t b) { return mid(2 * int64_t{a} * b + 0x8000); }

// A vector register as 16 bytes, element k in bytes 2k (high) and 2k + 1.
struct Reg {
    uint8_t b[16] = {};
    int64_t e(int k) const { return static_cast<int16_t>((b[2 * k] << 8) | b[2 * k + 1]); }
    void set(int k, int64_t v) {
        b[2 * k] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        b[2 * k + 1] = static_cast<uint8_t>(v);
    }
};
// Quad load and store: only the bytes up to the end of the 16-byte block.
void qload(const BeMem& m, Reg& r, uint32_t a) {
    // At an address ending in 4 this fills b[0] to b[11] and leaves the last four bytes as they
    // were, which is why the registers in ref_envmixer must outlive a block.
    for (uint32_t i = 0; i < 16 - (a & 15); ++i) r.b[i] = m.u8(a + i);
}
void qstore(BeMem& m, const Reg& r, uint32_t a) {
    for (uint32_t i = 0; i < 16 - (a & 15); ++i) m.set_u8(a + i, r.b[i]);
}

}  // namespace

void ref_loop_prologue(RefState& s, uint32_t w0, uint32_t w1) {
    s.m.set_u32(0x380, w0);
    s.m.set_u32(0x384, w1);
    // Zeroes segment 0, so that an address with a top byte of 0 stands for itself in seg.
    s.m.set_u32(0x320, 0);
}

void ref_adpcm(RefState& s, uint32_t w0, uint32_t w1) {
    BeMem& m = s.m;
    const uint32_t flags = (w0 >> 16) & 0xFF;
    const uint32_t in = m.u16(0x360), out = m.u16(0x362), count = m.u16(0x364);
    const uint32_t state = seg(m, w1);
    // Bit 0 starts from silence and wins over bit 1, which takes the history from the address at
    // 0x370 instead of the command's own state.
    if (flags & 1) {
        for (uint32_t i = 0; i < 32; ++i) m.set_u8(out + i, 0);
    } else {
        dma_in(s, out, (flags & 2) ? m.u32(0x370) : state, 32);
    }
    // With a count of 0 the block just cleared or loaded is saved back as the state.
    uint32_t last = out;
    if (count != 0) {
        const int64_t k4 = m.s16(0x008), k5 = m.s16(0x00A);
        // The history is a whole block of 16 samples, of which the last two, at bytes 28 and 30,
        // feed the prediction.
        int64_t q2 = m.s16(out + 16 + 12), q1 = m.s16(out + 16 + 14);
        // The masks and multipliers are taken once, before any output is written.
        uint16_t mask[4], mult[4];
        for (int j = 0; j < 4; ++j) {
            mask[j] = m.u16(0x030 + 2 * j);
            mult[j] = m.u16(0x038 + 2 * j);
        }
        for (uint32_t f = 0; f * 32 < count; ++f) {
            const uint32_t fr = in + 9 * f;
            const uint32_t scale = m.u8(fr) >> 4, pred = m.u8(fr) & 15;
            int64_t r[16];
            for (int j = 0; j < 16; ++j) {
                // Two bytes hold four codes; the mask isolates one and the multiplier moves it up.
                // With mask 0x0F00 and multiplier 16, 0x1234 gives 0x0200 and then 0x2000.
                const uint32_t pair = (uint32_t{m.u8(fr + 1 + 2 * (j / 4))} << 8) | m.u8(fr + 2 + 2 * (j / 4));
                const int64_t masked = static_cast<int16_t>(pair & mask[j % 4]);
                const int64_t x = static_cast<int16_t>(lowu(masked * mult[j % 4]));
                // The factor runs from 16 at scale 0 to 0x8000 at scale 11. From 12 up x is taken
                // unchanged, so scales 13 to 15 act like 12.
                r[j] = scale < 12 ? mid(x * (0x8000 >> (11 - scale))) : x;
            }
            int64_t y[16];
            for (int h = 0; h < 2; ++h) {
                for (int i = 0; i < 8; ++i) {
                    const uint32_t book = 0x4C0 + 32 * pred;
                    int64_t sum = m.s16(book + 2 * i) * q2 + m.s16(book + 16 + 2 * i) * q1;
                    for (int k = 0; k < i; ++k) sum += m.s16(book + 16 + 2 * (i - 1 - k)) * r[8 * h + k];
                    sum += k5 * r[8 * h + i];
                    // Wraps to 32 bits first and clamps after scaling: a sum that overflows
                    // changes sign instead of saturating.
                    const int64_t s32 = static_cast<int32_t>(static_cast<uint32_t>(sum));
                    y[8 * h + i] = clamp16((s32 * k4) >> 16);
                }
                q2 = y[8 * h + 6];
                q1 = y[8 * h + 7];
            }
            // The history block stays at out, so frame 0 lands at out + 32.
            last = out + 32 + 32 * f;
            for (int i = 0; i < 16; ++i) m.set_u16(last + 2 * i, static_cast<uint16_t>(y[i]));
        }
    }
    dma_out(s, last, state, 32);
}

void ref_resample(RefState& s, uint32_t w0, uint32_t w1) {
    BeMem& m = s.m;
    const uint32_t flags = (w0 >> 16) & 0xFF;
    const int64_t pitch = w0 & 0xFFFF;
    const uint16_t in0 = m.u16(0x360);
    uint32_t out = m.u16(0x362);
    int32_t count = m.s16(0x364);
    // Kept at 0xFD0, just past what the scratch writes below reach, and read again for the final
    // dma_out.
    m.set_u32(0xFD0, seg(m, w1));
    if (flags & 1) {
        for (uint32_t i = 0; i < 8; ++i) m.set_u8(0xF90 + i, 0);
        m.set_u16(0xF98, 0);
    } else {
        dma_in(s, 0xF90, m.u32(0xFD0), 32);
    }
    uint16_t in = in0;
    if (flags & 2) {
        // Puts back the 16 input bytes saved by the last call and steps in back to the first one
        // not yet used. Must come before the four history samples are written, as those go in
        // front of the adjusted in.
        for (uint32_t i = 0; i < 16; ++i) m.set_u8(in - 16 + i, m.u8(0xFA0 + i));
        in = static_cast<uint16_t>(in - m.u16(0xF9A));
    }
    for (uint32_t i = 0; i < 8; ++i) m.set_u8(in - 8 + i, m.u8(0xF90 + i));
    const int64_t base = static_cast<int16_t>(static_cast<uint16_t>(in - 8));
    // The constant vectors are taken once, before any output is written.
    const BeMem consts = m;
    auto c = [&](uint32_t vec, int k) { return int64_t{consts.s16(vec + 2 * k)}; };
    auto cu = [&](uint32_t vec, int k) { return int64_t{consts.u16(vec + 2 * k)}; };
    int64_t P[8], F[8], A[8], T[8];
    // Splits eight positions into the fraction F, the sample address A and the filter row address
    // T. The row index is the top six bits of the fraction: 0x8000 gives row 32 of 64.
    auto finish = [&](const int64_t* acc) {
        for (int k = 0; k < 8; ++k) {
            F[k] = lowu(acc[k] + cu(0x050, k) * c(0x060, 0));
            A[k] = lowu(cu(0x050, k) * base + int64_t{static_cast<uint16_t>(P[k])} * c(0x060, 2));
            const int64_t idx = lowu((F[k] * 0x40) >> 16);
            T[k] = lowu(idx * c(0x060, 4) + cu(0x050, k) * 0xC0);
        }
    };
    int64_t acc[8];
    const int64_t f0 = m.u16(0xF98);
    for (int k = 0; k < 8; ++k) {
        const int64_t d = clamp16(c(0x040, k) - c(0x050, k));
        const int64_t x = clamp16(d - c(0x050, k));
        acc[k] = c(0x050, k) * f0 + x * pitch;
        P[k] = mid(acc[k]);
    }
    finish(acc);
    // Runs at least once, so a count of zero or less still yields eight samples.
    do {
        for (int k = 0; k < 8; ++k) {
            m.set_u16(0xFB0 + 2 * k, static_cast<uint16_t>(A[k]));
            m.set_u16(0xFC0 + 2 * k, static_cast<uint16_t>(T[k]));
        }
        int64_t q[8];
        for (int k = 0; k < 8; ++k) {
            int64_t p[4];
            for (int j = 0; j < 4; ++j) p[j] = fracmul(m.s16(A[k] + 2 * j), m.s16(T[k] + 2 * j));
            // Clamps each pair and then their sum; adding all four products first could give
            // another result when a pair overflows.
            q[k] = clamp16(clamp16(p[0] + p[1]) + clamp16(p[2] + p[3]));
        }
        for (int lane = 0; lane < 8; ++lane) {
            int64_t sum = 0;
            for (int j = 0; j < 4; ++j) sum += cu(0x070 + 16 * j, lane) * q[(lane < 4 ? 0 : 4) + j];
            m.set_u16(out + 2 * lane, lowu(sum));
        }
        out += 16;
        // The next eight positions all build on the last lane, copied before the loop overwrites
        // P.
        const int64_t f7 = F[7], p7 = P[7];
        for (int k = 0; k < 8; ++k) {
            acc[k] = c(0x050, k) * f7 + c(0x050, k) * p7 * 65536 + c(0x040, k) * pitch;
            P[k] = mid(acc[k]);
        }
        finish(acc);
        count -= 16;
    } while (count > 0);
    // After the loop lane 0 is the position of the next output sample; its fraction and four
    // samples are what the next call resumes from.
    m.set_u16(0xF98, static_cast<uint16_t>(F[0]));
    for (uint32_t i = 0; i < 8; ++i) m.set_u8(0xF90 + i, m.u8(static_cast<uint32_t>(A[0]) + i));
    const uint16_t p = static_cast<uint16_t>(A[0] + 8);
    // Saves a 16-byte block aligned relative to in0. If p is 0x2C past in0, r is 12, the stored
    // offset is 4 and the block starts at 0x20; the next call puts it before its input and steps
    // back 4, to the same sample.
    const uint16_t r = static_cast<uint16_t>(p - in0) & 15;
    m.set_u16(0xF9A, r ? static_cast<uint16_t>(16 - r) : 0);
    for (uint32_t i = 0; i < 16; ++i) m.set_u8(0xFA0 + i, m.u8(static_cast<uint16_t>(p - r) + i));
    dma_out(s, 0xF90, m.u32(0xFD0), 32);
}

void ref_envmixer(RefState& s, uint32_t w0, uint32_t w1) {
    BeMem& m = s.m;
    const uint32_t flags = (w0 >> 16) & 0xFF;
    const bool init = flags & 1, aux = flags & 8;
    const uint32_t state = seg(m, w1);
    int64_t prm[8], vh[2][8], vl[2][8];
    if (init) {
        for (int i = 0; i < 8; ++i) prm[i] = m.s16(0x370 + 2 * i);
    } else {
        dma_in(s, 0xF90, state, 80);
        for (int sd = 0; sd < 2; ++sd)
            for (int k = 0; k < 8; ++k) {
                vh[sd][k] = m.s16(0xF90 + 32 * sd + 2 * k);
                vl[sd][k] = m.u16(0xF90 + 32 * sd + 16 + 2 * k);
            }
        for (int i = 0; i < 8; ++i) prm[i] = m.s16(0xFD0 + 2 * i);
    }
    // Volumes are multiplied by their rate, whose whole part is rh and fraction rl: rh = 1 with rl
    // = 0 holds the volume steady.
    const int64_t target[2] = {prm[0], prm[3]}, rh[2] = {prm[1], prm[4]};
    const int64_t rl[2] = {prm[2] & 0xFFFF, prm[5] & 0xFFFF};
    auto limit = [&](int sd) {
        for (int k = 0; k < 8; ++k) {
            // A positive whole part means a rising ramp, capped at the target in an unsigned
            // comparison; otherwise the target is the floor, compared as signed.
            if (rh[sd] > 0) {
                if ((target[sd] & 0xFFFF) < (vh[sd][k] & 0xFFFF)) vh[sd][k] = target[sd];
            } else if (target[sd] > vh[sd][k]) {
                vh[sd][k] = target[sd];
            }
        }
    };
    if (init) {
        const int64_t v0[2] = {m.s16(0x366), m.s16(0x368)};
        for (int sd = 0; sd < 2; ++sd) {
            // The first eight volumes are spread between v0 and v0 times the rate. With v0 = 1000,
            // a rate of 2 and a constant of 1 at 0x050, a weight of 0x8000 gives 1500.
            const int64_t pr = v0[sd] * rl[sd] + v0[sd] * rh[sd] * 65536;
            const int64_t dl = lowu(pr), dh = clamp16(mid(pr) - v0[sd]);
            for (int k = 0; k < 8; ++k) {
                const int64_t wgt = m.u16(0x0B0 + 2 * k);
                const int64_t a = ((dl * wgt) >> 16) + wgt * dh + m.s16(0x050 + 2 * k) * v0[sd] * 65536;
                vh[sd][k] = mid(a);
                vl[sd][k] = lowu(a);
            }
            limit(sd);
        }
    }
    uint32_t in = m.u16(0x360);
    uint32_t bus[4] = {m.u16(0x362), m.u16(0x36C), m.u16(0x36A), m.u16(0x36E)};
    // Without the aux flag buses 1 and 3 share the 16 scratch bytes at 0xFE0, just past the saved
    // state, and do not advance.
    if (!aux) bus[1] = bus[3] = 0xFE0;
    const int64_t k6 = m.s16(0x00C);
    const int32_t count = m.u16(0x364);
    const int32_t blocks = count <= 16 ? 1 : (count + 15) / 16;
    // The input and each bus have a register of their own, zero at task start.
    Reg xr, br[4];
    for (int32_t blk = 0; blk < blocks; ++blk) {
        // The block right after a fresh start uses the volumes computed above; stepping them here
        // would skip the first eight.
        if (!(init && blk == 0)) {
            for (int sd = 0; sd < 2; ++sd) {
                for (int k = 0; k < 8; ++k) {
                    const int64_t a = ((vl[sd][k] * rl[sd]) >> 16) + vh[sd][k] * rl[sd] + vl[sd][k] * rh[sd] +
                                      vh[sd][k] * rh[sd] * 65536;
                    vh[sd][k] = mid(a);
                    vl[sd][k] = lowu(a);
                }
                limit(sd);
            }
        }
        qload(m, xr, in);
        for (int b = 0; b < 4; ++b) {
            const int sd = b / 2;
            const int64_t g = (b % 2) ? prm[7] : prm[6];
            // Loaded after the previous bus was stored, so buses that overlap build on each other
            // in this order.
            qload(m, br[b], bus[b]);
            for (int k = 0; k < 8; ++k) {
                const int64_t gain = fracmul(static_cast<int16_t>(vh[sd][k]), static_cast<int16_t>(g));
                br[b].set(k, clamp16((2 * br[b].e(k) * k6 + 0x8000 + 2 * xr.e(k) * gain) >> 16));
            }
            qstore(m, br[b], bus[b]);
        }
        in += 16;
        bus[0] += 16;
        bus[2] += 16;
        if (aux) {
            bus[1] += 16;
            bus[3] += 16;
        }
    }
    for (int sd = 0; sd < 2; ++sd)
        for (int k = 0; k < 8; ++k) {
            m.set_u16(0xF90 + 32 * sd + 2 * k, static_cast<uint16_t>(vh[sd][k]));
            m.set_u16(0xF90 + 32 * sd + 16 + 2 * k, static_cast<uint16_t>(vl[sd][k]));
        }
    for (int i = 0; i < 8; ++i) m.set_u16(0xFD0 + 2 * i, static_cast<uint16_t>(prm[i]));
    dma_out(s, 0xF90, state, 80);
}

void ref_polef(RefState& s, uint32_t w0, uint32_t w1) {
    BeMem& m = s.m;
    const uint32_t count = m.u16(0x364);
    // Returns before the codebook is scaled or the state touched.
    if (count == 0) return;
    const int64_t a = static_cast<int16_t>(w0 & 0xFFFF);
    uint32_t in = m.u16(0x360), out = m.u16(0x362);
    const uint32_t state = seg(m, w1);
    // Keeps 16 bits, unsigned: a = 0x2000 gives 0x8000 and halves the weights, but a = 0x4000
    // wraps to 0.
    const int64_t g = (4 * a) & 0xFFFF;
    int64_t b1[8], b2[8], c[8];
    for (int i = 0; i < 8; ++i) {
        b1[i] = m.s16(0x4C0 + 2 * i);
        b2[i] = m.s16(0x4D0 + 2 * i);
        c[i] = (b2[i] * g) >> 16;
    }
    // Overwrites the codebook's second half, so it must be loaded again before another call or the
    // weights are scaled twice. The y1 term below still uses the unscaled b2.
    for (int i = 0; i < 8; ++i) m.set_u16(0x4D0 + 2 * i, static_cast<uint16_t>(c[i]));
    int64_t y2 = 0, y1 = 0;
    if (!((w0 >> 16) & 1)) {
        dma_in(s, 0xF90, state, 8);
        y2 = m.s16(0xF94);
        y1 = m.s16(0xF96);
    }
    uint32_t last = out;
    for (uint32_t done = 0; done < count; done += 16) {
        int64_t x[8], y[8];
        // All eight inputs are read before any output is written, so in and out may be the same
        // buffer.
        for (int i = 0; i < 8; ++i) x[i] = m.s16(in + 2 * i);
        for (int i = 0; i < 8; ++i) {
            int64_t sum = b1[i] * y2 + b2[i] * y1 + a * x[i];
            for (int k = 0; k < i; ++k) sum += c[i - 1 - k] * x[k];
            const int64_t s32 = static_cast<int32_t>(static_cast<uint32_t>(sum));
            // Times 4 and >> 16 is a shift by 14, which makes 0x4000 a gain of 1.
            y[i] = clamp16((s32 * 4) >> 16);
        }
        for (int i = 0; i < 8; ++i) m.set_u16(out + 2 * i, static_cast<uint16_t>(y[i]));
        last = out;
        y2 = y[6];
        y1 = y[7];
        in += 16;
        out += 16;
    }
    // The state is the last four samples of the last block; the next call reads the final two of
    // them.
    dma_out(s, last + 8, state, 8);
}

void ref_mixer(RefState& s, uint32_t w0, uint32_t w1) {
    BeMem& m = s.m;
    const uint32_t count = m.u16(0x364);
    const int64_t gain = static_cast<int16_t>(w0 & 0xFFFF);
    const int64_t k6 = m.s16(0x00C);
    const uint32_t in = ((w1 >> 16) + 0x5C0) & 0xFFFF, out = ((w1 & 0xFFFF) + 0x5C0) & 0xFFFF;
    // The count is rounded up to 32 bytes: 40 mixes 32 samples, 0 none.
    for (uint32_t i = 0; i < 16 * ((count + 31) / 32); ++i) {
        const int64_t o = m.s16(out + 2 * i), x = m.s16(in + 2 * i);
        // A gain of 0x4000 adds half of x to the output weighted by k6, rounded and clamped.
        m.set_u16(out + 2 * i, static_cast<uint16_t>(clamp16((2 * o * k6 + 0x8000 + 2 * x * gain) >> 16)));
    }
}

}  // namespace asptest
