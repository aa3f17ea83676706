// A gizmo frame: its start (lists emptied, keys latched, cull planes gathered,
// mode keys applied), its end (draw lists of the unsorted set, then the sorted
// set back to front in runs), the draw handler, merging another context's
// output, frustum visibility and the counts.
#include <algorithm>
#include <cmath>

#include "renderer/presets/gizmo/gizmo_context.h"

namespace VE64 {

namespace {

// Indexed by the stored type, so this order must match the type values: a triangle takes three
// vertices, a line two, a point one.
constexpr uint32_t kVerticesPer[3] = {3, 2, 1};

// The key is a squared distance from the eye. The pointer leads into the list being sorted, so it
// holds only until sortPrimitives swaps that list for the rebuilt one; the merge after it reads
// nothing but keys.
struct SortEntry {
    float key;
    const GizmoVertex* first;
};

// One scratch array per primitive type, made on first use and reused by every sort.
GizmoArray<SortEntry>& scratch(uint32_t type) {
    // These arrays are shared by all contexts, so only one sort may run at a time.
    static GizmoArray<SortEntry> arrays[3];
    return arrays[type];
}

// Farthest first. A NaN key goes last, so the order stays total and the sort
// never reads outside its range.
bool fartherFirst(const SortEntry& a, const SortEntry& b) {
    if (std::isnan(a.key)) return false;
    if (std::isnan(b.key)) return true;
    return a.key > b.key;
}

}  // namespace

void GizmoContext::beginFrame() {
    primitiveMode = uint32_t(GizmoPrimitiveMode::None);
    primitiveType = GizmoNoPrimitive;
    for (auto& set : vertexLists) {
        // The lists themselves stay, since their index (layer times 3 plus type) has to keep
        // matching layerIds; only their contents go.
        for (uint32_t i = 0; i < set.size; ++i) set[i]->clear();
    }
    drawLists.clear();
    for (uint32_t i = 0; i < textLists.size; ++i) textLists[i]->clear();
    textDrawLists.clear();
    textBuffer.clear();
    sorted = false;

    appData.cameraForward = normalise(appData.cameraForward);

    for (uint32_t k = 0; k < GizmoKeyCount; ++k) {
        // The old state must be saved before the new one is read, as a press is the difference
        // between the two.
        keyWasDown[k] = keyDown[k];
        keyDown[k] = appData.keyStates[k];
    }

    cullPlaneCount = 0;
    for (int i = 0; i < 6; ++i) {
        // Plane 0 is the near plane, which does not cull in an orthographic view.
        if (i == 0 && appData.orthographic) continue;
        // A projection without a far limit makes setFrustumFromMatrix divide by a zero-length
        // normal, which leaves w infinite. Such a plane is dropped here, so the visibility tests
        // loop over cullPlaneCount planes and not over six.
        if (std::isinf(appData.frustumPlanes[i].w)) continue;
        cullPlanes[cullPlaneCount++] = appData.frustumPlanes[i];
    }

    // True only in the frame the key goes down, so holding a key does not switch again. If several
    // mode keys go down together, translation wins over rotation and rotation over scale, while
    // the local toggle is tested on its own.
    const auto pressed = [&](GizmoKey k) { return keyDown[k] && !keyWasDown[k]; };
    if (pressed(GizmoKeyTranslationMode)) {
        mode = GizmoMode::Translation;
        clearHandles();
    } else if (pressed(GizmoKeyRotationMode)) {
        mode = GizmoMode::Rotation;
        clearHandles();
    } else if (pressed(GizmoKeyScaleMode)) {
        mode = GizmoMode::Scale;
        clearHandles();
    }
    if (pressed(GizmoKeyToggleLocal)) {
        localSpace = !localSpace;
        clearHandles();
    }
}

// The draw lists hold pointers into the vertex lists and the text buffer, not copies, so nothing
// may be added to those between this call and the use of the lists.
void GizmoContext::endFrame() {
    for (uint32_t i = 0; i < vertexLists[0].size; ++i) {
        const GizmoArray<GizmoVertex>& list = *vertexLists[0][i];
        if (list.empty()) continue;
        // Each layer owns three neighbouring lists, one per type: list 7 belongs to layer 7 / 3 =
        // 2 and holds type 7 % 3 = 1.
        drawLists.push({layerIds[i / 3], i % 3, list.data, list.size});
    }
    if (!sorted) sortPrimitives();
    for (uint32_t i = 0; i < layerIds.size; ++i) {
        const GizmoArray<GizmoTextRecord>& texts = *textLists[i];
        if (texts.empty()) continue;
        textDrawLists.push({layerIds[i], texts.data, texts.size, textBuffer.data});
    }
}

// Works layer by layer: each type's list is first put in far-to-near order by itself, then the
// three orders are merged into draw lists that switch type only where depth asks for it.
void GizmoContext::sortPrimitives() {
    const GizmoVec3 eye = appData.cameraPosition;
    for (uint32_t layer = 0; layer < layerIds.size; ++layer) {
        for (uint32_t t = 0; t < 3; ++t) {
            GizmoArray<SortEntry>& entries = scratch(t);
            // Cleared before the empty test, because the merge below reads all three arrays and
            // would otherwise see entries of the previous layer.
            entries.clear();
            GizmoArray<GizmoVertex>& list = *vertexLists[1][layer * 3 + t];
            if (list.empty()) continue;
            const uint32_t v = kVerticesPer[t], count = list.size / v;
            entries.reserve(count);
            for (uint32_t p = 0; p < count; ++p) {
                const GizmoVertex* first = list.data + p * v;
                float sum = 0.0f;
                for (uint32_t k = 0; k < v; ++k) sum += lengthSquared(first[k].position - eye);
                // The mean squared distance over the vertices, so that triangles, lines and points
                // compare on one scale. Squares keep the order of the distances without a root.
                const float key = t == GizmoTriangles ? sum / 3.0f : (t == GizmoLines ? sum * 0.5f : sum);
                entries.push({key, first});
            }
            std::sort(entries.data, entries.data + entries.size, fartherFirst);
            GizmoArray<GizmoVertex> rebuilt;
            rebuilt.reserve(list.size);
            // Moves whole primitives into sorted order, so any run of entries is also one
            // contiguous stretch of vertices that a single draw list can cover.
            for (uint32_t e = 0; e < entries.size; ++e) rebuilt.append(entries[e].first, v);
            list.swap(rebuilt);
        }

        // Merge the three sorted sequences into runs.
        uint32_t cursor[3] = {0, 0, 0};
        const auto exhausted = [&](uint32_t t) { return cursor[t] >= scratch(t).size; };
        uint32_t current = GizmoTriangles;
        bool newList = true;
        while (!exhausted(0) || !exhausted(1) || !exhausted(2)) {
            // The first type with entries left from the current one on, replaced by
            // a following type only for a strictly greater key.
            uint32_t first = current;
            while (exhausted(first)) first = (first + 1) % 3;
            uint32_t candidate = first;
            for (uint32_t step = 1; step < 3; ++step) {
                const uint32_t other = (first + step) % 3;
                if (exhausted(other)) continue;
                if (scratch(other)[cursor[other]].key > scratch(candidate)[cursor[candidate]].key) candidate = other;
            }
            const uint32_t v = kVerticesPer[candidate];
            const GizmoArray<GizmoVertex>& list = *vertexLists[1][layer * 3 + candidate];
            // The flag forces a new list at each layer's start. Without it, the first sorted
            // primitive could extend a list endFrame made from the unsorted set with the same
            // layer and type, whose vertices lie in another array.
            if (newList || drawLists.empty() || drawLists.back().layerId != layerIds[layer] ||
                drawLists.back().primitiveType != candidate) {
                drawLists.push({layerIds[layer], candidate, list.data + cursor[candidate] * v, 0});
            }
            drawLists.back().vertexCount += v;
            ++cursor[candidate];
            current = candidate;
            newList = false;
        }
    }
    sorted = true;
}

// Ends the frame itself if no draw list exists yet. Only vertex lists go to the handler; text
// lists are left in textDrawLists.
void GizmoContext::draw() {
    if (drawLists.empty()) endFrame();
    if (drawLists.empty()) return;
    // Without a handler there is nobody to hand the lists to.
    if (appData.drawHandler == nullptr) return;
    for (uint32_t i = 0; i < drawLists.size; ++i) appData.drawHandler(&drawLists[i]);
}

void GizmoContext::merge(const GizmoContext& other) {
    for (uint32_t i = 0; i < other.layerIds.size; ++i) {
        // Pushing and popping at once registers the layer without leaving it current, so the
        // findLayer calls below have an entry to find.
        pushLayerId(other.layerIds[i]);
        popLayerId();
    }
    for (int set = 0; set < 2; ++set) {
        for (uint32_t i = 0; i < other.vertexLists[set].size; ++i) {
            const GizmoArray<GizmoVertex>& from = *other.vertexLists[set][i];
            const uint32_t layer = uint32_t(findLayer(other.layerIds[i / 3]));
            vertexLists[set][layer * 3 + i % 3]->append(from.data, from.size);
        }
    }
    for (uint32_t i = 0; i < other.layerIds.size; ++i) {
        // Offsets in the other context count from the start of its own buffer, so they move by the
        // size this buffer had before the append: offset 4 behind 10 existing characters becomes
        // 14.
        const uint32_t base = textBuffer.size;
        textBuffer.append(other.textBuffer.data, other.textBuffer.size);
        GizmoArray<GizmoTextRecord>& to = *textLists[uint32_t(findLayer(other.layerIds[i]))];
        const GizmoArray<GizmoTextRecord>& from = *other.textLists[i];
        for (uint32_t r = 0; r < from.size; ++r) {
            GizmoTextRecord record = from[r];
            record.offset += base;
            to.push(record);
        }
    }
}

// Each plane is a sum or difference of the matrix's rows, scaled to a unit normal that points
// inwards. The fourth part is negated, so the signed distance of a point is dot(normal, point) -
// w, the form the visibility tests use.
void GizmoAppData::setFrustumFromMatrix(const GizmoMat4& m, bool depthMinusOneToOne) {
    const GizmoVec4 r0 = m.row(0), r1 = m.row(1), r2 = m.row(2), r3 = m.row(3);
    const auto plane = [](GizmoVec4 a, GizmoVec4 b, float sign) {
        const GizmoVec4 c{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
        const float k = 1.0f / std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        return GizmoVec4{c.x * k, c.y * k, c.z * k, -c.w * k};
    };
    // The near limit is z >= -w for a depth range from -1 to 1, giving row 3 plus row 2, and z >=
    // 0 otherwise, where row 2 alone is the plane.
    frustumPlanes[0] = depthMinusOneToOne ? plane(r3, r2, 1.0f) : plane(r2, r2, 0.0f);
    frustumPlanes[1] = plane(r3, r2, -1.0f);
    frustumPlanes[2] = plane(r3, r1, -1.0f);
    frustumPlanes[3] = plane(r3, r0, -1.0f);
    frustumPlanes[4] = plane(r3, r1, 1.0f);
    frustumPlanes[5] = plane(r3, r0, 1.0f);
}

bool GizmoContext::isSphereVisible(GizmoVec3 centre, float radius) const {
    for (int32_t i = 0; i < cullPlaneCount; ++i) {
        const GizmoVec4& p = cullPlanes[i];
        // Rejected only when wholly behind one plane: with radius 2, a distance of -3 fails and -2
        // still passes.
        if (dot({p.x, p.y, p.z}, centre) - p.w < -radius) return false;
    }
    return true;
}

bool GizmoContext::isBoxVisible(GizmoVec3 lo, GizmoVec3 hi) const {
    for (int32_t i = 0; i < cullPlaneCount; ++i) {
        const GizmoVec4& p = cullPlanes[i];
        // The distance along the normal of the box corner farthest inside, picked axis by axis. If
        // even that corner is behind the plane, the whole box is.
        const float e = std::max(p.x * lo.x, p.x * hi.x) + std::max(p.y * lo.y, p.y * hi.y) +
                        std::max(p.z * lo.z, p.z * hi.z);
        if (p.w > e) return false;
    }
    return true;
}

bool GizmoContext::isPrimitiveVisible(const GizmoVertex* first, uint32_t type) const {
    const uint32_t count = type < 3 ? kVerticesPer[type] : 1;
    for (int32_t i = 0; i < cullPlaneCount; ++i) {
        const GizmoVec4& p = cullPlanes[i];
        bool passed = false;
        for (uint32_t k = 0; k < count && !passed; ++k) {
            // Points and lines have a size in pixels, so their vertices get a margin of that size
            // in world units; triangles get none.
            const float radius = type == GizmoTriangles ? 0.0f : worldSizeFromPixels(first[k].position, first[k].size);
            passed = dot({p.x, p.y, p.z}, first[k].position) - p.w > -radius;
        }
        // One plane with all vertices behind it is enough to reject. A primitive whose vertices
        // lie behind different planes is kept, even if it misses the view.
        if (!passed) return false;
    }
    return true;
}

uint32_t GizmoContext::primitiveCount(uint32_t type) const {
    // Also guards the array indexing below against GizmoNoPrimitive and larger values.
    if (type > 2) return 0;
    uint32_t vertices = 0;
    for (const auto& set : vertexLists) {
        for (uint32_t layer = 0; layer < layerIds.size; ++layer) vertices += set[layer * 3 + type]->size;
    }
    return vertices / kVerticesPer[type];
}

uint32_t GizmoContext::textCount() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < textLists.size; ++i) n += textLists[i]->size;
    return n;
}

}  // namespace VE64
