// The signal commands against their reference models on random DMEM, operands
// and per-voice state.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>

#include "rsp/asp_isa.h"
#include "rsp/asp_main.h"
#include "tests/rsp/asp_reference.h"

namespace asptest {
namespace {

constexpr int kCases = 2500;
constexpr uint32_t kListAddr = 0x100000;

class RandomCommand : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& b : ref_.rd.b) b = static_cast<uint8_t>(rng_());
        for (uint32_t a = 0; a < ref_.rd.b.size(); ++a) rd_set_u8(rdram(), a, ref_.rd.b[a]);
    }

    uint8_t* rdram() { return fixture_.rdram(); }
    uint32_t rnd(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }

    // A random DMEM image with a valid jump table, a segment that resolves inside
    // the reference window, and a loop address inside it. Returns the segmented w1.
    uint32_t randomise(BeMem& m) {
        for (auto& b : m.b) b = static_cast<uint8_t>(rng_());
        write_jump_table(m);
        const uint32_t segno = 1 + rnd(15);
        const uint32_t base = rnd(0xF000);
        m.set_u32(0x320 + 4 * segno, base);
        m.set_u32(0x370, rnd(0xFF00));
        m.set_u32(0xFF0, kListAddr);
        m.set_u32(0xFF4, 8);
        return (segno << 24) | rnd(0x100);
    }

    // Runs one command on both sides and compares DMEM and the RDRAM window.
    void check(int index, const BeMem& m, uint32_t w0, uint32_t w1,
               const std::function<void(RefState&, uint32_t, uint32_t)>& ref) {
        const RefState before = ref_;
        ref_.m = m;
        ref_loop_prologue(ref_, w0, w1);
        try {
            ref(ref_, w0, w1);
        } catch (const std::out_of_range&) {
            // The command wrote its own state address over with samples and sent
            // its state outside the window the reference keeps: draw again.
            ref_ = before;
            ++skipped_;
            return;
        }
        put_dmem(m);
        ASSERT_EQ(run_list(rdram(), {{w0, w1}}, kListAddr), MicrocodeExit::BreakReached);
        const BeMem got = get_dmem();
        for (uint32_t a = 0; a < 4096; ++a) {
            ASSERT_EQ(got.b[a], ref_.m.b[a]) << "case " << index << " DMEM 0x" << std::hex << a << " w0 " << w0
                                             << " w1 " << w1;
        }
        for (uint32_t a = 0; a < ref_.rd.b.size(); ++a) {
            ASSERT_EQ(rd_u8(rdram(), a), ref_.rd.b[a]) << "case " << index << " RDRAM 0x" << std::hex << a;
        }
    }

    void TearDown() override {
        EXPECT_LT(skipped_, kCases / 10);
        rsp::asp_allow_ssse3(true);
    }

    void resample_shape_cases(int cases);
    void envmixer_cases(int cases, bool odd = false);

    int skipped_ = 0;
    cvtest::RdramFixture fixture_;
    RefState ref_;
    std::mt19937_64 rng_{0x5EED1234};
};

TEST_F(RandomCommand, AdpcmMatchesReference) {
    for (int i = 0; i < kCases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(rng_()));
        m.set_u16(0x362, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(rnd(8) == 0 ? 0 : rnd(700)));
        const uint32_t w0 = 0x01000000 | (rnd(4) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_adpcm);
        if (HasFatalFailure()) return;
    }
}

// Long counts from the end of DMEM: the stores wrap round to the codebooks and
// overwrite them while the frames are decoded.
TEST_F(RandomCommand, AdpcmStoresWrappingOverTheCodebooksMatchReference) {
    for (int i = 0; i < kCases / 10; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(rng_()));
        m.set_u16(0x362, static_cast<uint16_t>(0xD00 + 16 * rnd(0x30)));
        m.set_u16(0x364, static_cast<uint16_t>(1200 + rnd(2400)));
        const uint32_t w0 = 0x01000000 | (rnd(4) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_adpcm);
        if (HasFatalFailure()) return;
    }
}

