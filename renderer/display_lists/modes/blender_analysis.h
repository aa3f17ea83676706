#pragma once
// What the RDP's blender does with a draw's other modes: how many cycles it runs
// and computes, and per computed cycle whether it passes the colour through, can
// overflow its numerator and reads the framebuffer colour; whether the simple
// emulation covers it and, when not, which approximation fits. The display-list
// state classifies every recorded call with it and the draw-call inspector shows it.
#include <cstdint>

namespace VE64 {

struct BlenderCycle {
    uint32_t p = 0, a = 0, m = 0, b = 0;  // the four input selectors
    bool passthrough = false;
    bool numeratorCanOverflow = false;
    bool usesFramebufferColor = false;
};

struct BlenderAnalysis {
    uint32_t cyclesUsed = 0;      // 1 for 1-cycle, 2 for 2-cycle, 0 for copy and fill
    uint32_t cyclesComputed = 0;  // the cycles used with force blend, else one fewer
    BlenderCycle cycles[2];       // the flags stay 0 on cycles not computed
    bool simpleEmulation = true;
    uint32_t approximation = 0;   // 1 the standard framebuffer blend, 2 the mix, 0 none
};

// The selectors' names: P and M, A, B.
const char* blenderColorInputName(uint32_t selector);
const char* blenderAlphaInputName(uint32_t selector);
const char* blenderFactorInputName(uint32_t selector);

BlenderAnalysis analyzeBlender(uint32_t otherModeL, uint32_t otherModeH);

}  // namespace VE64
