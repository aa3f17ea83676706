// ENVMIXER: a voice's volume envelope, applied eight samples at a time, mixed
// into the dry buses and, with aux, the wet buses.
#include "rsp/asp_task.h"

namespace rsp {
namespace {

constexpr int kRegIn = 11;
constexpr int kRegBus[4] = {12, 13, 14, 15};

constexpr uint32_t kEnvStateBytes = 80;

// One side's running volume: lane k is sample k of a block, 16.16 fixed point.
struct SideVolume {
    int16_t hi[8];
    uint16_t lo[8];
};

struct SideParams {
    int16_t target;
    int16_t rate_hi;
    uint16_t rate_lo;
};

void limit(const SideParams& s, SideVolume& v) {
    for (int k = 0; k < 8; ++k) {
        if (s.rate_hi > 0) {
            if (u16(s.target) < u16(v.hi[k])) v.hi[k] = s.target;
        } else {
            if (s.target > v.hi[k]) v.hi[k] = s.target;
        }
    }
}

void update(const SideParams& s, SideVolume& v) {
    for (int k = 0; k < 8; ++k) {
        const int64_t acc = ((int64_t{v.lo[k]} * s.rate_lo) >> 16) + int64_t{v.hi[k]} * s.rate_lo +
                            int64_t{v.lo[k]} * s.rate_hi + (int64_t{v.hi[k]} * s.rate_hi) * 65536;
        v.hi[k] = acc_mid(acc);
        v.lo[k] = acc_low(acc);
    }
}

void init_volume(int16_t start, const SideParams& s, const int16_t* c050, const int16_t* c0b0, SideVolume& v) {
    const int64_t product = int64_t{start} * s.rate_lo + (int64_t{start} * s.rate_hi) * 65536;
    const int16_t ph = acc_mid(product);
    const uint16_t dl = acc_low(product);
    const int16_t dh = clamp16(int32_t{ph} - start);
    for (int k = 0; k < 8; ++k) {
        const uint16_t w = u16(c0b0[k]);
        const int64_t acc = ((int64_t{dl} * w) >> 16) + int64_t{w} * dh + (int64_t{c050[k]} * start) * 65536;
        v.hi[k] = acc_mid(acc);
        v.lo[k] = acc_low(acc);
    }
    limit(s, v);
}

void mix_bus(VReg& bus, uint32_t addr, const VReg& x, const int16_t* gain, int16_t k6) {
    lqv(bus, addr);
    for (int k = 0; k < 8; ++k) {
        bus.e[k] = acc_mid(2 * int64_t{bus.e[k]} * k6 + 0x8000 + 2 * int64_t{x.e[k]} * gain[k]);
    }
    sqv(bus, addr);
}

}  // namespace

void cmd_envmixer(AspTask& t, uint32_t w0, uint32_t w1) {
    const uint32_t flags = flags_of(w0);
    const bool init = flags & 0x01;
    const bool aux = flags & 0x08;
    const uint32_t state_addr = segmented(w1);

    int16_t params[8];
    SideVolume vol[2];
    if (init) {
        for (int i = 0; i < 8; ++i) params[i] = dmem_s16(kBufEnvParams + 2 * i);
    } else {
        t.dma_in(kStateScratch, state_addr, kEnvStateBytes - 1, kRetEnvmixerIn);
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 8; ++k) {
                vol[side].hi[k] = dmem_s16(kStateScratch + 32 * side + 2 * k);
                vol[side].lo[k] = dmem_u16(kStateScratch + 32 * side + 16 + 2 * k);
            }
        }
        for (int i = 0; i < 8; ++i) params[i] = dmem_s16(kStateScratch + 64 + 2 * i);
    }
    const SideParams side_params[2] = {{params[0], params[1], u16(params[2])},
                                       {params[3], params[4], u16(params[5])}};
    const int16_t dry = params[6];
    const int16_t wet = params[7];

    int16_t c050[8], c0b0[8];
    for (int k = 0; k < 8; ++k) {
        c050[k] = dmem_s16(0x050 + 2 * k);
        c0b0[k] = dmem_s16(0x0B0 + 2 * k);
    }
    const int16_t k6 = const_element(6);

    if (init) {
        init_volume(dmem_s16(kBufVolLeft), side_params[0], c050, c0b0, vol[0]);
        init_volume(dmem_s16(kBufVolRight), side_params[1], c050, c0b0, vol[1]);
    }

    uint32_t in = dmem_u16(kBufIn);
    uint32_t bus_addr[4] = {dmem_u16(kBufOut), dmem_u16(kBufWetLeft), dmem_u16(kBufDryRight),
                            dmem_u16(kBufWetRight)};
    if (!aux) bus_addr[1] = bus_addr[3] = kWetScratch;
    VReg& x = t.vs.v[kRegIn];
    int32_t count = dmem_u16(kBufCount);
    bool first = true;
    for (;;) {
        if (!(init && first)) {
            for (int side = 0; side < 2; ++side) {
                update(side_params[side], vol[side]);
                limit(side_params[side], vol[side]);
            }
        }
        first = false;
        lqv(x, in);
        int16_t gain[4][8];
        for (int k = 0; k < 8; ++k) {
            gain[0][k] = vmulf(vol[0].hi[k], dry);
            gain[1][k] = vmulf(vol[0].hi[k], wet);
            gain[2][k] = vmulf(vol[1].hi[k], dry);
            gain[3][k] = vmulf(vol[1].hi[k], wet);
        }
        for (int b = 0; b < 4; ++b) mix_bus(t.vs.v[kRegBus[b]], bus_addr[b], x, gain[b], k6);
        in += 16;
        bus_addr[0] += 16;
        bus_addr[2] += 16;
        if (aux) {
            bus_addr[1] += 16;
            bus_addr[3] += 16;
        }
        if (count < 17) break;
        count -= 16;
    }

    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 8; ++k) {
            dmem_set_u16(kStateScratch + 32 * side + 2 * k, u16(vol[side].hi[k]));
            dmem_set_u16(kStateScratch + 32 * side + 16 + 2 * k, vol[side].lo[k]);
        }
    }
    for (int i = 0; i < 8; ++i) dmem_set_u16(kStateScratch + 64 + 2 * i, u16(params[i]));
    t.dma_out(kStateScratch, state_addr, kEnvStateBytes - 1, kRetEnvmixerOut);
}

}  // namespace rsp
