/*
 * Describes which part of each draw-data array goes into which GPU buffer, and grows the buffers
 * that passes write to. `drawBufferUploads` and `transformUploads` only build lists of requests
 * through `request`; no data is copied here. The output buffers are separate from these lists:
 * `ensureOutputBuffer` creates them on the worker's device at the size `outputBufferCapacity`
 * works out.
 */
#include "renderer/frame/draw_upload.h"

#include "renderer/base/render_worker.h"

namespace VE64 {
namespace {


// The request refers to the array's storage and to `target` without owning either, so both must
// stay in place, and the array must not reallocate, until the upload has been carried out.
template <class Array>
BufferUpload request(const Array& array, const DrawRanges& ranges, DrawRangeId range, uint64_t stride,
                     uint32_t flags, std::vector<uint32_t> formats, BufferPair& target) {
    const DrawRange& r = ranges[static_cast<uint32_t>(range)];
    BufferUpload upload;
    upload.data = array.data();
    upload.start = r.start;
    upload.end = r.end;
    upload.stride = stride;
    upload.bufferFlags = flags;
    upload.viewFormats = std::move(formats);
    upload.target = &target;
    return upload;
}

uint32_t format(rhi::RenderFormat f) { return static_cast<uint32_t>(f); }

}  // namespace

std::vector<BufferUpload> drawBufferUploads(const DrawData& d, const DrawRanges& r, DrawBuffers& b, bool raytracing) {
    using rhi::RenderFormat;
    namespace F = rhi::RenderBufferFlag;
    const uint32_t formatted = F::FORMATTED;
    const uint32_t indexed = F::FORMATTED | F::STORAGE;
    const std::vector<uint32_t> r32f{format(RenderFormat::R32_FLOAT)};
    const std::vector<uint32_t> r16u{format(RenderFormat::R16_UINT)};
    const std::vector<uint32_t> r8u{format(RenderFormat::R8_UINT)};
    using R = DrawRangeId;
    std::vector<BufferUpload> list;
    list.reserve(23);
    list.push_back(request(d.posFloats, r, R::posFloats, 4, formatted, r32f, b[0]));
    list.push_back(request(d.velFloats, r, R::velFloats, 4, formatted, r32f, b[1]));
    list.push_back(request(d.tcFloats, r, R::tcFloats, 4, formatted, r32f, b[2]));
    list.push_back(request(d.tcVelFloats, r, R::tcVelFloats, 4, formatted, r32f, b[3]));
    // Two views of the same bytes, since normals are signed and colours unsigned: 0xFF reads as
    // 255 through the first and as -1 through the second.
    list.push_back(request(d.normColBytes, r, R::normColBytes, 1, indexed,
                           {format(RenderFormat::R8_UINT), format(RenderFormat::R8_SINT)}, b[4]));
    list.push_back(request(d.viewProjIndices, r, R::viewProjIndices, 2, indexed, r16u, b[5]));
    list.push_back(request(d.worldIndices, r, R::worldIndices, 2, indexed, r16u, b[6]));
    list.push_back(request(d.fogIndices, r, R::fogIndices, 2, indexed, r16u, b[7]));
    list.push_back(request(d.lightIndices, r, R::lightIndices, 2, indexed, r16u, b[8]));
    list.push_back(request(d.lightCounts, r, R::lightCounts, 1, indexed, r8u, b[9]));
    list.push_back(request(d.lookAtIndices, r, R::lookAtIndices, 2, indexed, r16u, b[10]));
    // Faces serve as an index buffer and as shader storage; the acceleration-structure use is
    // added only when raytracing is on.
    const uint32_t faceFlags = F::INDEX | F::STORAGE | (raytracing ? uint32_t(F::ACCELERATION_STRUCTURE_INPUT) : 0u);
    list.push_back(request(d.faceIndices, r, R::faceIndices, 4, faceFlags, {}, b[11]));
    list.push_back(request(d.modifyPosUints, r, R::modifyPosUints, 4, formatted, {format(RenderFormat::R32_UINT)},
                           b[12]));
    list.push_back(request(d.rdpParams, r, R::rdpParams, sizeof(RDPParams), F::STORAGE, {}, b[13]));
    // The `b` index is the buffer's fixed slot, not the position in the list: this is entry 14,
    // counted from 0, but slot 16. Slots 14, 15, 18, 25 and 26 get no upload here, and 23 and 24
    // are left to `transformUploads`.
    list.push_back(request(d.renderParams, r, R::renderParams, sizeof(RenderParams), F::STORAGE, {}, b[16]));
    list.push_back(request(d.rdpTiles, r, R::rdpTiles, sizeof(RDPTile), F::STORAGE, {}, b[17]));
    list.push_back(request(d.rspViewports, r, R::rspViewports, sizeof(RSPViewport), F::STORAGE, {}, b[19]));
    list.push_back(request(d.rspFogs, r, R::rspFogs, sizeof(RSPFog), F::STORAGE, {}, b[20]));
    list.push_back(request(d.rspLights, r, R::rspLights, sizeof(RSPLight), F::STORAGE, {}, b[21]));
    list.push_back(request(d.rspLookAts, r, R::rspLookAts, sizeof(RSPLookAt), F::STORAGE, {}, b[22]));
    // The stride is a single float, so the range counts floats, not vertices.
    list.push_back(request(d.triPosFloats, r, R::triPosFloats, 4, F::VERTEX, {}, b[27]));
    list.push_back(request(d.triTcFloats, r, R::triTcFloats, 4, F::VERTEX, {}, b[28]));
    list.push_back(request(d.triColorFloats, r, R::triColorFloats, 4, F::VERTEX, {}, b[29]));
    return list;
}

std::vector<BufferUpload> transformUploads(const DrawData& d, const DrawRanges& r, DrawBuffers& b) {
    namespace F = rhi::RenderBufferFlag;
    std::vector<BufferUpload> list;
    list.push_back(request(d.viewProjTransforms, r, DrawRangeId::viewProjTransforms, sizeof(Matrix4), F::STORAGE, {},
                           b[DrawBufferIndex::viewProjTransforms]));
    list.push_back(request(d.worldTransforms, r, DrawRangeId::worldTransforms, sizeof(Matrix4), F::STORAGE, {},
                           b[DrawBufferIndex::worldTransforms]));
    return list;
}

// Adding 255 and clearing the low eight bits rounds up to 256: 1000 bytes become 1500, then 1755,
// then 1536. A size of 0 gives 0.
uint64_t outputBufferCapacity(uint64_t size) { return ((3 * size / 2) + 255) & ~uint64_t(255); }

void ensureOutputBuffer(RenderWorker* worker, OutputBuffer& output, uint64_t size, uint32_t flags) {
    // A size of 0 also returns here, so a buffer that was never needed stays null.
    if (output.capacity >= size) return;
    namespace F = rhi::RenderBufferFlag;
    const uint64_t capacity = outputBufferCapacity(size);
    // The old buffer is released before its replacement is created and its contents are not
    // carried over; pointers to it taken earlier are invalid from here on.
    output.buffer.reset();
    output.buffer = worker->device->createBuffer(
        {capacity, rhi::RenderHeapType::DEFAULT, flags | F::STORAGE | F::UNORDERED_ACCESS, false});
    // A failed creation records capacity 0, so the next call with a non-zero size tries again.
    output.capacity = output.buffer != nullptr ? capacity : 0;
    output.produced = 0;
}

}  // namespace VE64
