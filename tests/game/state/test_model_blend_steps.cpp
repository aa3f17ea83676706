// Kind entry pointers and the model blend steps over a stand-in blend core that
// finishes at step N, as the blend's result rule says.
#include "game/vram/dlist.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Checks that a blend step calls the blend core while the model's counter at +0x78 is nonzero, and
// clears the counter once the core reports the end. The core is a fake that finishes on a chosen
// call, so the steps can be counted without real animation data. A separate test resolves kind
// entry pointers against a planted file.
class BlendSteps : public gametest::MainTest {
protected:
    static constexpr uint32_t kModel = 0x80290000;
    // The blend core: 1 on its n-th call, 0 before.
    gametest::Fake& core(uint32_t vram, uint32_t n) {
        auto& f = fake(vram);
        // The current call is already counted when this runs, so n = 1 finishes at once.
        f.does([&f, n](uint8_t*, vuderu_context* c) { c->r2 = f.count() == n ? 1 : 0; });
        return f;
    }
};

TEST_F(BlendSteps, StepsUntilTheCoreFinishesThenStop) {
    auto& blend = core(vram::model_animate_blend, 3);
    mem().u16(kModel + 0x78, 1);
    std::vector<uint32_t> results;
    // The step returns 1 while the blend goes on: calls one and two give 1, the third finishes
    // with 0, and the last two never reach the core.
    for (int n = 0; n < 5; ++n)
        results.push_back(run_args(vram::model_blend_step, {0x80291000, kModel, 0x30001, 0x00020100, 0x3F800000, 0xABC0006}));
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(blend.count(), 3u) << "a counter of 0 animates nothing";
    EXPECT_EQ(mem().u16(kModel + 0x78), 0u);
    const auto& c = blend.calls()[0];
    EXPECT_EQ(c.a[0], 0x80291000u);
    EXPECT_EQ(c.a[2], 0x30001u);
    EXPECT_EQ(c.stack[0], 0x3F800000u);
    EXPECT_EQ(c.stack[1], 6u) << "the frame count's low half";
}

TEST_F(BlendSteps, ExtendedStepPassesItsSeventhArgumentAsTheMask) {
    auto& masked = core(vram::model_animate_blend_masked, 1);
    // A counter with its top bit set still counts as running.
    mem().u16(kModel + 0x78, 0x8000);
    EXPECT_EQ(run_args(vram::model_blend_step_ex, {0x80291000, kModel, 1, 2, 3, 4, 0xF0F0}), 0u);
    // Four arguments travel in registers, so the seventh is stack word 2.
    EXPECT_EQ(masked.calls()[0].stack[2], 0xF0F0u);
    EXPECT_EQ(mem().u16(kModel + 0x78), 0u);
    EXPECT_EQ(run_args(vram::model_blend_step_ex, {0x80291000, kModel, 1, 2, 3, 4, 0xF0F0}), 0u);
    EXPECT_EQ(masked.count(), 1u);
}

TEST_F(BlendSteps, KindEntryPointerResolvesInFileAWhateverTheSegment) {
    constexpr uint32_t kKind = 4, kRecord = 0x80292000, kFiles = 0x80292010, kEntries = 0x80292020;
    plant_kind({kKind, kRecord, kFiles, kEntries, 77, 0x80300000, 78, 0});
    // The top byte is dropped: 0x0D000120 gives 0x80300000 + 0x120.
    mem().u32(kEntries + 8, 0x0D000120).u32(kEntries + 12, 0x06FFFFF0);
    EXPECT_EQ(run(vram::kind_entry_pointer, kKind, 2), 0x80300120u);
    EXPECT_EQ(run(vram::kind_entry_pointer, kKind, 3), 0x812FFFF0u) << "file A plus the low 24 bits";
}

}  // namespace
