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
#include "renderer/rhi/vulkan_command_list.h"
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

// A command list that notes the buffer barriers asked of it while `noting` is
// set, then records them as any list does.
struct NotedBarriers : rhi::VulkanCommandList {
    using VulkanCommandList::VulkanCommandList;
    struct Call {
        rhi::RenderBarrierStages stages;
        std::vector<std::pair<const rhi::RenderBuffer*, rhi::RenderBufferAccessFlags>> buffers;
        bool operator==(const Call&) const = default;
    };
    void barriers(rhi::RenderBarrierStages stages, const rhi::RenderBufferBarrier* bufferBarriers, uint32_t count,
                  const rhi::RenderTextureBarrier* textureBarriers, uint32_t textureCount) override {
        if (noting) {
            Call call{stages, {}};
            for (uint32_t i = 0; i < count; ++i)
                call.buffers.push_back({bufferBarriers[i].buffer, bufferBarriers[i].accessFlags});
            calls.push_back(std::move(call));
        }
        VulkanCommandList::barriers(stages, bufferBarriers, count, textureBarriers, textureCount);
    }
    bool noting = false;
    std::vector<Call> calls;
};

// Each pass names, before it, every output it writes and, after it, every output
// the draws then read: the process pass all three (positions, texture
// coordinates, colours), the modify pass the positions.
TEST_F(VertexProcessorTest, EachPassesBarriersNameEveryBufferItWritesAndTheDrawsRead) {
    auto* queue = static_cast<rhi::VulkanCommandList*>(worker->commandList.get())->queue;
    auto noted = std::make_unique<NotedBarriers>(queue);
    NotedBarriers* list = noted.get();
    worker->commandList = std::move(noted);
    load(8, 14);
    dl.state().rsp()->modifyVertex(2, 24, 0xFFFC0008);
    VE64::Workload& w = workload();
    w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
    uploader->wait();
    transformUploader->wait();
    processor->setup(w, 0.0f, 1.0f);
    {
        VE64::RenderWorkerExecution execution(worker.get());
        recordUploads(worker->commandList.get());
        list->noting = true;
        processor->recordCommands(worker.get(), library.get(), w);
        list->noting = false;
    }
    namespace Access = rhi::RenderBufferAccess;
    namespace Stage = rhi::RenderBarrierStage;
    const rhi::RenderBuffer* out[3] = {w.outputBuffers[0].buffer.get(), w.outputBuffers[1].buffer.get(),
                                       w.outputBuffers[2].buffer.get()};
    for (const rhi::RenderBuffer* b : out) ASSERT_NE(b, nullptr);
    using Call = NotedBarriers::Call;
    const std::vector<Call> expected = {
        {Stage::COMPUTE, {{out[0], Access::WRITE}, {out[1], Access::WRITE}, {out[2], Access::WRITE}}},
        {Stage::GRAPHICS, {{out[0], Access::READ}, {out[1], Access::READ}, {out[2], Access::READ}}},
        {Stage::COMPUTE, {{out[0], Access::WRITE}}},
        {Stage::GRAPHICS, {{out[0], Access::READ}}},
    };
    EXPECT_TRUE(list->calls == expected) << list->calls.size() << " barrier calls";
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

namespace {

// What the pass makes of a vertex's own records: a fogged vertex's alpha from the
// fog record it was loaded under, an unfogged one's from its own colour; a
// texture-generated vertex's coordinates from the look-at in force when it was
// loaded, the second look-at of the workload as well as the first.
class VertexRecordsTest : public VertexProcessorTest {
protected:
    void SetUp() override {
        VertexProcessorTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Model space is eye space: normals and look-at directions compare directly.
        cvtest::setUpView(*dl.state().rsp(), Matrix4::identity(), perspective(10.0f, 5000.0f, 1.7f));
    }
    // Four vertices a batch from kVertices + 64 k, in front of the camera, with the
    // normal (or colour) x and alpha of the batch.
    void plantBatches(uint32_t batches, uint8_t normalX, const uint8_t* alphas) {
        for (uint32_t b = 0; b < batches; ++b) {
            for (uint32_t k = 0; k < 4; ++k) {
                const TestVertex v{int16_t(10 * k - 20), int16_t(5 * k), int16_t(-200 - 40 * b), 0, 0, normalX, 0, 0,
                                   alphas[b]};
                cvtest::plantVertex(dl.rdram(), kVertices + 64 * b + 16 * k, v);
            }
        }
    }
    std::vector<float> readFloats(uint32_t output, uint32_t floatsPerVertex, uint32_t count) {
        const auto bytes = readBuffer(workload().outputBuffers[output].buffer.get(), 4ull * floatsPerVertex * count);
        std::vector<float> values(floatsPerVertex * count);
        std::memcpy(values.data(), bytes.data(), 4 * values.size());
        return values;
    }
};

TEST_F(VertexRecordsTest, AFoggedVertexTakesItsAlphaFromItsOwnFogRecord) {
    const uint8_t alphas[3] = {10, 20, 230};
    plantBatches(3, 0, alphas);
    constexpr uint32_t kFog = 0x00010000u;
    // Fog records (multiplier 0, offset 64) and (0, 192): the fog alpha is the
    // offset whatever the depth; the third batch is not fogged.
    dl.run(kList, {{cvtest::geometryModeW0(~0u), kFog},
                   {cvtest::moveWordW0(8, 0), 64u},
                   {cvtest::vtxW0(4, 0), kVertices},
                   {cvtest::moveWordW0(8, 0), 192u},
                   {cvtest::vtxW0(4, 4), kVertices + 64},
                   {cvtest::geometryModeW0(~kFog), 0},
                   {cvtest::vtxW0(4, 8), kVertices + 128},
                   {cvtest::kEndDL, 0}});
    ASSERT_EQ(workload().drawData.vertexCount(), 12u);
    submit();
    const std::vector<float> colours = readFloats(2, 4, 12);
    const float want[3] = {64.0f / 255.0f, 192.0f / 255.0f, 230.0f / 255.0f};
    for (uint32_t v = 0; v < 12; ++v) EXPECT_NEAR(colours[4 * v + 3], want[v / 4], 1e-5f) << "vertex " << v;
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(VertexRecordsTest, TextureGeneratedVerticesUseTheLookAtInForce) {
    const uint8_t alphas[3] = {255, 255, 255};
    plantBatches(3, 127, alphas);  // normal (1, 0, 0)
    // Look-at records: the direction bytes at offsets 8-10 of a 16-byte light.
    constexpr uint32_t kLookAts = 0x30000;
    const int8_t directions[4][3] = {{127, 0, 0}, {0, 127, 0}, {0, 127, 0}, {127, 0, 0}};
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t c = 0; c < 3; ++c) cvtest::putU8(dl.rdram(), kLookAts + 16 * k + 8 + c, uint8_t(directions[k][c]));
    constexpr uint32_t kLightingTextureGen = 0x00020000u | 0x00040000u;
    const auto lookAt = [](uint32_t first) -> std::vector<std::pair<uint32_t, uint32_t>> {
        return {{cvtest::moveMemW0(10, 0), kLookAts + 16 * first}, {cvtest::moveMemW0(10, 3), kLookAts + 16 * first + 16}};
    };
    std::vector<std::pair<uint32_t, uint32_t>> list = {{cvtest::geometryModeW0(~0u), kLightingTextureGen},
                                                       {0xD7000002u, 0x80008000u}};  // texture on, scale 1/2
    for (const auto& c : lookAt(0)) list.push_back(c);                           // X along x, Y along y
    list.push_back({cvtest::vtxW0(4, 0), kVertices});
    for (const auto& c : lookAt(2)) list.push_back(c);                           // X along y, Y along x
    list.push_back({cvtest::vtxW0(4, 4), kVertices + 64});
    list.push_back({cvtest::geometryModeW0(~kLightingTextureGen), 0});            // plain coordinates (0, 0)
    list.push_back({cvtest::vtxW0(4, 8), kVertices + 128});
    list.push_back({cvtest::kEndDL, 0});
    uint32_t at = kList;
    for (const auto& [w0, w1] : list) {
        dl.command(at, w0, w1);
        at += 8;
    }
    dl.processor().processDisplayList(kList);
    ASSERT_EQ(workload().drawData.vertexCount(), 12u);
    submit();
    // Generated coordinates: (n . X + 1) x 512 and (n . Y + 1) x 512, times the scale.
    const std::vector<float> texcoords = readFloats(1, 2, 12);
    const float want[3][2] = {{512.0f, 256.0f}, {256.0f, 512.0f}, {0.0f, 0.0f}};
    for (uint32_t v = 0; v < 12; ++v) {
        EXPECT_NEAR(texcoords[2 * v], want[v / 4][0], 1e-2f) << "vertex " << v;
        EXPECT_NEAR(texcoords[2 * v + 1], want[v / 4][1], 1e-2f) << "vertex " << v;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
