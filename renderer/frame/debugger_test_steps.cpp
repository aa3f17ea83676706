/*
 * Parses a test script and plays it into the debugger's record frame by frame. `fromText` fills
 * the call, the tile and the queue of labels. `beforeFrame` selects the call once the workload
 * holds it, then counts frames and hands out the labels. `afterPanel` logs the text of the one
 * frame for which `beforeFrame` raised `textWanted`, so it has to run after it in the same frame.
 */
#include "renderer/frame/debugger_test_steps.h"

#include <cstdio>
#include <sstream>

#include "common/log.h"
#include "renderer/frame/workload.h"

namespace VE64 {

DebuggerTestSteps DebuggerTestSteps::fromText(const char* text) {
    DebuggerTestSteps s;
    if (text == nullptr || *text == '\0') return s;
    std::stringstream in(text);
    std::string first;
    std::getline(in, first, '|');
    unsigned p = 0, j = 0, k = 0, t = 0;
    char end = 0;
    // The trailing %c must find nothing: "1,0,5,2" converts four values and passes, "1,0,5,2x"
    // converts five and "1,0,5" three, and both are refused.
    if (std::sscanf(first.c_str(), "%u,%u,%u,%u%c", &p, &j, &k, &t, &end) != 4) {
        cvlog::log(cvlog::Renderer, "test: debugger: \"%s\" is not <pair>,<projection>,<call>,<tile>", first.c_str());
        return s;
    }
    s.active = true;
    s.call = {p, j, k};
    s.tile = t;
    for (std::string step; std::getline(in, step, '|');)
        if (!step.empty()) s.steps.push_back(step);
    return s;
}

std::string DebuggerTestSteps::beforeFrame(DebuggerRecord& debugger, const Workload* w) {
    textWanted = false;
    if (!active || w == nullptr) return {};
    if (!revealed) {
        if (call.framebufferPairIndex >= w->pairs.size()) return {};
        const FramebufferPair& pair = w->pairs[call.framebufferPairIndex];
        if (call.projectionIndex >= pair.projections.size()) return {};
        const Projection& projection = pair.projections[call.projectionIndex];
        if (call.drawCallIndex >= projection.drawCalls.size()) return {};
        debugger.selectedCall = call;
        // The script's tile counts from the call's first one: tile 2 of a call whose `firstTile`
        // is 40 selects 42.
        debugger.selectedTextureTile = int32_t(projection.drawCalls[call.drawCallIndex].firstTile + tile);
        debugger.revealSelection = true;
        revealed = true;
        cvlog::log(cvlog::Renderer, "test: debugger revealed call %u,%u,%u", call.framebufferPairIndex,
                   call.projectionIndex, call.drawCallIndex);
        return "Debugger";
    }
    ++framesSinceReveal;
    if (framesSinceReveal == 2) textWanted = true;
    // The count is 1 in the frame after the reveal, so steps leave at 3, 6, 9 and so on; while an
    // earlier press is still queued, the step waits for the next multiple of three.
    if (framesSinceReveal < 3 || framesSinceReveal % 3 != 0 || steps.empty() || !debugger.testPresses.empty())
        return {};
    const std::string step = steps.front();
    steps.erase(steps.begin());
    cvlog::log(cvlog::Renderer, "test: debugger press %s", step.c_str());
    if (step == "Debugger" || step == "Textures") return step;
    debugger.testPresses.push_back(step);
    return {};
}

void DebuggerTestSteps::afterPanel(const std::string& text) {
    if (!textWanted) return;
    textWanted = false;
    cvlog::log(cvlog::Renderer, "test: debugger text:\n%s\ntest: debugger text end", text.c_str());
}

}  // namespace VE64
