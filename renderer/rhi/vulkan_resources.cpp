/*
 * Turns the renderer's descriptions of buffers, textures, views, pools, shaders, samplers and
 * acceleration structures into Vulkan objects. Free functions translate a description into flags
 * or a create-info struct, and the constructors pass the result to the device's allocator or
 * straight to Vulkan. A constructor that fails prints the failure and leaves its handle null; the
 * create methods then return null, and the destructors skip null handles. Views keep a plain
 * pointer to their buffer or texture and reach the device through it, so the viewed object has to
 * outlive them.
 */
#include "renderer/rhi/vulkan_resources.h"

#include <algorithm>

#include "renderer/rhi/vulkan_interface.h"

namespace rhi {

// A plain cast, so toVkFormatCode has to return Vulkan's own format numbers.
VkFormat toVk(RenderFormat format) {
    return static_cast<VkFormat>(toVkFormatCode(format));
}

namespace {

// The usage each buffer flag asks for; an entry applies when the buffer has all
// of its flags.
struct BufferFlagUsage {
    RenderBufferFlags flags;
    VkBufferUsageFlags usage;
};

// Entries add up rather than exclude one another. STORAGE with FORMATTED matches three of them and
// gets storage buffer, storage texel buffer and uniform texel buffer usage; FORMATTED alone gets
// just the last.
constexpr BufferFlagUsage kBufferFlagUsages[] = {
    {RenderBufferFlag::VERTEX, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT},
    {RenderBufferFlag::INDEX, VK_BUFFER_USAGE_INDEX_BUFFER_BIT},
    {RenderBufferFlag::STORAGE, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT},
    {RenderBufferFlag::STORAGE | RenderBufferFlag::FORMATTED, VK_BUFFER_USAGE_STORAGE_TEXEL_BUFFER_BIT},
    {RenderBufferFlag::CONSTANT, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT},
    {RenderBufferFlag::FORMATTED, VK_BUFFER_USAGE_UNIFORM_TEXEL_BUFFER_BIT},
    {RenderBufferFlag::ACCELERATION_STRUCTURE, VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_STORAGE_BIT_KHR},
    {RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT,
     VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_BUILD_INPUT_READ_ONLY_BIT_KHR},
    {RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT},
    {RenderBufferFlag::SHADER_BINDING_TABLE, VK_BUFFER_USAGE_SHADER_BINDING_TABLE_BIT_KHR},
};

}  // namespace

// Combines three sources: the flag table, the need for a device address, and the copy directions
// the heap allows.
VkBufferUsageFlags vulkanBufferUsage(const RenderBufferDesc& desc, bool bufferDeviceAddress) {
    const RenderBufferFlags flags = desc.flags;
    VkBufferUsageFlags usage = 0;
    for (const BufferFlagUsage& entry : kBufferFlagUsages) {
        // Testing for any shared bit instead would give a plain STORAGE buffer the texel usage of
        // the combined entry.
        if ((flags & entry.flags) == entry.flags) usage |= entry.usage;
    }
    // Vulkan gives addresses only for buffers made with the device address usage, so a buffer
    // needs one of these flags before getDeviceAddress may be used on it. The usage in turn is
    // allowed only when the feature is on, hence the second condition.
    const RenderBufferFlags addressed = RenderBufferFlag::CONSTANT | RenderBufferFlag::ACCELERATION_STRUCTURE |
                                        RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT |
                                        RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH |
                                        RenderBufferFlag::SHADER_BINDING_TABLE;
    if (bufferDeviceAddress && (flags & addressed)) {
        usage |= VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT;
    }
    // Upload memory is filled by the CPU and only copied from, readback memory only copied to; the
    // device's own heaps go both ways.
    switch (desc.heapType) {
    case RenderHeapType::DEFAULT:
    case RenderHeapType::GPU_UPLOAD:
        usage |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        break;
    case RenderHeapType::UPLOAD:
        usage |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
        break;
    case RenderHeapType::READBACK:
        usage |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        break;
    default:
        break;
    }
    return usage;
}

// Shared by VulkanPool, which picks a memory type with it, and by single buffers. DEFAULT merely
// prefers device-local memory, so other memory can still serve. UPLOAD memory should be written in
// order and not read back by the CPU, while READBACK allows access in any order.
VulkanAllocationCreateInfo vulkanPoolAllocation(RenderHeapType heapType) {
    VulkanAllocationCreateInfo info;
    switch (heapType) {
    case RenderHeapType::DEFAULT:
        info.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        break;
    case RenderHeapType::UPLOAD:
        info.flags = VulkanAllocationFlag::HOST_ACCESS_SEQUENTIAL_WRITE;
        break;
    case RenderHeapType::READBACK:
        info.flags = VulkanAllocationFlag::HOST_ACCESS_RANDOM;
        break;
    default:
        break;
    }
    return info;
}

// A buffer's heap as a pool's, but a GPU_UPLOAD heap (which pools do not have)
// must be both device-local and host-visible.
VulkanAllocationCreateInfo vulkanBufferAllocation(const RenderBufferDesc& desc) {
    VulkanAllocationCreateInfo info = vulkanPoolAllocation(desc.heapType);
    if (desc.heapType == RenderHeapType::GPU_UPLOAD) {
        info.flags = VulkanAllocationFlag::HOST_ACCESS_SEQUENTIAL_WRITE;
        // Required, not preferred: on a device without a memory type that has both properties the
        // allocation fails instead of falling back.
        info.requiredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
    }
    // Added to the flags, so the host access chosen above is kept.
    if (desc.committed) {
        info.flags |= VulkanAllocationFlag::DEDICATED_MEMORY;
    }
    return info;
}

// ---- Buffers ----

VulkanBuffer::VulkanBuffer(VulkanDevice* owner, VulkanPool* fromPool, const RenderBufferDesc& bufferDesc)
    : device(owner), pool(fromPool), desc(bufferDesc) {
    VkBufferCreateInfo createInfo{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    createInfo.size = desc.size;
    createInfo.usage = vulkanBufferUsage(desc, device->capabilities.bufferDeviceAddress);
    createInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;

    VulkanAllocationCreateInfo allocationCreateInfo = vulkanBufferAllocation(desc);
    // Without a pool the allocator places the buffer by the flags alone.
    if (pool != nullptr) {
        allocationCreateInfo.pool = pool->vk;
    }
    // 0 asks for nothing beyond the buffer's own alignment. Binding table regions have to start at
    // a multiple of the group base alignment, so a device reporting 64 makes this buffer start at
    // a multiple of 64.
    VkDeviceSize minAlignment = 0;
    if ((desc.flags & RenderBufferFlag::SHADER_BINDING_TABLE) && device->rtPipelineProperties.shaderGroupBaseAlignment) {
        minAlignment = device->rtPipelineProperties.shaderGroupBaseAlignment;
    }
    const VkResult res = device->allocator->createBuffer(createInfo, allocationCreateInfo, minAlignment, &vk, &allocation);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vmaCreateBuffer", res);
        vk = VK_NULL_HANDLE;
        // Cleared as well as the handle, because map and unmap test the allocation and not vk.
        allocation = nullptr;
        return;
    }
    allocationInfo = allocation->info();
}

VulkanBuffer::~VulkanBuffer() {
    if (vk != VK_NULL_HANDLE) {
        device->allocator->destroyBuffer(vk, allocation);
    }
}

// Maps the whole buffer; the subresource and range arguments are ignored. Null means the buffer
// was not made or the mapping failed, so the result has to be checked. Each successful map is to
// be paired with an unmap.
void* VulkanBuffer::map(uint32_t, const RenderRange*) {
    if (allocation == nullptr) {
        return nullptr;
    }
    void* data = nullptr;
    const VkResult res = device->allocator->mapMemory(allocation, &data);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vmaMapMemory", res);
        return nullptr;
    }
    return data;
}

