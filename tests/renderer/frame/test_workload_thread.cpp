// A frame from the display lists to the GPU through the workload thread: the
// state loads vertices and completes the workload at full sync, hands it over
// through the linked queue, and the "VE64 Workload" thread draws its frame in one
// submission (the draw data's copies and the vertex pass, bracketed by two
// timestamps). The processed positions are read back against the positions the
// state computed when it loaded the vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "renderer/base/render_worker.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/vertex_processor.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/display_lists/state/rsp.h"
#include "tests/renderer/frame/workload_thread_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

using cvtest::TestVertex;
using VE64::Matrix4;

// Each planted vertex takes 16 bytes, so the largest frame here, 60 vertices, ends at 0x103C0,
// well below the list at 0x20000.
constexpr uint32_t kThreadVertices = 0x10000, kThreadList = 0x20000;

// One submission per frame: the state's uploads, the vertex pass, two timestamps.
class VertexPassRenderer : public VE64::WorkloadFrameRenderer {
public:
    VertexPassRenderer(VE64::BufferUploader* drawUploader, VE64::BufferUploader* transformUploader)
        : uploaders_{drawUploader, transformUploader} {}

    // Runs on the workload thread. The render lock is held for the whole frame, the submission
    // lock only from recording until the GPU has finished.
    void renderFrame(VE64::WorkloadQueue& queue, const VE64::FrameRenderRequest& request) override {
        const VE64::WorkloadQueueSetup& setup = queue.setupRecord();
        std::lock_guard render(setup.sharedState->renderMutex);
        VE64::Workload& w = queue.workloads[request.workloadIndex];
        w.clearOutputCounters();
        queue.vertexProcessor->setup(w, request.weightA, request.weightB);
        // Both uploaders are waited for before recording starts, because their copies go into the
        // command list below.
        for (VE64::BufferUploader* u : uploaders_) u->wait();
        {
            std::lock_guard submission(queue.submissionMutex());
            rhi::RenderCommandList* list = setup.worker->commandList.get();
            rhi::RenderQueryPool* pool = queue.timestampQueryPool.get();
            list->begin();
            // Vulkan wants a query reset before it is written again, and every frame reuses
            // queries 0 and 1.
            list->resetQueryPool(pool, 0, 2);
            list->writeTimestamp(pool, 0);
            // Three loops rather than one: the barriers of both uploaders come before either's
            // copies, and the closing barriers follow both, ahead of the vertex pass that reads
            // the data.
            for (VE64::BufferUploader* u : uploaders_) u->recordBarriersBefore(list);
            for (VE64::BufferUploader* u : uploaders_) u->recordCopies(list);
            for (VE64::BufferUploader* u : uploaders_) u->recordBarriersAfter(list);
            queue.vertexProcessor->recordCommands(setup.worker, setup.shaderLibrary, w);
            list->writeTimestamp(pool, 1);
            list->end();
            setup.worker->execute();
            // Waiting here lets the timestamps below, and later the test's readback, see finished
            // GPU work.
            setup.worker->wait();
            ++submissions;
        }
        queue.timestampQueryPool->queryResults();
        const uint64_t* t = queue.timestampQueryPool->getResults();
        gpuStart = t[0];
        gpuEnd = t[1];
        // The division scales the tick difference by a million: 2,500,000 is logged as 2.5.
        queue.frameGPUTimer.logValue(static_cast<double>(t[1] - t[0]) / 1e6);
    }

    uint32_t submissions = 0;
    uint64_t gpuStart = 0, gpuEnd = 0;

private:
    // Borrowed from the fixture, which releases them only after the renderer is gone.
    VE64::BufferUploader* uploaders_[2];
};

