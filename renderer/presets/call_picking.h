#pragma once
// Which draw calls of a workload cover a point of the game image: rectangles by
// their quarter-pixel rectangle (edges included, a later one nearer), triangles by
// the depth interpolated at the point (0..1 inclusive; the first triangle of a
// call that hits decides). Nearest first, each call once.
#include <vector>

#include "renderer/frame/debugger.h"

namespace VE64 {

struct Workload;

// The calls under (x, y) in native pixels; empty when none.
std::vector<CallIndices> callsAtPoint(const Workload& workload, float x, float y);
// The right click's pick: the debugger's list replaced and the call popup opened
// when something was hit; nothing changes when nothing was (inside a GUI frame).
void pickCallsAtCursor(DebuggerRecord& debugger, const Workload& workload, float x, float y);

}  // namespace VE64
