#include <bit>

#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

// A synthesizer state with four physical voices, a pool of eight updates and a
// fake envelope-mixer parameter routine that records every update it is sent.
class SynthVoices : public GameTest {
protected:
    static constexpr uint32_t kState = 0x80100000, kPv = 0x80101000, kUpdates = 0x80102000, kVoices = 0x80103000,
                              kConfig = 0x80104000, kChannelParam = 0x8002E3C8;
    static uint32_t pv(uint32_t i) { return kPv + 220 * i; }
    static uint32_t voice(uint32_t i) { return kVoices + 28 * i; }

    SynthVoices() : sent_(fake(kChannelParam)) {
        mem().u32(0x800498F0, kState);
        mem().u32(kState + 0x1C, 0x1230).u32(kState + 0x44, 32000);
        const uint64_t unit = std::bit_cast<uint64_t>(1000000.0);
        mem().u32(0x8004D370, static_cast<uint32_t>(unit >> 32)).u32(0x8004D374, static_cast<uint32_t>(unit));
        for (uint32_t i = 0; i < 4; ++i) {
            mem().u32(pv(i) + 0x0C, pv(i) + 0x8C).u32(pv(i) + 0x8C + 0x08, kChannelParam).u32(pv(i) + 0xD8, 0);
            run(vram::audio_link, pv(i), kState + 0x04);  // free list in reverse address order
        }
        mem().u32(kState + 0x2C, 0);
        for (uint32_t k = 0; k < 8; ++k) mem().u32(kUpdates + 28 * k, mem().u32(kState + 0x2C)).u32(kState + 0x2C, kUpdates + 28 * k);
    }
    uint32_t alloc(uint32_t v, int16_t priority) {
        mem().u16(kConfig, static_cast<uint16_t>(priority)).u16(kConfig + 2, 0).u8(kConfig + 4, 0);
        return run(vram::synth_alloc_voice, kState, voice(v), kConfig);
    }
    // The updates sent since the last call, as (record, time, message).
    struct Sent {
        uint32_t rec, time;
        uint16_t msg;
    };
    std::vector<Sent> sent() {
        std::vector<Sent> out;
        for (std::size_t i = seen_; i < sent_.calls().size(); ++i) {
            const auto& c = sent_.calls()[i];
            EXPECT_EQ(c.a[1], 3u);  // add update
            out.push_back({c.a[2], mem().u32(c.a[2] + 4), mem().u16(c.a[2] + 8)});
        }
        seen_ = sent_.calls().size();
        return out;
    }
    gametest::Fake& sent_;
    std::size_t seen_ = 0;
};

TEST_F(SynthVoices, FreeVoicesFirstThenStealTheLowestPriorityOldestFirst) {
    // Priorities 1, 2, 1, 3 allocated oldest first: the list reads 3, 1, 2, 1.
    const int16_t prios[4] = {1, 2, 1, 3};
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(alloc(v, prios[v]), 1u);
        EXPECT_EQ(mem().u32(voice(v) + 8), pv(3 - v));  // free list handed out from its front
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(alloc(4, 0), 0u);  // nothing at priority 0 or below
    EXPECT_EQ(mem().u32(voice(4) + 8), 0u);

    EXPECT_EQ(alloc(5, 5), 1u);
    const uint32_t stolen = pv(3);  // voice 0's: the older of the two priority-1 voices
    EXPECT_EQ(mem().u32(voice(5) + 8), stolen);
    EXPECT_EQ(mem().u32(stolen + 8), voice(5));
    EXPECT_EQ(mem().u32(voice(0) + 8), 0u);
    EXPECT_EQ(mem().u32(stolen + 0xD8), 512u);
    auto s = sent();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].time, 0x1230u);
    EXPECT_EQ(s[0].msg, 11);
    EXPECT_EQ(mem().u32(s[0].rec + 0x0C), 0u);
    EXPECT_EQ(mem().u32(s[0].rec + 0x10), 448u);
    EXPECT_EQ(s[1].time, 0x1230u + 512);
    EXPECT_EQ(s[1].msg, 15);
    for (const auto& c : sent_.calls()) EXPECT_EQ(c.a[0], stolen + 0x8C);

    // The new owner's updates come 512 samples late; the voice being taken over is not stolen again.
    run(vram::synth_set_volume, kState, voice(5), 0x7FFF, 1469);
    s = sent();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].time, 0x1230u + 512);
    EXPECT_EQ(mem().u32(s[0].rec + 0x0C), 0x7FFFu);
    EXPECT_EQ(mem().u32(s[0].rec + 0x10), 32u);  // 47 samples, a multiple of 16
    EXPECT_EQ(alloc(6, 5), 1u);
    EXPECT_EQ(mem().u32(voice(6) + 8), pv(1));  // the other priority-1 voice
}

TEST_F(SynthVoices, ReleasedVoicesComeBeforeFreeOnesAndReturnAtCollection) {
    EXPECT_EQ(alloc(0, 1), 1u);
    const uint32_t p = mem().u32(voice(0) + 8);
    run(vram::synth_free_pvoice, kState, p);
    EXPECT_EQ(mem().u32(kState + 0x14), p);
    EXPECT_EQ(mem().u32(kState + 0x0C), 0u);
    EXPECT_EQ(alloc(1, 1), 1u);
    EXPECT_EQ(mem().u32(voice(1) + 8), p);
    run(vram::synth_free_pvoice, kState, p);
    run(vram::synth_collect_pvoices, kState);
    EXPECT_EQ(mem().u32(kState + 0x14), 0u);
    EXPECT_EQ(mem().u32(kState + 0x04), p);
}

