#pragma once
// Framebuffers and timestamp query pools of the Vulkan back end. A framebuffer owns a
// one-subpass render pass that loads and stores every attachment in the layout it is
// in, so beginning it neither clears nor transitions anything: clears are explicit
// commands and layouts come from barriers (colour targets COLOR_WRITE, depth targets
// DEPTH_WRITE, or DEPTH_READ for a read-only depth attachment).
#include <volk.h>

#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanDevice;
struct VulkanTexture;
struct VulkanTextureView;

struct VulkanFramebuffer : RenderFramebuffer {
    VulkanDevice* device = nullptr;
    VkFramebuffer vk = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    std::vector<const VulkanTexture*> colorAttachments;
    const VulkanTexture* depthAttachment = nullptr;
    std::unique_ptr<VulkanTextureView> depthAttachmentView;
    bool depthAttachmentReadOnly = false;
    uint32_t width = 0;
    uint32_t height = 0;

    VulkanFramebuffer(VulkanDevice* device, const RenderFramebufferDesc& desc);
    ~VulkanFramebuffer() override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

// Nanoseconds of a timestamp in ticks of `period` nanoseconds, in 16.16 fixed point.
uint64_t timestampToNanoseconds(uint64_t ticks, float period);

struct VulkanQueryPool : RenderQueryPool {
    VulkanDevice* device = nullptr;
    std::vector<uint64_t> results;
    VkQueryPool vk = VK_NULL_HANDLE;

    VulkanQueryPool(VulkanDevice* device, uint32_t queryCount);
    ~VulkanQueryPool() override;
    // Reads every query without waiting; results in nanoseconds.
    void queryResults() override;
    const uint64_t* getResults() const override;
    uint32_t getCount() const override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

}  // namespace rhi
