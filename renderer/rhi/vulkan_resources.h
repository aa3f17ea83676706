/*
 * Puts Vulkan handles behind the Render* interfaces and declares free functions that turn Render*
 * descriptions into Vulkan enums and create-infos. The handles start out null and a constructor
 * has no return value, so isComplete() is how a failed creation shows. Buffers and textures carry
 * a pool pointer beside the device pointer, and views point back to their buffer or texture. Those
 * links are raw pointers that keep nothing alive, so the object pointed to has to outlive its
 * user.
 */
#pragma once
// Resources of the Vulkan back end: buffers and their typed views, textures and
// their views, memory pools, shader modules, samplers and acceleration structures.
#include <volk.h>

#include <string>

#include "renderer/rhi/render_interface.h"
#include "renderer/rhi/vulkan_memory.h"

namespace rhi {

// Pointers to these two are enough below, so the full device definition is not needed here.
// VulkanPool is defined further down, after the buffer and texture that name it.
struct VulkanDevice;
struct VulkanPool;

// Translations shared with the rest of the back end (and checked by the tests).
VkFormat toVk(RenderFormat format);
// Device-address support comes in as a flag because the function has no device to ask.
VkBufferUsageFlags vulkanBufferUsage(const RenderBufferDesc& desc, bool bufferDeviceAddress);
VulkanAllocationCreateInfo vulkanBufferAllocation(const RenderBufferDesc& desc);
VulkanAllocationCreateInfo vulkanPoolAllocation(RenderHeapType heapType);
VkImageCreateInfo vulkanImageCreateInfo(const RenderTextureDesc& desc);
VkImageViewType vulkanWholeImageViewType(const RenderTextureDesc& desc);
// The layer count is passed beside the dimension because Vulkan has separate view types for plain
// and arrayed images.
VkImageViewType vulkanTextureViewType(RenderTextureViewDimension dimension, uint32_t layerCount);
VkSamplerCreateInfo vulkanSamplerCreateInfo(const RenderSamplerDesc& desc);

struct VulkanBuffer : RenderBuffer {
    VkBuffer vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    VulkanPool* pool = nullptr;
    VulkanAllocation* allocation = nullptr;
    VulkanAllocationInfo allocationInfo;
    RenderBufferDesc desc;
    RenderBarrierStages barrierStages = RenderBarrierStage::NONE;

    VulkanBuffer(VulkanDevice* device, VulkanPool* pool, const RenderBufferDesc& desc);
    ~VulkanBuffer() override;
    void* map(uint32_t subresource, const RenderRange* readRange) override;
    void unmap(uint32_t subresource, const RenderRange* writtenRange) override;
    std::unique_ptr<RenderBufferFormattedView> createBufferFormattedView(RenderFormat format) override;
    void setName(const std::string& name) override;
    uint64_t getDeviceAddress() const override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanBufferFormattedView : RenderBufferFormattedView {
    VkBufferView vk = VK_NULL_HANDLE;
    VulkanBuffer* buffer = nullptr;

    VulkanBufferFormattedView(VulkanBuffer* buffer, RenderFormat format);
    ~VulkanBufferFormattedView() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanTexture : RenderTexture {
    VkImage vk = VK_NULL_HANDLE;
    // For a swap-chain image, VulkanSwapChain::resize fills this in after construction and
    // releaseImages destroys it and sets it back to null.
    VkImageView imageView = VK_NULL_HANDLE;
    VkFormat imageFormat = VK_FORMAT_UNDEFINED;
    VkImageSubresourceRange imageSubresourceRange{};
    VulkanDevice* device = nullptr;
    VulkanPool* pool = nullptr;
    VulkanAllocation* allocation = nullptr;
    VulkanAllocationInfo allocationInfo;
    RenderTextureLayout layout = RenderTextureLayout::UNKNOWN;
    RenderBarrierStages barrierStages = RenderBarrierStage::NONE;
    // Images from vkGetSwapchainImagesKHR belong to their swap chain and go away with it; calling
    // vkDestroyImage on one is invalid, so ownership has to be known apart from vk being set.
    bool ownsImage = false;
    RenderTextureDesc desc;

    VulkanTexture(VulkanDevice* device, VulkanPool* pool, const RenderTextureDesc& desc);
    // Wraps an image someone else owns (a swap-chain image).
    VulkanTexture(VulkanDevice* device, VkImage image);
    ~VulkanTexture() override;
    std::unique_ptr<RenderTextureView> createTextureView(const RenderTextureViewDesc& desc) override;
    void setName(const std::string& name) override;
    // Both handles count: an image whose view could not be created is reported as incomplete.
    bool isComplete() const { return vk != VK_NULL_HANDLE && imageView != VK_NULL_HANDLE; }
};

struct VulkanTextureView : RenderTextureView {
    VkImageView vk = VK_NULL_HANDLE;
    VulkanTexture* texture = nullptr;
    RenderTextureViewDesc desc;

    VulkanTextureView(VulkanTexture* texture, const RenderTextureViewDesc& desc);
    ~VulkanTextureView() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanPool : RenderPool {
    // A plain pointer rather than a Vulkan handle, hence the nullptr test in isComplete().
    VulkanMemoryPool* vk = nullptr;
    VulkanDevice* device = nullptr;

    VulkanPool(VulkanDevice* device, const RenderPoolDesc& desc);
    ~VulkanPool() override;
    // The caller owns the result, but its pool member is a raw pointer, so the pool should be
    // destroyed after the resources made from it.
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;
    bool isComplete() const { return vk != nullptr; }
};

struct VulkanShader : RenderShader {
    VkShaderModule vk = VK_NULL_HANDLE;
    // Holds its own characters, so the name does not depend on the caller's const char* staying
    // valid.
    std::string entryPointName;
    VulkanDevice* device = nullptr;
    RenderShaderFormat format = RenderShaderFormat::UNKNOWN;

    VulkanShader(VulkanDevice* device, const void* data, uint64_t size, const char* entryPointName,
                 RenderShaderFormat format);
    ~VulkanShader() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

struct VulkanSampler : RenderSampler {
    VkSampler vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;

    VulkanSampler(VulkanDevice* device, const RenderSamplerDesc& desc);
    ~VulkanSampler() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

// Vulkan keeps an acceleration structure's data in a buffer named at creation. No member here
// refers to that buffer, so its owner must keep it alive as long as this object is in use.
struct VulkanAccelerationStructure : RenderAccelerationStructure {
    VkAccelerationStructureKHR vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    RenderAccelerationStructureType type = RenderAccelerationStructureType::UNKNOWN;

    VulkanAccelerationStructure(VulkanDevice* device, const RenderAccelerationStructureDesc& desc);
    ~VulkanAccelerationStructure() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }
};

}  // namespace rhi
