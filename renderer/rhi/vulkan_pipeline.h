#pragma once
// Pipeline layouts, compute and graphics pipelines of the Vulkan back end, and the
// render passes graphics pipelines are made against. Every render pass this back end
// makes loads and stores each attachment and keeps one layout from start to end, so a
// pipeline's pass is compatible with any framebuffer of the same formats and sample
// count. Constructors may run on several threads at once.
#include <volk.h>

#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanDevice;
struct VulkanDescriptorSetLayout;

// Translations shared with the tests.
VkShaderStageFlags toVkShaderStages(RenderShaderStageFlags flags);
VkCompareOp toVk(RenderComparisonFunction function);
VkStencilOp toVk(RenderStencilOp op);
VkBlendFactor toVk(RenderBlend blend);
VkBlendOp toVk(RenderBlendOperation op);
VkLogicOp toVk(RenderLogicOperation op);
VkCullModeFlags toVk(RenderCullMode mode);
VkPrimitiveTopology toVk(RenderPrimitiveTopology topology);
// A sample position in sixteenths of a pixel (-8 to 7) within the device's range.
float toSampleLocationCoordinate(int8_t sixteenths, float rangeMin, float rangeMax);
// The first sample count's locations (at most 16) of a multisampling description,
// x and y each mapped into the device's coordinate range (minimum, maximum).
void mapSampleLocations(const RenderMultisampling& multisampling, const float range[2],
                        std::vector<VkSampleLocationEXT>& out);

// A render pass with the given colour formats and optional depth format, every
// attachment loaded, stored and kept in its attachment layout. Owned by the caller;
// null (with the failure printed) when it could not be made.
// A colour attachment that keeps its contents across the pass, in the colour
// attachment layout throughout.
VkAttachmentDescription colorAttachmentDescription(VkFormat format, VkSampleCountFlagBits samples);

VkRenderPass createCompatibleRenderPass(VulkanDevice* device, const VkFormat* colorFormats, uint32_t colorFormatCount,
                                        VkFormat depthFormat, VkSampleCountFlagBits sampleCount);

struct VulkanPipelineLayout : RenderPipelineLayout {
    VkPipelineLayout vk = VK_NULL_HANDLE;
    std::vector<VkPushConstantRange> pushConstantRanges;
    std::vector<std::unique_ptr<VulkanDescriptorSetLayout>> descriptorSetLayouts;
    VulkanDevice* device = nullptr;

    VulkanPipelineLayout(VulkanDevice* device, const RenderPipelineLayoutDesc& desc);
    ~VulkanPipelineLayout() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanPipeline : RenderPipeline {
    VkPipeline vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    RenderPipelineType type = RenderPipelineType::UNKNOWN;

    VulkanPipeline(VulkanDevice* device, RenderPipelineType type);
    ~VulkanPipeline() override;
    void setName(const std::string& name) const override;
    // Compute and graphics pipelines hold no named programs.
    RenderPipelineProgram getProgram(const std::string& name) const override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanComputePipeline : VulkanPipeline {
    VulkanComputePipeline(VulkanDevice* device, const RenderComputePipelineDesc& desc);
};

// The depth state a pipeline made with dynamic depth state sets when it is bound.
struct VulkanDepthState {
    VkBool32 testEnable = VK_FALSE;
    VkBool32 writeEnable = VK_FALSE;
    VkCompareOp compareOp = VK_COMPARE_OP_NEVER;
};

// A device pipeline and its render pass, shared by the pipelines made with dynamic
// depth state from one another; the last of them destroys both.
struct VulkanSharedGraphicsPipeline {
    VulkanDevice* device = nullptr;
    VkPipeline vk = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    ~VulkanSharedGraphicsPipeline();
};

struct VulkanGraphicsPipeline : VulkanPipeline {
    VkRenderPass renderPass = VK_NULL_HANDLE;
    // Set when the depth state is dynamic: binding sets `depthState`.
    bool dynamicDepthState = false;
    VulkanDepthState depthState;
    std::shared_ptr<VulkanSharedGraphicsPipeline> shared;

    VulkanGraphicsPipeline(VulkanDevice* device, const RenderGraphicsPipelineDesc& desc);
    ~VulkanGraphicsPipeline() override;

private:
    void create(const RenderGraphicsPipelineDesc& desc);
};

}  // namespace rhi