void VulkanBuffer::unmap(uint32_t, const RenderRange*) {
    if (allocation != nullptr) {
        device->allocator->unmapMemory(allocation);
    }
}

std::unique_ptr<RenderBufferFormattedView> VulkanBuffer::createBufferFormattedView(RenderFormat format) {
    auto view = std::make_unique<VulkanBufferFormattedView>(this, format);
    if (!view->isComplete()) {
        return nullptr;
    }
    return view;
}

// The name is dropped; calling this has no effect.
void VulkanBuffer::setName(const std::string&) {}

// Asks Vulkan on each call. A result of 0 stands for no address, which is also what a buffer that
// failed to be created returns.
uint64_t VulkanBuffer::getDeviceAddress() const {
    // Without the feature the call is not allowed: such buffers have no address.
    if (vk == VK_NULL_HANDLE || !device->capabilities.bufferDeviceAddress) {
        return 0;
    }
    VkBufferDeviceAddressInfo info{VK_STRUCTURE_TYPE_BUFFER_DEVICE_ADDRESS_INFO};
    info.buffer = vk;
    return vkGetBufferDeviceAddress(device->vk, &info);
}

// Covers the whole buffer. The usage for such views comes from the FORMATTED flag, so the buffer
// needs it, and Vulkan wants the size to be a multiple of the format's texel size.
VulkanBufferFormattedView::VulkanBufferFormattedView(VulkanBuffer* viewed, RenderFormat format) : buffer(viewed) {
    VkBufferViewCreateInfo createInfo{VK_STRUCTURE_TYPE_BUFFER_VIEW_CREATE_INFO};
    createInfo.buffer = buffer->vk;
    createInfo.format = toVk(format);
    createInfo.offset = 0;
    createInfo.range = buffer->desc.size;
    const VkResult res = vkCreateBufferView(buffer->device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateBufferView", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanBufferFormattedView::~VulkanBufferFormattedView() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyBufferView(buffer->device->vk, vk, nullptr);
    }
}

