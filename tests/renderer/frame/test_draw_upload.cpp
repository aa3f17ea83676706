// A workload's draw data: its defaults after a reset, the counted ranges, and the
// upload into the draw buffers, where a second submission sends only what was
// appended since the first (counted in bytes and read back from the GPU).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/workload.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/support/upload_fixture.h"

namespace {

using namespace rhi;
using VE64::DrawData;
using VE64::DrawRange;
using VE64::DrawRangeId;
using VE64::Matrix4;
using VE64::Workload;

// Shared by the fresh and the reset case, so that both are held to the same state. An ASSERT in
// here leaves this helper alone; the calling test carries on after it.
void expectDefaults(const DrawData& d) {
    for (const auto* matrices : {&d.viewTransforms, &d.projTransforms, &d.viewProjTransforms, &d.worldTransforms}) {
        ASSERT_EQ(matrices->size(), 1u);
        EXPECT_EQ(matrices->front(), Matrix4::identity());
    }
    ASSERT_EQ(d.rspViewports.size(), 1u);
    EXPECT_EQ(d.rspViewports[0].scale[0], 1.0f);
    EXPECT_EQ(d.rspViewports[0].scale[2], 1.0f);
    EXPECT_EQ(d.rspViewports[0].translate[1], 0.0f);
    EXPECT_EQ(d.viewportOrigins, std::vector<uint16_t>{0});
    EXPECT_EQ(d.clipRatios, (std::vector<int16_t>{1, 1, -1, -1}));
    ASSERT_EQ(d.transformGroups.size(), 1u);
    EXPECT_EQ(d.transformGroups[0].id, -1);
    EXPECT_EQ(d.transformGroups[0].decompose, 1u);
    EXPECT_EQ(d.transformGroups[0].matchByDrawCall, 1u);
    EXPECT_EQ(d.transformGroups[0].vertexMode, 0u);
    // One zero for each of these arrays, lying beside the identity matrix at index 0, so a lookup
    // with index 0 finds an entry even before anything was added.
    for (const auto* zero : {&d.worldTransformGroups, &d.viewProjTransformGroups, &d.worldTransformSegmentedAddresses,
                             &d.worldTransformPhysicalAddresses, &d.worldTransformVertexStarts})
        EXPECT_EQ(*zero, std::vector<uint32_t>{0});
    EXPECT_EQ(d.vertexCount(), 0u);
    EXPECT_TRUE(d.faceIndices.empty() && d.rdpParams.empty() && d.rspLights.empty() && d.triPosFloats.empty());
}

// Appends n vertices the way the RSP does: every per-vertex array together.
void addVertices(DrawData& d, uint32_t n, float base) {
    // The values run on from base: a second batch given base 100 after a first of 100 vertices
    // continues the same sequence, and a read-back shows at once if an element landed in the wrong
    // place.
    for (uint32_t i = 0; i < n; ++i) {
        const float v = base + static_cast<float>(i);
        d.posFloats.insert(d.posFloats.end(), {v, v + 0.25f, v + 0.5f});
        d.velFloats.insert(d.velFloats.end(), {0.0f, 0.0f, 0.0f});
        d.tcFloats.insert(d.tcFloats.end(), {v, -v});
        d.tcVelFloats.insert(d.tcVelFloats.end(), {0.0f, 0.0f});
        d.normColBytes.insert(d.normColBytes.end(), {1, 2, 3, 4});
        d.viewProjIndices.push_back(0);
        d.fogIndices.push_back(0);
        d.lightIndices.push_back(0);
        d.lightCounts.push_back(0);
        d.lookAtIndices.push_back(0);
        // The transformed and screen positions grow with the vertices too, but they are not in the
        // upload list, so the byte totals worked out below leave them out.
        d.posTransformed.insert(d.posTransformed.end(), {v, v, v, 1.0f});
        d.posScreen.insert(d.posScreen.end(), {v, v, v, 1.0f});
        d.worldIndices.push_back(0);
    }
}

// The bytes a submission of the workload's current ranges sends.
uint64_t pendingBytes(const Workload& w, bool withTransforms) {
    // The starts stay as the last submission left them and the ends move to the present element
    // counts, so this has to be called before uploadDrawData; afterwards the same call gives 0
    // until something is appended.
    VE64::DrawRanges ranges = w.drawRanges;
    for (uint32_t i = 0; i < VE64::kDrawRangeCount; ++i) ranges[i].end = w.drawData.elementCount(DrawRangeId(i));
    // The list needs buffers to name as targets. These are never filled, since only the sizes of
    // the entries are added up.
    VE64::DrawBuffers scratch;
    uint64_t bytes = 0;
    for (const auto& upload : VE64::drawBufferUploads(w.drawData, ranges, scratch, false))
        bytes += (upload.end - upload.start) * upload.stride;
    if (withTransforms)
        for (const auto& upload : VE64::transformUploads(w.drawData, ranges, scratch))
            bytes += (upload.end - upload.start) * upload.stride;
    return bytes;
}

TEST(DrawData, AFreshOrResetWorkloadHoldsOnlyTheIdentityEntries) {
    Workload w;
    expectDefaults(w.drawData);
    for (const DrawRange& r : w.drawRanges) EXPECT_EQ(r, DrawRange{});

    // Dirties each kind of state that begin() has to undo: vertex arrays, a second world matrix,
    // face indices, range starts that are no longer 0, and the raw index count.
    addVertices(w.drawData, 50, 0.0f);
    w.drawData.worldTransforms.push_back(Matrix4::identity());
    w.drawData.faceIndices.assign(30, 1);
    w.updateDrawRanges();
    w.markRangesUploaded();
    w.rawIndexCount = 9;
    // Taken before begin(), to be compared with the capacity after it.
    const size_t posCapacity = w.drawData.posFloats.capacity();
    w.begin(7);
    EXPECT_EQ(w.id, 7u);
    EXPECT_EQ(w.rawIndexCount, 0u);
    EXPECT_EQ(w.storedWeight, 1.0f);
    expectDefaults(w.drawData);
    for (const DrawRange& r : w.drawRanges) EXPECT_EQ(r, DrawRange{});
    EXPECT_EQ(w.drawData.posFloats.capacity(), posCapacity);  // cleared, not freed
}

TEST(DrawData, RangesCountElementsAndStartWhereTheLastSubmissionEnded) {
    Workload w;
    w.updateDrawRanges();
    // No vertices: the default viewport and the four identity matrices still go.
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::rspViewports)], (DrawRange{0, 1}));
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::worldTransforms)], (DrawRange{0, 1}));
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::posFloats)], (DrawRange{0, 0}));
    w.markRangesUploaded();

    // Three vertices make 3 x 3 = 9 position floats, 3 x 4 = 12 colour bytes and 3 world indices:
    // a range counts array elements, whatever their size, not vertices.
    addVertices(w.drawData, 3, 0.0f);
    w.drawData.rspFogs.push_back({2.0f, 3.0f});
    w.updateDrawRanges();
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::posFloats)], (DrawRange{0, 9}));      // floats
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::normColBytes)], (DrawRange{0, 12}));  // bytes
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::worldIndices)], (DrawRange{0, 3}));
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::rspFogs)], (DrawRange{0, 1}));        // records
    EXPECT_EQ(w.drawRanges[size_t(DrawRangeId::rspViewports)], (DrawRange{1, 1}));   // nothing new
}

