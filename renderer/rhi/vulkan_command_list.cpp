#include "renderer/rhi/vulkan_command_list.h"

#include <algorithm>
#include <vector>

#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_queue.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

thread_local std::vector<VkBufferMemoryBarrier> bufferBarrierScratch;
thread_local std::vector<VkImageMemoryBarrier> imageBarrierScratch;
thread_local std::vector<VkBuffer> vertexBufferScratch;
thread_local std::vector<VkDeviceSize> vertexOffsetScratch;
thread_local std::vector<VkViewport> viewportScratch;
thread_local std::vector<VkRect2D> scissorScratch;
thread_local std::vector<VkImageCopy> imageCopyScratch;

constexpr VkAccessFlags memoryAccess = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;

VkImageAspectFlags aspectOf(const VulkanTexture* texture) {
    if (texture->desc.flags & RenderTextureFlag::DEPTH_TARGET) {
        VkImageAspectFlags aspect = VK_IMAGE_ASPECT_DEPTH_BIT;
        if (texture->desc.format == RenderFormat::D32_FLOAT_S8_UINT) {
            aspect |= VK_IMAGE_ASPECT_STENCIL_BIT;
        }
        return aspect;
    }
    return VK_IMAGE_ASPECT_COLOR_BIT;
}

uint32_t roundUp4(uint32_t value) {
    return (value + 3) & ~3u;
}

}  // namespace

VkPipelineStageFlags toStageFlags(RenderBarrierStages stages, bool geometryShader, bool raytracing) {
    VkPipelineStageFlags flags = 0;
    if (stages & RenderBarrierStage::GRAPHICS) {
        flags |= VK_PIPELINE_STAGE_DRAW_INDIRECT_BIT | VK_PIPELINE_STAGE_VERTEX_INPUT_BIT |
                 VK_PIPELINE_STAGE_VERTEX_SHADER_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT |
                 VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT |
                 VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        if (geometryShader) {
            flags |= VK_PIPELINE_STAGE_GEOMETRY_SHADER_BIT;
        }
    }
    if (stages & RenderBarrierStage::COMPUTE) {
        flags |= VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT;
        if (raytracing) {
            flags |= VK_PIPELINE_STAGE_RAY_TRACING_SHADER_BIT_KHR |
                     VK_PIPELINE_STAGE_ACCELERATION_STRUCTURE_BUILD_BIT_KHR;
        }
    }
    if (stages & RenderBarrierStage::COPY) {
        flags |= VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_HOST_BIT;
    }
    return flags;
}

VulkanCommandList::VulkanCommandList(VulkanCommandQueue* owner) : queue(owner) {
    VulkanDevice* dev = device();
    VkCommandPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = dev->queueFamilyIndices[queueFamilySlot(queue->type)];
    VkResult res = vkCreateCommandPool(dev->vk, &poolInfo, nullptr, &commandPool);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateCommandPool", res);
        commandPool = VK_NULL_HANDLE;
        return;
    }
    VkCommandBufferAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocateInfo.commandPool = commandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    res = vkAllocateCommandBuffers(dev->vk, &allocateInfo, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkAllocateCommandBuffers", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanCommandList::~VulkanCommandList() {
    VulkanDevice* dev = device();
    if (vk != VK_NULL_HANDLE) {
        vkFreeCommandBuffers(dev->vk, commandPool, 1, &vk);
    }
    if (commandPool != VK_NULL_HANDLE) {
        vkDestroyCommandPool(dev->vk, commandPool, nullptr);
    }
}

VulkanDevice* VulkanCommandList::device() const {
    return queue->device;
}

void VulkanCommandList::endActiveRenderPass() {
    if (activeRenderPass != VK_NULL_HANDLE) {
        vkCmdEndRenderPass(vk);
        activeRenderPass = VK_NULL_HANDLE;
    }
}

void VulkanCommandList::begin() {
    vkResetCommandBuffer(vk, 0);
    VkCommandBufferBeginInfo beginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    const VkResult res = vkBeginCommandBuffer(vk, &beginInfo);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkBeginCommandBuffer", res);
    }
}

void VulkanCommandList::end() {
    endActiveRenderPass();
    const VkResult res = vkEndCommandBuffer(vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkEndCommandBuffer", res);
        return;
    }
    targetFramebuffer = nullptr;
    activeComputePipelineLayout = nullptr;
    activeGraphicsPipelineLayout = nullptr;
    activeRaytracingPipelineLayout = nullptr;
}

