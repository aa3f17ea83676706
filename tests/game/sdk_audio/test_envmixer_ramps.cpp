// The envelope ramps' numbers against their formulas compiled for MIPS: the
// golden rows are printed by oracle/envmixer_oracle.c run through mips-oracle,
// with the same synthetic constants planted in RDRAM here.
#include <bit>
#include <cstdint>

#include "game/sdk_audio/audio_records.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;
namespace ramp_data = game::audio_data;

class EnvmixerRamps : public GameTest {
protected:
    EnvmixerRamps() {
        const double log_table[8] = {-0.9128709291752769, -0.7369655941662062, -0.5849625007211563, -0.4474589769712669,
                                     -0.3219280948873623, -0.2064508774674262, -0.0995356735509144, 0.0};
        for (uint32_t k = 0; k < 8; ++k) f64(ramp_data::rate_log_table + 8 * k, log_table[k]);
        f64(ramp_data::rate_scale, 0.6931471805599453);
        f64(ramp_data::rate_fraction_scale, 65535.0);
    }
    // A double takes two big-endian words, so the high half goes to addr and the low half to addr
    // + 4; swapped halves would give the routine a different number.
    void f64(uint32_t addr, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(addr, static_cast<uint32_t>(b >> 32)).u32(addr + 4, static_cast<uint32_t>(b));
    }
    static constexpr uint32_t kFrac = 0x80100000, kExp = 0x80100010;
};

TEST_F(EnvmixerRamps, RateMatchesMips) {
    // The result is a 16.16 multiplier for every 8 samples, split into ip and frac. From 1 to
    // 32767 over 160 samples, 1 and 0xAE89 make about 1.68, which is 32767 to the power 8/160.
    // Length 0 has no slope: a target equal to the volume expects the maximum, a lower one expects
    // zero.
    const struct { double vol, tgt; int32_t len; int16_t ip; uint16_t frac; } rows[] = {
        {1, 1, 0, 32767, 0xFFFF},       {100, 50, 0, 0, 0x0000},        {1, 32767, 160, 1, 0xAE89},
        {32767, 1, 160, 0, 0x98AD},     {1000, 1000, 64, 1, 0x01F0},    {0, 0.5, 8, 1, 0x0FEF},
        {5000, 20000, 1000, 1, 0x02FA}, {20000, 3000, 333, 0, 0xF497},  {12, 13, 1, 1, 0x9F04},
        {-4, 30000, 48000, 1, 0x0070},  {1, 32767, -160, 1, 0xAE89},
    };
    for (const auto& r : rows) {
        ctx().f12.d = r.vol;
        ctx().f14.d = r.tgt;
        // The filler proves the store: the row that expects 0x0000 could otherwise pass on
        // untouched memory.
        mem().u16(kFrac, 0x5555);
        // The doubles travel in f12 and f14 but still use up the four register argument words, so
        // four zeros hold those places and the length and pointer land on the stack.
        const uint32_t v0 = run_args(vram::envmixer_rate, {0, 0, 0, 0, static_cast<uint32_t>(r.len), kFrac});
        EXPECT_EQ(v0, static_cast<uint32_t>(static_cast<int32_t>(r.ip))) << r.vol << " " << r.tgt << " " << r.len;
        EXPECT_EQ(mem().u16(kFrac), r.frac) << r.vol << " " << r.tgt << " " << r.len;
    }
}

TEST_F(EnvmixerRamps, VolumeAlongARampMatchesMips) {
    // Only whole groups of 8 samples count. 1000.0 with rate 1.5 is unchanged after 7 samples and
    // becomes 1500.0 after 8; the negative count changes nothing. With hi -1 and lo 0x8000 the
    // rate is -0.5, so 24 samples take 300.0 to -37.5.
    const struct { uint32_t v; int32_t samples; int16_t hi; uint16_t lo; uint32_t want; } rows[] = {
        {0x447A0000, 7, 1, 0x8000, 0x447A0000},   {0x447A0000, 8, 1, 0x8000, 0x44BB8000},
        {0x447A0000, 160, 1, 0x1234, 0x4576E77D}, {0x46FFFE00, 64, 0, 0xF000, 0x4698C16A},
        {0x41A00000, 800, 1, 0x0100, 0x41EC48E6}, {0x43FA0000, -16, 1, 0x8000, 0x43FA0000},
        {0x3F800000, 1 << 30, 1, 0x0001, 0x7F800000}, {0x43960000, 24, -1, 0x8000, 0xC2160000},
    };
    for (const auto& r : rows) {
        ctx().f12.fl = std::bit_cast<float>(r.v);
        run(vram::envmixer_volume, 0, r.samples, static_cast<int32_t>(r.hi), r.lo);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), r.want) << r.samples;
    }
}

TEST_F(EnvmixerRamps, FrexpAndLdexp) {
    const struct { double x, m; int32_t e; } rows[] = {{8.0, 0.5, 4}, {-3.0, -0.75, 2}, {0.0, 0.0, 0}, {0.1, 0.8, -3}, {1.0, 0.5, 1}};
    for (const auto& r : rows) {
        ctx().f12.d = r.x;
        mem().u32(kExp, 0x1234);
        run(vram::float_frexp, 0, 0, kExp);
        EXPECT_EQ(ctx().f0.d, r.m) << r.x;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kExp)), r.e) << r.x;
    }
    // The scale acts as a signed 32-bit 1 << p with p taken modulo 32: 31 gives a negative factor,
    // and 33 gives 2, so 2.0 becomes 4.0.
    const struct { double x; int32_t p; double want; } ld[] = {{3.0, 0, 3.0}, {1.5, 4, 24.0}, {1.0, 30, 1073741824.0},
                                                                {1.0, 31, -2147483648.0}, {2.0, 33, 4.0}};
    for (const auto& r : ld) {
        ctx().f12.d = r.x;
        run(vram::float_ldexp, 0, 0, r.p);
        EXPECT_EQ(ctx().f0.d, r.want) << r.x << " " << r.p;
    }
}

using EnvmixerRampsDeathTest = EnvmixerRamps;
// Halving infinity never brings it below 1, so the routine has to end with a message naming
// itself.
TEST_F(EnvmixerRampsDeathTest, FrexpOfInfinityIsReportedInsteadOfLoopingForever) {
    ctx().f12.d = std::bit_cast<double>(uint64_t{0x7FF0000000000000});
    EXPECT_DEATH(run(vram::float_frexp, 0, 0, kExp), "float_frexp \\(0x8002E790\\)");
}

TEST_F(EnvmixerRamps, FilterHeader) {
    // The filler after byte 0x14 must survive, which fixes the header at 20 bytes.
    mem().fill(0x80100100, 0x18, 0xEE);
    run(vram::synth_filter_init, 0x80100100, 0x8002DEC0, 0x8002E3C8, 4);
    EXPECT_EQ(mem().bytes(0x80100100, 0x18),
              (std::vector<uint8_t>{0, 0, 0, 0, 0x80, 0x02, 0xDE, 0xC0, 0x80, 0x02, 0xE3, 0xC8, 0, 0, 0, 0, 0, 0, 0, 4,
                                    0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
