#include "renderer/frame/workload.h"

namespace VE64 {

uint32_t FramebufferPair::addProjection(uint32_t index, uint32_t type) {
    Projection& projection = projections.emplace_back();
    projection.index = index;
    projection.type = type;
    return static_cast<uint32_t>(projections.size() - 1);
}

void FramebufferPair::addDrawCall(const DrawCall& call) {
    if (projections.empty()) addProjection(0, 0);
    projections.back().drawCalls.push_back(call);
    ++drawCallCount;
    const uint32_t l = call.otherModeL();
    const uint32_t cycleType = (call.otherModeH() >> 20) & 3;
    depthCompare |= (l & 0x10) != 0;
    depthUpdate |= (l & 0x20) != 0;
    fillOnly = fillOnly && cycleType == 3 && projections.back().type == 3;
    ++cycleTypeCounters[cycleType];
}

void DrawData::clear() {
    // Cleared, not freed: the next workload reuses the capacity.
    for (auto* v : {&positions, &positionDeltas, &texcoords, &texcoordDeltas, &clipPositions, &screenPositions})
        v->clear();
    for (auto* v : {&projectionIndices, &worldTransformIndices, &fogIndices, &lightIndices, &lookAtIndices})
        v->clear();
    for (auto* v : {&fogs, &lookAts}) v->clear();
    viewportOrigins.clear();
    for (auto* v : {&triIndices, &modifyPositions, &worldTransformSegmentedAddresses, &worldTransformPhysicalAddresses,
                    &worldTransformVertexIndices, &messageLoadOperations})
        v->clear();
    colors.clear();
    lightCounts.clear();
    worldTransforms.clear();
    viewTransforms.clear();
    projTransforms.clear();
    viewProjTransforms.clear();
    viewportTransforms.clear();
    clipRatios.clear();
    lights.clear();
    messages.clear();
    rawPositions.clear();
    rawTexcoords.clear();
    rawColors.clear();
    loadOperations.clear();
    transformsByAddress.clear();
    projectionGroupIndices.clear();
    worldTransformGroupIndices.clear();
    transformGroupBytes.clear();
}

FramebufferPair& Workload::currentPair() {
    if (pairs.empty()) pairs.emplace_back();
    return pairs.back();
}

bool Workload::addFramebufferPair(uint32_t colorAddress, uint8_t fmt, uint8_t siz, uint16_t width,
                                  uint32_t depthAddress) {
    const bool reuse = !pairs.empty() && pairs.back().isEmpty() && closedPairCount < pairs.size();
    FramebufferPair& pair = reuse ? pairs.back() : pairs.emplace_back();
    if (reuse) {
        // Keep what is waiting for the next close: uploads and discards.
        std::vector<uint32_t> discards = std::move(pair.discards);
        std::vector<FramebufferUpload> uploads = std::move(pair.uploads);
        pair = FramebufferPair();
        pair.discards = std::move(discards);
        pair.uploads = std::move(uploads);
    }
    pair.colorAddress = colorAddress;
    pair.colorFormat = fmt;
    pair.colorSiz = siz;
    pair.colorWidth = width;
    pair.depthAddress = depthAddress;
    return !reuse;
}

void Workload::reset(uint64_t newId) {
    pairs.clear();
    closedPairCount = 0;
    drawCallCounter = 0;
    tiles.clear();
    tileParameters.clear();
    ranges.clear();
    ramStore.reset();
    gatedVertexCount = 0;
    drawData.clear();
    id = newId;
}

}  // namespace VE64