// ---- Textures ----

VkImageCreateInfo vulkanImageCreateInfo(const RenderTextureDesc& desc) {
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    // Lets cube views be made of the image later. Vulkan then demands a square 2D image with at
    // least six layers.
    if (desc.flags & RenderTextureFlag::CUBE) {
        info.flags |= VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT;
    }
    // Vulkan needs this on a depth image that is rendered with custom sample positions, as its
    // layout transitions may depend on them.
    if ((desc.flags & RenderTextureFlag::DEPTH_TARGET) && desc.multisampling.sampleLocationsEnabled) {
        info.flags |= VK_IMAGE_CREATE_SAMPLE_LOCATIONS_COMPATIBLE_DEPTH_BIT_EXT;
    }
    switch (desc.dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        info.imageType = VK_IMAGE_TYPE_1D;
        break;
    case RenderTextureDimension::TEXTURE_2D:
        info.imageType = VK_IMAGE_TYPE_2D;
        break;
    case RenderTextureDimension::TEXTURE_3D:
        info.imageType = VK_IMAGE_TYPE_3D;
        break;
    default:
        // Not a real Vulkan value: the description has to name one of the three dimensions above.
        info.imageType = VK_IMAGE_TYPE_MAX_ENUM;
        break;
    }
    info.format = toVk(desc.format);
    info.extent = {desc.width, desc.height, desc.depth};
    info.mipLevels = desc.mipLevels;
    info.arrayLayers = desc.arraySize;
    // Vulkan's sample count bits equal the counts themselves, so 4 becomes VK_SAMPLE_COUNT_4_BIT.
    // The count must therefore be a power of two, with 1 for no multisampling.
    info.samples = static_cast<VkSampleCountFlagBits>(desc.multisampling.sampleCount);
    switch (desc.textureArrangement) {
    case RenderTextureArrangement::UNKNOWN:
        // An arrangement left open lets the driver choose the memory layout. Linear tiling keeps
        // texels in rows, but devices support fewer formats and usages with it.
        info.tiling = VK_IMAGE_TILING_OPTIMAL;
        break;
    case RenderTextureArrangement::ROW_MAJOR:
        info.tiling = VK_IMAGE_TILING_LINEAR;
        break;
    default:
        info.tiling = VK_IMAGE_TILING_MAX_ENUM;
        break;
    }
    // Every texture can be copied from, copied to and sampled, whatever its flags, so its format
    // has to support all three with the chosen tiling.
    info.usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    if (desc.flags & RenderTextureFlag::RENDER_TARGET) {
        info.usage |= VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    }
    if (desc.flags & RenderTextureFlag::DEPTH_TARGET) {
        info.usage |= VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
    }
    if (desc.flags & RenderTextureFlag::STORAGE) {
        info.usage |= VK_IMAGE_USAGE_STORAGE_BIT;
    }
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // The contents are undefined at first, and the image needs a layout transition before its
    // first use.
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    return info;
}