// Inputs whose 16 bytes before them (the saved block's copy) or 8 before them
// (the state's copy) lie on the saved block or the state: word-aligned copies
// that overlap their source.
TEST_F(RandomCommand, ResampleWithItsInputBesideItsSavedBlocksMatchesReference) {
    for (int i = 0; i < kCases / 5; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(0xF88 + 4 * rnd(16) + (rnd(4) == 0 ? 2 : 0)));
        m.set_u16(0x362, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(rnd(300)));
        const uint32_t w0 = 0x05000000 | (rnd(4) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_resample);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RandomCommand, ResampleMatchesReference) {
    for (int i = 0; i < kCases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(rng_()));
        m.set_u16(0x362, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(static_cast<int32_t>(rnd(600)) - 100));
        const uint32_t w0 = 0x05000000 | (rnd(4) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_resample);
        if (HasFatalFailure()) return;
    }
}

// The microcode's data picks one filtered value per output lane (weights of one
// 1 and three 0s); random data almost never does, so these cases set it so.
TEST_F(RandomCommand, ResampleWithOneWeightPerLaneMatchesReference) {
    for (int i = 0; i < kCases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(rng_()));
        m.set_u16(0x362, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(static_cast<int32_t>(rnd(600)) - 100));
        const bool one_lane_mixed = rnd(4) == 0;
        const uint32_t mixed = rnd(8);
        for (uint32_t lane = 0; lane < 8; ++lane) {
            const uint32_t pick = rnd(4);
            for (uint32_t j = 0; j < 4; ++j) {
                uint16_t w = j == pick ? 1 : 0;
                if (one_lane_mixed && lane == mixed && j != pick) w = static_cast<uint16_t>(rng_());
                m.set_u16(0x070 + 16 * j + 2 * lane, w);
            }
        }
        if (rnd(2)) {  // also the small, positive steps of a real table
            for (uint32_t lane = 0; lane < 8; ++lane) {
                m.set_u16(0x040 + 2 * lane, static_cast<uint16_t>(2 * lane + 2));
                m.set_u16(0x050 + 2 * lane, 1);
            }
        }
        const uint32_t w0 = 0x05000000 | (rnd(4) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_resample);
        if (HasFatalFailure()) return;
    }
}

// The constants as the microcode's data has them (one sample address step per
// lane, a 64-entry table of four coefficients, each lane picking one filtered
// value), with buffers anywhere in DMEM: the shape the lanes run eight at a time.
void RandomCommand::resample_shape_cases(int cases) {
    for (int i = 0; i < cases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(8 + 2 * rnd(0x7F0)));
        m.set_u16(0x362, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(static_cast<int32_t>(rnd(600)) - 100));
        const bool shuffled = rnd(4) == 0;
        const bool long_steps = rnd(3) == 0;  // positions that reach the readouts' clamps
        constexpr uint16_t kEdgeSteps[] = {0x8000, 0x8001, 0x8002, 0x7FFF};  // c040 - 2 clamps
        for (uint32_t lane = 0; lane < 8; ++lane) {
            const uint16_t step = rnd(8) == 0 ? kEdgeSteps[rnd(4)] : static_cast<uint16_t>(rng_());
            m.set_u16(0x040 + 2 * lane, static_cast<uint16_t>(long_steps ? step : 2 * lane + 2));
            m.set_u16(0x050 + 2 * lane, 1);
            const uint32_t pick = shuffled ? rnd(4) : lane % 4;
            for (uint32_t j = 0; j < 4; ++j) m.set_u16(0x070 + 16 * j + 2 * lane, j == pick ? 1 : 0);
        }
        // c060: the fraction's offset (mostly 0), the address and table scales.
        const uint16_t scales[3] = {static_cast<uint16_t>(rnd(2) ? 0 : rng_()), static_cast<uint16_t>(rnd(3) ? 2 : rng_()),
                                    static_cast<uint16_t>(rnd(3) ? 8 : rng_())};
        for (uint32_t e = 0; e < 3; ++e) m.set_u16(0x060 + 4 * e, scales[e]);
        const uint32_t w0 = 0x05000000 | (rnd(4) << 16) | static_cast<uint16_t>(rnd(2) ? rnd(0x10000) : 0x4000 + rnd(0x8000));
        check(i, m, w0, w1, ref_resample);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RandomCommand, ResampleWithTheMicrocodeShapeMatchesReference) { resample_shape_cases(kCases); }

// The same without SSSE3: the eight-lane paths' SSE2 products.
TEST_F(RandomCommand, ResampleWithTheMicrocodeShapeMatchesReferenceOnSse2) {
    rsp::asp_allow_ssse3(false);
    resample_shape_cases(kCases / 2);
}

