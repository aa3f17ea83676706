// The delay-line effect: set-up from a custom parameter list, delay-line
// transfers across the end of the line, the commands of a section, and a
// synthesizer with the effect rendering through the microcode.
#include <bit>

#include "game/sdk_audio/audio_records.h"
#include "game/vram/sdk_audio.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "tests/game/game_fixture.h"
#include "tests/game/synth_scene.h"
#include "tests/rsp/asp_support.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class SynthFx : public GameTest {
protected:
    static constexpr uint32_t kHeap = 0x80100000, kConfig = 0x80100100, kList = 0x80100200, kFx = 0x80100400,
                              kAux = 0x80100500, kCmds = 0x80110000, kSrcPull = 0x80401000;
    SynthFx() : src_(fake(kSrcPull)) {
        synthscene::plant_constants(rdram());
        synthscene::f64(rdram(), 0x8004D398, 1000.0);
        run(vram::audio_heap_init, kHeap, 0x80200000, 0x10000);
        mem().u32(kConfig + 0x18, 32000).u8(kConfig + 0x1C, 6).u32(kConfig + 0x20, kList);
        // Two sections: plain taps with feed-forward, feedback and gain; then a
        // modulated tap with a low-pass.
        mem().words(kList, {2, 320, 0, 160, 0x2000, 0x1000, 0x3000, 0, 0, 0, 8, 200, 0, 0, 0x4000, 300, 10, 0x4000});
        run(vram::fx_init, kFx, kConfig, kHeap);
        mem().u32(kAux + 0x04, kSrcPull);
        run(vram::fx_param, kFx, 1, kAux);
        src_.does([](uint8_t* rdram, vuderu_context* c) { c->r2 = vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10); });
    }
    std::vector<uint32_t> words(uint32_t from, uint32_t to) {
        std::vector<uint32_t> out;
        for (uint32_t a = from; a < to; a += 4) out.push_back(mem().u32(a));
        return out;
    }
    gametest::Fake& src_;
};

TEST_F(SynthFx, SetUpFromTheParameterList) {
    EXPECT_EQ(mem().u32(kFx + 0x10), 5u);
    EXPECT_EQ(mem().u32(kFx + 0x04), vram::fx_pull);
    EXPECT_EQ(mem().u32(kFx + 0x28), vram::fx_param_handler);
    EXPECT_EQ(mem().u8(kFx + 0x24), 2u);
    EXPECT_EQ(mem().u32(kFx + 0x1C), 320u);
    const uint32_t sections = mem().u32(kFx + 0x20), line = mem().u32(kFx + 0x14);
    EXPECT_EQ(sections, 0x80200000u);
    EXPECT_EQ(line, 0x80200050u);  // after 80 bytes of sections
    EXPECT_EQ(mem().u32(kFx + 0x18), line);
    EXPECT_EQ(mem().u32(sections + 4), 160u);
    EXPECT_EQ(mem().u16(sections + 0x0A), 0x2000u);  // feedback
    EXPECT_EQ(mem().u16(sections + 0x08), 0x1000u);  // feed-forward
    EXPECT_EQ(mem().u16(sections + 0x0C), 0x3000u);
    EXPECT_EQ(mem().u32(sections + 0x20), 0u);
    EXPECT_EQ(mem().u32(sections + 0x24), 0u);
    const uint32_t d1 = sections + 40;
    EXPECT_EQ(mem().u32(d1 + 0x00), 8u);
    EXPECT_EQ(mem().u32(d1 + 0x04), 200u);
    EXPECT_EQ(mem().u32(d1 + 0x10), std::bit_cast<uint32_t>(static_cast<float>(0.3 * 2.0 / 32000.0)));
    EXPECT_EQ(mem().u32(d1 + 0x1C), std::bit_cast<uint32_t>(static_cast<float>(10.0 / 1000.0 * 192.0)));
    EXPECT_EQ(mem().u32(d1 + 0x14), std::bit_cast<uint32_t>(1.0f));
    const uint32_t rs = mem().u32(d1 + 0x24), lp = mem().u32(d1 + 0x20);
    ASSERT_NE(rs, 0u);
    EXPECT_EQ(mem().u32(rs + 0x24), 1u);
    ASSERT_NE(lp, 0u);
    EXPECT_EQ(mem().u16(lp + 2), 8192u);
}

TEST_F(SynthFx, TransfersAcrossTheEndOfTheLineSplit) {
    const uint32_t line = mem().u32(kFx + 0x14);
    const uint32_t end = run_args(vram::fx_load_buffer, {kFx, line + 640 - 100, 0x140, 160, kCmds});
    const uint32_t p = line & 0x1FFFFFFF;
    EXPECT_EQ(words(kCmds, end), (std::vector<uint32_t>{0x08000140, 100, 0x04000000, p + 540, 0x080001A4, 220, 0x04000000, p,
                                                        0x08000000, 320}));
    // A position before the line wraps forward; an unsplit save has no closing SETBUFF.
    const uint32_t end2 = run_args(vram::fx_save_buffer, {kFx, line - 640, 0x6C0, 160, kCmds});
    EXPECT_EQ(words(kCmds, end2), (std::vector<uint32_t>{0x08000000, 0x06C00140, 0x06000000, p}));
    // A position exactly at the line's start is one transfer from there.
    const uint32_t end3 = run_args(vram::fx_load_buffer, {kFx, line, 0x140, 160, kCmds});
    EXPECT_EQ(words(kCmds, end3), (std::vector<uint32_t>{0x08000140, 320, 0x04000000, p, 0x08000000, 320}));
}