// The type of the view a texture makes of itself. One layer gives a plain view and two or more an
// array view. The CUBE flag is not looked at: a cube of six layers is seen here as a 2D array, and
// a cube view comes from createTextureView.
VkImageViewType vulkanWholeImageViewType(const RenderTextureDesc& desc) {
    const bool array = desc.arraySize >= 2;
    switch (desc.dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        return array ? VK_IMAGE_VIEW_TYPE_1D_ARRAY : VK_IMAGE_VIEW_TYPE_1D;
    case RenderTextureDimension::TEXTURE_2D:
        return array ? VK_IMAGE_VIEW_TYPE_2D_ARRAY : VK_IMAGE_VIEW_TYPE_2D;
    case RenderTextureDimension::TEXTURE_3D:
        return VK_IMAGE_VIEW_TYPE_3D;
    default:
        return VK_IMAGE_VIEW_TYPE_MAX_ENUM;
    }
}

// Takes the layer count left after clamping to the texture. For cubes, 6 layers give a single cube
// and 12 a cube array, the limit being one cube's six faces.
VkImageViewType vulkanTextureViewType(RenderTextureViewDimension dimension, uint32_t layerCount) {
    switch (dimension) {
    case RenderTextureViewDimension::TEXTURE_1D:
        return layerCount < 2 ? VK_IMAGE_VIEW_TYPE_1D : VK_IMAGE_VIEW_TYPE_1D_ARRAY;
    case RenderTextureViewDimension::TEXTURE_2D:
        return layerCount < 2 ? VK_IMAGE_VIEW_TYPE_2D : VK_IMAGE_VIEW_TYPE_2D_ARRAY;
    case RenderTextureViewDimension::TEXTURE_3D:
        return VK_IMAGE_VIEW_TYPE_3D;
    case RenderTextureViewDimension::TEXTURE_CUBE:
        return layerCount < 7 ? VK_IMAGE_VIEW_TYPE_CUBE : VK_IMAGE_VIEW_TYPE_CUBE_ARRAY;
    default:
        return VK_IMAGE_VIEW_TYPE_MAX_ENUM;
    }
}

VulkanTexture::VulkanTexture(VulkanDevice* owner, VulkanPool* fromPool, const RenderTextureDesc& textureDesc)
    : device(owner), pool(fromPool), ownsImage(true), desc(textureDesc) {
    const VkImageCreateInfo createInfo = vulkanImageCreateInfo(desc);
    imageFormat = createInfo.format;
    // A depth target exposes its depth alone; the stencil part of a combined format is outside
    // this range.
    imageSubresourceRange.aspectMask = (desc.flags & RenderTextureFlag::DEPTH_TARGET) ? VK_IMAGE_ASPECT_DEPTH_BIT
                                                                                      : VK_IMAGE_ASPECT_COLOR_BIT;
    imageSubresourceRange.baseMipLevel = 0;
    imageSubresourceRange.levelCount = desc.mipLevels;
    imageSubresourceRange.baseArrayLayer = 0;
    imageSubresourceRange.layerCount = desc.arraySize;

    VulkanAllocationCreateInfo allocationCreateInfo;
    if (desc.committed) {
        allocationCreateInfo.flags |= VulkanAllocationFlag::DEDICATED_MEMORY;
    }
    // A preference, so the image can still land in other memory when device-local memory is short.
    allocationCreateInfo.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    if (pool != nullptr) {
        allocationCreateInfo.pool = pool->vk;
    }
    VkResult res = device->allocator->createImage(createInfo, allocationCreateInfo, &vk, &allocation);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vmaCreateImage", res);
        vk = VK_NULL_HANDLE;
        allocation = nullptr;
        return;
    }
    allocationInfo = allocation->info();

    VkImageViewCreateInfo viewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    viewInfo.image = vk;
    viewInfo.viewType = vulkanWholeImageViewType(desc);
    viewInfo.format = imageFormat;
    viewInfo.subresourceRange = imageSubresourceRange;
    res = vkCreateImageView(device->vk, &viewInfo, nullptr, &imageView);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateImageView", res);
        // The image is kept when just its view fails, which is why the destructor tests the two
        // handles separately.
        imageView = VK_NULL_HANDLE;
    }
}

// Wraps an image owned elsewhere. No view is made and nothing is filled in from a description,
// though createTextureView reads desc, so whoever wraps the image has to set it before asking for
// views.
VulkanTexture::VulkanTexture(VulkanDevice* owner, VkImage image) : vk(image), device(owner), ownsImage(false) {}

