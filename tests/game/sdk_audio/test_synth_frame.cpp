// A frame built through the real save filter and buses over stand-in voices:
// the no-effect chunk's command words, chunking and the event pass.
#include <bit>

#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class SynthFrame : public GameTest {
protected:
    static constexpr uint32_t kState = 0x80100000, kSave = 0x80100100, kMain = 0x80100200, kAux = 0x80100300,
                              kMainSources = 0x80100400, kAuxSources = 0x80100440, kVoice0 = 0x80100500,
                              kVoice1 = 0x80100600, kPlayer = 0x80100700, kList = 0x80110000, kCount = 0x80100800,
                              kOutput = 0x80120000, kVoicePull = 0x8002DEC0, kEvent = 0x80401000;

    SynthFrame() : voice_(fake(kVoicePull)), event_(fake(kEvent)) {
        mem().u32(0x800498F0, kState);
        mem().u32(kState, kPlayer).u32(kState + 0x20, 0).u32(kState + 0x38, kSave).u32(kState + 0x30, kMain)
            .u32(kState + 0x34, kAux).u32(kState + 0x44, 32000).u32(kState + 0x48, 160);
        const uint64_t unit = std::bit_cast<uint64_t>(1000000.0);
        mem().u32(0x8004D370, static_cast<uint32_t>(unit >> 32)).u32(0x8004D374, static_cast<uint32_t>(unit));
        mem().u32(kPlayer, 0).u32(kPlayer + 0x08, kEvent).u32(kPlayer + 0x10, 100000);
        run(vram::save_filter_init, kSave);
        run(vram::main_bus_init, kMain, kMainSources, 2);
        run(vram::aux_bus_init, kAux, kAuxSources, 2);
        run(vram::save_filter_param, kSave, 1, kMain);
        run(vram::main_bus_param, kMain, 2, kAux);
        for (uint32_t v : {kVoice0, kVoice1}) {
            mem().u32(v + 0x04, kVoicePull);
            run(vram::aux_bus_param, kAux, 2, v);
        }
        // A voice stands in with one marker word: SPNOOP carrying its sample count and time.
        voice_.does([](uint8_t* rdram, vuderu_context* c) {
            const uint32_t cmd = vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10);
            vuderu::store_u32(rdram, cmd, static_cast<uint32_t>(c->r6));
            vuderu::store_u32(rdram, cmd + 4, static_cast<uint32_t>(c->r7));
            c->r2 = cmd + 8;
        });
    }
    std::vector<uint32_t> words(uint32_t from, uint32_t to) {
        std::vector<uint32_t> out;
        for (uint32_t a = from; a < to; a += 4) out.push_back(mem().u32(a));
        return out;
    }
    gametest::Fake& voice_;
    gametest::Fake& event_;
};

TEST_F(SynthFrame, NoEffectChunksInTwoPieces) {
    const uint32_t end = run(vram::synth_audio_frame, kList, kCount, kOutput, 200);
    const auto chunk = [](uint32_t n, uint32_t t0, uint32_t out) {
        return std::vector<uint32_t>{
            0x07000000, 0x00000000,                       // SEGMENT
            0x02000440, 2 * n, 0x02000580, 2 * n,         // main bus: CLEARBUFF dry
            0x020006C0, 2 * n, 0x02000800, 2 * n,         // aux bus: CLEARBUFF wet
            n, t0, n, t0,                                 // the two voices
            0x08000000, 2 * n,                            // SETBUFF (0, 0, 2n)
            0x0C007FFF, 0x06C00440, 0x0C007FFF, 0x08000580,  // MIXER wet into dry
            0x08000000, 2 * n, 0x0D000000, 0x04400580,    // INTERLEAVE
            0x08000000, 4 * n, 0x06000000, out,           // SAVEBUFF
        };
    };
    auto want = chunk(160, 0, kOutput);
    const auto second = chunk(40, 160, kOutput + 640);
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(end, kList + 4 * static_cast<uint32_t>(want.size()));
    EXPECT_EQ(words(kList, end), want);
    EXPECT_EQ(mem().u32(kCount), static_cast<uint32_t>(want.size() / 2));
    EXPECT_EQ(mem().u32(kState + 0x20), 200u);
    EXPECT_EQ(event_.count(), 0u);
    // Every pull of a chunk saw the same DMEM cursor, on the emulated stack.
    ASSERT_EQ(voice_.count(), 4u);
    for (const auto& c : voice_.calls()) EXPECT_EQ(c.a[1], voice_.calls()[0].a[1]);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), kStackTop);
}

TEST_F(SynthFrame, EventsDueRunFirstOnSixteenSampleTimes) {
    mem().u32(kState + 0x20, 1000).u32(kPlayer + 0x10, 990);  // already due
    uint32_t seen_next = 0;
    event_.does([&](uint8_t* rdram, vuderu_context* c) {
        seen_next = vuderu::load_u32(rdram, kState + 0x1C);
        c->r2 = 1000000;  // one second: 32000 samples
    });
    run(vram::synth_audio_frame, kList, kCount, kOutput, 0);  // no samples: events due still run
    ASSERT_EQ(event_.count(), 1u);
    EXPECT_EQ(event_.calls()[0].a[0], kPlayer);
    EXPECT_EQ(seen_next, 976u);
    EXPECT_EQ(mem().u32(kPlayer + 0x10), 990u + 32000);
    EXPECT_EQ(mem().u32(kState + 0x1C), (990u + 32000) & ~15u);
    EXPECT_EQ(mem().u32(kCount), 0u);
    // An event exactly at current time + n waits.
    mem().u32(kPlayer + 0x10, 1160);
    run(vram::synth_audio_frame, kList, kCount, kOutput, 160);
    EXPECT_EQ(event_.count(), 1u);
    // No players: no commands.
    mem().u32(kState, 0);
    EXPECT_EQ(run(vram::synth_audio_frame, kList, kCount, kOutput, 160), kList);
    EXPECT_EQ(mem().u32(kCount), 0u);
}

}  // namespace
