// The envelope mixer over a stand-in resampler: updates applied at their
// sample times, the commands of each stretch, and updates stamped too early.
#include <bit>

#include "game/sdk_audio/audio_records.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class Envmixer : public GameTest {
protected:
    static constexpr uint32_t kHeap = 0x80100000, kFilter = 0x80100100, kSource = 0x80100200, kList = 0x80110000,
                              kUpdates = 0x80100400, kSynth = 0x80100800, kSrcPull = 0x80401000, kSrcParam = 0x80401100;

    Envmixer() : pull_(fake(kSrcPull)), param_(fake(kSrcParam)) {
        run(vram::audio_heap_init, kHeap, 0x80200000, 0x1000);
        for (uint32_t i = 0; i < 128; ++i) mem().u16(0x8004AD10 + 2 * i, static_cast<uint16_t>(0x7FFF - 200 * i));
        const double logs[8] = {-1.0, -0.83, -0.68, -0.54, -0.42, -0.30, -0.19, -0.09};
        for (uint32_t k = 0; k < 8; ++k) f64(0x8004AE10 + 8 * k, logs[k]);
        f64(0x8004D418, 0.6931471805599453);
        f64(0x8004D420, 65535.0);
        mem().u32(0x800498F0, kSynth).u32(kSynth + 0x2C, 0);
        mem().u32(kSource + 0x04, kSrcPull).u32(kSource + 0x08, kSrcParam);
        run(vram::envmixer_init, kFilter, kHeap);
        run(vram::envmixer_param, kFilter, 1, kSource);
        pull_.does([](uint8_t* rdram, vuderu_context* c) {  // one marker word: the count
            const uint32_t cmd = vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10);
            vuderu::store_u32(rdram, cmd, 0xAAAA0000u | static_cast<uint32_t>(c->r6));
            vuderu::store_u32(rdram, cmd + 4, 0);
            c->r2 = cmd + 8;
        });
    }
    void f64(uint32_t addr, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(addr, static_cast<uint32_t>(b >> 32)).u32(addr + 4, static_cast<uint32_t>(b));
    }
    uint32_t update(uint32_t k, uint32_t time, uint16_t msg) {
        const uint32_t rec = kUpdates + 28 * k;
        mem().fill(rec, 28, 0).u32(rec + 4, time).u16(rec + 8, msg);
        return rec;
    }
    void queue(uint32_t rec) { run(vram::envmixer_param, kFilter, 3, rec); }
    uint32_t pull(uint32_t n, uint32_t t0) { return run_args(vram::envmixer_pull, {kFilter, 0, n, t0, kList}); }
    std::vector<uint32_t> words(uint32_t to) {
        std::vector<uint32_t> out;
        for (uint32_t a = kList; a < to; a += 4) out.push_back(mem().u32(a));
        return out;
    }
    int16_t gain(int i) { return static_cast<int16_t>(0x7FFF - 200 * i); }
    gametest::Fake& pull_;
    gametest::Fake& param_;
};

TEST_F(Envmixer, InitialValues) {
    EXPECT_EQ(mem().u32(kFilter + 0x10), 4u);
    EXPECT_EQ(mem().u32(kFilter + 0x04), vram::envmixer_pull);
    EXPECT_EQ(mem().u32(kFilter + 0x14), 0x80200000u);
    EXPECT_EQ(mem().u16(kFilter + 0x1A), 1u);
    EXPECT_EQ(mem().u32(kFilter + 0x38), 1u);
    EXPECT_EQ(mem().u32(kHeap + 4), 0x80200050u);
    // Stopped: a pull emits nothing.
    EXPECT_EQ(pull(160, 0), kList);
    EXPECT_EQ(pull_.count(), 0u);
}

