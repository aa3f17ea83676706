// End to end on the audio thread's side: the audio manager set up over the real
// synthesizer, the driver registered as its player, a voice whose ADPCM wave
// lies in a synthetic ROM and reaches RAM only through the sample DMA cache,
// and each frame's audio task run by the audio microcode. The OS calls are
// recording fakes; the other groups' routines the tick calls are fakes too.
#include <gmock/gmock.h>

#include <bit>
#include <cmath>

#include "game/kernel/scheduler.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sound/audio_manager.h"
#include "game/vram/sdk.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "tests/game/sound/sound_fixture.h"
#include "tests/game/synth_scene.h"
#include "tests/rsp/asp_support.h"

using namespace game;
using namespace game::sound::mgr;

namespace {

constexpr uint32_t kPipelineConfig = 0x80280000, kPipelineAmConfig = 0x80280100, kVoiceConfig = 0x80280200;
constexpr uint32_t kWave = 0x80281000, kBook = 0x80281100, kLoop = 0x80281200;
constexpr uint32_t kWaveRom = 0x00123401;  // odd: the cache reads from the even address below
constexpr uint32_t kFrames = 64;            // 9-byte ADPCM frames of the wave

// A square wave of period 32 samples: frames alternately all +7 and all -7.
uint8_t square_byte(uint32_t i) {
    if (i % 9 == 0) return 10 << 4;
    return (i / 9) % 2 == 0 ? 0x77 : 0x99;
}

class AudioPipeline : public gametest::SoundTest {
protected:
    void SetUp() override {
        mem().u32(game::sound::synth_word, 0);  // the synthesizer is created by the set-up
        synthscene::plant_constants(rdram());
        rom_.assign(0x200000, 0);
        for (uint32_t i = 0; i < 9 * kFrames; ++i) rom_[kWaveRom + i] = square_byte(i);

        fake(osAiSetFrequency).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4; });
        for (uint32_t v : {sdk::osCreateMesgQueue, sdk::osCreateThread, sdk::osStartThread, sdk::osSetIntMask})
            fake(v);
        fake(vram::osVirtualToPhysical).does([](uint8_t*, vuderu_context* c) { c->r2 = c->r4 & 0x1FFFFFFF; });
        fake(osAiGetLength).returns({0});
        ai_next_ = &fake(osAiSetNextBuffer);
        send_ = &fake(sdk::osSendMesg);
        fake(sdk::osRecvMesg).returns({0});
        pi_ = &fake(osPiStartDma).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t from = static_cast<uint32_t>(c->r7), sp = static_cast<uint32_t>(c->r29);
            const uint32_t to = vuderu::load_u32(r, sp + 0x10), size = vuderu::load_u32(r, sp + 0x14);
            ASSERT_LE(uint64_t{from} + size, rom_.size());
            for (uint32_t i = 0; i < size; ++i) vuderu::store_u8(r, to + i, rom_[from + i]);
            c->r2 = 0;
        });
        startup_ = &fake(vram::sound_driver_startup);
        fake(vram::sound_process_requests);
        sequencer_ = &fake(vram::sequencer_tick);
    }

    // The synthesizer as the sound system configures it, without an effect.
    void set_up_audio() {
        run(vram::audio_heap_init, kAudioHeap, kHeapBase, kHeapSize);
        mem().words(kPipelineConfig, {16, 16, 160, 0, 0, kAudioHeap, 0}).u32(kPipelineConfig + 0x1C, 0);
        mem().words(kPipelineAmConfig, {44100, 1, 4096});
        run(vram::audio_init, kPipelineConfig, 12, kPipelineAmConfig);
        run(vram::sound_driver_register, kPlayer);
    }

    // Voice 0 plays the wave at half speed, centred, looping from sample 32.
    void start_voice() {
        mem().words(kWave, {kWaveRom, 9 * kFrames, 0, kLoop, kBook});
        mem().words(kBook, {2, 1, 0, 0, 0, 0});
        mem().words(kLoop, {32, 16 * kFrames, 0xFFFFFFFF});
        mem().u16(kVoiceConfig, 1).u16(kVoiceConfig + 2, 0).u8(kVoiceConfig + 4, 0);
        run(vram::synth_alloc_voice, kSynthGlobals, voice(0), kVoiceConfig);
        run_args(vram::synth_start_voice_params,
                 {kSynthGlobals, voice(0), kWave, std::bit_cast<uint32_t>(0.5f), 0x7FFF, 64, 0, 0});
    }

    std::vector<uint8_t> rom_;
    gametest::Fake *ai_next_ = nullptr, *send_ = nullptr, *pi_ = nullptr, *startup_ = nullptr,
                   *sequencer_ = nullptr;
};

}  // namespace

