// The velocities a match writes reach the GPU whole: matching two game frames
// with an uploader sends the position velocities into draw buffer 1 and the
// texture-coordinate velocities into draw buffer 3, each from its first vertex.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload_queue.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/support/synthetic_workloads.h"

namespace {

using cvtest::SyntheticWorkload;
using cvtest::translation;

class VelocityUploadTest : public rhitest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (HasFatalFailure()) return;
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Test Graphics",
                                                      rhi::RenderCommandListType::DIRECT);
        uploader = std::make_unique<VE64::BufferUploader>(device.get());
    }
    void TearDown() override {
        queue.reset();  // its workloads' draw buffers before the device
        uploader.reset();
        worker.reset();
        GpuTest::TearDown();
        EXPECT_EQ(log.errorCount(), 0u);
    }

    // The first `floats` floats of each destination, after the uploader's copies ran.
    std::vector<std::vector<float>> readBack(const std::vector<std::pair<VE64::BufferPair*, size_t>>& buffers) {
        uploader->wait();
        std::vector<std::unique_ptr<rhi::RenderBuffer>> readbacks;
        {
            VE64::RenderWorkerExecution execution(worker.get());
            rhi::RenderCommandList* list = worker->commandList.get();
            uploader->recordBarriersBefore(list);
            uploader->recordCopies(list);
            uploader->recordBarriersAfter(list);
            for (const auto& [pair, floats] : buffers) {
                readbacks.push_back(device->createBuffer(
                    {floats * 4, rhi::RenderHeapType::READBACK, rhi::RenderBufferFlag::NONE, false}));
                list->copyBufferRegion({readbacks.back().get()}, {pair->destinationBuffer.get()}, floats * 4);
            }
        }
        std::vector<std::vector<float>> result;
        for (size_t i = 0; i < buffers.size(); ++i) {
            std::vector<float> values(buffers[i].second);
            std::memcpy(values.data(), readbacks[i]->map(), values.size() * 4);
            readbacks[i]->unmap();
            result.push_back(values);
        }
        return result;
    }

    std::unique_ptr<VE64::WorkloadQueue> queue = std::make_unique<VE64::WorkloadQueue>();
    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::BufferUploader> uploader;
};

// Two transforms of group 5 (vertex and texture-coordinate velocities on) pair by
// id; the first vertex of the workload moves, so a request that skipped its first
// element would leave it behind.
TEST_F(VelocityUploadTest, AMatchSendsBothVelocityArraysFromTheirFirstVertex) {
    VE64::TransformGroup g = SyntheticWorkload::idGroup(5);
    g.vertexMode = 1;
    g.texcoordMode = 1;
    // A first frame, then the previous one: the previous workload's ids are
    // indexed when it is matched as the current workload.
    bool tiles = false, lookAts = false;
    for (uint32_t slot : {0u, 1u}) {
        SyntheticWorkload previous(queue->slot(slot));
        const uint32_t gp = previous.group(g);
        previous.world(translation(0, 0, 0), gp, {{0, 0, 0, 10, 20}, {5, 5, 5, 0, 0}});
        previous.world(translation(0, 0, 0), gp, {{1, 1, 1, 0, 0}});
        cvtest::buildAndMatch(*queue, slot, tiles, lookAts);
    }

    SyntheticWorkload current(queue->slot(2));
    const uint32_t gc = current.group(g);
    current.world(translation(0, 0, 0), gc, {{2, -3, 4, 11, 18}, {5, 5, 5, 0, 0}});
    current.world(translation(0, 0, 0), gc, {{1, 1, 7, 0, 0.5f}});
    // The workload's draw upload has sent its zero velocities already, so the
    // match's requests go into buffers that exist and are large enough.
    VE64::DrawBuffers& buffers = current.workload().drawBuffers;
    const VE64::DrawData& d = current.data();
    const auto zeros = [](VE64::BufferPair& target, const VE64::VertexArray<float>& array) {
        return VE64::BufferUpload{array.data(), 0, array.size(), 4, rhi::RenderBufferFlag::FORMATTED,
                                  {uint32_t(rhi::RenderFormat::R32_FLOAT)}, &target};
    };
    uploader->submit(worker.get(), {zeros(buffers[1], d.velFloats), zeros(buffers[3], d.tcVelFloats)});
    readBack({{&buffers[1], 9}, {&buffers[3], 6}});
    std::swap(queue->previousMatch, queue->currentMatch);
    VE64::FrameMatch& match = queue->frameMatches[queue->currentMatch];
    const uint32_t index = 2;
    match.build(*queue, &index, 1);
    bool uploads = false;
    match.match(worker.get(), *queue, queue->frameMatches[queue->previousMatch], uploader.get(), uploads, tiles,
                lookAts);
    ASSERT_TRUE(uploads);

    // Current minus previous position of each vertex, and of each coordinate.
    const std::vector<float> positions = {2, -3, 4, 0, 0, 0, 0, 0, 6};
    const std::vector<float> coordinates = {1, -2, 0, 0, 0, 0.5f};
    const auto read = readBack({{&buffers[1], positions.size()}, {&buffers[3], coordinates.size()}});
    EXPECT_EQ(read[0], positions) << "draw buffer 1: position velocities";
    EXPECT_EQ(read[1], coordinates) << "draw buffer 3: texture-coordinate velocities";
}

}  // namespace
