/*
 * Translates the renderer's descriptor set descriptions into Vulkan layouts, pools, sets and
 * descriptor writes. A set first adds up its descriptors by type, then builds its layout, a pool
 * of that size and the one set in it, stopping at the first failure. The setters turn a renderer
 * object into the matching Vulkan info structure and pass it to write(), which asks the layout's
 * locate() for binding and array element. Layout and set must agree on the size of the boundless
 * range, so both take it from boundlessCount() and both test the same device capability.
 */
#include "renderer/rhi/vulkan_descriptor_set.h"

#include <algorithm>
#include <map>

#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Per-thread scratch, emptied at the start of each use.
thread_local std::vector<VkDescriptorBindingFlags> bindingFlagsScratch;
// Keyed by Vulkan type, so ranges that map to the same type share one pool entry: a
// STRUCTURED_BUFFER range of 4 and a BYTE_ADDRESS_BUFFER range of 8 give one storage buffer entry
// of 12.
thread_local std::map<VkDescriptorType, VkDescriptorPoolSize> typeCountScratch;
thread_local std::vector<VkDescriptorPoolSize> poolSizeScratch;

// Update-after-bind permits writes after the set was bound, partially-bound permits slots that
// were never written as long as shaders do not use them, and variable-count lets each set pick its
// own size. The first also needs the matching flags on the layout and on the pool, set further
// down.
constexpr VkDescriptorBindingFlags boundlessBindingFlags = VK_DESCRIPTOR_BINDING_UPDATE_AFTER_BIND_BIT |
                                                           VK_DESCRIPTOR_BINDING_PARTIALLY_BOUND_BIT |
                                                           VK_DESCRIPTOR_BINDING_VARIABLE_DESCRIPTOR_COUNT_BIT;

// The count test matters: boundlessCount() reads the range at descriptorRangesCount - 1, which
// would wrap around for an empty description.
bool lastRangeIsBoundless(const RenderDescriptorSetDesc& desc) {
    return desc.lastRangeIsBoundless && desc.descriptorRangesCount > 0;
}

// Descriptors a set gets for the boundless range: the requested size, at least one,
// and never more than the binding declares (a larger variable count is invalid).
uint32_t boundlessCount(const RenderDescriptorSetDesc& desc) {
    // Needs at least one range. With 1000 declared, a request of 64 gives 64, a request of 0 gives
    // 1 and a request of 5000 gives 1000. A declared count of 0 is raised to 1 and gives 1.
    const RenderDescriptorRange& last = desc.descriptorRanges[desc.descriptorRangesCount - 1];
    const uint32_t declared = std::max(last.count, 1u);
    return std::min(std::max(desc.boundlessRangeSize, 1u), declared);
}

}  // namespace

// Vulkan has one storage buffer type for read-only and read-write use, so four range types end in
// the same value. An unlisted type gives VK_DESCRIPTOR_TYPE_MAX_ENUM, which is no usable
// descriptor type.
VkDescriptorType toVk(RenderDescriptorRangeType type) {
    switch (type) {
    case RenderDescriptorRangeType::CONSTANT_BUFFER:
        return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    case RenderDescriptorRangeType::FORMATTED_BUFFER:
        return VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER;
    case RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER:
        return VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER;
    case RenderDescriptorRangeType::TEXTURE:
        return VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
    case RenderDescriptorRangeType::READ_WRITE_TEXTURE:
        return VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
    case RenderDescriptorRangeType::SAMPLER:
        return VK_DESCRIPTOR_TYPE_SAMPLER;
    case RenderDescriptorRangeType::STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::BYTE_ADDRESS_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER:
        return VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    case RenderDescriptorRangeType::ACCELERATION_STRUCTURE:
        return VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR;
    default:
        return VK_DESCRIPTOR_TYPE_MAX_ENUM;
    }
}

// Copies and resolves share the transfer layouts, as Vulkan treats both as transfer operations. A
// layout without a case becomes VK_IMAGE_LAYOUT_UNDEFINED.
VkImageLayout toImageLayout(RenderTextureLayout layout) {
    switch (layout) {
    case RenderTextureLayout::GENERAL:
        return VK_IMAGE_LAYOUT_GENERAL;
    case RenderTextureLayout::SHADER_READ:
        return VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    case RenderTextureLayout::COLOR_WRITE:
        return VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    case RenderTextureLayout::DEPTH_WRITE:
        return VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
    case RenderTextureLayout::DEPTH_READ:
        return VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    case RenderTextureLayout::COPY_SOURCE:
    case RenderTextureLayout::RESOLVE_SOURCE:
        return VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    case RenderTextureLayout::COPY_DEST:
    case RenderTextureLayout::RESOLVE_DEST:
        return VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    case RenderTextureLayout::PRESENT:
        return VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    default:
        return VK_IMAGE_LAYOUT_UNDEFINED;
    }
}

