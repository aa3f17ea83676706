#pragma once
// The debugger's tree of the inspected workload: a header per framebuffer pair
// with its targets and operations, a header per projection with its viewport
// and matrices, a header per draw call. Hovering a header highlights the calls
// under it; a revealed selection opens the path to its call and closes the rest.
#include <cstdint>
#include <string>

#include "renderer/frame/debugger.h"
#include "renderer/frame/fixed_rect.h"
#include "renderer/presets/draw_call_inspector.h"

namespace VE64 {

struct Workload;
struct RSPViewport;
struct TransformGroup;

// A label, then the text on the same line.
void codeLine(const char* label, const std::string& text);
// "0x%08X (POS %u ROT %u ...)": a matrix group's id and switches.
std::string transformGroupLine(const TransformGroup& group);

std::string flushReasonText(int32_t reason);
// "G_IM_FMT_RGBA" ... or "Unknown (n)"; "G_IM_SIZ_4b" ... or "Unknown (n)".
std::string formatText(int32_t format);
std::string sizeText(int32_t size);
std::string framebufferPairLabel(uint32_t pair);
// "Perspective #j" ... "Unknown #j".
std::string projectionLabel(uint32_t type, uint32_t projection);
// The viewport's rectangle in 10.2 fixed point from its scale, translation and
// four clip ratios, halves rounded away from zero, left <= right and top <= bottom.
FixedRect viewportRectangle(const RSPViewport& viewport, const int16_t clipRatios[4]);

// The hovered-call colour on that call; indices outside the workload change nothing.
void highlightDrawCall(Workload& workload, const CallIndices& call);
// Step 18 of the debugger panel, inside its child region; each open call header
// shows the draw-call inspector.
void drawFrameTree(DebuggerRecord& debugger, Workload& workload, const DrawCallInspectorLinks& links = {});

}  // namespace VE64