void VulkanCommandList::barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                                 uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                                 uint32_t textureBarriersCount) {
    if (bufferBarriersCount == 0 && textureBarriersCount == 0) {
        return;
    }
    endActiveRenderPass();
    const RenderDeviceCapabilities& caps = device()->capabilities;
    const VkPipelineStageFlags dstStages = toStageFlags(stages, caps.geometryShader, caps.raytracing);
    VkPipelineStageFlags srcStages = VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT;
    bufferBarrierScratch.clear();
    imageBarrierScratch.clear();

    for (uint32_t i = 0; i < bufferBarriersCount; i++) {
        auto* buffer = static_cast<VulkanBuffer*>(bufferBarriers[i].buffer);
        if (buffer == nullptr) {
            continue;
        }
        VkBufferMemoryBarrier barrier{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
        barrier.srcAccessMask = memoryAccess;
        barrier.dstAccessMask = memoryAccess;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.buffer = buffer->vk;
        barrier.offset = 0;
        barrier.size = buffer->desc.size;
        bufferBarrierScratch.push_back(barrier);
        srcStages |= toStageFlags(buffer->barrierStages, caps.geometryShader, caps.raytracing);
        buffer->barrierStages = stages;
    }
    for (uint32_t i = 0; i < textureBarriersCount; i++) {
        auto* texture = static_cast<VulkanTexture*>(textureBarriers[i].texture);
        if (texture == nullptr) {
            continue;
        }
        VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.srcAccessMask = memoryAccess;
        barrier.dstAccessMask = memoryAccess;
        barrier.oldLayout = toImageLayout(texture->layout);
        barrier.newLayout = toImageLayout(textureBarriers[i].layout);
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = texture->vk;
        barrier.subresourceRange = {aspectOf(texture), 0, texture->desc.mipLevels, 0, texture->desc.arraySize};
        imageBarrierScratch.push_back(barrier);
        srcStages |= toStageFlags(texture->barrierStages, caps.geometryShader, caps.raytracing);
        texture->layout = textureBarriers[i].layout;
        texture->barrierStages = stages;
    }
    if (bufferBarrierScratch.empty() && imageBarrierScratch.empty()) {
        return;
    }
    vkCmdPipelineBarrier(vk, srcStages, dstStages | VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr,
                         static_cast<uint32_t>(bufferBarrierScratch.size()), bufferBarrierScratch.data(),
                         static_cast<uint32_t>(imageBarrierScratch.size()), imageBarrierScratch.data());
}

void VulkanCommandList::dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) {
    vkCmdDispatch(vk, threadGroupCountX, threadGroupCountY, threadGroupCountZ);
}

void VulkanCommandList::setIndexBuffer(const RenderIndexBufferView* view) {
    if (view == nullptr) {
        return;
    }
    const auto* buffer = static_cast<const VulkanBuffer*>(view->buffer.ref);
    VkIndexType indexType;
    switch (view->format) {
    case RenderFormat::R32_UINT:
        indexType = VK_INDEX_TYPE_UINT32;
        break;
    case RenderFormat::R16_UINT:
        indexType = VK_INDEX_TYPE_UINT16;
        break;
    case RenderFormat::R8_UINT:
        indexType = VK_INDEX_TYPE_UINT8_EXT;
        break;
    default:
        indexType = VK_INDEX_TYPE_MAX_ENUM;
        break;
    }
    vkCmdBindIndexBuffer(vk, buffer != nullptr ? buffer->vk : VK_NULL_HANDLE, view->buffer.offset, indexType);
}

void VulkanCommandList::setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                                         const RenderInputSlot*) {
    if (views == nullptr || viewCount == 0) {
        return;
    }
    VulkanDevice* dev = device();
    vertexBufferScratch.clear();
    vertexOffsetScratch.clear();
    for (uint32_t i = 0; i < viewCount; i++) {
        const auto* buffer = static_cast<const VulkanBuffer*>(views[i].buffer.ref);
        VkBuffer handle = VK_NULL_HANDLE;
        if (buffer != nullptr) {
            handle = buffer->vk;
        } else if (!dev->nullDescriptorSupported && dev->nullBuffer != nullptr) {
            handle = static_cast<const VulkanBuffer*>(dev->nullBuffer.get())->vk;
        }
        vertexBufferScratch.push_back(handle);
        vertexOffsetScratch.push_back(views[i].buffer.offset);
    }
    vkCmdBindVertexBuffers(vk, startSlot, viewCount, vertexBufferScratch.data(), vertexOffsetScratch.data());
}

