#pragma once
// Test aid only (CV_TEST_DEBUGGER, the switch table of docs/SWITCHES.md): drives the debugger
// of the overlay in the running program the way a developer would, since the
// synthetic game pushes keys, not mouse events. The value is
// "<pair>,<projection>,<call>,<tile>" then, separated by "|", button labels or
// the tab names "Debugger" and "Textures". When the inspected workload holds the
// call, the Debugger tab is brought to the front and the call and its tile are
// selected and revealed; two frames later the panel's text is written to the log
// once; then every third frame the next label is pressed (a tab is brought to
// the front). Each step is logged with "test: debugger".
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/frame/debugger.h"

namespace VE64 {

struct Workload;

struct DebuggerTestSteps {
    bool active = false;
    CallIndices call;
    uint32_t tile = 0;
    std::vector<std::string> steps;
    bool revealed = false;
    uint32_t framesSinceReveal = 0;
    bool textWanted = false;  // this frame's panel text goes to the log

    // Nothing active when the text is empty or malformed (said in the log).
    static DebuggerTestSteps fromText(const char* text);
    // Before the overlay's frame is built: returns the tab to bring to the front
    // ("" for none).
    std::string beforeFrame(DebuggerRecord& debugger, const Workload* workload);
    // After the Debugger tab was drawn with `text` captured while `textWanted`.
    void afterPanel(const std::string& text);
};

}  // namespace VE64