TEST(DrawData, TheUploadListNamesEachArraysBufferStrideAndViews) {
    Workload w;
    w.updateDrawRanges();
    // Every range told apart: range k runs from 10 k to 10 k + 7.
    for (uint64_t k = 0; k < w.drawRanges.size(); ++k) w.drawRanges[k] = DrawRange{10 * k, 10 * k + 7};
    // The ranges are invented and the arrays nearly empty, which does no harm here because
    // building the list reads no element; it only pairs pointers, ranges and targets.
    const auto list = VE64::drawBufferUploads(w.drawData, w.drawRanges, w.drawBuffers, true);
    struct Row {
        const void* data;
        uint64_t range;
        uint32_t buffer;
        uint64_t stride;
        uint32_t flags;
        std::vector<RenderFormat> views;
    };
    namespace F = RenderBufferFlag;
    using Fm = RenderFormat;
    const auto& d = w.drawData;
    const std::vector<Fm> none, r32f{Fm::R32_FLOAT}, r16u{Fm::R16_UINT};
    const uint32_t fs = F::FORMATTED | F::STORAGE;
    // The columns are array, range number, buffer number, stride in bytes, flags and view formats.
    // Range and buffer numbers agree up to 13 and then part: render parameters are range 15 in
    // buffer 16, tiles range 18 in buffer 17, viewports range 21 in buffer 19.
    const Row rows[] = {
        {d.posFloats.data(), 0, 0, 4, F::FORMATTED, r32f},
        {d.velFloats.data(), 1, 1, 4, F::FORMATTED, r32f},
        {d.tcFloats.data(), 2, 2, 4, F::FORMATTED, r32f},
        {d.tcVelFloats.data(), 3, 3, 4, F::FORMATTED, r32f},
        {d.normColBytes.data(), 4, 4, 1, fs, {Fm::R8_UINT, Fm::R8_SINT}},
        {d.viewProjIndices.data(), 5, 5, 2, fs, r16u},
        {d.worldIndices.data(), 6, 6, 2, fs, r16u},
        {d.fogIndices.data(), 7, 7, 2, fs, r16u},
        {d.lightIndices.data(), 8, 8, 2, fs, r16u},
        {d.lightCounts.data(), 9, 9, 1, fs, {Fm::R8_UINT}},
        {d.lookAtIndices.data(), 10, 10, 2, fs, r16u},
        {d.faceIndices.data(), 11, 11, 4, F::INDEX | F::STORAGE | F::ACCELERATION_STRUCTURE_INPUT, none},
        {d.modifyPosUints.data(), 12, 12, 4, F::FORMATTED, {Fm::R32_UINT}},
        {d.rdpParams.data(), 13, 13, 128, F::STORAGE, none},
        {d.renderParams.data(), 15, 16, 20, F::STORAGE, none},
        {d.rdpTiles.data(), 18, 17, 64, F::STORAGE, none},
        {d.rspViewports.data(), 21, 19, 24, F::STORAGE, none},
        {d.rspFogs.data(), 22, 20, 8, F::STORAGE, none},
        {d.rspLights.data(), 23, 21, 48, F::STORAGE, none},
        {d.rspLookAts.data(), 24, 22, 24, F::STORAGE, none},
        {d.triPosFloats.data(), 26, 27, 4, F::VERTEX, none},
        {d.triTcFloats.data(), 27, 28, 4, F::VERTEX, none},
        {d.triColorFloats.data(), 28, 29, 4, F::VERTEX, none}};
    ASSERT_EQ(list.size(), std::size(rows));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].data, rows[i].data);
        // With the ranges set above, an entry that took its neighbour's range would be off by 10:
        // the tiles, range 18, must run from 180 to 187.
        EXPECT_EQ(list[i].start, 10 * rows[i].range);
        EXPECT_EQ(list[i].end, 10 * rows[i].range + 7);
        EXPECT_EQ(list[i].target, &w.drawBuffers[rows[i].buffer]);
        EXPECT_EQ(list[i].stride, rows[i].stride);
        EXPECT_EQ(list[i].bufferFlags, rows[i].flags);
        // The upload entry keeps its formats as plain integers, hence the conversion before
        // comparing.
        std::vector<uint32_t> views;
        for (Fm f : rows[i].views) views.push_back(static_cast<uint32_t>(f));
        EXPECT_EQ(list[i].viewFormats, views);
    }
    // Without ray tracing the face indices are no acceleration-structure input.
    EXPECT_EQ(VE64::drawBufferUploads(d, w.drawRanges, w.drawBuffers, false)[11].bufferFlags, F::INDEX | F::STORAGE);
}

