// The debugger panel of the Game editor, with the GUI library alone: its counts
// and view settings against a small workload, the pause by its button and by F5.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "renderer/frame/vi.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/game_editor.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

// Two pairs: the first with one projection of two calls (3 and 5 triangles),
// the second with two projections of one call each (1 and 0 triangles).
void fill(VE64::Workload& w) {
    w.reset();
    const uint32_t triangles[2][2][2] = {{{3, 5}, {0, 0}}, {{1, 0}, {0, 0}}};
    const uint32_t projections[2] = {1, 2}, calls[2][2] = {{2, 0}, {1, 1}};
    for (uint32_t p = 0; p < 2; ++p) {
        w.addFramebufferPair(0x100000 + p * 0x40000, 0, 2, 320, 0x300000 + p * 0x40000);
        for (uint32_t j = 0; j < projections[p]; ++j) {
            VE64::Projection& projection = w.pairs.back().projections.emplace_back();
            projection.type = VE64::Projection::kRectangle;
            for (uint32_t k = 0; k < calls[p][j]; ++k) {
                VE64::DrawCall call;
                call.triangleCount = triangles[p][j][k];
                projection.addDrawCall(call);
            }
            w.pairs.back().drawCallCount += calls[p][j];
        }
    }
    w.pairs[0].syncRequired = false;
}

TEST(DebuggerPanel, CountsAndViewSettingsFollowTheWorkload) {
    VE64::Workload w;
    fill(w);
    ASSERT_EQ(w.pairs.size(), 2u);
    const VE64::DebuggerFrameStats stats = VE64::debuggerFrameStats(w);
    EXPECT_EQ(stats.pairs, 2u);
    EXPECT_EQ(stats.projections, 3u);
    EXPECT_EQ(stats.drawCalls, 4u);
    EXPECT_EQ(stats.triangles, 9u);
    EXPECT_EQ(stats.rdramSyncs, 1u) << "the last pair only";
    w.pairs[0].syncRequired = true;
    EXPECT_EQ(VE64::debuggerFrameStats(w).rdramSyncs, 2u);

    struct Case {
        int32_t pair, call;
        float weight;
        bool depth;
        int32_t pairAfter, callAfter;
        float weightAfter;
        uint32_t address;  // starts at 0x1234
    } const cases[] = {
        {-1, -1, 1.0f, false, -1, -1, 1.0f, 0x1234},       // off: the address is left alone
        {5, 9, 1.5f, false, 1, 4, 1.0f, 0x140000},          // a larger earlier workload's values clamp down
        {0, 4, -0.5f, true, 0, 4, 0.0f, 0x300000},          // the call index may equal the count
        {1, -7, 0.25f, true, 1, -1, 0.25f, 0x340000},
    };
    for (const Case& c : cases) {
        VE64::DebuggerRecord debugger;
        debugger.view.viewFramebufferIndex = c.pair;
        debugger.view.viewDrawCallIndex = c.call;
        debugger.view.interpolationWeight = c.weight;
        debugger.view.viewDepthBuffer = c.depth;
        debugger.view.viewImageAddress = 0x1234;
        VE64::clampDebuggerView(debugger, w);
        EXPECT_EQ(debugger.view.viewFramebufferIndex, c.pairAfter) << c.pair;
        EXPECT_EQ(debugger.view.viewDrawCallIndex, c.callAfter) << c.call;
        EXPECT_EQ(debugger.view.interpolationWeight, c.weightAfter) << c.weight;
        EXPECT_EQ(debugger.view.viewImageAddress, c.address) << c.pair;
    }
    // No pairs: the range is -1 to -1 and no call can be chosen past 0.
    VE64::Workload empty;
    empty.reset();
    VE64::DebuggerRecord debugger;
    debugger.view.viewFramebufferIndex = 3;
    debugger.view.viewDrawCallIndex = 3;
    VE64::clampDebuggerView(debugger, empty);
    EXPECT_EQ(debugger.view.viewFramebufferIndex, -1);
    EXPECT_EQ(debugger.view.viewDrawCallIndex, 0);
}