TEST_F(AudioPipeline, AVoiceReadThroughTheDmaCacheIsHeardFromTheMicrocode) {
    set_up_audio();
    ASSERT_EQ(mem().u32(game::sound::synth_word), kSynthGlobals);
    EXPECT_EQ(mem().u8(kDmaState), 1);  // the synthesizer's loaders asked for the DMA routine
    start_voice();
    asptest::put_dmem(asptest::synthetic_microcode_data());

    constexpr uint32_t kAudioFrames = 10;
    uint32_t previous = 0, crossings = 0, samples = 0;
    int last_sign = 0;
    double energy = 0;
    for (uint32_t k = 0; k < kAudioFrames; ++k) {
        SCOPED_TRACE(k);
        const uint32_t fi = mem().u32(kFrameInfos + 4 * (mem().u32(kFrameCounter) % 3));
        ASSERT_EQ(run(vram::audio_frame, fi, previous), 1u);
        previous = fi;
        // What the scheduler would run: the task's command list through the microcode.
        const uint32_t task = fi + info::os_task;
        rsp::dmem_set_u32(0xFF0, mem().u32(task + 0x30) & 0x1FFFFFFF);
        rsp::dmem_set_u32(0xFF4, mem().u32(task + 0x34));
        ASSERT_EQ(aspMain(rdram(), 0), MicrocodeExit::BreakReached);
        const uint32_t n = static_cast<int16_t>(mem().u16(fi + info::samples));
        const uint32_t out = mem().u32(fi + info::buffer);
        for (uint32_t i = 0; i < n; ++i) {
            const int16_t s = static_cast<int16_t>(mem().u16(out + 4 * i));
            energy += static_cast<double>(s) * s;
            const int sign = s > 0 ? 1 : (s < 0 ? -1 : 0);
            if (sign != 0 && last_sign != 0 && sign != last_sign) ++crossings;
            if (sign != 0) last_sign = sign;
        }
        samples += n;
    }
    EXPECT_EQ(samples, kAudioFrames * 992);  // the audio interface never holds anything here
    EXPECT_EQ(send_->count(), kAudioFrames);
    EXPECT_EQ(ai_next_->count(), kAudioFrames - 1);
    // Half speed: a period of 64 output samples, two crossings each.
    EXPECT_NEAR(crossings, samples / 32.0, samples / 32.0 * 0.05);
    EXPECT_GT(std::sqrt(energy / samples), 1000.0);

    // The wave fits one window: one read at the even address, resident since.
    ASSERT_GE(pi_->count(), 1u);
    EXPECT_EQ(pi_->calls()[0].a[3], kWaveRom - 1);
    EXPECT_EQ(pi_->count(), 1u);
    EXPECT_EQ(mem().u32(dma_record(0) + dmab::rom), kWaveRom - 1);

    // A tick every 5000 microseconds of audio: 220.5 samples; the first eight
    // only start the driver.
    EXPECT_EQ(startup_->count(), 1u);
    const double ticks = samples / 220.5;
    EXPECT_NEAR(static_cast<double>(sequencer_->count()), ticks - 8, 2.0);
    EXPECT_EQ(mem().u16(game::sound::tick_counter), sequencer_->count());
}
