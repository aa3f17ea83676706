// The context's construction, stacks, layers, ids and the handle rules every
// gizmo shares.
#include "renderer/presets/gizmo/gizmo_context.h"

#include <limits>

namespace VE64 {

namespace {

// Sets up one process-wide gizmo context and keeps the state that drawing and handle picking
// share. Pushing a layer id selects the slot that later vertices and text go to, while the sorting
// flag picks between two sets of vertex lists. Handle ids are hashes seeded from the id stack, and
// hover tests compare depths so that the nearest handle wins.
GizmoContext defaultContext;

}  // namespace

GizmoContext* currentGizmoContext = &defaultContext;

GizmoAppData::GizmoAppData() {
    const float inf = std::numeric_limits<float>::infinity();
    for (GizmoVec4& p : frustumPlanes) p = {inf, inf, inf, inf};
}

// Gives each stack a base entry, since the getters read the top without checking for empty. Pops
// must therefore stay paired with pushes.
GizmoContext::GizmoContext() {
    pushMatrix(GizmoMat4());
    pushColor(0xFFFFFFFFu);
    pushAlpha(1.0f);
    pushSize(1.0f);
    pushSorting(false);
    pushLayerId(0);
    pushId(0x811C9DC5u);
}

GizmoContext::~GizmoContext() {
    for (auto& set : vertexLists) {
        // The arrays release only their pointer storage, so the lists they point to are deleted
        // here.
        for (uint32_t i = set.size; i-- > 0;) delete set[i];
    }
    for (uint32_t i = textLists.size; i-- > 0;) delete textLists[i];
}

void GizmoContext::pushSorting(bool on) {
    sortingEnabled = on ? 1u : 0u;
    sortingStack.push(uint8_t(sortingEnabled));
}

bool GizmoContext::popSorting() {
    sortingStack.pop();
    sortingEnabled = sortingStack.back();
    return sortingEnabled != 0;
}

void GizmoContext::setSorting(bool on) {
    sortingEnabled = on ? 1u : 0u;
    sortingStack.back() = uint8_t(sortingEnabled);
}

int32_t GizmoContext::findLayer(uint32_t id) const {
    for (uint32_t i = 0; i < layerIds.size; ++i) {
        if (layerIds[i] == id) return int32_t(i);
    }
    return -1;
}

void GizmoContext::pushLayerId(uint32_t id) {
    int32_t index = findLayer(id);
    // A new id takes the next index and adds three vertex lists to both sets, keeping index * 3
    // valid; a known id reuses its lists.
    if (index < 0) {
        index = int32_t(layerIds.size);
        layerIds.push(id);
        for (auto& set : vertexLists) {
            for (int t = 0; t < 3; ++t) set.push(new GizmoArray<GizmoVertex>());
        }
        textLists.push(new GizmoArray<GizmoTextRecord>());
    }
    layerIdStack.push(id);
    layerIndex = uint32_t(index);
}

void GizmoContext::popLayerId() {
    layerIdStack.pop();
    layerIndex = uint32_t(findLayer(layerIdStack.back()));
}

GizmoArray<GizmoVertex>& GizmoContext::currentVertexList() {
    // Layer index 1 with lines gives 1 * 3 + 1 = 4. The type must be below 3, or the index runs
    // into the next layer's lists.
    return *vertexLists[sortingEnabled][layerIndex * 3 + primitiveType];
}

bool GizmoContext::tryHover(uint32_t id, float depth, bool hit) {
    // On equal depth the earlier handle keeps the hover, and a NaN depth is rejected.
    if (activeHandle != 0 || !hit || !(depth < hoverDepth) || selectHeld()) return false;
    hoverHandle = id;
    hoverGizmo = currentGizmo;
    hoverDepth = depth;
    return true;
}

void GizmoContext::clearHandles() {
    activeHandle = 0;
    hoverHandle = 0;
    hoverGizmo = 0;
    hoverDepth = FLT_MAX;
}

GizmoVec3 GizmoContext::viewVector(GizmoVec3 origin) const {
    return appData.orthographic ? appData.cameraForward : normalise(appData.cameraPosition - origin);
}

uint32_t hashGizmoBytes(const void* data, uint32_t length, uint32_t seed) {
    // Every caller hashes at least one byte; a length of 0 reads nothing.
    const auto* bytes = static_cast<const int8_t*>(data);
    uint32_t h = seed;
    // Sign extension makes byte 0x80 mix in as 0xFFFFFF80, so an unsigned read would change the
    // ids.
    for (uint32_t i = 0; i < length; ++i) h = (h ^ uint32_t(int32_t(bytes[i]))) * 16777619u;
    return h;
}

uint32_t makeGizmoId(const char* text) {
    uint32_t h = currentGizmoContext->getId();
    for (const char* p = text; *p != '\0'; ++p) h = (h ^ uint32_t(int32_t(int8_t(*p)))) * 16777619u;
    return h;
}

uint32_t makeGizmoIdFromPointer(const void* pointer) {
    // Hashes the address itself, not what it points to.
    return hashGizmoBytes(&pointer, sizeof pointer, currentGizmoContext->getId());
}

uint32_t makeGizmoIdFromInt(int32_t value) { return hashGizmoBytes(&value, sizeof value, currentGizmoContext->getId()); }

}  // namespace VE64
