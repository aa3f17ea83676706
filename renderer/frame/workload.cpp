/*
 * Holds a frame's workload through its life: it is reset, filled with framebuffer pairs and draw
 * data, then uploaded in one or more batches. The draw ranges tie the batches together: each end
 * is taken from the draw data, the uploads read the ranges, and the starts then catch up so the
 * next batch sends only new elements.
 */
#include "renderer/frame/workload.h"

#include "renderer/base/render_worker.h"

namespace VE64 {

FramebufferPair& Workload::currentPair() {
    if (pairs.empty()) pairs.emplace_back();
    return pairs.back();
}

bool Workload::addFramebufferPair(uint32_t colorAddress, uint8_t fmt, uint8_t siz, uint16_t width,
                                  uint32_t depthAddress) {
    // An empty last pair is reused only while it is still open; once closedPairCount reaches the
    // array's size, a new pair is appended.
    const bool reuse = !pairs.empty() && pairs.back().isEmpty() && closedPairCount < pairs.size();
    FramebufferPair& pair = reuse ? pairs.back() : pairs.emplace_back();
    if (reuse) {
        // Discards recorded for it stay: the framebuffers are already gone from
        // the state's manager, and the workload's must drop them too.
        std::vector<uint32_t> discards = std::move(pair.discardedFramebuffers);
        pair.reset();
        pair.discardedFramebuffers = std::move(discards);
    }
    pair.colorAddress = colorAddress;
    pair.colorFormat = fmt;
    pair.colorSiz = siz;
    pair.colorWidth = width;
    pair.depthAddress = depthAddress;
    return !reuse;
}

void Workload::reset() {
    id = 0;
    closedPairCount = 0;
    drawCallCounter = 0;
    gatedVertexCount = 0;
    rawIndexCount = 0;
    storedWeight = 1.0f;
    workloadId = 0;
    presentId = 0;
    paused = false;
    gameRate = 0;
    viewWidth = viewHeight = 0;
    pairLimit = drawCallLimit = -1;
    ranges.clear();
    replacementGroups.clear();
    shaderDescriptions.clear();
    messages.clear();
    renderToRAM = false;
    extendedScale = 1.0f;
    pointLights.clear();
    pointLightsAdded = false;
    cameraOverride = CameraOverride{};
    texcoordWrapPeriod[0] = texcoordWrapPeriod[1] = 8092.0f;
    groupIdTransforms.clear();
    idlessTransforms.clear();
    ramStore.reset();
    pairs.clear();
    drawData.clear();
    // The ranges must go back to zero together with the draw data. Old starts would otherwise lie
    // beyond the new elements, and those would not be sent.
    clearDrawRanges();
    clearOutputCounters();
    clearWorldOutputCounters();
}

void Workload::begin(uint64_t newId) {
    reset();
    id = newId;
}

void Workload::clearDrawRanges() { drawRanges.fill(DrawRange{}); }

void Workload::clearOutputCounters() {
    // Only the write offsets return to 0; the buffers themselves stay allocated.
    for (uint32_t i = 0; i < 3; ++i) outputBuffers[i].produced = 0;
}

void Workload::clearWorldOutputCounters() {
    for (uint32_t i = 3; i < 6; ++i) outputBuffers[i].produced = 0;
}

void Workload::updateDrawRanges() {
    // The start is left alone: with 100 elements uploaded and 40 added since, the range becomes
    // 100 to 140.
    for (uint32_t i = 0; i < kDrawRangeCount; ++i) drawRanges[i].end = drawData.elementCount(DrawRangeId(i));
}

void Workload::markRangesUploaded() {
    for (DrawRange& range : drawRanges) range.start = range.end;
}

void Workload::resizeOutputBuffers(RenderWorker* worker) {
    namespace F = rhi::RenderBufferFlag;
    // Sizes cover all vertices of the workload, not just the new batch, because later batches are
    // written behind earlier ones. For 1000 vertices, buffers 0 to 2 need 16000, 8000 and 16000
    // bytes.
    const uint64_t n = drawData.vertexCount();
    const bool raytracing = worker->device->getCapabilities().raytracing;
    ensureOutputBuffer(worker, outputBuffers[0], 16 * n, F::VERTEX);
    ensureOutputBuffer(worker, outputBuffers[1], 8 * n, F::VERTEX);
    ensureOutputBuffer(worker, outputBuffers[2], 16 * n, F::VERTEX);
    // The acceleration-structure usage is requested only where the device supports raytracing.
    ensureOutputBuffer(worker, outputBuffers[3], 16 * n, raytracing ? uint32_t(F::ACCELERATION_STRUCTURE_INPUT) : 0u);
    ensureOutputBuffer(worker, outputBuffers[4], 16 * n, 0);
    ensureOutputBuffer(worker, outputBuffers[5], 16 * n, 0);
    // The count is widened before the multiplication, so the byte size cannot overflow 32 bits.
    ensureOutputBuffer(worker, outputBuffers[6], 4 * uint64_t{rawIndexCount}, F::INDEX | F::STORAGE);
}

void uploadDrawBuffers(Workload& workload, RenderWorker* worker, BufferUploader* uploader) {
    const bool raytracing = worker->device->getCapabilities().raytracing;
    // Reads the ranges as they stand, so their ends must be updated before this call.
    uploader->submit(worker, drawBufferUploads(workload.drawData, workload.drawRanges, workload.drawBuffers, raytracing));
}

void Workload::uploadDrawData(RenderWorker* worker, BufferUploader* uploader, BufferUploader* transformUploader) {
    // The tiles' texture bindings are filled when the workload is drawn.
    drawData.gpuTiles.resize(drawData.callTileStates.size(), GPUTile{});
    // Comes before both uploads, which take their extent from the ranges.
    updateDrawRanges();
    uploadDrawBuffers(*this, worker, uploader);
    resizeOutputBuffers(worker);
    transformUploader->submit(worker, transformUploads(drawData, drawRanges, drawBuffers));
    // Has to be last: with the starts moved any earlier, the transform upload would see empty
    // ranges.
    markRangesUploaded();
}

}  // namespace VE64