TEST_F(SynthFx, APullEndingAtTheLineEndLeavesTheWritePositionThere) {
    const uint32_t line = mem().u32(kFx + 0x14);
    mem().u32(kFx + 0x18, line + 640 - 320);
    const uint32_t end = run_args(vram::fx_pull, {kFx, 0, 160, 0, kCmds});
    EXPECT_EQ(mem().u32(kFx + 0x18), line + 640);
    EXPECT_EQ(mem().u32(end - 8), 0x0A000800u);  // DMEMMOVE wet right to wet left
    EXPECT_EQ(mem().u32(end - 4), 0x06C00140u);
    run_args(vram::fx_pull, {kFx, 0, 160, 160, kCmds});
    EXPECT_EQ(mem().u32(kFx + 0x18), line + 320);  // beyond the end: wrapped
}

TEST_F(SynthFx, ASynthesizerWithTheEffectRenders) {
    const synthscene::Run r = [this](uint32_t v, std::initializer_list<uint32_t> args) { return run_args(v, args); };
    mem().u32(0x800498F0, 0);
    synthscene::build(rdram(), r, 4, 64, [](uint32_t i) { return static_cast<uint8_t>(i % 9 == 0 ? 0xA0 : 0x77); }, 32);
    // Rebuild with the effect: a new state over a fresh heap.
    mem().u8(synthscene::kConfig + 0x1C, 6).u32(synthscene::kConfig + 0x20, kList);
    mem().u32(0x800498F0, 0);
    run(vram::audio_heap_init, synthscene::kHeapRecord, 0x80200000, 0x80000);
    run(vram::synth_init_globals, synthscene::kGlobals, synthscene::kConfig);
    mem().u32(synthscene::kGlobals, synthscene::kPlayer);
    EXPECT_NE(run(vram::synth_get_fx_ref, synthscene::kGlobals, 0, 1), 0u);
    // The reference: the aux-bus array + 76 x bus + 44 x index + 32.
    const uint32_t aux = mem().u32(synthscene::kGlobals + 0x34);
    EXPECT_EQ(run(vram::synth_get_fx_ref, synthscene::kGlobals, 0, 1), aux + 44 + 32);
    EXPECT_EQ(run(vram::synth_get_fx_ref, synthscene::kGlobals, 1, 0), aux + 76 + 32);
    synthscene::start_voice(rdram(), r, 0, 1.0f, 0x7FFF, 64);
    asptest::put_dmem(asptest::synthetic_microcode_data());
    for (int k = 0; k < 5; ++k) {
        run(vram::synth_audio_frame, synthscene::kList, synthscene::kCount, synthscene::kOutput & 0x1FFFFFFF, 640);
        rsp::dmem_set_u32(0xFF0, synthscene::kList & 0x1FFFFFFF);
        rsp::dmem_set_u32(0xFF4, 8 * mem().u32(synthscene::kCount));
        ASSERT_EQ(aspMain(rdram(), 0), MicrocodeExit::BreakReached);
    }
    int nonzero = 0;
    for (uint32_t i = 0; i < 640; ++i) nonzero += mem().u16(synthscene::kOutput + 4 * i) != 0;
    EXPECT_GT(nonzero, 600);
}

// The remembered position after a section is the write position plus twice its
// output tap: a next section whose input lies there swaps the work buffers in
// place of a load; one reading the output tap behind the write position loads.
TEST_F(SynthFx, ASectionReadingTheRememberedPositionSwapsTheBuffers) {
    const uint32_t sections = mem().u32(kFx + 0x20), line = mem().u32(kFx + 0x14);
    mem().u32(kFx + 0x18, line + 320);  // write position
    struct Case {
        uint32_t second_input_tap, loads, second_output_buffer;
    };
    const Case cases[] = {{0xFFFFFF60u, 1, 0x000}, {160, 2, 0x140}};  // -160: the position 320 bytes ahead
    for (const Case& c : cases) {
        mem().u32(sections + 40, c.second_input_tap);
        const auto pass_cmd = [](uint8_t* rdram, vuderu_context* x) {
            x->r2 = vuderu::load_u32(rdram, static_cast<uint32_t>(x->r29) + 0x10);
        };
        auto& load = fake(vram::fx_load_buffer).does(pass_cmd);
        auto& output = fake(vram::fx_load_output).does(pass_cmd);
        const std::size_t loads_before = load.count(), outputs_before = output.count();
        run_args(vram::fx_pull, {kFx, 0, 160, 0, kCmds});
        ASSERT_EQ(load.count() - loads_before, c.loads) << c.second_input_tap;
        EXPECT_EQ(load.calls()[loads_before].a[1], line + 320) << "section 0 reads at the write position";
        ASSERT_EQ(output.count() - outputs_before, 2u);
        EXPECT_EQ(output.calls()[outputs_before + 1].a[1], sections + 40);
        EXPECT_EQ(output.calls()[outputs_before + 1].a[2], c.second_output_buffer) << c.second_input_tap;
        mem().u32(kFx + 0x18, line + 320);
    }
}

}  // namespace