// Works in two passes over the ranges, first samplers, then bindings, and fills the lookup tables
// for locate() along the way. On failure `vk` stays null, which the owning set checks.
VulkanDescriptorSetLayout::VulkanDescriptorSetLayout(VulkanDevice* owner, const RenderDescriptorSetDesc& desc)
    : device(owner) {
    // All samplers are gathered before any binding is built. The bindings keep pointers into this
    // vector, and a later push_back could move its storage and leave them dangling.
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        const RenderDescriptorRange& range = desc.descriptorRanges[i];
        if (range.immutableSampler != nullptr) {
            for (uint32_t j = 0; j < range.count; j++) {
                immutableSamplers.push_back(static_cast<const VulkanSampler*>(range.immutableSampler[j])->vk);
            }
        }
    }

    hasBoundlessRange = lastRangeIsBoundless(desc);
    // Without descriptor indexing the boundless range becomes an ordinary binding of
    // the size a set gets for it.
    const bool variableCount = hasBoundlessRange && device->capabilities.descriptorIndexing;
    // Position of the next range's first sampler in immutableSamplers. It advances only for ranges
    // that have immutable samplers, in the order in which the first pass stored them.
    uint32_t samplerCursor = 0;
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        const RenderDescriptorRange& range = desc.descriptorRanges[i];
        // Only the last range can be boundless. Vulkan allows a variable count only on the binding
        // with the highest number in the layout, so the description has to give its last range
        // that number.
        const bool boundless = hasBoundlessRange && i + 1 == desc.descriptorRangesCount;
        VkDescriptorSetLayoutBinding binding{};
        binding.binding = range.binding;
        binding.descriptorType = toVk(range.type);
        binding.descriptorCount = range.count;
        if (boundless) {
            boundlessDescriptorCount = boundlessCount(desc);
            // With 1000 declared and 64 requested, a variable-count layout declares 1000 and the
            // set is allocated with 64; without descriptor indexing the binding itself is declared
            // with 64.
            binding.descriptorCount = variableCount ? std::max(range.count, 1u) : boundlessDescriptorCount;
            // A position in setBindings, not the shader's binding number; the two differ when
            // binding numbers have gaps.
            boundlessBindingIndex = static_cast<uint32_t>(setBindings.size());
        }
        binding.stageFlags = VK_SHADER_STAGE_ALL;
        if (range.immutableSampler != nullptr) {
            binding.pImmutableSamplers = immutableSamplers.data() + samplerCursor;
            samplerCursor += range.count;
        }
        // Both tables get one entry per descriptor. Ranges of 1 and 3 descriptors give bases 0, 1,
        // 1, 1 and binding positions 0, 1, 1, 1, so index 3 is element 3 - 1 = 2 of the second
        // binding. A range of count 0 adds no entries and so takes up no indices.
        const uint32_t base = static_cast<uint32_t>(descriptorIndexBases.size());
        for (uint32_t j = 0; j < binding.descriptorCount; j++) {
            descriptorIndexBases.push_back(base);
            descriptorBindingIndices.push_back(static_cast<uint32_t>(setBindings.size()));
        }
        // Appended after the tables are filled, because setBindings.size() served there as the
        // position this binding is about to get.
        setBindings.push_back(binding);
    }

    VkDescriptorSetLayoutCreateInfo createInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    createInfo.bindingCount = static_cast<uint32_t>(setBindings.size());
    createInfo.pBindings = setBindings.empty() ? nullptr : setBindings.data();

    VkDescriptorSetLayoutBindingFlagsCreateInfo flagsInfo{
        VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_BINDING_FLAGS_CREATE_INFO};
    // The flags array needs one entry per binding. The boundless range is last, so back() is its
    // entry and the others stay 0. The layout flag is required once a binding is
    // update-after-bind, and sets of this layout then need a pool made with the corresponding
    // flag.
    if (variableCount) {
        bindingFlagsScratch.assign(setBindings.size(), 0);
        bindingFlagsScratch.back() = boundlessBindingFlags;
        flagsInfo.bindingCount = static_cast<uint32_t>(bindingFlagsScratch.size());
        flagsInfo.pBindingFlags = bindingFlagsScratch.data();
        createInfo.pNext = &flagsInfo;
        createInfo.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_UPDATE_AFTER_BIND_POOL_BIT;
    }
    const VkResult res = vkCreateDescriptorSetLayout(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateDescriptorSetLayout", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanDescriptorSetLayout::~VulkanDescriptorSetLayout() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyDescriptorSetLayout(device->vk, vk, nullptr);
    }
}

