/*
 * Finds what lies under a point by walking framebuffer pairs, projections and calls in drawing
 * order and noting a hit with a depth for a call that covers it. Rectangles are compared in
 * quarter pixels; triangles go through depthAt, with vertices from the indexed screen positions or
 * from the raw triangle table. Sorting the hits by depth then gives the list that
 * pickCallsAtCursor hands to the debugger.
 */
#include "renderer/presets/call_picking.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "renderer/frame/workload.h"

namespace VE64 {

namespace {

struct Hit {
    CallIndices call;
    float depth;
};

struct Vertex {
    float x, y, z;
};

// The depth at P inside triangle ABC, or nothing outside it, on a zero area or
// outside 0..1.
bool depthAt(const Vertex& a, const Vertex& b, const Vertex& c, float px, float py, float& depth) {
    const double e1x = double(b.x) - a.x, e1y = double(b.y) - a.y;
    const double e2x = double(c.x) - a.x, e2y = double(c.y) - a.y;
    // Twice the signed area. Either winding works, as u and v are divided by the same sign. With A
    // (0,0), B (4,0), C (0,4) it is 16, and P (1,1) gives u = v = 0.25.
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double qx = double(px) - a.x, qy = double(py) - a.y;
    const double u = (qx * e2y - e2x * qy) / det;
    const double v = (e1x * qy - qx * e1y) / det;
    // Written as a negated test so that a NaN fails it; points on an edge count as inside.
    if (!(u >= 0.0 && v >= 0.0 && u + v <= 1.0)) return false;
    const double z = double(a.z) + (double(b.z) - a.z) * u + (double(c.z) - a.z) * v;
    if (!(z >= 0.0 && z <= 1.0)) return false;
    depth = float(z);
    return true;
}

}  // namespace

std::vector<CallIndices> callsAtPoint(const Workload& w, float x, float y) {
    const auto quarter = [](float v) {
        const double q = double(v) * 4.0;
        // Clamped before llround, whose result is unspecified out of range; NaN becomes 0. An x of
        // 10.3 gives 41.2, then 41.
        if (!(q > -2147483648.0)) return q != q ? int64_t(0) : int64_t(INT32_MIN);
        return q >= 2147483647.0 ? int64_t(INT32_MAX) : int64_t(std::llround(q));
    };
    const int64_t qx = quarter(x), qy = quarter(y);
    const DrawData& d = w.drawData;
    uint32_t total = 0;
    for (const FramebufferPair& pair : w.pairs)
        for (const Projection& projection : pair.projections) total += uint32_t(projection.drawCalls.size());
    std::vector<Hit> hits;
    uint32_t counter = 0;
    uint64_t rawCursor = 0;  // raw triangle vertices are laid out call after call
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        const FramebufferPair& pair = w.pairs[p];
        for (uint32_t j = 0; j < pair.projections.size(); ++j) {
            const Projection& projection = pair.projections[j];
            const bool raw = projection.type == Projection::kRectangle || projection.type == Projection::kTriangle;
            for (uint32_t k = 0; k < projection.drawCalls.size(); ++k, ++counter) {
                const DrawCall& call = projection.drawCalls[k];
                // Rectangles use up raw vertices too, so the cursor moves on before their early
                // continue. After a first raw call of 2 triangles, the next starts at 6.
                const uint64_t rawStart = rawCursor;
                if (raw) rawCursor += 3ull * call.triangleCount;
                if (projection.type == Projection::kRectangle) {
                    const FixedRect& r = call.rect;
                    // Reversed rectangles never match. The depth falls with drawing order: of four
                    // calls, the first gets 1.0 and the last 0.25.
                    if (r.lrx >= r.ulx && r.lry >= r.uly && r.ulx <= qx && qx <= r.lrx && r.uly <= qy && qy <= r.lry)
                        hits.push_back({{p, j, k}, 1.0f - float(counter) / float(std::max<uint32_t>(total, 1))});
                    continue;
                }
                for (uint32_t t = 0; t < call.triangleCount; ++t) {
                    Vertex v[3];
                    bool inside = true;
                    for (uint32_t n = 0; n < 3 && inside; ++n) {
                        const float* position = nullptr;
                        if (projection.usesTransforms()) {
                            // Added up in 64 bits, so a large start cannot wrap round and pass the
                            // size check.
                            const uint64_t f = uint64_t(call.faceStart) + 3ull * t + n;
                            if (f < d.faceIndices.size() && 4ull * d.faceIndices[f] + 3 < d.posScreen.size())
                                position = &d.posScreen[4 * size_t(d.faceIndices[f])];
                        } else {
                            const uint64_t index = rawStart + 3ull * t + n;
                            if (4 * index + 3 < d.triPosFloats.size()) position = &d.triPosFloats[4 * size_t(index)];
                        }
                        inside = position != nullptr;  // indices past their tables: no triangle
                        if (inside) v[n] = {position[0], position[1], position[2]};
                    }
                    float depth = 0.0f;
                    if (inside && depthAt(v[0], v[1], v[2], x, y, depth)) {
                        hits.push_back({{p, j, k}, depth});
                        break;
                    }
                }
            }
        }
    }
    // Stable, so hits of equal depth keep their drawing order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth < b.depth; });
    std::vector<CallIndices> calls;
    for (const Hit& h : hits) {
        if (std::find(calls.begin(), calls.end(), h.call) == calls.end()) calls.push_back(h.call);
    }
    return calls;
}

void pickCallsAtCursor(DebuggerRecord& debugger, const Workload& workload, float x, float y) {
    std::vector<CallIndices> calls = callsAtPoint(workload, x, y);
    if (calls.empty()) return;
    debugger.callIndicesUnderCursor = std::move(calls);
    // ImGui resolves this name against the current ID stack, so the popup must be begun at the
    // same level.
    ImGui::OpenPopup("##popupCallindices");
}

}  // namespace VE64