TEST_F(Envmixer, StartWithoutAttackThenAStretchOfTheChunk) {
    const uint32_t rec = update(0, 320, 13);
    mem().u32(rec + 0x0C, std::bit_cast<uint32_t>(1.25f)).u16(rec + 0x10, 0x4000).u8(rec + 0x12, 32).u8(rec + 0x13, 100)
        .u32(rec + 0x14, 0).u32(rec + 0x18, 0x80300000);
    queue(rec);
    const uint32_t end = pull(160, 320);  // at the chunk's first sample: gap 0
    const int16_t volume = static_cast<int16_t>((0x4000 * 0x4000) >> 15);
    const uint16_t left = static_cast<uint16_t>((volume * gain(32)) >> 15), right = static_cast<uint16_t>((volume * gain(95)) >> 15);
    const std::vector<uint32_t> want = {
        0xAAAA00A0, 0,                                   // the source's 160 samples
        0x08000000, 0x04400140,                          // SETBUFF in 0, dry left 0x440, 320 bytes
        0x08080580, 0x06C00800,                          // SETBUFF aux: dry right, wet left and right
        0x09060000u | left, 0, 0x09040000u | right, 0,   // current volumes
        0x09020000u | left, 0x7FFFFFFF, 0x09000000u | right, 0x7FFFFFFF,  // targets, no ramp
        0x09080000u | static_cast<uint16_t>(gain(100)), static_cast<uint16_t>(gain(27)),
        0x03090000, 0x00200000,                          // ENVMIXER first, aux
    };
    EXPECT_EQ(words(end), want);
    // The start went to the source: wave, start, pitch; the record is back in the pool.
    ASSERT_EQ(param_.count(), 3u);
    EXPECT_EQ(param_.calls()[0].a[1], 5u);
    EXPECT_EQ(param_.calls()[0].a[2], 0x80300000u);
    EXPECT_EQ(param_.calls()[1].a[1], 9u);
    EXPECT_EQ(param_.calls()[2].a[1], 7u);
    EXPECT_EQ(param_.calls()[2].a[2], std::bit_cast<uint32_t>(1.25f));
    EXPECT_EQ(mem().u32(kSynth + 0x2C), rec);
    EXPECT_EQ(mem().u32(kFilter + 0x3C), 0u);
    // The next chunk sends no volumes again.
    const uint32_t end2 = pull(160, 480);
    EXPECT_EQ(words(end2), (std::vector<uint32_t>{0xAAAA00A0, 0, 0x08000000, 0x04400140, 0x08080580, 0x06C00800, 0x03080000, 0x00200000}));
}

// A stretch at offsets: the input from the input offset, the four outputs
// (dry left and right, wet left and right) each moved by the output offset.
TEST_F(Envmixer, AStretchAtOffsetsMovesAllFourBuffers) {
    const uint32_t rec = update(0, 320, 13);
    mem().u32(rec + 0x0C, std::bit_cast<uint32_t>(1.25f)).u16(rec + 0x10, 0x4000).u8(rec + 0x12, 32).u8(rec + 0x13, 100)
        .u32(rec + 0x14, 0).u32(rec + 0x18, 0x80300000);
    queue(rec);
    pull(160, 320);
    const uint32_t in = 0x80100600, out = 0x80100604;
    mem().u16(in, 0x10).u16(out, 0x20);
    const uint32_t end = run_args(vram::envmixer_subframe, {kFilter, in, out, 16, 480, kList});
    const std::vector<uint32_t> got = words(end);
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ((std::vector<uint32_t>(got.begin() + 2, got.begin() + 6)),
              (std::vector<uint32_t>{0x08000010, 0x04600020, 0x080805A0, 0x06E00820}));
}

TEST_F(Envmixer, AStartWithAnAttackRampsUpFromOne) {
    const uint32_t rec = update(0, 0, 13);
    mem().u16(rec + 0x10, 0x7FFF).u8(rec + 0x12, 0).u32(rec + 0x14, 320).u32(rec + 0x18, 0x80300000);
    queue(rec);
    const uint32_t end = pull(160, 0);
    EXPECT_EQ(mem().u16(kFilter + 0x1C), 1u);
    EXPECT_EQ(mem().u16(kFilter + 0x1E), 1u);
    EXPECT_EQ(mem().u32(kFilter + 0x34), 320u);
    EXPECT_EQ(mem().u32(kFilter + 0x30), 160u);
    // The current volumes go out as 1, with a rising rate towards the targets.
    const auto w = words(end);
    ASSERT_EQ(w.size(), 18u);
    EXPECT_EQ(w[6], 0x09060001u);
    EXPECT_EQ(w[8], 0x09040001u);
    EXPECT_EQ(w[11] >> 16, 1u);  // left rate integer part: a growth factor between 1 and 2
    EXPECT_NE(w[11] & 0xFFFF, 0u);
}