TEST(DrawData, OutputBuffersGrowByHalfAgainInStepsOf256) {
    // Half is added in whole numbers before rounding up to 256. 171 + 85 = 256 just fits one step,
    // while 172 + 86 = 258 needs 512 and 342 + 171 = 513 needs 768. A size of 0 stays 0.
    const std::pair<uint64_t, uint64_t> cases[] = {{0, 0}, {100, 256}, {1000, 1536}, {1536, 2304}, {171, 256},
                                                   {172, 512}, {342, 768}};
    for (auto [size, capacity] : cases) EXPECT_EQ(VE64::outputBufferCapacity(size), capacity) << size;
}

class DrawUploadTest : public cvtest::UploadFixture<rhitest::GpuTest> {
protected:
    // The log is read after the base fixture has been taken down, so that errors reported during
    // the teardown count as well.
    void TearDown() override {
        UploadFixture::TearDown();
        EXPECT_EQ(log.errorCount(), 0u);
    }

    // A running total over both uploaders. Nothing here sets it back, which is why the tests
    // compare it with sums such as first + second.
    uint64_t copied() const { return uploader->copiedBytes() + transformUploader->copiedBytes(); }

    // Waits for both uploaders and records their copies.
    void finishUploads() {
        VE64::RenderWorkerExecution execution(worker.get());
        recordUploads(worker->commandList.get());
    }