// The outputs are written only on success, so a caller must not read them after false.
bool VulkanDescriptorSetLayout::locate(uint32_t descriptorIndex, uint32_t* bindingIndex,
                                       uint32_t* arrayElement) const {
    if (descriptorIndex >= descriptorBindingIndices.size()) {
        return false;
    }
    const uint32_t binding = descriptorBindingIndices[descriptorIndex];
    const uint32_t element = descriptorIndex - descriptorIndexBases[descriptorIndex];
    // The tables cover the declared size, which can exceed what the set was allocated with. With
    // 1000 declared and 64 allocated, element 63 passes and element 64 is refused, though it has a
    // table entry.
    if (hasBoundlessRange && binding == boundlessBindingIndex && element >= boundlessDescriptorCount) {
        return false;
    }
    *bindingIndex = binding;
    *arrayElement = element;
    return true;
}

// A failure at any step leaves `vk` null, so isComplete() is false; whatever was made by then is
// released by the destructor.
VulkanDescriptorSet::VulkanDescriptorSet(VulkanDevice* owner, const RenderDescriptorSetDesc& desc) : device(owner) {
    const bool boundless = lastRangeIsBoundless(desc);
    const bool variableCount = boundless && device->capabilities.descriptorIndexing;
    typeCountScratch.clear();
    const uint32_t boundedRanges = boundless ? desc.descriptorRangesCount - 1 : desc.descriptorRangesCount;
    // operator[] creates a zeroed entry for a type not seen before, so the addition works for the
    // first range of a type as well as for later ones.
    auto count = [](VkDescriptorType type, uint32_t descriptors) {
        VkDescriptorPoolSize& size = typeCountScratch[type];
        size.type = type;
        size.descriptorCount += descriptors;
    };
    for (uint32_t i = 0; i < boundedRanges; i++) {
        count(toVk(desc.descriptorRanges[i].type), desc.descriptorRanges[i].count);
    }
    if (boundless) {
        // The boundless range is counted with the size this set gets, not with the declared one,
        // so a large declared maximum does not inflate the pool.
        count(toVk(desc.descriptorRanges[desc.descriptorRangesCount - 1].type), boundlessCount(desc));
    }

    setLayout = std::make_unique<VulkanDescriptorSetLayout>(device, desc);
    if (setLayout->vk == VK_NULL_HANDLE) {
        return;
    }

    poolSizeScratch.clear();
    for (const auto& [type, size] : typeCountScratch) {
        // Vulkan requires each pool size to be above zero, so types whose ranges were all empty
        // are left out.
        if (size.descriptorCount > 0) {
            poolSizeScratch.push_back(size);
        }
    }
    VkDescriptorPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    poolInfo.maxSets = 1;
    poolInfo.poolSizeCount = static_cast<uint32_t>(poolSizeScratch.size());
    poolInfo.pPoolSizes = poolSizeScratch.empty() ? nullptr : poolSizeScratch.data();
    if (variableCount) {
        poolInfo.flags = VK_DESCRIPTOR_POOL_CREATE_UPDATE_AFTER_BIND_BIT;
    }
    VkResult res = vkCreateDescriptorPool(device->vk, &poolInfo, nullptr, &descriptorPool);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateDescriptorPool", res);
        descriptorPool = VK_NULL_HANDLE;
        return;
    }
    // Counted once the pool exists, even if the allocation below fails. The destructor decrements
    // under the same condition, so the count stays balanced for half-made sets too.
    device->descriptorSetCount.fetch_add(1, std::memory_order_relaxed);

    VkDescriptorSetAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    allocateInfo.descriptorPool = descriptorPool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &setLayout->vk;
    VkDescriptorSetVariableDescriptorCountAllocateInfo countInfo{
        VK_STRUCTURE_TYPE_DESCRIPTOR_SET_VARIABLE_DESCRIPTOR_COUNT_ALLOCATE_INFO};
    // A local copy whose address goes into countInfo; it has to live until
    // vkAllocateDescriptorSets returns.
    const uint32_t variableDescriptorCount = setLayout->boundlessDescriptorCount;
    if (variableCount) {
        countInfo.descriptorSetCount = 1;
        countInfo.pDescriptorCounts = &variableDescriptorCount;
        allocateInfo.pNext = &countInfo;
    }
    res = vkAllocateDescriptorSets(device->vk, &allocateInfo, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkAllocateDescriptorSets", res);
        vk = VK_NULL_HANDLE;
    }
}

// Destroying the pool frees the set allocated from it, so `vk` needs no call of its own. The
// layout is released after the pool.
VulkanDescriptorSet::~VulkanDescriptorSet() {
    if (descriptorPool != VK_NULL_HANDLE) {
        vkDestroyDescriptorPool(device->vk, descriptorPool, nullptr);
        device->descriptorSetCount.fetch_sub(1, std::memory_order_relaxed);
    }
    setLayout.reset();
}

