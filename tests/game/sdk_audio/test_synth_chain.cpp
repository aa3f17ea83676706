// The loader and resampler, and a whole synthesizer set up by the game's own
// routines playing voices into one frame's command list.
#include <bit>

#include "game/sdk_audio/audio_records.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"
#include "tests/game/synth_scene.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

// The resampler runs alone here, with a fake source in place of the loader. The heap must be set
// up before resample_filter_init, which takes its state buffer from it, and message 1 then links
// the source.
class Resampler : public GameTest {
protected:
    static constexpr uint32_t kHeap = 0x80100000, kFilter = 0x80100100, kSource = 0x80100200, kOut = 0x80100300,
                              kList = 0x80110000, kSrcPull = 0x80401000, kSrcParam = 0x80401040;
    Resampler() : src_(fake(kSrcPull)), src_param_(fake(kSrcParam)) {
        synthscene::plant_constants(rdram());
        run(vram::audio_heap_init, kHeap, 0x80200000, 0x1000);
        run(vram::resample_filter_init, kFilter, kHeap);
        mem().u32(kSource + 0x04, kSrcPull).u32(kSource + 0x08, kSrcParam);
        run(vram::alResampleParam, kFilter, 1, kSource);
        // The fake gives back its fifth argument, the command list position read from the stack at
        // sp + 0x10, so it adds no commands and the list holds only the resampler's own.
        src_.does([](uint8_t* rdram, vuderu_context* c) { c->r2 = vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10); });
    }
    gametest::Fake& src_;
    gametest::Fake& src_param_;
};

TEST_F(Resampler, RatiosAreQuantisedAndAskForWhatTheyNeed) {
    // The ratio is cut to steps of 1/32768 before use. 1.1 becomes 36044/32768, and 160 samples at
    // that ratio need 175.99609375, so 175 are requested and the fraction is kept at +0x20. 3.0 is
    // limited to 0xFFFE/0x8000, which needs 319.990234375.
    const struct { float ratio; uint32_t asked; uint32_t fraction; uint32_t pitch; } rows[] = {
        {1.5f, 240, std::bit_cast<uint32_t>(0.0f), 0xC000},
        {1.1f, 175, std::bit_cast<uint32_t>(0.99609375f), 0x8CCC},
        {0.50001f, 80, std::bit_cast<uint32_t>(0.0f), 0x4000},
        {3.0f, 319, std::bit_cast<uint32_t>(0.990234375f), 0xFFFE},  // above the data's limit: its maximum
    };
    for (const auto& row : rows) {
        // Clearing the carried fraction and setting the first-pull flag again makes each row
        // independent of the one before.
        mem().f32(kFilter + 0x20, 0.0f).u32(kFilter + 0x24, 1);
        run(vram::alResampleParam, kFilter, 7, std::bit_cast<uint32_t>(row.ratio));
        mem().u16(kOut, 0x440);
        const uint32_t end = run_args(vram::resample_filter_pull, {kFilter, kOut, 160, 0, kList});
        EXPECT_EQ(src_.calls().back().a[2], row.asked) << row.ratio;
        EXPECT_EQ(mem().u32(kFilter + 0x20), row.fraction) << row.ratio;
        EXPECT_EQ(end, kList + 16);
        // Input sits at 0x140 and output at the address planted in kOut; the low half of the
        // second word is a byte count, 160 samples of 2 bytes.
        EXPECT_EQ(mem().u32(kList), 0x08000140u);
        EXPECT_EQ(mem().u32(kList + 4), 0x04400140u);
        EXPECT_EQ(mem().u32(kList + 8), 0x05010000u | row.pitch) << row.ratio;
        // The state buffer lies at the start of the heap, 0x80200000, written here as a physical
        // address.
        EXPECT_EQ(mem().u32(kList + 12), 0x00200000u);
        EXPECT_EQ(mem().u32(kFilter + 0x24), 0u);
    }
}