class WorkloadThreadTest : public cvtest::WorkloadThreadFixture {
protected:
    void SetUp() override {
        WorkloadThreadFixture::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it is
        // checked again before the uploaders are used.
        if (HasFatalFailure() || IsSkipped()) return;
        renderer = std::make_unique<VertexPassRenderer>(uploaders[0].get(), uploaders[1].get());
        startWorkloads(renderer.get());
    }
    void TearDown() override {
        // The thread calls the renderer through a raw pointer, so it has to end before the
        // renderer is released. The base TearDown stops the workloads again and then finds the
        // queue already empty.
        stopWorkloads();
        renderer.reset();
        WorkloadThreadFixture::TearDown();
    }

    // A perspective view, `count` random vertices and a triangle, then full sync.
    void buildFrame(uint32_t count, uint32_t seed) {
        Matrix4 p;
        // With -1 in m[2][3], w is the negated view depth. The view moves z by -900, so z from
        // -300 to 300 gives w from about 1200 down to 600: every vertex is in front of the eye and
        // no divide comes near zero.
        p.m[0][0] = 1.7f, p.m[1][1] = 1.7f, p.m[2][2] = -1.004f, p.m[2][3] = -1.0f, p.m[3][2] = -20.04f;
        Matrix4 v = Matrix4::identity();
        v.m[3][2] = -900.0f;
        cvtest::setUpView(*dl->state().rsp(), v, p);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(-300, 300);
        for (uint32_t k = 0; k < count; ++k) {
            const TestVertex vertex{int16_t(coordinate(random)), int16_t(coordinate(random)),
                                    int16_t(coordinate(random))};
            cvtest::plantVertex(dl->rdram(), kThreadVertices + 16 * k, vertex);
        }
        // One command loads all the vertices from index 0, and the triangle names 0, 1 and 2, so
        // `count` must be at least 3.
        dl->run(kThreadList, {{cvtest::vtxW0(count, 0), kThreadVertices},
                        {cvtest::tri1W0(0, 1, 2), 0},
                        {cvtest::kFullSyncW0, 0},
                        {cvtest::kEndDL, 0}});
    }

    std::unique_ptr<VertexPassRenderer> renderer;
};

TEST_F(WorkloadThreadTest, AFrameFromTheDisplayListsIsProcessedOnTheWorkloadThread) {
    for (uint64_t frame = 1; frame <= 2; ++frame) {
        // Frames of 50 and 60 vertices with different seeds, so results left over from the first
        // frame would not match the second.
        buildFrame(40 + 10 * static_cast<uint32_t>(frame), static_cast<uint32_t>(frame));
        // Fatal, since the wait below needs a workload that was really handed over.
        ASSERT_EQ(queue->handedOn(), frame);
        waitForFrame(frame);
        EXPECT_EQ(renderer->submissions, frame) << "one submission per frame";
        EXPECT_LE(renderer->gpuStart, renderer->gpuEnd);

        // Ids count from 1 and slots from 0: frame 1 lies in slot 0.
        const VE64::Workload& w = queue->slot(static_cast<uint32_t>(frame - 1));
        EXPECT_EQ(w.workloadId, frame);
        const VE64::DrawData& d = w.drawData;
        const uint32_t n = d.vertexCount();
        ASSERT_EQ(n, 40 + 10 * frame);
        EXPECT_EQ(queue->vertexProcessor->vertexCount, n);
        const auto bytes = readBuffer(w.outputBuffers[0].buffer.get(), 16ull * n);
        for (uint32_t k = 0; k < n; ++k) {
            float gpu[4];
            std::memcpy(gpu, &bytes[16 * k], 16);
            for (int c = 0; c < 3; ++c) {
                const float cpu = d.posScreen[4 * size_t{k} + c];
                // The tolerance is relative above 1 and absolute below it: 300 allows 0.06, while
                // 0.2 allows 0.0002.
                EXPECT_NEAR(gpu[c], cpu, 2e-4f * std::max(1.0f, std::fabs(cpu))) << "frame " << frame << " vertex " << k;
            }
            // The fourth component is checked against the transformed position's w, not against
            // posScreen.
            const float w4 = d.posTransformed[4 * size_t{k} + 3];
            EXPECT_NEAR(gpu[3], w4, 1e-4f * std::max(1.0f, std::fabs(w4)));
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