TEST_F(Envmixer, UpdatesSplitTheChunkAndLaterOnesWait) {
    run(vram::envmixer_param, kFilter, 9, 0);  // playing
    mem().u32(kFilter + 0x38, 0);
    queue(update(0, 1000 + 48, 12));           // pan at sample 48
    mem().u32(kUpdates + 0x0C, 64);
    queue(update(1, 1000 + 48, 7));            // pitch at the same time: gap 0
    mem().u32(kUpdates + 28 + 0x0C, 0x3F800000);
    queue(update(2, 1000 + 200, 15));          // beyond the chunk
    const uint32_t end = pull(160, 1000);
    const auto w = words(end);
    std::vector<uint32_t> counts;
    for (std::size_t i = 0; i < w.size(); i += 2)
        if ((w[i] >> 16) == 0xAAAA) counts.push_back(w[i] & 0xFFFF);
    EXPECT_EQ(counts, (std::vector<uint32_t>{48, 112}));
    // The output offset moves on both in the stretch and after the update: the
    // second stretch's dry left lies at 0x440 + 2 x 96.
    bool found = false;
    for (std::size_t i = 0; i + 1 < w.size(); i += 2)
        if (w[i] == 0x08000000 && w[i + 1] == ((0x440u + 192) << 16 | 224)) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(mem().u16(kFilter + 0x18), 64u);
    EXPECT_EQ(mem().u32(kFilter + 0x3C), kUpdates + 56);  // the stop waits for its chunk
    EXPECT_EQ(mem().u32(kFilter + 0x40), kUpdates + 56);
}

TEST_F(Envmixer, AnUpdateStampedBeforeTheChunkTakesEffectAtItsStart) {
    run(vram::envmixer_param, kFilter, 9, 0);
    mem().u32(kFilter + 0x38, 0);
    queue(update(0, 2000 - 32, 12));
    mem().u32(kUpdates + 0x0C, 10);
    const uint32_t end = pull(160, 2000);
    const auto w = words(end);
    std::vector<uint32_t> counts;
    for (std::size_t i = 0; i < w.size(); i += 2) {
        if ((w[i] >> 16) == 0xAAAA) counts.push_back(w[i] & 0xFFFF);
        if (w[i] == 0x08000000) {
            EXPECT_EQ(w[i + 1] & 0xFFFF, 320u) << "a SETBUFF for the whole chunk";
        }
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{160}));
    EXPECT_EQ(mem().u16(kFilter + 0x18), 10u);
}

TEST_F(Envmixer, StopResetsTheChainAndVolumeRampsStartFromOne) {
    run(vram::envmixer_param, kFilter, 9, 0);
    const uint32_t rec = update(0, 0, 11);
    mem().u32(rec + 0x0C, 0x7FFF).u32(rec + 0x10, 0);
    queue(rec);
    queue(update(1, 80, 15));
    pull(160, 0);
    EXPECT_EQ(mem().u16(kFilter + 0x1A), 1u);  // reset
    EXPECT_EQ(mem().u32(kFilter + 0x48), 0u);
    EXPECT_EQ(param_.calls().back().a[1], 4u);
    EXPECT_EQ(pull_.count(), 1u);  // only the 80 samples before the stop
    EXPECT_EQ(pull_.calls()[0].a[2], 80u);
}

// A freed voice's physical voice gets offset 0 and goes back to the synthesizer.
TEST_F(Envmixer, AFreeVoiceUpdateClearsTheOffsetAndFreesThePhysicalVoice) {
    const uint32_t pv = 0x80100600;
    mem().u32(pv + 0xD8, 512);
    auto& free_pv = fake(vram::synth_free_pvoice);
    const uint32_t rec = update(0, 100, 0);
    mem().u32(rec + 0x0C, pv);
    queue(rec);
    pull(160, 100);
    EXPECT_EQ(mem().u32(pv + 0xD8), 0u);
    ASSERT_EQ(free_pv.count(), 1u);
    EXPECT_EQ(free_pv.calls()[0].a[0], kSynth);
    EXPECT_EQ(free_pv.calls()[0].a[1], pv);
}

// A volume update after the ramp has run its length: the targets from the
// volume and pan in force, the current volumes at them; then the new volume
// (squared) and ramp length, the samples played back to 0.
TEST_F(Envmixer, AVolumeUpdateAfterTheRampSetsTheTargetsFromTheVolumeInForce) {
    mem().u16(kFilter + 0x1A, 0x4000).u16(kFilter + 0x18, 32).u32(kFilter + 0x30, 400).u32(kFilter + 0x34, 320);
    mem().u32(kFilter + 0x38, 0);
    const uint32_t rec = update(0, 100, 11);
    mem().u32(rec + 0x0C, 0x7FFF).u32(rec + 0x10, 640);
    queue(rec);
    pull(160, 100);  // stopped: no stretch recomputes the targets
    const int16_t left = static_cast<int16_t>((0x4000 * gain(32)) >> 15), right = static_cast<int16_t>((0x4000 * gain(95)) >> 15);
    EXPECT_EQ(mem().u16(kFilter + 0x28), static_cast<uint16_t>(left));
    EXPECT_EQ(mem().u16(kFilter + 0x2E), static_cast<uint16_t>(right));
    EXPECT_EQ(mem().u16(kFilter + 0x1C), static_cast<uint16_t>(left));
    EXPECT_EQ(mem().u16(kFilter + 0x1E), static_cast<uint16_t>(right));
    EXPECT_EQ(mem().u16(kFilter + 0x1A), (0x7FFF * 0x7FFF) >> 15);
    EXPECT_EQ(mem().u32(kFilter + 0x30), 0u);
    EXPECT_EQ(mem().u32(kFilter + 0x34), 640u);
    EXPECT_EQ(mem().u32(kFilter + 0x38), 1u);
}