void VulkanCommandList::setViewports(const RenderViewport* viewports, uint32_t count) {
    viewportScratch.clear();
    for (uint32_t i = 0; i < std::max(count, 1u); i++) {
        const RenderViewport& viewport = viewports[i];
        viewportScratch.push_back(
            {viewport.x, viewport.y, viewport.width, viewport.height, viewport.minDepth, viewport.maxDepth});
    }
    vkCmdSetViewport(vk, 0, static_cast<uint32_t>(viewportScratch.size()), viewportScratch.data());
}

void VulkanCommandList::setScissors(const RenderRect* scissorRects, uint32_t count) {
    scissorScratch.clear();
    for (uint32_t i = 0; i < std::max(count, 1u); i++) {
        const RenderRect& rect = scissorRects[i];
        scissorScratch.push_back({{rect.left, rect.top},
                                  {static_cast<uint32_t>(rect.right - rect.left),
                                   static_cast<uint32_t>(rect.bottom - rect.top)}});
    }
    vkCmdSetScissor(vk, 0, static_cast<uint32_t>(scissorScratch.size()), scissorScratch.data());
}

void VulkanCommandList::setFramebuffer(const RenderFramebuffer* framebuffer) {
    endActiveRenderPass();
    targetFramebuffer = framebuffer;
}

void VulkanCommandList::setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) {
    vkCmdSetDepthBias(vk, depthBias, depthBiasClamp, slopeScaledDepthBias);
}

void VulkanCommandList::copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer,
                                         uint64_t size) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanBuffer*>(dstBuffer.ref);
    const auto* src = static_cast<const VulkanBuffer*>(srcBuffer.ref);
    VkBufferCopy region{srcBuffer.offset, dstBuffer.offset, size};
    vkCmdCopyBuffer(vk, src->vk, dst->vk, 1, &region);
}

void VulkanCommandList::copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanBuffer*>(dstBuffer);
    const auto* src = static_cast<const VulkanBuffer*>(srcBuffer);
    VkBufferCopy region{0, 0, dst->desc.size};
    vkCmdCopyBuffer(vk, src->vk, dst->vk, 1, &region);
}

void VulkanCommandList::copyTextureRegion(const RenderTextureCopyLocation& dstLocation,
                                          const RenderTextureCopyLocation& srcLocation, uint32_t dstX, uint32_t dstY,
                                          uint32_t dstZ, const RenderBox* srcBox) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanTexture*>(dstLocation.texture);
    if (dstLocation.type == RenderTextureCopyType::SUBRESOURCE &&
        srcLocation.type == RenderTextureCopyType::PLACED_FOOTPRINT) {
        const auto* src = static_cast<const VulkanBuffer*>(srcLocation.buffer);
        const auto& footprint = srcLocation.placedFootprint;
        const bool blocks = RenderFormatIsBlockCompressed(dst->desc.format);
        VkBufferImageCopy region{};
        region.bufferOffset = footprint.offset;
        region.bufferRowLength = blocks ? roundUp4(footprint.rowWidth) : footprint.rowWidth;
        region.bufferImageHeight = blocks ? roundUp4(footprint.height) : footprint.height;
        region.imageSubresource = {aspectOf(dst), dstLocation.subresource.index, dstLocation.subresource.arrayIndex,
                                   1};
        region.imageOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
        region.imageExtent = {footprint.width, footprint.height, footprint.depth};
        vkCmdCopyBufferToImage(vk, src->vk, dst->vk, toImageLayout(dst->layout), 1, &region);
        return;
    }
    const auto* src = static_cast<const VulkanTexture*>(srcLocation.texture);
    VkImageCopy region{};
    region.srcSubresource = {aspectOf(src), srcLocation.subresource.index, srcLocation.subresource.arrayIndex, 1};
    region.dstSubresource = {aspectOf(dst), dstLocation.subresource.index, dstLocation.subresource.arrayIndex, 1};
    region.dstOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
    if (srcBox != nullptr) {
        region.srcOffset = {static_cast<int32_t>(srcBox->left), static_cast<int32_t>(srcBox->top),
                            static_cast<int32_t>(srcBox->front)};
        region.extent = {srcBox->right - srcBox->left, srcBox->bottom - srcBox->top, srcBox->back - srcBox->front};
    } else {
        region.extent = {src->desc.width, src->desc.height, src->desc.depth};
    }
    vkCmdCopyImage(vk, src->vk, toImageLayout(src->layout), dst->vk, toImageLayout(dst->layout), 1, &region);
}