    // T is filled by memcpy, so it must be a plain type such as float or Matrix4, and the pair's
    // buffer must hold at least count elements of it.
    template <class T>
    std::vector<T> readBack(const VE64::BufferPair& pair, size_t count) {
        auto readback =
            device->createBuffer({count * sizeof(T), RenderHeapType::READBACK, RenderBufferFlag::NONE, false});
        {
            // The inner scope closes the execution before the buffer is mapped below; mapping
            // inside it would read the bytes before the copy was carried out.
            VE64::RenderWorkerExecution execution(worker.get());
            worker->commandList->copyBufferRegion({readback.get()}, {pair.destinationBuffer.get()},
                                                  count * sizeof(T));
        }
        std::vector<T> result(count);
        std::memcpy(result.data(), readback->map(), count * sizeof(T));
        readback->unmap();
        return result;
    }
};

TEST_F(DrawUploadTest, ASecondSubmissionUploadsOnlyTheNewElements) {
    Workload w;
    addVertices(w.drawData, 100, 0.0f);
    w.drawData.faceIndices.assign(90, 7);
    // A translation in the fourth row sets this matrix apart from the identity at index 0, so the
    // read-back can tell the two entries and their order.
    Matrix4 moved = Matrix4::identity();
    moved.m[3][0] = 5.0f;
    w.drawData.worldTransforms.push_back(moved);

    // Worked out from the ranges before the upload moves them. In numbers: 100 x 55 + 360 + 24 +
    // 192 = 6076 bytes.
    const uint64_t first = pendingBytes(w, true);
    // 100 vertices of 3+3+2+2 floats, 4 bytes, five uint16, one byte; 90 indices;
    // the default viewport; two world and one view-projection matrix.
    EXPECT_EQ(first, 100u * (40 + 4 + 10 + 1) + 90 * 4 + 24 + 3 * 64);
    w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
    finishUploads();
    EXPECT_EQ(copied(), first);

    // Ten more vertices and a light: the second submission sends exactly those.
    addVertices(w.drawData, 10, 100.0f);
    // A light is one record of 48 bytes, so the second submission comes to 10 x 55 + 48 = 598
    // bytes, and the viewport and matrices sent before add nothing.
    w.drawData.rspLights.push_back({});
    const uint64_t second = pendingBytes(w, true);
    EXPECT_EQ(second, 10u * (40 + 4 + 10 + 1) + 48);
    w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
    finishUploads();
    EXPECT_EQ(copied(), first + second);

    // Nothing appended: nothing sent.
    w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
    finishUploads();
    EXPECT_EQ(copied(), first + second);

    // The GPU buffers hold every element of both submissions.
    const auto positions = readBack<float>(w.drawBuffers[0], w.drawData.posFloats.size());
    // All 110 vertices, 330 floats, are compared: the second upload must have been written behind
    // the first, and whatever was done to the buffer in between must have kept the first 300.
    EXPECT_EQ(positions, std::vector<float>(w.drawData.posFloats.begin(), w.drawData.posFloats.end()));
    const auto worlds = readBack<Matrix4>(w.drawBuffers[VE64::DrawBufferIndex::worldTransforms], 2);
    EXPECT_EQ(worlds[0], Matrix4::identity());
    EXPECT_EQ(worlds[1], moved);

    // A new frame starts counting again from element 0 with the buffers kept.
    const RenderBuffer* kept = w.drawBuffers[0].destinationBuffer.get();
    w.begin(2);
    // The base of 500 differs from everything sent in the frame before, so old contents left at
    // the start of the kept buffer could not pass for the new 15 floats.
    addVertices(w.drawData, 5, 500.0f);
    w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
    finishUploads();
    EXPECT_EQ(w.drawBuffers[0].destinationBuffer.get(), kept);
    const auto again = readBack<float>(w.drawBuffers[0], 15);
    EXPECT_EQ(again, std::vector<float>(w.drawData.posFloats.begin(), w.drawData.posFloats.end()));
}