// An update in the middle of a ramp: each current volume moves along its own
// rate for the samples played so far, in steps of eight samples, and one that
// truncates to 0 is kept at 1.
TEST_F(Envmixer, AnUpdateInsideTheRampMovesTheCurrentVolumesAlongTheirRates) {
    mem().u32(kFilter + 0x38, 0).u32(kFilter + 0x30, 16).u32(kFilter + 0x34, 320);
    mem().u16(kFilter + 0x1C, 3).u16(kFilter + 0x26, 0).u16(kFilter + 0x24, 0x8000);     // left: 3, rate 0.5
    mem().u16(kFilter + 0x1E, 100).u16(kFilter + 0x2C, 1).u16(kFilter + 0x2A, 0x8000);   // right: 100, rate 1.5
    const uint32_t rec = update(0, 100, 12);
    mem().u32(rec + 0x0C, 20);
    queue(rec);
    pull(160, 100);  // stopped: the samples played stay at 16, two steps of the rate
    EXPECT_EQ(mem().u16(kFilter + 0x1C), 1u);    // 3 x 0.25 truncates to 0
    EXPECT_EQ(mem().u16(kFilter + 0x1E), 225u);  // 100 x 2.25
    EXPECT_EQ(mem().u16(kFilter + 0x18), 20u);
    EXPECT_EQ(mem().u32(kFilter + 0x38), 1u);
}

// At the end of a ramp towards silence the current volumes are the targets, but
// never 0: they stay at 1.
TEST_F(Envmixer, AnUpdateAfterARampToSilenceLeavesTheCurrentVolumesAtOne) {
    mem().u16(kFilter + 0x1A, 0).u16(kFilter + 0x18, 64).u32(kFilter + 0x30, 320).u32(kFilter + 0x34, 320);
    mem().u16(kFilter + 0x1C, 500).u16(kFilter + 0x1E, 500).u32(kFilter + 0x38, 0);
    const uint32_t rec = update(0, 100, 12);
    mem().u32(rec + 0x0C, 64);
    queue(rec);
    pull(160, 100);
    EXPECT_EQ(mem().u16(kFilter + 0x28), 0u);
    EXPECT_EQ(mem().u16(kFilter + 0x2E), 0u);
    EXPECT_EQ(mem().u16(kFilter + 0x1C), 1u);
    EXPECT_EQ(mem().u16(kFilter + 0x1E), 1u);
}

// Set-up over memory that held something else: every field gets its starting
// value, and a parameter message answers 0.
TEST_F(Envmixer, SetUpOverOldMemoryGivesEveryFieldItsStartingValue) {
    constexpr uint32_t kOld = 0x80100A00;
    mem().fill(kOld, 0x4C, 0xEE);
    run(vram::envmixer_init, kOld, kHeap);
    const struct {
        uint32_t offset, size, value;
    } fields[] = {
        {0x18, 2, 0}, {0x1A, 2, 1}, {0x1C, 2, 1}, {0x1E, 2, 1}, {0x20, 2, 0}, {0x22, 2, 0}, {0x24, 2, 0},
        {0x26, 2, 1}, {0x28, 2, 1}, {0x2E, 2, 1}, {0x30, 4, 0}, {0x34, 4, 0}, {0x38, 4, 1}, {0x3C, 4, 0},
        {0x40, 4, 0}, {0x44, 4, 0}, {0x48, 4, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.size == 2 ? mem().u16(kOld + f.offset) : mem().u32(kOld + f.offset), f.value) << f.offset;
    EXPECT_EQ(run(vram::envmixer_param, kOld, 1, kSource), 0u);
    EXPECT_EQ(run(vram::envmixer_param, kOld, 9, 0), 0u);
}

}  // namespace