// Common end of all setters. An index outside the set, or a set that was never allocated, makes
// the call a silent no-op. Vulkan reads just the info pointer that fits the binding's descriptor
// type, so callers fill one in and pass null for those they do not need.
void VulkanDescriptorSet::write(uint32_t descriptorIndex, const VkDescriptorBufferInfo* bufferInfo,
                                const VkDescriptorImageInfo* imageInfo, const VkBufferView* texelBufferView,
                                const void* next) {
    uint32_t bindingIndex = 0;
    uint32_t arrayElement = 0;
    if (vk == VK_NULL_HANDLE || !setLayout->locate(descriptorIndex, &bindingIndex, &arrayElement)) {
        return;
    }
    // The type comes from the layout, not from the setter that was called, so the object passed in
    // has to suit the range declared at this index.
    const VkDescriptorSetLayoutBinding& binding = setLayout->setBindings[bindingIndex];
    VkWriteDescriptorSet writeInfo{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    writeInfo.pNext = next;
    writeInfo.dstSet = vk;
    writeInfo.dstBinding = binding.binding;
    writeInfo.dstArrayElement = arrayElement;
    writeInfo.descriptorCount = 1;
    writeInfo.descriptorType = binding.descriptorType;
    writeInfo.pBufferInfo = bufferInfo;
    writeInfo.pImageInfo = imageInfo;
    writeInfo.pTexelBufferView = texelBufferView;
    vkUpdateDescriptorSets(device->vk, 1, &writeInfo, 0, nullptr);
}

void VulkanDescriptorSet::setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                                    const RenderBufferStructuredView* bufferStructuredView,
                                    const RenderBufferFormattedView* bufferFormattedView) {
    if (buffer == nullptr) {
        return;
    }
    const auto* vulkanBuffer = static_cast<const VulkanBuffer*>(buffer);
    VkDescriptorBufferInfo bufferInfo{};
    bufferInfo.buffer = vulkanBuffer->vk;
    bufferInfo.range = bufferSize > 0 ? bufferSize : vulkanBuffer->desc.size;
    const VkBufferView* texelView = nullptr;
    if (bufferFormattedView != nullptr) {
        // Points at the handle inside the view object, which therefore has to exist until write()
        // returns. Texel buffer descriptors take their range from the view, and Vulkan ignores
        // bufferInfo for them.
        texelView = &static_cast<const VulkanBufferFormattedView*>(bufferFormattedView)->vk;
        bufferInfo.offset = 0;
    } else if (bufferStructuredView != nullptr) {
        // The stride is widened to 64 bits before the multiplication, so large buffers do not
        // overflow. A stride of 16 and first element 10 give byte offset 160.
        bufferInfo.offset =
            uint64_t(bufferStructuredView->structureByteStride) * bufferStructuredView->firstElement;
    }
    write(descriptorIndex, &bufferInfo, nullptr, texelView, nullptr);
}

void VulkanDescriptorSet::setTexture(uint32_t descriptorIndex, const RenderTexture* texture,
                                     RenderTextureLayout textureLayout, const RenderTextureView* textureView) {
    if (texture == nullptr) {
        return;
    }
    VkDescriptorImageInfo imageInfo{};
    // An explicit view wins; without one the texture's own imageView is used.
    imageInfo.imageView = textureView != nullptr ? static_cast<const VulkanTextureView*>(textureView)->vk
                                                 : static_cast<const VulkanTexture*>(texture)->imageView;
    // The layout is only recorded in the descriptor. The image has to be in that layout when a
    // shader reads it, and no transition happens here.
    imageInfo.imageLayout = toImageLayout(textureLayout);
    write(descriptorIndex, nullptr, &imageInfo, nullptr, nullptr);
}

void VulkanDescriptorSet::setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) {
    if (sampler == nullptr) {
        return;
    }
    VkDescriptorImageInfo imageInfo{};
    // View and layout stay zero, since Vulkan reads just the sampler member for a sampler
    // descriptor.
    imageInfo.sampler = static_cast<const VulkanSampler*>(sampler)->vk;
    write(descriptorIndex, nullptr, &imageInfo, nullptr, nullptr);
}

void VulkanDescriptorSet::setAccelerationStructure(uint32_t descriptorIndex,
                                                   const RenderAccelerationStructure* accelerationStructure) {
    if (accelerationStructure == nullptr) {
        return;
    }
    // Acceleration structures have no info pointer in VkWriteDescriptorSet; their handles travel
    // in this structure on the pNext chain, so write() receives it as `next`.
    VkWriteDescriptorSetAccelerationStructureKHR structureInfo{
        VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET_ACCELERATION_STRUCTURE_KHR};
    structureInfo.accelerationStructureCount = 1;
    structureInfo.pAccelerationStructures =
        &static_cast<const VulkanAccelerationStructure*>(accelerationStructure)->vk;
    write(descriptorIndex, nullptr, nullptr, nullptr, &structureInfo);
}

}  // namespace rhi