VulkanTexture::~VulkanTexture() {
    // The view refers to the image, so it goes first. It is destroyed for wrapped images too;
    // ownsImage protects the image alone.
    if (imageView != VK_NULL_HANDLE) {
        vkDestroyImageView(device->vk, imageView, nullptr);
    }
    if (vk != VK_NULL_HANDLE && ownsImage) {
        device->allocator->destroyImage(vk, allocation);
    }
}

std::unique_ptr<RenderTextureView> VulkanTexture::createTextureView(const RenderTextureViewDesc& viewDesc) {
    auto view = std::make_unique<VulkanTextureView>(this, viewDesc);
    if (!view->isComplete()) {
        return nullptr;
    }
    return view;
}

void VulkanTexture::setName(const std::string&) {}

namespace {

VkComponentSwizzle toVk(RenderSwizzle swizzle) {
    switch (swizzle) {
    case RenderSwizzle::ZERO:
        return VK_COMPONENT_SWIZZLE_ZERO;
    case RenderSwizzle::ONE:
        return VK_COMPONENT_SWIZZLE_ONE;
    case RenderSwizzle::R:
        return VK_COMPONENT_SWIZZLE_R;
    case RenderSwizzle::G:
        return VK_COMPONENT_SWIZZLE_G;
    case RenderSwizzle::B:
        return VK_COMPONENT_SWIZZLE_B;
    case RenderSwizzle::A:
        return VK_COMPONENT_SWIZZLE_A;
    default:
        // Identity leaves the channel where it is, so an unset mapping passes the texel through
        // unchanged.
        return VK_COMPONENT_SWIZZLE_IDENTITY;
    }
}

}  // namespace

VulkanTextureView::VulkanTextureView(VulkanTexture* viewed, const RenderTextureViewDesc& viewDesc)
    : texture(viewed), desc(viewDesc) {
    const RenderTextureDesc& textureDesc = texture->desc;
    // Clamps the request to the layers left after arrayIndex. With 6 layers, index 4 and 10
    // requested, min(6 - 4, 10) gives 2. The inner min keeps the unsigned subtraction from
    // wrapping: index 9 gives 6 - 6 = 0 rather than a huge count.
    const uint32_t layerCount =
        std::min(textureDesc.arraySize - std::min(desc.arrayIndex, textureDesc.arraySize), desc.arraySize);
    // The same for mip levels: 10 levels seen from level 3 leave at most 7, so a caller can ask
    // for a very large number to get all the rest.
    const uint32_t levelCount =
        std::min(textureDesc.mipLevels - std::min(desc.mipSlice, textureDesc.mipLevels), desc.mipLevels);

    VkImageViewCreateInfo createInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    createInfo.image = texture->vk;
    // Uses the clamped count, so a request for many layers on a one-layer 2D texture yields a
    // plain 2D view, not an array.
    createInfo.viewType = vulkanTextureViewType(desc.dimension, layerCount);
    createInfo.format = rhi::toVk(desc.format);
    createInfo.components = {toVk(desc.componentMapping.r), toVk(desc.componentMapping.g),
                             toVk(desc.componentMapping.b), toVk(desc.componentMapping.a)};
    // Decided by the texture's flags and not by the view's format, so a view of a depth target
    // reads depth.
    createInfo.subresourceRange.aspectMask = (textureDesc.flags & RenderTextureFlag::DEPTH_TARGET)
                                                 ? VK_IMAGE_ASPECT_DEPTH_BIT
                                                 : VK_IMAGE_ASPECT_COLOR_BIT;
    createInfo.subresourceRange.baseMipLevel = desc.mipSlice;
    createInfo.subresourceRange.levelCount = levelCount;
    createInfo.subresourceRange.baseArrayLayer = desc.arrayIndex;
    createInfo.subresourceRange.layerCount = layerCount;
    const VkResult res = vkCreateImageView(texture->device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateImageView", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanTextureView::~VulkanTextureView() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyImageView(texture->device->vk, vk, nullptr);
    }
}

// ---- Pools ----