TEST_F(DrawUploadTest, OutputBuffersFollowTheVertexAndRawIndexCounts) {
    Workload w;
    w.resizeOutputBuffers(worker.get());  // no vertices: nothing made
    for (const auto& output : w.outputBuffers) EXPECT_EQ(output.buffer, nullptr);

    addVertices(w.drawData, 40, 0.0f);
    w.rawIndexCount = 25;
    w.resizeOutputBuffers(worker.get());
    // The first six sizes follow the 40 vertices, at 16 or 8 bytes each (640 and 320), the last
    // one the 25 raw indices at 4 bytes (100). After rounding, the capacities are 1024, 512 and
    // 256.
    const uint64_t expected[] = {
        VE64::outputBufferCapacity(640), VE64::outputBufferCapacity(320), VE64::outputBufferCapacity(640),
        VE64::outputBufferCapacity(640), VE64::outputBufferCapacity(640), VE64::outputBufferCapacity(640),
        VE64::outputBufferCapacity(100)};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(w.outputBuffers[i].capacity, expected[i]) << i;
        EXPECT_NE(w.outputBuffers[i].buffer, nullptr) << i;
    }

    // Growth makes a new buffer and zeroes its counter; a smaller need keeps it.
    VE64::OutputBuffer output;
    VE64::ensureOutputBuffer(worker.get(), output, 1000, RenderBufferFlag::VERTEX);
    EXPECT_EQ(output.capacity, 1536u);
    // A marker: it survives as long as the buffer is kept and drops to 0 when a new one is made.
    output.produced = 12;
    const RenderBuffer* buffer = output.buffer.get();
    // A need equal to the capacity still fits, and a need of 10 does not shrink the buffer. One
    // byte more, 1537, makes a new one of 1537 + 768 = 2305, rounded up to 2560.
    VE64::ensureOutputBuffer(worker.get(), output, 1536, RenderBufferFlag::VERTEX);
    VE64::ensureOutputBuffer(worker.get(), output, 10, RenderBufferFlag::VERTEX);
    EXPECT_EQ(output.buffer.get(), buffer);
    EXPECT_EQ(output.produced, 12u);
    VE64::ensureOutputBuffer(worker.get(), output, 1537, RenderBufferFlag::VERTEX);
    EXPECT_EQ(output.capacity, VE64::outputBufferCapacity(1537));
    EXPECT_EQ(output.produced, 0u);

    // The vertex pass's three counters start over together; the world pass's stay.
    for (uint32_t i = 0; i < 6; ++i) w.outputBuffers[i].produced = 10 + i;
    // The counters hold 10 to 15 by now. This call must zero numbers 0 to 2 and leave 13, 14 and
    // 15 in the others, which the second call then clears.
    w.clearOutputCounters();
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(w.outputBuffers[i].produced, i < 3 ? 0u : 10 + i) << i;
    w.clearWorldOutputCounters();
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(w.outputBuffers[i].produced, 0u) << i;
}

}  // namespace