TEST_F(Resampler, UnityMovesTheSamples) {
    // Message 8 switches to a plain move: 100 samples become 0xC8 bytes copied from 0x140 to
    // 0x440, with no resample command.
    run(vram::alResampleParam, kFilter, 8, 0);
    mem().u16(kOut, 0x440);
    const uint32_t end = run_args(vram::resample_filter_pull, {kFilter, kOut, 100, 0, kList});
    EXPECT_EQ(src_.calls().back().a[2], 100u);
    EXPECT_EQ(end, kList + 8);
    EXPECT_EQ(mem().u32(kList), 0x0A000140u);
    EXPECT_EQ(mem().u32(kList + 4), 0x044000C8u);
    run(vram::alResampleParam, kFilter, 4, 0);  // reset clears unity
    EXPECT_EQ(mem().u32(kFilter + 0x1C), 0u);
    // A count of one shows that only the reset went on to the source; messages 1 and 8 stayed in
    // the resampler.
    ASSERT_EQ(src_param_.count(), 1u);
    EXPECT_EQ(src_param_.calls()[0].a[1], 4u);
}

class Loader : public GameTest {
protected:
    static constexpr uint32_t kHeap = 0x80100000, kFilter = 0x80100100, kOut = 0x80100300, kList = 0x80110000;
    Loader() {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(synthscene::kFactory), synthscene::dma_factory);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(synthscene::kDma), synthscene::dma_in_place);
        run(vram::audio_heap_init, kHeap, 0x80200000, 0x1000);
        run(vram::load_filter_init, kFilter, synthscene::kFactory, kHeap);
        // Ten 9-byte ADPCM frames plus 4 stray bytes, so that the cut to whole frames has
        // something to remove: 94 becomes 90.
        mem().u32(synthscene::kWave, synthscene::kSamples).u32(synthscene::kWave + 4, 9 * 10 + 4).u8(synthscene::kWave + 8, 0)
            .u32(synthscene::kWave + 0x0C, 0).u32(synthscene::kWave + 0x10, synthscene::kBook);
        // Order 2 and 2 predictors give 2 x 2 x 16 = 64 bytes of coefficients. The book has to be
        // filled in before message 5, which works out that size.
        mem().u32(synthscene::kBook, 2).u32(synthscene::kBook + 4, 2);
        run(vram::load_filter_param, kFilter, 5, synthscene::kWave);
    }
};

TEST_F(Loader, SetWaveCutsToWholeFramesAndPullsPadPastTheEnd) {
    EXPECT_EQ(mem().u32(synthscene::kWave + 4), 90u);
    EXPECT_EQ(mem().u32(kFilter + 0x2C), 64u);
    EXPECT_EQ(mem().u32(kFilter + 0x04), vram::adpcm_pull);
    // Nothing is left to load, so the pull emits silence. 40 samples round up to three 16-sample
    // frames, 48 x 2 = 96 bytes, and the fetch address still moves on by 3 x 9 = 27.
    mem().u32(kFilter + 0x44, synthscene::kSamples + 90);  // exactly at the end
    mem().u16(kOut, 0x140);
    const uint32_t end = run_args(vram::adpcm_pull, {kFilter, kOut, 40, 0, kList});
    EXPECT_EQ(end, kList + 16);
    EXPECT_EQ(mem().u32(kList), 0x0B000040u);  // LOADADPCM 64 bytes of coefficients
    EXPECT_EQ(mem().u32(kList + 4), (synthscene::kBook + 8) & 0x1FFFFFFF);
    EXPECT_EQ(mem().u32(kList + 8), 0x02000140u);  // CLEARBUFF 96 bytes at *out
    EXPECT_EQ(mem().u32(kList + 12), 96u);
    EXPECT_EQ(mem().u16(kOut), 0x140u);
    EXPECT_EQ(mem().u32(kFilter + 0x44), synthscene::kSamples + 90 + 27);
}

TEST_F(Loader, AFirstPullDecodesWholeFrames) {
    mem().u16(kOut, 0x140);
    // r16 is callee-saved in the MIPS calling convention, so its value is noted here and compared
    // after the pull.
    const uint32_t s0 = static_cast<uint32_t>(ctx().r16);
    const uint32_t end = run_args(vram::adpcm_pull, {kFilter, kOut, 40, 0, kList});
    // LOADADPCM, SETBUFF + LOADBUFF of 27 bytes, SETBUFF + ADPCM of 48 samples.
    ASSERT_EQ(end, kList + 40);
    EXPECT_EQ(mem().u32(kList + 8), 0x08000000u);
    EXPECT_EQ(mem().u32(kList + 12), 32u);  // (27 & ~7) + 8
    EXPECT_EQ(mem().u32(kList + 20), synthscene::kSamples & 0x1FFFFFFF);
    EXPECT_EQ(mem().u32(kList + 24), 0x08000000u);
    EXPECT_EQ(mem().u32(kList + 28), 0x01400000u | 96u);
    EXPECT_EQ(mem().u32(kList + 32), 0x01010000u);  // first
    EXPECT_EQ(mem().u16(kOut), 0x160u);  // past the frame already played
    // 40 samples end 8 into the third 16-sample frame.
    EXPECT_EQ(mem().u32(kFilter + 0x3C), 8u);
    EXPECT_EQ(mem().u32(kFilter + 0x40), 0u);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r16), s0);  // the decode step's registers restored
}