VulkanPool::VulkanPool(VulkanDevice* owner, const RenderPoolDesc& desc) : device(owner) {
    // No resource is known yet, so the mask admits every memory type and the heap alone decides.
    // What is later created from the pool has to accept the type picked here.
    uint32_t memoryTypeIndex = 0;
    VkResult res =
        device->allocator->findMemoryTypeIndex(0xFFFFFFFFu, vulkanPoolAllocation(desc.heapType), &memoryTypeIndex);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vmaFindMemoryTypeIndex", res);
        return;
    }
    VulkanPoolCreateInfo createInfo;
    createInfo.memoryTypeIndex = memoryTypeIndex;
    // A linear pool hands out memory in sequence instead of searching for gaps, which suits
    // resources that are freed together or in order.
    createInfo.linear = desc.useLinearAlgorithm;
    createInfo.minBlockCount = desc.minBlockCount;
    createInfo.maxBlockCount = desc.maxBlockCount;
    res = device->allocator->createPool(createInfo, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vmaCreatePool", res);
        vk = nullptr;
    }
}

// Buffers and textures made from the pool hold allocations inside it, so they have to be destroyed
// first.
VulkanPool::~VulkanPool() {
    if (vk != nullptr) {
        device->allocator->destroyPool(vk);
    }
}

// The heap type in desc still decides the buffer's copy usage and allocation flags, so it should
// match the heap the pool was made for.
std::unique_ptr<RenderBuffer> VulkanPool::createBuffer(const RenderBufferDesc& desc) {
    auto buffer = std::make_unique<VulkanBuffer>(device, this, desc);
    if (!buffer->isComplete()) {
        return nullptr;
    }
    return buffer;
}

std::unique_ptr<RenderTexture> VulkanPool::createTexture(const RenderTextureDesc& desc) {
    auto texture = std::make_unique<VulkanTexture>(device, this, desc);
    if (!texture->isComplete()) {
        return nullptr;
    }
    return texture;
}

// ---- Shaders ----