void RandomCommand::envmixer_cases(int cases, bool odd) {
    for (int i = 0; i < cases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        // Half the cases at any even alignment: quad loads and stores then move
        // part of a block, and registers keep the rest. With `odd`, each buffer
        // starts on a block or one byte past it, the samples straddling halves.
        const uint32_t align_mask = rnd(2) ? ~15u : ~1u;
        for (uint32_t a : {0x360u, 0x362u, 0x36Au, 0x36Cu, 0x36Eu})
            m.set_u16(a, static_cast<uint16_t>(odd ? (rng_() & ~15u) | rnd(2) : rng_() & align_mask));
        m.set_u16(0x364, static_cast<uint16_t>(rnd(8) == 0 ? 0 : rnd(500)));
        if (rnd(2)) {  // also envelopes that reach their targets
            m.set_u16(0x372, static_cast<uint16_t>(rnd(3)));
            m.set_u16(0x378, static_cast<uint16_t>(rnd(3)));
        }
        const uint32_t w0 = 0x03000000 | ((rnd(2) | 8 * rnd(2)) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_envmixer);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RandomCommand, EnvmixerMatchesReference) { envmixer_cases(kCases); }

TEST_F(RandomCommand, EnvmixerMatchesReferenceOnSse2) {
    rsp::asp_allow_ssse3(false);
    envmixer_cases(kCases / 2);
}

TEST_F(RandomCommand, EnvmixerOnOddBufferAddressesMatchesReference) { envmixer_cases(kCases / 4, true); }

// Envelopes that settle inside one command, on aligned buffers: rates of
// exactly one, decays onto their targets, and rises held at their targets
// whose low halves keep changing (a volume that has stopped changing stays).
TEST_F(RandomCommand, EnvmixerSettlingVolumesMatchReference) {
    constexpr uint16_t kRates[][2] = {{1, 0}, {0, 0x8000}, {0, 0xF000}, {1, 0x0400}, {1, 0x0001}, {0, 0xFFFF}, {2, 0}};
    for (int i = 0; i < kCases / 4; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        for (uint32_t a : {0x360u, 0x362u, 0x36Au, 0x36Cu, 0x36Eu}) m.set_u16(a, static_cast<uint16_t>(rng_() & ~15u));
        m.set_u16(0x364, static_cast<uint16_t>(100 + rnd(400)));
        for (uint32_t side : {0u, 6u}) {
            const auto& rate = kRates[rnd(std::size(kRates))];
            const uint16_t start = static_cast<uint16_t>(rng_() & 0x7FFF);
            m.set_u16(0x366 + side / 3, start);
            m.set_u16(0x370 + side, static_cast<uint16_t>(rnd(2) ? start + rnd(64) - 32 : rng_() & 0x7FFF));  // target
            m.set_u16(0x372 + side, rate[0]);
            m.set_u16(0x374 + side, rate[1]);
        }
        const uint32_t w0 = 0x03000000 | ((1 | 8 * rnd(2)) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_envmixer);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RandomCommand, PolefMatchesReference) {
    for (int i = 0; i < kCases; ++i) {
        BeMem m;
        const uint32_t w1 = randomise(m);
        m.set_u16(0x360, static_cast<uint16_t>(rng_()));
        m.set_u16(0x362, static_cast<uint16_t>(rnd(4) == 0 ? m.u16(0x360) : rng_()));
        m.set_u16(0x364, static_cast<uint16_t>(rnd(8) == 0 ? 0 : rnd(400)));
        const uint32_t w0 = 0x0E000000 | (rnd(2) << 16) | static_cast<uint16_t>(rng_());
        check(i, m, w0, w1, ref_polef);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RandomCommand, MixerMatchesReference) {
    for (int i = 0; i < kCases; ++i) {
        BeMem m;
        const uint32_t w1r = randomise(m);
        (void)w1r;
        m.set_u16(0x364, static_cast<uint16_t>(rnd(8) == 0 ? 0 : rnd(700)));
        const uint32_t w0 = 0x0C000000 | static_cast<uint16_t>(rng_());
        const uint32_t w1 = ((rnd(128) * 32) << 16) | (rnd(128) * 32);
        check(i, m, w0, w1, ref_mixer);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace asptest