void VulkanCommandList::copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanTexture*>(dstTexture);
    const auto* src = static_cast<const VulkanTexture*>(srcTexture);
    imageCopyScratch.clear();
    for (uint32_t mip = 0; mip < dst->desc.mipLevels; mip++) {
        VkImageCopy region{};
        region.srcSubresource = {aspectOf(src), mip, 0, 1};
        region.dstSubresource = {aspectOf(dst), mip, 0, 1};
        region.extent = {std::max(dst->desc.width >> mip, 1u), std::max(dst->desc.height >> mip, 1u),
                         std::max(dst->desc.depth >> mip, 1u)};
        imageCopyScratch.push_back(region);
    }
    vkCmdCopyImage(vk, src->vk, toImageLayout(src->layout), dst->vk, toImageLayout(dst->layout),
                   static_cast<uint32_t>(imageCopyScratch.size()), imageCopyScratch.data());
}

void VulkanCommandList::discardTexture(const RenderTexture*) {}

void VulkanCommandList::setGraphicsRootDescriptor(RenderBufferReference, uint32_t) {}

// Operations that need pipelines, pipeline layouts, framebuffers, query pools or
// acceleration structures record nothing until those objects exist in this back end
// (the device's factories for them answer null, so no caller can hold one yet).
void VulkanCommandList::traceRays(uint32_t, uint32_t, uint32_t, RenderBufferReference,
                                  const RenderShaderBindingGroupsInfo&) {}
void VulkanCommandList::drawInstanced(uint32_t, uint32_t, uint32_t, uint32_t) {}
void VulkanCommandList::drawIndexedInstanced(uint32_t, uint32_t, uint32_t, int32_t, uint32_t) {}
void VulkanCommandList::setPipeline(const RenderPipeline*) {}
void VulkanCommandList::setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeComputePipelineLayout = pipelineLayout;
}
void VulkanCommandList::setComputePushConstants(uint32_t, const void*, uint32_t, uint32_t) {}
void VulkanCommandList::setComputeDescriptorSet(RenderDescriptorSet*, uint32_t) {}
void VulkanCommandList::setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeGraphicsPipelineLayout = pipelineLayout;
}
void VulkanCommandList::setGraphicsPushConstants(uint32_t, const void*, uint32_t, uint32_t) {}
void VulkanCommandList::setGraphicsDescriptorSet(RenderDescriptorSet*, uint32_t) {}
void VulkanCommandList::setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeRaytracingPipelineLayout = pipelineLayout;
}
void VulkanCommandList::setRaytracingPushConstants(uint32_t, const void*, uint32_t, uint32_t) {}
void VulkanCommandList::setRaytracingDescriptorSet(RenderDescriptorSet*, uint32_t) {}
void VulkanCommandList::clearColor(uint32_t, RenderColor, const RenderRect*, uint32_t) {}
void VulkanCommandList::clearDepth(bool, bool, float, uint32_t, const RenderRect*, uint32_t) {}
void VulkanCommandList::resolveTexture(const RenderTexture*, const RenderTexture*) {}
void VulkanCommandList::resolveTextureRegion(const RenderTexture*, uint32_t, uint32_t, const RenderTexture*,
                                             const RenderRect*, RenderResolveMode) {}
void VulkanCommandList::buildBottomLevelAS(const RenderAccelerationStructure*, RenderBufferReference,
                                           const RenderBottomLevelASBuildInfo&) {}
void VulkanCommandList::buildTopLevelAS(const RenderAccelerationStructure*, RenderBufferReference,
                                        RenderBufferReference, const RenderTopLevelASBuildInfo&) {}
void VulkanCommandList::resetQueryPool(const RenderQueryPool*, uint32_t, uint32_t) {}
void VulkanCommandList::writeTimestamp(const RenderQueryPool*, uint32_t) {}

}  // namespace rhi
