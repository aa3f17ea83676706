// The GPU vertex pass over vertices the display-list side loaded: screen
// positions, clip w and edited positions read back against the CPU positions
// the RSP computed at load time; batches of one workload following each other
// in the output buffers; the group count at 65 vertices; empty passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "renderer/base/render_worker.h"
#include "renderer/frame/vertex_processor.h"
#include "renderer/frame/workload.h"
#include "renderer/display_lists/state/rsp.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"
#include "tests/renderer/support/upload_fixture.h"

namespace {

using cvtest::TestVertex;
using VE64::Matrix4;

using cvtest::camera;
using cvtest::perspective;
constexpr uint32_t kVertices = 0x10000, kList = 0x20000;

class VertexProcessorTest : public cvtest::UploadFixture<shadertest::ShaderTest> {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        processor = std::make_unique<VE64::VertexProcessor>(device.get());
        cvtest::setUpView(*dl.state().rsp(), camera(0.4f, 12.5f, -30.0f, -900.0f),
                          perspective(10.0f, 5000.0f, 1.7f));
    }
    void TearDown() override {
        processor.reset();
        owner.reset();
        UploadFixture::TearDown();
    }

    VE64::Workload& workload() { return dl.state().workload(); }

    // `count` random vertices loaded into buffer slots 0.. by a G_VTX list.
    void load(uint32_t count, uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(-300, 300);
        std::uniform_int_distribution<int> byte(0, 255);
        for (uint32_t k = 0; k < count; ++k) {
            const TestVertex v{int16_t(coordinate(random)), int16_t(coordinate(random)), int16_t(coordinate(random)),
                               int16_t(coordinate(random)), int16_t(coordinate(random)), uint8_t(byte(random)),
                               uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random))};
            cvtest::plantVertex(dl.rdram(), kVertices + 16 * k, v);
        }
        dl.run(kList, {{cvtest::vtxW0(count, 0), kVertices}, {cvtest::kEndDL, 0}});
    }

    // One submission: the uploads of what was appended, then the vertex pass.
    void submit() {
        VE64::Workload& w = workload();
        w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
        uploader->wait();
        transformUploader->wait();
        processor->setup(w, 0.0f, 1.0f);
        VE64::RenderWorkerExecution execution(worker.get());
        recordUploads(worker->commandList.get());
        processor->recordCommands(worker.get(), library.get(), w);
    }

    // Every processed position against the load-time CPU positions.
    void expectPositionsMatch(uint32_t count) {
        const VE64::DrawData& d = workload().drawData;
        ASSERT_EQ(d.vertexCount(), count);
        const auto bytes = readBuffer(workload().outputBuffers[0].buffer.get(), 16ull * count);
        for (uint32_t v = 0; v < count; ++v) {
            float gpu[4];
            std::memcpy(gpu, &bytes[16 * v], 16);
            const float* screen = &d.posScreen[4 * size_t{v}];
            const float clipW = d.posTransformed[4 * size_t{v} + 3];
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(gpu[c], screen[c], 2e-4f * std::max(1.0f, std::fabs(screen[c])))
                    << "vertex " << v << " component " << c;
            }
            EXPECT_NEAR(gpu[3], clipW, 1e-4f * std::max(1.0f, std::fabs(clipW))) << "vertex " << v << " w";
        }
    }

    // Its workloads hold GPU buffers: it goes before the device.
    std::unique_ptr<cvtest::RendererFixture> owner = std::make_unique<cvtest::RendererFixture>();
    cvtest::RendererFixture& dl = *owner;
    std::unique_ptr<VE64::VertexProcessor> processor;
};

TEST_F(VertexProcessorTest, ScreenPositionsMatchTheLoadTimePositionsAcrossTwoGroups) {
    load(65, 3);  // 65 vertices: the last one is alone in the second group of 64
    submit();
    EXPECT_EQ(processor->vertexStart, 0u);
    EXPECT_EQ(processor->vertexCount, 65u);
    EXPECT_EQ(workload().outputBuffers[0].produced, 65u * 16);
    EXPECT_EQ(workload().outputBuffers[1].produced, 65u * 8);
    EXPECT_EQ(workload().outputBuffers[2].produced, 65u * 16);
    expectPositionsMatch(65);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VertexProcessorTest, ALaterBatchFollowsTheFirstInTheSameBuffers) {
    load(40, 5);
    submit();
    ASSERT_EQ(processor->vertexCount, 40u);
    const uint64_t capacity = workload().outputBuffers[0].capacity;
    load(20, 6);  // buffer slots 0-19 again: vertices 40-59 of the workload
    submit();
    ASSERT_EQ(workload().outputBuffers[0].capacity, capacity) << "the buffers were not to grow";
    EXPECT_EQ(processor->vertexStart, 40u);
    EXPECT_EQ(processor->vertexCount, 20u);
    EXPECT_EQ(workload().outputBuffers[0].produced, 60u * 16);
    // Vertices 0-39 are the first submission's: only 40-59 were processed again.
    expectPositionsMatch(60);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VertexProcessorTest, GrownBuffersAreProcessedFromTheStart) {
    load(32, 8);
    submit();
    load(33, 9);  // 65 vertices no longer fit: the outputs are made anew
    submit();
    EXPECT_EQ(processor->vertexStart, 0u);
    EXPECT_EQ(processor->vertexCount, 65u);
    expectPositionsMatch(65);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VertexProcessorTest, EditedPositionsMatchTheEditsTheStateRecorded) {
    load(8, 10);
    VE64::RSP& rsp = *dl.state().rsp();
    rsp.modifyVertex(2, 24, 0xFFFC0008);  // screen x -1, y 2
    rsp.modifyVertex(5, 24, 0x02800040);  // screen x 160, y 16
    rsp.modifyVertex(5, 28, 0x8000);      // depth 0.5
    submit();
    EXPECT_EQ(processor->modifyCount, 3u);
    expectPositionsMatch(8);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VertexProcessorTest, NothingNewMeansNoWork) {
    load(10, 12);
    submit();
    submit();  // nothing appended since
    EXPECT_EQ(processor->vertexStart, 10u);
    EXPECT_EQ(processor->vertexCount, 0u);
    EXPECT_EQ(processor->modifyCount, 0u);
    EXPECT_EQ(workload().outputBuffers[0].produced, 10u * 16);
    expectPositionsMatch(10);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