VulkanShader::VulkanShader(VulkanDevice* owner, const void* data, uint64_t size, const char* entryPoint,
                           RenderShaderFormat shaderFormat)
    : entryPointName(entryPoint != nullptr ? entryPoint : ""), device(owner), format(shaderFormat) {
    VkShaderModuleCreateInfo createInfo{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    // The size is in bytes, but Vulkan reads the code as 32-bit words: size must be a multiple of
    // 4 and data aligned to 4 bytes. The format is recorded without being checked here, and the
    // data can be released once the constructor returns.
    createInfo.codeSize = size;
    createInfo.pCode = static_cast<const uint32_t*>(data);
    const VkResult res = vkCreateShaderModule(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateShaderModule", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanShader::~VulkanShader() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyShaderModule(device->vk, vk, nullptr);
    }
}

// ---- Samplers ----

namespace {

// Here and in the sampler helpers below, a value that is not listed becomes MAX_ENUM, which Vulkan
// does not accept, so the description has to hold listed values.
VkFilter toVkFilter(RenderFilter filter) {
    switch (filter) {
    case RenderFilter::NEAREST:
        return VK_FILTER_NEAREST;
    case RenderFilter::LINEAR:
        return VK_FILTER_LINEAR;
    default:
        return VK_FILTER_MAX_ENUM;
    }
}

VkSamplerMipmapMode toVkMipmapMode(RenderFilter filter) {
    switch (filter) {
    case RenderFilter::NEAREST:
        return VK_SAMPLER_MIPMAP_MODE_NEAREST;
    case RenderFilter::LINEAR:
        return VK_SAMPLER_MIPMAP_MODE_LINEAR;
    default:
        return VK_SAMPLER_MIPMAP_MODE_MAX_ENUM;
    }
}

VkSamplerAddressMode toVkAddressMode(RenderTextureAddressMode mode) {
    switch (mode) {
    case RenderTextureAddressMode::WRAP:
        return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    case RenderTextureAddressMode::MIRROR:
        return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    case RenderTextureAddressMode::CLAMP:
        return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    case RenderTextureAddressMode::BORDER:
        return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER;
    case RenderTextureAddressMode::MIRROR_ONCE:
        // Needs the device's mirror-clamp feature or extension to be enabled, unlike the other
        // modes.
        return VK_SAMPLER_ADDRESS_MODE_MIRROR_CLAMP_TO_EDGE;
    default:
        return VK_SAMPLER_ADDRESS_MODE_MAX_ENUM;
    }
}

// Relies on the functions standing in Vulkan's order but numbered from 1, so that NEVER becomes 0
// and ALWAYS 7. The range test comes first because subtracting 1 from 0 would wrap.
VkCompareOp toVkCompareOp(RenderComparisonFunction function) {
    if (function >= RenderComparisonFunction::NEVER && function <= RenderComparisonFunction::ALWAYS) {
        return static_cast<VkCompareOp>(static_cast<uint32_t>(function) - 1);
    }
    return VK_COMPARE_OP_MAX_ENUM;
}

// These are the floating-point colours, meant for float and normalised formats rather than integer
// ones.
VkBorderColor toVkBorderColor(RenderBorderColor color) {
    switch (color) {
    case RenderBorderColor::TRANSPARENT_BLACK:
        return VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    case RenderBorderColor::OPAQUE_BLACK:
        return VK_BORDER_COLOR_FLOAT_OPAQUE_BLACK;
    case RenderBorderColor::OPAQUE_WHITE:
        return VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    default:
        return VK_BORDER_COLOR_MAX_ENUM;
    }
}

}  // namespace

VkSamplerCreateInfo vulkanSamplerCreateInfo(const RenderSamplerDesc& desc) {
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = toVkFilter(desc.magFilter);
    info.minFilter = toVkFilter(desc.minFilter);
    info.mipmapMode = toVkMipmapMode(desc.mipmapMode);
    info.addressModeU = toVkAddressMode(desc.addressU);
    info.addressModeV = toVkAddressMode(desc.addressV);
    info.addressModeW = toVkAddressMode(desc.addressW);
    info.mipLodBias = desc.mipLODBias;
    // Vulkan reads maxAnisotropy only when this is on, which in turn needs the device's anisotropy
    // feature.
    info.anisotropyEnable = desc.anisotropyEnabled;
    info.maxAnisotropy = static_cast<float>(desc.maxAnisotropy);
    info.compareEnable = desc.comparisonEnabled;
    // Translated even when comparison is off; Vulkan ignores the operation in that case.
    info.compareOp = toVkCompareOp(desc.comparisonFunc);
    info.minLod = desc.minLOD;
    info.maxLod = desc.maxLOD;
    info.borderColor = toVkBorderColor(desc.borderColor);
    // Texture coordinates run from 0 to 1 across the image, not in texels.
    info.unnormalizedCoordinates = VK_FALSE;
    return info;
}

VulkanSampler::VulkanSampler(VulkanDevice* owner, const RenderSamplerDesc& desc) : device(owner) {
    const VkSamplerCreateInfo createInfo = vulkanSamplerCreateInfo(desc);
    const VkResult res = vkCreateSampler(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateSampler", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanSampler::~VulkanSampler() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroySampler(device->vk, vk, nullptr);
    }
}

// ---- Acceleration structures ----

VulkanAccelerationStructure::VulkanAccelerationStructure(VulkanDevice* owner,
                                                         const RenderAccelerationStructureDesc& desc)
    : device(owner), type(desc.type) {
    if (!device->capabilities.raytracing) {
        // The entry point only exists on devices with ray tracing enabled.
        printVulkanFailure("vkCreateAccelerationStructureKHR", VK_ERROR_FEATURE_NOT_PRESENT);
        return;
    }
    // The structure lives inside this buffer, which needs the ACCELERATION_STRUCTURE flag and has
    // to outlive it. Vulkan wants the offset to be a multiple of 256, so structures sized in steps
    // of 256 can be placed back to back.
    const auto* buffer = static_cast<const VulkanBuffer*>(desc.buffer.ref);
    VkAccelerationStructureCreateInfoKHR createInfo{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_CREATE_INFO_KHR};
    createInfo.buffer = buffer != nullptr ? buffer->vk : VK_NULL_HANDLE;
    createInfo.offset = desc.buffer.offset;
    createInfo.size = desc.size;
    switch (desc.type) {
    case RenderAccelerationStructureType::TOP_LEVEL:
        createInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR;
        break;
    case RenderAccelerationStructureType::BOTTOM_LEVEL:
        createInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR;
        break;
    default:
        createInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_MAX_ENUM_KHR;
        break;
    }
    // Creates the object over its storage and nothing more; it cannot be traced against until a
    // build has filled it.
    const VkResult res = vkCreateAccelerationStructureKHR(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateAccelerationStructureKHR", res);
        vk = VK_NULL_HANDLE;
    }
}

// Leaves the buffer underneath alone. Without ray tracing the handle stays null, so the
// extension's destroy call is not reached.
VulkanAccelerationStructure::~VulkanAccelerationStructure() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyAccelerationStructureKHR(device->vk, vk, nullptr);
    }
}

}  // namespace rhi
