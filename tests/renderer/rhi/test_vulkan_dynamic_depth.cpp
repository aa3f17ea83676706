// Depth state set while recording: pipelines made from one base share its device
// pipeline, and each draws with its own depth test, write and compare op whatever
// was bound before it (and a fixed one with its own constant depth bias); a device
// without the extension makes the same descriptions as whole pipelines that draw
// the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "tests/renderer/rhi/draw_fixture.h"
#include "tests/renderer/rhi/flat_programs.h"

namespace vulkan_dynamic_depth_test {

using namespace rhi;
using rhitest::DrawTest;
using rhitest::FlatPrograms;
using rhitest::rgba;

constexpr uint32_t kColumn = 4, kHeight = 4;
constexpr float kCleared = 0.5f;

struct DepthCase {
    const char* name;
    bool dynamic;  // false: a pipeline made with its depth state fixed, bound in between
    bool test, write;
    RenderComparisonFunction compare;
    float depth;  // every pixel of the draw (the viewport's depth range)
    bool drawn;
    float depthAfter;
    int32_t bias = 0;  // constant depth bias: the depth written lies a little past `depth`
};

// Recorded in this order, one column each, each bind changing the depth state.
const DepthCase kCases[] = {
    {"off", true, false, false, RenderComparisonFunction::ALWAYS, 0.7f, true, kCleared},
    {"test and write, nearer", true, true, true, RenderComparisonFunction::LESS, 0.3f, true, 0.3f},
    {"fixed test and write, farther", false, true, true, RenderComparisonFunction::LESS, 0.7f, false, kCleared},
    {"test and write, farther", true, true, true, RenderComparisonFunction::LESS, 0.7f, false, kCleared},
    {"test only, nearer", true, true, false, RenderComparisonFunction::LESS, 0.3f, true, kCleared},
    {"write through ALWAYS, farther", true, true, true, RenderComparisonFunction::ALWAYS, 0.7f, true, 0.7f},
    {"greater, farther", true, true, true, RenderComparisonFunction::GREATER, 0.7f, true, 0.7f},
    {"greater, nearer", true, true, false, RenderComparisonFunction::GREATER, 0.3f, false, kCleared},
    {"off again, after writes", true, false, false, RenderComparisonFunction::ALWAYS, 0.3f, true, kCleared},
    {"fixed write with a constant bias", false, true, true, RenderComparisonFunction::ALWAYS, 0.3f, true, 0.3f, 1024},
};
constexpr uint32_t kCaseCount = sizeof(kCases) / sizeof(kCases[0]);

class DepthStateTest : public DrawTest {
protected:
    void TearDown() override {
        pipelines.clear();
        flat.reset();
        DrawTest::TearDown();
    }

    RenderGraphicsPipelineDesc depthDesc(const DepthCase& c) const {
        RenderGraphicsPipelineDesc desc = flat->pipelineDesc();
        desc.depthTargetFormat = RenderFormat::D32_FLOAT;
        desc.depthClipEnabled = true;
        desc.depthEnabled = c.test;
        desc.depthWriteEnabled = c.write;
        desc.depthFunction = c.compare;
        desc.dynamicDepthStateEnabled = c.dynamic;
        desc.depthBias = c.bias;
        return desc;
    }

    // One pipeline per case; the dynamic ones from a base that is gone before they
    // draw, so they draw through the shared device pipeline alone.
    void makePipelines() {
        flat = std::make_unique<FlatPrograms>(*device);
        ASSERT_TRUE(flat->ready());
        const DepthCase baseCase{"base", true, false, false, RenderComparisonFunction::NEVER, 0, false, 0};
        std::unique_ptr<RenderPipeline> base = device->createGraphicsPipeline(depthDesc(baseCase));
        ASSERT_NE(base, nullptr);
        for (const DepthCase& c : kCases) {
            RenderGraphicsPipelineDesc desc = depthDesc(c);
            if (c.dynamic) desc.dynamicDepthStateBase = base.get();
            pipelines.push_back(device->createGraphicsPipeline(desc));
            ASSERT_NE(pipelines.back(), nullptr) << c.name;
            const auto& made = static_cast<const VulkanGraphicsPipeline&>(*pipelines.back());
            const auto& shared = static_cast<const VulkanGraphicsPipeline&>(*base);
            const bool sharing = c.dynamic && device->getCapabilities().dynamicDepthState;
            EXPECT_EQ(made.vk == shared.vk, sharing) << c.name;
            EXPECT_EQ(made.dynamicDepthState, sharing) << c.name;
        }
    }