TEST_F(Loader, ALoopWithCountTwoPlaysTwiceMoreThenRunsOn) {
    mem().u32(synthscene::kLoop, 32).u32(synthscene::kLoop + 4, 96).u32(synthscene::kLoop + 8, 2);
    mem().u32(synthscene::kWave + 0x0C, synthscene::kLoop);
    // Setting the wave again makes the filter take over the loop record just planted.
    run(vram::load_filter_param, kFilter, 5, synthscene::kWave);
    const auto setloops = [&](uint32_t end) {
        int k = 0;
        for (uint32_t a = kList; a < end; a += 8) k += (mem().u32(a) >> 24) == 15;
        return k;
    };
    // The loop runs from 32 to 96, so a repeat is 64 samples. 160 is 96 plus one repeat, ending at
    // 96 with count 1. The next 40 jump back to 32 and end at 72 with count 0, after which 72 + 40
    // = 112 passes the end without a jump.
    const struct { uint32_t n, count, consumed; int setloops; } pulls[] = {
        {160, 1, 96, 1},  // to the loop end, then the loop once
        {40, 0, 72, 1},   // the loop again: the count runs out
        {40, 0, 112, 0},  // on past the loop end
    };
    for (const auto& p : pulls) {
        mem().u16(kOut, 0x140);
        const uint32_t end = run_args(vram::adpcm_pull, {kFilter, kOut, p.n, 0, kList});
        EXPECT_EQ(mem().u32(kFilter + 0x24), p.count) << p.n;
        EXPECT_EQ(mem().u32(kFilter + 0x38), p.consumed) << p.n;
        EXPECT_EQ(setloops(end), p.setloops) << p.n;
    }
    // A reset rewinds and restores the count from the loop record.
    run(vram::load_filter_param, kFilter, 4, 0);
    EXPECT_EQ(mem().u32(kFilter + 0x24), 2u);
    EXPECT_EQ(mem().u32(kFilter + 0x38), 0u);
    EXPECT_EQ(mem().u32(kFilter + 0x44), synthscene::kSamples);
}

// Raw 16-bit samples: no pull for 0 samples; a load of the bytes at the fetch
// address from the 8-byte boundary below it (the output moves on by the
// misalignment); past the wave's end only its rest loads and silence fills the
// remainder.
TEST_F(Loader, RawSamplesLoadAsTheyAreAndPadPastTheEnd) {
    mem().u32(synthscene::kWave + 4, 200).u8(synthscene::kWave + 8, 1);  // 100 samples, no loop
    run(vram::load_filter_param, kFilter, 5, synthscene::kWave);
    ASSERT_EQ(mem().u32(kFilter + 0x04), vram::raw16_pull);
    const uint32_t phys = synthscene::kSamples & 0x1FFFFFFF;
    struct Case {
        const char* what;
        uint32_t consumed, fetch_offset, n;
        std::vector<uint32_t> commands;
        uint32_t consumed_after, fetch_after, out_after;
    };
    // A load covers the misalignment plus the wanted bytes, as (bytes & ~7) + 8. Forty samples
    // from offset 2 need 82 bytes, so 88 are loaded and the output starts at 0x142. With ten
    // samples left at offset 180, loading starts at 176, the output at 0x144, and silence at 0x144
    // + 20 = 0x158 for the missing 30 samples.
    const Case cases[] = {
        {"no samples", 0, 0, 0, {}, 0, 0, 0x140},
        {"one sample", 0, 0, 1, {0x08000140, 8, 0x04000000, phys}, 1, 2, 0x140},
        {"forty from 2 bytes in", 1, 2, 40, {0x08000140, 88, 0x04000000, phys}, 41, 82, 0x142},
        {"ten left of forty", 90, 180, 40, {0x08000140, 32, 0x04000000, phys + 176, 0x02000158, 60}, 130, 260, 0x144},
        {"past the end", 130, 260, 40, {0x02000140, 80}, 130, 340, 0x140},
    };
    for (const Case& c : cases) {
        mem().u32(kFilter + 0x38, c.consumed).u32(kFilter + 0x44, synthscene::kSamples + c.fetch_offset);
        mem().u16(kOut, 0x140).fill(kList, 64, 0xEE);
        const uint32_t end = run_args(vram::raw16_pull, {kFilter, kOut, c.n, 0, kList});
        std::vector<uint32_t> got;
        for (uint32_t a = kList; a < end; a += 4) got.push_back(mem().u32(a));
        EXPECT_EQ(got, c.commands) << c.what;
        // In the last case nothing more is consumed, yet the fetch address still advances by 80
        // bytes.
        EXPECT_EQ(mem().u32(kFilter + 0x38), c.consumed_after) << c.what;
        EXPECT_EQ(mem().u32(kFilter + 0x44), synthscene::kSamples + c.fetch_after) << c.what;
        EXPECT_EQ(mem().u16(kOut), c.out_after) << c.what;
    }
}