TEST_F(SynthVoices, PostingRoutinesAndTheirData) {
    ASSERT_EQ(alloc(0, 1), 1u);
    mem().u16(voice(0) + 0x1A, 1);
    run(vram::synth_set_fx_mix, kState, voice(0), 200);
    run(vram::synth_set_fx_mix, kState, voice(0), 127);
    run(vram::synth_set_pan, kState, voice(0), 0x1FF);
    run(vram::synth_set_pitch, kState, voice(0), std::bit_cast<uint32_t>(1.5f));
    run(vram::synth_start_voice, kState, voice(0), 0x80200000);
    run_args(vram::synth_start_voice_params, {kState, voice(0), 0x80200000, std::bit_cast<uint32_t>(0.5f), 0x1234, 64, 130, 1469});
    run(vram::synth_stop_voice, kState, voice(0));
    const auto s = sent();
    ASSERT_EQ(s.size(), 7u);
    const uint16_t msgs[7] = {16, 16, 12, 7, 14, 13, 15};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s[i].msg, msgs[i]);
        EXPECT_EQ(s[i].time, 0x1230u);
        EXPECT_EQ(mem().u32(s[i].rec), 0u);
    }
    EXPECT_EQ(mem().u32(s[0].rec + 0x0C), 127u);
    EXPECT_EQ(mem().u32(s[1].rec + 0x0C), 127u);
    EXPECT_EQ(mem().u32(s[2].rec + 0x0C), 0xFFu);
    EXPECT_EQ(mem().u32(s[3].rec + 0x0C), std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(mem().u16(s[4].rec + 0x0A), 1u);
    EXPECT_EQ(mem().u32(s[4].rec + 0x0C), 0x80200000u);
    EXPECT_EQ(mem().u16(s[5].rec + 0x0A), 1u);
    EXPECT_EQ(mem().u32(s[5].rec + 0x0C), std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(mem().u16(s[5].rec + 0x10), 0x1234u);
    EXPECT_EQ(mem().u8(s[5].rec + 0x12), 64u);
    EXPECT_EQ(mem().u8(s[5].rec + 0x13), 127u);
    EXPECT_EQ(mem().u32(s[5].rec + 0x14), 32u);
    EXPECT_EQ(mem().u32(s[5].rec + 0x18), 0x80200000u);
    // The pool hands records out in the reverse of their address order.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i].rec, kUpdates + 28 * (7 - i));
    // One record left: a voice without a physical voice posts nothing, an empty pool loses the change.
    run(vram::synth_stop_voice, kState, voice(3));
    run(vram::synth_stop_voice, kState, voice(0));
    run(vram::synth_stop_voice, kState, voice(0));
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(mem().u32(kState + 0x2C), 0u);
    run(vram::synth_param_free, s[0].rec);
    EXPECT_EQ(mem().u32(kState + 0x2C), s[0].rec);
    EXPECT_EQ(run(vram::synth_param_alloc), s[0].rec);
}

TEST_F(SynthVoices, NextEventAndSampleTimes) {
    const uint32_t p0 = 0x80105000, p1 = 0x80105020, p2 = 0x80105040, out = 0x80105100;
    mem().u32(kState, p0).u32(p0, p1).u32(p1, p2).u32(p2, 0).u32(kState + 0x20, 1000);
    mem().u32(p0 + 0x10, 1500).u32(p1 + 0x10, 1200).u32(p2 + 0x10, 1200);
    EXPECT_EQ(run(vram::synth_next_event_time, kState, out), 1200u);
    EXPECT_EQ(mem().u32(out), p1);  // the first of two equal times
    mem().u32(kState, 0);
    EXPECT_EQ(run(vram::synth_next_event_time, kState, out), 0u);
    EXPECT_EQ(mem().u32(out), 0u);
    EXPECT_EQ(run(vram::synth_time_to_samples, kState, 1469), 47u);
    EXPECT_EQ(run(vram::synth_time_to_samples16, kState, 1469), 32u);
    EXPECT_EQ(run(vram::synth_time_to_samples, kState, 1000000), 32000u);
}

TEST_F(SynthVoices, PlayersJoinAtTheHeadDueNowWithInterruptsMasked) {
    auto& mask = fake(vram::osSetIntMask).returns({0x5A, 1});
    mem().u32(kState, 0x80105000).u32(kState + 0x20, 777);
    run(vram::synth_add_player, kState, 0x80105100);
    EXPECT_EQ(mem().u32(kState), 0x80105100u);
    EXPECT_EQ(mem().u32(0x80105100), 0x80105000u);
    EXPECT_EQ(mem().u32(0x80105110), 777u);
    ASSERT_EQ(mask.count(), 2u);
    EXPECT_EQ(mask.calls()[0].a[0], 1u);
    EXPECT_EQ(mask.calls()[1].a[0], 0x5Au);
}

// A voice set up over old memory: priority, unity-pitch flag and effect bus
// from the configuration, wave table and state cleared, the physical voice bound.
TEST_F(SynthVoices, AnAllocatedVoiceTakesItsSettingsFromTheConfiguration) {
    mem().fill(voice(0), 28, 0xEE);
    mem().u16(kConfig, 4).u16(kConfig + 2, 2).u8(kConfig + 4, 1);
    EXPECT_EQ(run(vram::synth_alloc_voice, kState, voice(0), kConfig), 1u);
    EXPECT_EQ(mem().u32(voice(0) + 0x08), pv(3));
    EXPECT_EQ(mem().u32(voice(0) + 0x0C), 0u);
    EXPECT_EQ(mem().u16(voice(0) + 0x14), 0u);
    EXPECT_EQ(mem().u16(voice(0) + 0x16), 4u);
    EXPECT_EQ(mem().u16(voice(0) + 0x18), 2u);
    EXPECT_EQ(mem().u16(voice(0) + 0x1A), 1u);
}

}  // namespace
