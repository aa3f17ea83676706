#pragma once
// The "Game editor" window of the developer overlay: built by the display-list
// state on the Gfx thread once after each workload it builds and on screen
// updates while the debugger is paused (`State::drawGameEditor`), between the
// overlay's `newFrame` and `endFrame`.
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/frame/debugger.h"

namespace VE64 {

struct Workload;
struct VI;
class TextureCache;
class FramebufferManager;

// Called once per overlay frame, just before the "Game editor" window is drawn:
// where the port adds windows of its own (the HUD inspector). Set before the
// renderer starts; null for none.
using InspectorFrameHook = void (*)();
extern InspectorFrameHook inspectorFrameHook;

// The debugger's counts of one workload.
struct DebuggerFrameStats {
    uint32_t pairs = 0;
    uint32_t projections = 0;
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    uint32_t rdramSyncs = 0;  // pairs whose result reaches RDRAM (the last one always)
};
DebuggerFrameStats debuggerFrameStats(const Workload& workload);

// The debugger's view settings clamped to the workload: the pair index to at most
// pair count - 1, the draw-call index to at most the total call count, the
// weight to 0..1; and the viewed image's address taken from the viewed pair.
void clampDebuggerView(DebuggerRecord& debugger, const Workload& workload);

// One line of the debugger's VI section: its text and its indentation level.
struct VILine {
    int indent = 0;
    std::string text;
};
std::vector<VILine> viLines(const VI& vi);

// The Render tab's "Frametimes" chart in its frame of `width` x `height` at
// (`left`, `top`): one line per history of samples in ms, the oldest sample on
// the frame's left edge, the newest on its right, 0 ms on the bottom edge and the
// larger of 20 ms and the largest sample of all histories on the top edge. A
// history of fewer than two samples draws no line.
struct ChartPoint {
    float x = 0.0f, y = 0.0f;
};
std::vector<std::vector<ChartPoint>> frametimeLines(const std::vector<std::vector<double>>& histories, float left,
                                                    float top, float width, float height);

// The debugger's colour sequence: seed = seed x 1664525 + 1013904223 (wrapping),
// then (seed AND 0xFFFFFF) / 16777216.
float nextRandom(uint32_t& seed);
// The colouring pass: each call's highlight by its natively sampled tiles or its
// transform group (or none), except the hovered call's.
void colorDrawCalls(const DebuggerRecord& debugger, Workload& workload);

// A click on a warning: kind 0 a load operation, 1 a texture tile (both by
// workload-wide index: every call whose range holds it is selected, the last
// one winning), 2 a draw call. An index in no call's range selects nothing.
void selectWarning(DebuggerRecord& debugger, const Workload& workload, uint32_t kind, uint32_t index,
                   const CallIndices& call);

// The call popup after a right-click pick: one line per listed call that still
// exists; hovering one highlights it, clicking one selects and reveals it.
// Returns whether a selection is to be revealed (the Debugger tab then comes to
// the front). Without the popup open the list is emptied.
bool drawCallIndicesPopup(DebuggerRecord& debugger, Workload* workload);

// The Debugger tab's panel; the window, tab bar and frame are the caller's.
// Toggles the pause on its button or on F4 as the GUI sees it; may write the
// workload's highlight colours.
// `textureCache` backs the texture replacement panel under each S2D command and
// texture tile and the TMEM dumps; `framebuffers` holds the tile copies shown.
void drawDebuggerPanel(DebuggerRecord& debugger, const VI& vi, Workload* workload,
                       TextureCache* textureCache = nullptr, FramebufferManager* framebuffers = nullptr);

// The Render tab's texture figures: the replacement images' pool (used, cached,
// limit, in MB) and the average stream time.
void drawTextureFigures(TextureCache& cache);

}  // namespace VE64