class SynthChain : public GameTest {};

TEST_F(SynthChain, SixteenVoicesBuildAFrame) {
    const synthscene::Run r = [this](uint32_t vram, std::initializer_list<uint32_t> args) { return run_args(vram, args); };
    // Every ninth byte is an ADPCM frame header, held at 0x20, while the bytes between vary with
    // i.
    synthscene::build(rdram(), r, 16, 32, [](uint32_t i) { return static_cast<uint8_t>(i % 9 == 0 ? 0x20 : i * 37); });
    EXPECT_EQ(mem().u32(synthscene::kGlobals + 0x3C), 16u);
    for (uint32_t v = 0; v < 16; ++v) synthscene::start_voice(rdram(), r, v, 0.5f + 0.1f * v, 0x6000, static_cast<uint8_t>(8 * v));
    const uint32_t end = run(vram::synth_audio_frame, synthscene::kList, synthscene::kCount, synthscene::kOutput, 544);
    const uint32_t count = mem().u32(synthscene::kCount);
    EXPECT_EQ(end, synthscene::kList + 8 * count);
    // Four chunks; every voice's envelope mixer runs in each.
    uint32_t segments = 0, envmixers = 0, resamples = 0, saves = 0;
    // The top byte of each 8-byte command is its opcode. 16 voices in four chunks give 64 envelope
    // and 64 resample commands, while segment and save commands come once per chunk.
    for (uint32_t a = synthscene::kList; a < end; a += 8) {
        const uint32_t op = mem().u32(a) >> 24;
        segments += op == 7;
        envmixers += op == 3;
        resamples += op == 5;
        saves += op == 6;
    }
    EXPECT_EQ(segments, 4u);
    EXPECT_EQ(envmixers, 64u);
    EXPECT_EQ(resamples, 64u);
    EXPECT_EQ(saves, 4u);
    EXPECT_EQ(mem().u32(synthscene::kGlobals + 0x20), 544u);
    // The stack pointer must be back where it started, which shows that the nested calls released
    // their stack frames.
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), kStackTop);
}

using SynthChainDeathTest = SynthChain;
TEST_F(SynthChainDeathTest, AHeapTooSmallForTheConfigurationIsReported) {
    // The block runs in a child process, so its changes to RDRAM do not reach other tests. The
    // heap holds 0x400 = 1024 bytes and 16 x 220 = 3520 are requested, so set-up stops at this
    // allocation.
    EXPECT_DEATH(
        {
            synthscene::plant_constants(rdram());
            run(vram::audio_heap_init, synthscene::kHeapRecord, 0x80200000, 0x400);
            mem().u32(synthscene::kConfig + 0x04, 16).u32(synthscene::kConfig + 0x08, 64)
                .u32(synthscene::kConfig + 0x14, synthscene::kHeapRecord).u32(synthscene::kConfig + 0x18, 32000);
            mem().u32(0x800498F0, 0);
            run(vram::synth_init_globals, synthscene::kGlobals, synthscene::kConfig);
        },
        "synth_new \\(0x8002C1D0\\): the audio heap at 0x80100100 has no room for 16 x 220 bytes");
}

}  // namespace
