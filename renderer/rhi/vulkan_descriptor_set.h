#pragma once
// Descriptor set layouts and descriptor sets of the Vulkan back end. Every set has
// a descriptor pool of its own, sized exactly for it, so sets are made and freed
// independently. Descriptor indices run over all ranges of the description in
// order, `count` indices per range.
#include <volk.h>

#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanDevice;

VkDescriptorType toVk(RenderDescriptorRangeType type);
VkImageLayout toImageLayout(RenderTextureLayout layout);

struct VulkanDescriptorSetLayout {
    VkDescriptorSetLayout vk = VK_NULL_HANDLE;
    std::vector<VkDescriptorSetLayoutBinding> setBindings;
    std::vector<uint32_t> descriptorIndexBases;
    std::vector<uint32_t> descriptorBindingIndices;
    VulkanDevice* device = nullptr;
    // The immutable samplers the bindings point at, kept as long as the bindings.
    std::vector<VkSampler> immutableSamplers;

    // The boundless last range, when the description has one: its position in
    // setBindings and the number of descriptors a set of this layout gets for it.
    bool hasBoundlessRange = false;
    uint32_t boundlessBindingIndex = 0;
    uint32_t boundlessDescriptorCount = 0;

    VulkanDescriptorSetLayout(VulkanDevice* device, const RenderDescriptorSetDesc& desc);
    ~VulkanDescriptorSetLayout();
    VulkanDescriptorSetLayout(const VulkanDescriptorSetLayout&) = delete;
    VulkanDescriptorSetLayout& operator=(const VulkanDescriptorSetLayout&) = delete;

    // Binding position and array element of a descriptor index; false when the index
    // lies outside what the set holds.
    bool locate(uint32_t descriptorIndex, uint32_t* bindingIndex, uint32_t* arrayElement) const;
};

struct VulkanDescriptorSet : RenderDescriptorSet {
    VkDescriptorSet vk = VK_NULL_HANDLE;
    std::unique_ptr<VulkanDescriptorSetLayout> setLayout;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;

    VulkanDescriptorSet(VulkanDevice* device, const RenderDescriptorSetDesc& desc);
    ~VulkanDescriptorSet() override;
    void setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                   const RenderBufferStructuredView* bufferStructuredView,
                   const RenderBufferFormattedView* bufferFormattedView) override;
    void setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout textureLayout,
                    const RenderTextureView* textureView) override;
    void setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) override;
    void setAccelerationStructure(uint32_t descriptorIndex,
                                  const RenderAccelerationStructure* accelerationStructure) override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }

private:
    void write(uint32_t descriptorIndex, const VkDescriptorBufferInfo* bufferInfo,
               const VkDescriptorImageInfo* imageInfo, const VkBufferView* texelBufferView, const void* next);
};

}  // namespace rhi
