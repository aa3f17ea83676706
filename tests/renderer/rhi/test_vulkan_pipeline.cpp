// Pipeline layouts, compute and graphics pipelines and compatible render passes of the
// Vulkan back end, and the translations they are made with.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fill_comp.spv.h"
#include "flat_vert.spv.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "renderer/rhi/vulkan_resources.h"
#include "tests/renderer/rhi/flat_programs.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/words_compute_pipeline.h"

namespace rhitest {
namespace {

using namespace rhi;

// Checks the Vulkan translations on plain values first, then builds real layouts, pipelines and
// render passes on a device. The plain TEST cases call the translation functions directly and need
// no device, while those on PipelineTest go through the device that the fixture supplies. Most
// device tests fill a description, hand it to a factory and test the result for null, since a
// factory reports failure that way. Where the translated state matters, the result is cast to its
// Vulkan class and its fields are read.
TEST(VulkanPipelineTranslation, PushConstantStagesBitByBit) {
    EXPECT_EQ(toVkShaderStages(RenderShaderStageFlag::VERTEX | RenderShaderStageFlag::PIXEL),
              VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT);
    // A bit that stands for no known stage is dropped, so the mask comes out empty instead of
    // carrying a stray bit into Vulkan.
    EXPECT_EQ(toVkShaderStages(0x100), 0u);
    EXPECT_EQ(toVkShaderStages(RenderShaderStageFlag::COMPUTE | RenderShaderStageFlag::CALLABLE),
              VK_SHADER_STAGE_COMPUTE_BIT | VK_SHADER_STAGE_CALLABLE_BIT_KHR);
    EXPECT_EQ(toVkShaderStages(RenderShaderStageFlag::GEOMETRY | RenderShaderStageFlag::RAYGEN |
                               RenderShaderStageFlag::ANY_HIT | RenderShaderStageFlag::CLOSEST_HIT |
                               RenderShaderStageFlag::MISS),
              VK_SHADER_STAGE_GEOMETRY_BIT | VK_SHADER_STAGE_RAYGEN_BIT_KHR | VK_SHADER_STAGE_ANY_HIT_BIT_KHR |
                  VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR | VK_SHADER_STAGE_MISS_BIT_KHR);
}

TEST(VulkanPipelineTranslation, EnumerationsAndOutOfRangeValues) {
    EXPECT_EQ(toVk(RenderComparisonFunction::NEVER), VK_COMPARE_OP_NEVER);
    EXPECT_EQ(toVk(RenderComparisonFunction::GREATER_EQUAL), VK_COMPARE_OP_GREATER_OR_EQUAL);
    EXPECT_EQ(toVk(RenderComparisonFunction::ALWAYS), VK_COMPARE_OP_ALWAYS);
    // UNKNOWN has no Vulkan counterpart. It becomes the MAX_ENUM value, which is no usable compare
    // operation, and not some plausible default such as NEVER.
    EXPECT_EQ(toVk(RenderComparisonFunction::UNKNOWN), VK_COMPARE_OP_MAX_ENUM);
    EXPECT_EQ(toVk(RenderStencilOp::DECREMENT_AND_WRAP), VK_STENCIL_OP_DECREMENT_AND_WRAP);
    EXPECT_EQ(toVk(RenderBlend::INV_SRC_ALPHA), VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(toVk(RenderBlend::BLEND_FACTOR), VK_BLEND_FACTOR_CONSTANT_COLOR);
    EXPECT_EQ(toVk(RenderBlend::INV_SRC1_ALPHA), VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA);
    // The cast makes a value outside the blend factors that the translation handles, so its
    // fallback is reached and must give MAX_ENUM.
    EXPECT_EQ(toVk(static_cast<RenderBlend>(18)), VK_BLEND_FACTOR_MAX_ENUM);
    EXPECT_EQ(toVk(RenderBlendOperation::REV_SUBTRACT), VK_BLEND_OP_REVERSE_SUBTRACT);
    EXPECT_EQ(toVk(RenderLogicOperation::NOOP), VK_LOGIC_OP_NO_OP);
    EXPECT_EQ(toVk(RenderLogicOperation::EQUIV), VK_LOGIC_OP_EQUIVALENT);
    EXPECT_EQ(toVk(RenderLogicOperation::OR_INVERTED), VK_LOGIC_OP_OR_INVERTED);
    // Vulkan keeps flag sets in a plain integer type but names the single bits in an enum. The
    // conversion lets both sides be compared as the same type.
    EXPECT_EQ(toVk(RenderCullMode::BACK), VkCullModeFlags(VK_CULL_MODE_BACK_BIT));
    EXPECT_EQ(toVk(RenderPrimitiveTopology::TRIANGLE_FAN), VK_PRIMITIVE_TOPOLOGY_TRIANGLE_FAN);
    EXPECT_EQ(toVk(RenderPrimitiveTopology::UNKNOWN), VK_PRIMITIVE_TOPOLOGY_MAX_ENUM);
}

TEST(VulkanPipelineTranslation, SampleLocationsSpanTheDeviceRange) {
    EXPECT_FLOAT_EQ(toSampleLocationCoordinate(-8, 0.0f, 0.9375f), 0.0f);
    EXPECT_FLOAT_EQ(toSampleLocationCoordinate(7, 0.0f, 0.9375f), 0.9375f);
    // Zero is eight steps above -8, so the result is 8/15 of the range: 0.9375 * 8 / 15 = 0.5.
    EXPECT_FLOAT_EQ(toSampleLocationCoordinate(0, 0.0f, 0.9375f), 0.5f);
}

// Each location of a description, x and y alike, lands within the device's own
// range: -8 at its low end, 7 at its high end, fifteen equal steps between; the
// first sample count's entries only, at most 16.
TEST(VulkanPipelineTranslation, EachSampleLocationIsMappedIntoTheDevicesRangeInXAndY) {
    RenderMultisampling multisampling;
    multisampling.sampleCount = 4;
    multisampling.sampleLocationsEnabled = true;
    const int8_t xs[4] = {-8, 7, 0, -2}, ys[4] = {7, -8, -5, 4};
    for (int i = 0; i < 4; ++i) multisampling.sampleLocations[i] = {xs[i], ys[i]};
    // A fifth location, past the sample count of 4. It must not reach the output, which the size
    // check below would show.
    multisampling.sampleLocations[4] = {3, 3};
    const float range[2] = {0.125f, 0.875f};  // a step of 0.05
    // The output starts with a stale entry. The mapping must replace it, not append to it, or the
    // size would be 5.
    std::vector<VkSampleLocationEXT> mapped = {{9.0f, 9.0f}};
    mapSampleLocations(multisampling, range, mapped);
    ASSERT_EQ(mapped.size(), 4u);
    // Worked from the low end in steps of 0.05: x = -2 is six steps up, 0.125 + 0.3 = 0.425, and y
    // = -5 is three steps up, 0.125 + 0.15 = 0.275.
    const float x[4] = {0.125f, 0.875f, 0.525f, 0.425f}, y[4] = {0.875f, 0.125f, 0.275f, 0.725f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mapped[i].x, x[i]) << i;
        EXPECT_FLOAT_EQ(mapped[i].y, y[i]) << i;
    }
    // The count is now above the limit of 16, so the number of mapped entries must come from the
    // limit and not from the count.
    multisampling.sampleCount = 32;
    mapSampleLocations(multisampling, range, mapped);
    EXPECT_EQ(mapped.size(), 16u);
}

// Adds a shorthand for making shaders to the device fixture. The shaders it makes are SPIR-V with
// the entry point "main".
class PipelineTest : public GpuTest {
protected:
    // The size is in bytes although the code is an array of 32-bit words, so callers pass sizeof
    // of the array and not its element count.
    std::unique_ptr<RenderShader> shader(const uint32_t* words, size_t bytes) {
        return device->createShader(words, bytes, "main", RenderShaderFormat::SPIRV);
    }
};

// A default description asks for no push constants and no descriptor sets. That is still a valid
// layout, and other tests here build pipelines on one.
TEST_F(PipelineTest, LayoutWithNothingInIt) {
    auto layout = device->createPipelineLayout(RenderPipelineLayoutDesc{});
    ASSERT_NE(layout, nullptr);
    auto* vulkanLayout = static_cast<VulkanPipelineLayout*>(layout.get());
    EXPECT_TRUE(vulkanLayout->pushConstantRanges.empty());
    EXPECT_TRUE(vulkanLayout->descriptorSetLayouts.empty());
}

TEST_F(PipelineTest, LayoutKeepsTranslatedRangesAndOwnsItsSetLayouts) {
    // The third and fourth values of an entry are its offset and size: the second range covers
    // bytes 16 to 23, directly behind the 16 bytes of the first.
    const RenderPushConstantRange ranges[] = {
        {0, 0, 0, 16, RenderShaderStageFlag::VERTEX | RenderShaderStageFlag::PIXEL},
        {1, 0, 16, 8, RenderShaderStageFlag::COMPUTE},
    };
    const RenderDescriptorRange descriptorRanges[] = {
        {RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER, 1, 0, nullptr}};
    RenderDescriptorSetDesc sets[2];
    sets[0].descriptorRanges = descriptorRanges;
    sets[0].descriptorRangesCount = 1;
    // Copies the pointer to the ranges, so both sets describe the same array. The layout must
    // still make a set layout for each of them.
    sets[1] = sets[0];
    RenderPipelineLayoutDesc desc;
    desc.pushConstantRanges = ranges;
    desc.pushConstantRangesCount = 2;
    desc.descriptorSetDescs = sets;
    desc.descriptorSetDescsCount = 2;
    auto layout = device->createPipelineLayout(desc);
    ASSERT_NE(layout, nullptr);
    // The factory returns the interface type. The cast is unchecked and relies on the device being
    // the Vulkan one.
    auto* vulkanLayout = static_cast<VulkanPipelineLayout*>(layout.get());
    ASSERT_EQ(vulkanLayout->pushConstantRanges.size(), 2u);
    EXPECT_EQ(vulkanLayout->pushConstantRanges[0].stageFlags, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT);
    EXPECT_EQ(vulkanLayout->pushConstantRanges[1].offset, 16u);
    EXPECT_EQ(vulkanLayout->pushConstantRanges[1].size, 8u);
    EXPECT_EQ(vulkanLayout->descriptorSetLayouts.size(), 2u);
}

TEST_F(PipelineTest, ComputePipelineWithSpecialisationConstants) {
    const WordsComputePipeline fill(*device, fill_comp, sizeof(fill_comp), 0x10000);
    // The parts are tested before the pipeline made from them, so that a broken shader or layout
    // is reported as such.
    ASSERT_TRUE(fill.layout && fill.shader);
    ASSERT_NE(fill.pipeline, nullptr);
    EXPECT_EQ(static_cast<VulkanPipeline*>(fill.pipeline.get())->type, RenderPipelineType::COMPUTE);
}

TEST_F(PipelineTest, DepthOnlyGraphicsPipelineHasOneViewportAndADepthPass) {
    auto layout = device->createPipelineLayout(RenderPipelineLayoutDesc{});
    auto vertex = shader(flat_vert, sizeof(flat_vert));
    ASSERT_TRUE(layout && vertex);
    // The 8 bytes match one R32G32_FLOAT element, two floats of 4 bytes each.
    const RenderInputSlot slot{0, 8, RenderInputSlotClassification::PER_VERTEX};
    const RenderInputElement element{"POSITION", 0, 0, RenderFormat::R32G32_FLOAT, 0, 0};
    // No pixel shader and no colour target are set below, which leaves depth as the only output.
    RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = layout.get();
    desc.vertexShader = vertex.get();
    desc.depthTargetFormat = RenderFormat::D32_FLOAT;
    desc.depthEnabled = true;
    desc.depthWriteEnabled = true;
    desc.depthFunction = RenderComparisonFunction::LESS;
    desc.dynamicDepthBiasEnabled = true;
    // The description holds pointers to these locals, so slot and element must live until
    // createGraphicsPipeline has returned.
    desc.inputSlots = &slot;
    desc.inputSlotsCount = 1;
    desc.inputElements = &element;
    desc.inputElementsCount = 1;
    desc.primitiveTopology = RenderPrimitiveTopology::TRIANGLE_STRIP;
    auto pipeline = device->createGraphicsPipeline(desc);
    ASSERT_NE(pipeline, nullptr);
    auto* graphics = static_cast<VulkanGraphicsPipeline*>(pipeline.get());
    EXPECT_EQ(graphics->type, RenderPipelineType::GRAPHICS);
    // The pipeline carries its own render pass, here one with a depth attachment and no colour.
    EXPECT_NE(graphics->renderPass, VK_NULL_HANDLE);
}

TEST_F(PipelineTest, BlendedColourPipelineWithStaticDepthBias) {
    const FlatPrograms flat(*device);
    ASSERT_TRUE(flat.ready());
    RenderGraphicsPipelineDesc desc = flat.pipelineDesc();
    desc.renderTargetBlend[0].blendEnabled = true;
    desc.renderTargetBlend[0].srcBlend = RenderBlend::SRC_ALPHA;
    desc.renderTargetBlend[0].dstBlend = RenderBlend::INV_SRC_ALPHA;
    desc.depthTargetFormat = RenderFormat::D32_FLOAT;
    // The constant part is zero, so the static bias comes from the slope factor alone.
    desc.depthBias = 0;
    desc.slopeScaledDepthBias = 0.5f;
    desc.cullMode = RenderCullMode::BACK;
    desc.frontFace = RenderFrontFace::COUNTER_CLOCKWISE;
    EXPECT_NE(device->createGraphicsPipeline(desc), nullptr);
}

TEST_F(PipelineTest, PipelinesAreBuiltOnSeveralThreadsAtOnce) {
    const FlatPrograms flat(*device);
    ASSERT_TRUE(flat.ready());
    constexpr int threads = 3, perThread = 4;
    // Sized in advance because the threads write into it without a lock. Each thread has four
    // slots of its own, t * 4 + i, so thread 2 fills 8 to 11, and the vector must not grow
    // meanwhile.
    std::vector<std::unique_ptr<RenderPipeline>> made(threads * perThread);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++) {
        // The thread number is captured by value since the loop goes on changing t. The rest is
        // shared by reference and outlives the workers.
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; i++) {
                RenderGraphicsPipelineDesc desc = flat.pipelineDesc();
                // Alternates between one and two colour targets. The second target's format is set
                // either way and counts only when the target does.
                desc.renderTargetCount = 1 + (i % 2);
                desc.renderTargetFormat[1] = RenderFormat::R8G8B8A8_UNORM;
                desc.renderTargetBlend[1].renderTargetWriteMask = 0;
                // Only thread 1 uses depth. Threads 0 and 2 therefore ask for the same attachment
                // combinations at the same time, while thread 1 asks for different ones.
                desc.depthTargetFormat = (t % 2) ? RenderFormat::D32_FLOAT : RenderFormat::UNKNOWN;
                made[t * perThread + i] = device->createGraphicsPipeline(desc);
            }
        });
    }
    // The joins must come before the results are read, and before the vector is destroyed, since
    // destroying a joinable std::thread ends the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const auto& pipeline : made) {
        EXPECT_NE(pipeline, nullptr);
    }
}

TEST_F(PipelineTest, CompatibleRenderPassForColourAndDepth) {
    const VkFormat formats[] = {VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_B8G8R8A8_UNORM};
    VkRenderPass pass = createCompatibleRenderPass(&vulkanDevice(), formats, 2, VK_FORMAT_D32_SFLOAT,
                                                   VK_SAMPLE_COUNT_4_BIT);
    ASSERT_NE(pass, VK_NULL_HANDLE);
    // The caller owns the pass it gets back and must destroy it, here before the variable is used
    // again.
    vkDestroyRenderPass(vulkanDevice().vk, pass, nullptr);
    // Null formats with a count of 0 and an undefined depth format ask for a pass without
    // attachments, which must succeed as well.
    pass = createCompatibleRenderPass(&vulkanDevice(), nullptr, 0, VK_FORMAT_UNDEFINED, VK_SAMPLE_COUNT_1_BIT);
    ASSERT_NE(pass, VK_NULL_HANDLE);
    vkDestroyRenderPass(vulkanDevice().vk, pass, nullptr);
}

}  // namespace
}  // namespace rhitest