TEST(DebuggerPanel, ThePauseButtonAndF5ToggleThePause) {
    VE64::Workload w;
    fill(w);
    VE64::DebuggerRecord debugger;
    const VE64::VI vi;
    cvtest::HeadlessGui gui;
    const auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(600, 500));
        ImGui::Begin("Game editor");
        VE64::drawDebuggerPanel(debugger, vi, &w);
        ImGui::End();
    };
    const std::optional<ImVec2> pause = gui.find("##debugger", "Pause (F5)", draw);
    ASSERT_TRUE(pause.has_value());
    gui.click(*pause, draw);
    EXPECT_TRUE(debugger.paused);
    // The label changed with the state: the same place now resumes.
    const std::optional<ImVec2> resume = gui.find("##debugger", "Resume (F5)", draw);
    ASSERT_TRUE(resume.has_value());
    gui.click(*resume, draw);
    EXPECT_FALSE(debugger.paused);

    gui.io().MousePos = ImVec2(-1, -1);
    gui.press(SDL_SCANCODE_F5, draw);
    EXPECT_TRUE(debugger.paused) << "F5 as the GUI sees it";
    gui.press(SDL_SCANCODE_F5, draw);
    EXPECT_FALSE(debugger.paused);
    gui.press(SDL_SCANCODE_F3, draw);
    EXPECT_FALSE(debugger.paused) << "another key";
}

TEST(DebuggerPanel, AWarningSelectsTheCallsThatHoldItsIndex) {
    VE64::Workload w;
    fill(w);
    // Load operations: call (0,0,0) 0..2, call (0,0,1) 2..5; tiles: (1,0,0) 4..5, (1,1,0) 4..7.
    w.pairs[0].projections[0].drawCalls[0].firstLoadOperation = 0;
    w.pairs[0].projections[0].drawCalls[0].loadOperationCount = 2;
    w.pairs[0].projections[0].drawCalls[1].firstLoadOperation = 2;
    w.pairs[0].projections[0].drawCalls[1].loadOperationCount = 3;
    w.pairs[1].projections[0].drawCalls[0].firstTile = 4;
    w.pairs[1].projections[0].drawCalls[0].tileCount = 1;
    w.pairs[1].projections[1].drawCalls[0].firstTile = 4;
    w.pairs[1].projections[1].drawCalls[0].tileCount = 3;
    struct Case {
        uint32_t kind, index;
        VE64::CallIndices call;
        bool reveal;
        VE64::CallIndices selected;
        int32_t load, tile;
    } const cases[] = {
        {0, 1, {}, true, {0, 0, 0}, 1, -1},
        {0, 4, {}, true, {0, 0, 1}, 4, -1},
        {0, 9, {}, false, {9, 9, 9}, -1, -1},     // in no call's range: nothing
        {1, 4, {}, true, {1, 1, 0}, -1, 4},      // both hold it: the last wins
        {1, 6, {}, true, {1, 1, 0}, -1, 6},
        {2, 0, {1, 0, 0}, true, {1, 0, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        VE64::DebuggerRecord debugger;
        debugger.selectedCall = {9, 9, 9};
        debugger.selectedLoadOperation = debugger.selectedTextureTile = -1;
        VE64::selectWarning(debugger, w, c.kind, c.index, c.call);
        EXPECT_EQ(debugger.revealSelection, c.reveal) << c.kind << " " << c.index;
        EXPECT_EQ(debugger.selectedCall, c.selected) << c.kind << " " << c.index;
        EXPECT_EQ(debugger.selectedLoadOperation, c.load) << c.kind << " " << c.index;
        EXPECT_EQ(debugger.selectedTextureTile, c.tile) << c.kind << " " << c.index;
    }
}

}  // namespace