    // Draws every case into its column and checks each column's colour and depth.
    void drawTheCasesAndCheck() {
        makePipelines();
        if (HasFatalFailure()) return;
        const uint32_t w = kColumn * kCaseCount, h = kHeight;
        auto colour = makeTarget(w, h);
        auto depth = makeTarget(w, h, 1, RenderFormat::D32_FLOAT);
        ASSERT_TRUE(colour && depth);
        const RenderTexture* targets[] = {colour.get()};
        RenderFramebufferDesc framebufferDesc;
        framebufferDesc.colorAttachments = targets;
        framebufferDesc.colorAttachmentsCount = 1;
        framebufferDesc.depthAttachment = depth.get();
        auto framebuffer = device->createFramebuffer(framebufferDesc);
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1};
        RenderBufferDesc bufferDesc;
        bufferDesc.size = sizeof(quad);
        bufferDesc.heapType = RenderHeapType::UPLOAD;
        bufferDesc.flags = RenderBufferFlag::VERTEX;
        auto vertices = device->createBuffer(bufferDesc);
        ASSERT_TRUE(framebuffer && vertices);
        memcpy(vertices->map(), quad, sizeof(quad));
        vertices->unmap();
        const RenderColor red{1, 0, 0, 1};
        run([&](RenderCommandList& commands) {
            transition(commands, colour.get(), RenderTextureLayout::COLOR_WRITE);
            transition(commands, depth.get(), RenderTextureLayout::DEPTH_WRITE);
            commands.setFramebuffer(framebuffer.get());
            commands.clearColor(0, {0, 0, 0, 1});
            commands.clearDepth(true, false, kCleared, 0);
            const RenderVertexBufferView view{RenderBufferReference(vertices.get()), sizeof(quad)};
            commands.setVertexBuffers(0, &view, 1, &flat->slot);
            for (uint32_t i = 0; i < kCaseCount; i++) {
                commands.setPipeline(pipelines[i].get());
                commands.setGraphicsPipelineLayout(flat->layout.get());
                commands.setGraphicsPushConstants(0, &red);
                const RenderViewport viewport{0, 0, float(w), float(h), kCases[i].depth, kCases[i].depth};
                const RenderRect scissor{int32_t(i * kColumn), 0, int32_t((i + 1) * kColumn), int32_t(h)};
                commands.setViewports(&viewport, 1);
                commands.setScissors(&scissor, 1);
                commands.drawInstanced(6, 1, 0, 0);
            }
        });
        const std::vector<uint32_t> pixels = readPixels(colour.get(), w, h);
        const std::vector<uint32_t> depths = readPixels(depth.get(), w, h);
        ASSERT_EQ(pixels.size(), size_t(w) * h);
        ASSERT_EQ(depths.size(), size_t(w) * h);
        for (uint32_t i = 0; i < kCaseCount; i++) {
            const DepthCase& c = kCases[i];
            for (uint32_t y = 0; y < h; y++) {
                for (uint32_t x = i * kColumn; x < (i + 1) * kColumn; x++) {
                    float value;
                    memcpy(&value, &depths[y * w + x], 4);
                    ASSERT_EQ(pixels[y * w + x], c.drawn ? rgba(255, 0, 0) : rgba(0, 0, 0)) << c.name;
                    if (c.bias == 0) {
                        ASSERT_EQ(value, c.depthAfter) << c.name;
                    } else {
                        // 1024 x the format's resolution near 0.3 (2^-25 for 32-bit
                        // floats): about 3e-5, whatever rounding the device takes.
                        ASSERT_GT(value, c.depthAfter) << c.name;
                        ASSERT_LT(value, c.depthAfter + 1e-3f) << c.name;
                    }
                }
            }
        }
    }

    std::unique_ptr<FlatPrograms> flat;
    std::vector<std::unique_ptr<RenderPipeline>> pipelines;
};

TEST_F(DepthStateTest, PipelinesSharingOneDevicePipelineDrawWithTheirOwnDepthState) {
    ASSERT_TRUE(device->getCapabilities().dynamicDepthState) << "the test device sets depth state while recording";
    EXPECT_EQ(vulkanDevice().enabledExtensions.count(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME), 1u);
    drawTheCasesAndCheck();
}

// A device made without the extension.
class FixedDepthStateTest : public DepthStateTest {
protected:
    void adjustOptions(VulkanInterfaceOptions& options) override {
        options.disabledDeviceExtensions.insert(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME);
    }
};

TEST_F(FixedDepthStateTest, WithoutTheExtensionEachPipelineHoldsItsDepthStateAndDrawsTheSame) {
    EXPECT_FALSE(device->getCapabilities().dynamicDepthState);
    EXPECT_EQ(vulkanDevice().enabledExtensions.count(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME), 0u);
    drawTheCasesAndCheck();
}

}  // namespace vulkan_dynamic_depth_test
