/*
 * Records graphics, compute, copy and ray-tracing work into one Vulkan command buffer, which each
 * list creates along with its own pool. A recording runs from begin to end. Render passes open
 * lazily: setFramebuffer only remembers the target, the first draw or clear opens the pass, and a
 * barrier, a buffer or texture copy, a new framebuffer or end closes it. Pipeline layouts are
 * remembered per bind point and must be set before the push constants and descriptor sets that use
 * them. barriers also updates the layout stored in each texture, which copies and resolves then
 * trust, so it has to be called before them.
 */
#include "renderer/rhi/vulkan_command_list.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/log.h"
#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_framebuffer.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "renderer/rhi/vulkan_queue.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Scratch arrays keep their capacity between calls, so steady recording does not allocate. Being
// per thread, they let several threads record different lists without a lock. Each user clears its
// array first, and Vulkan reads the array during the vkCmd call, so the contents may be
// overwritten straight afterwards.
thread_local std::vector<VkBufferMemoryBarrier> bufferBarrierScratch;
thread_local std::vector<VkImageMemoryBarrier> imageBarrierScratch;
thread_local std::vector<VkBuffer> vertexBufferScratch;
thread_local std::vector<VkDeviceSize> vertexOffsetScratch;
thread_local std::vector<VkViewport> viewportScratch;
thread_local std::vector<VkRect2D> scissorScratch;
thread_local std::vector<VkImageCopy> imageCopyScratch;
thread_local std::vector<VkClearRect> clearRectScratch;
thread_local std::vector<VkImageResolve> imageResolveScratch;

// Used on both sides of each barrier. Covering all reads and writes means no record of the exact
// earlier access is needed; the stage masks alone narrow what is waited for.
constexpr VkAccessFlags memoryAccess = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;

// Chooses the aspect from the DEPTH_TARGET flag first and the format second. The stencil bit is
// added for the combined format because a layout transition of a depth-stencil image must normally
// name both aspects.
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

// Rounds up to a multiple of 4 by overshooting and clearing the two low bits: 5 becomes 8, 8 stays
// 8 (11 & ~3), 0 stays 0.
uint32_t roundUp4(uint32_t value) {
    return (value + 3) & ~3u;
}

}  // namespace

// Turns the coarse stage groups into Vulkan stages. An empty group set gives 0, which
// vkCmdPipelineBarrier does not normally accept as a mask, so barriers adds a top- or
// bottom-of-pipe bit of its own. The two flags must reflect enabled features, as naming a stage
// without its feature is invalid.
VkPipelineStageFlags toStageFlags(RenderBarrierStages stages, bool geometryShader, bool raytracing) {
    VkPipelineStageFlags flags = 0;
    // The whole graphics pipeline, from reading indirect arguments to writing attachments, so a
    // resource may be used as vertex data, texture or render target without saying which.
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
        // Ray tracing has no group of its own: its shader and build stages ride on COMPUTE, so a
        // barrier around a trace or a build asks for COMPUTE.
        if (raytracing) {
            flags |= VK_PIPELINE_STAGE_RAY_TRACING_SHADER_BIT_KHR |
                     VK_PIPELINE_STAGE_ACCELERATION_STRUCTURE_BUILD_BIT_KHR;
        }
    }
    if (stages & RenderBarrierStage::COPY) {
        // The host stage is included so that the same group also covers memory the CPU writes
        // before, or reads after, a copy.
        flags |= VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_HOST_BIT;
    }
    return flags;
}

// Creates the pool and then a single primary command buffer from it. A failure is printed and
// leaves the handle null instead of throwing, so the object exists either way and the destructor
// skips what was not made.
VulkanCommandList::VulkanCommandList(VulkanCommandQueue* owner) : queue(owner) {
    VulkanDevice* dev = device();
    VkCommandPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    // Without this flag a command buffer cannot be reset on its own, and begin does exactly that.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    // Buffers from this pool can be submitted only to queues of this family, so it has to be that
    // of the owning queue.
    poolInfo.queueFamilyIndex = dev->queueFamilyIndices[queueFamilySlot(queue->type)];
    VkResult res = vkCreateCommandPool(dev->vk, &poolInfo, nullptr, &commandPool);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateCommandPool", res);
        commandPool = VK_NULL_HANDLE;
        // There is nothing to allocate from without a pool.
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

// Frees the buffer before the pool it came from. Vulkan requires that the GPU has finished with
// the buffer by then; nothing here waits for it.
VulkanCommandList::~VulkanCommandList() {
    VulkanDevice* dev = device();
    if (vk != VK_NULL_HANDLE) {
        vkFreeCommandBuffers(dev->vk, commandPool, 1, &vk);
    }
    if (commandPool != VK_NULL_HANDLE) {
        vkDestroyCommandPool(dev->vk, commandPool, nullptr);
    }
}

// Reached through the queue, so the queue must outlive the list, down to the last line of the
// destructor.
VulkanDevice* VulkanCommandList::device() const {
    return queue->device;
}

// Does nothing if no pass is open, so callers need not check first. Clearing the handle is what
// lets the next draw or clear open a new pass.
void VulkanCommandList::endActiveRenderPass() {
    if (activeRenderPass != VK_NULL_HANDLE) {
        vkCmdEndRenderPass(vk);
        activeRenderPass = VK_NULL_HANDLE;
    }
}

// Discards the previous recording and starts a new one. The buffer must not still be executing, as
// Vulkan forbids resetting a pending buffer.
void VulkanCommandList::begin() {
    vkResetCommandBuffer(vk, 0);
    VkCommandBufferBeginInfo beginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    // Promises one submission per recording: the list has to be recorded again before it is
    // submitted again.
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    const VkResult res = vkBeginCommandBuffer(vk, &beginInfo);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkBeginCommandBuffer", res);
    }
}

void VulkanCommandList::end() {
    // Must come first, since a command buffer cannot be ended inside a render pass.
    endActiveRenderPass();
    const VkResult res = vkEndCommandBuffer(vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkEndCommandBuffer", res);
        return;
    }
    // The bound state does not carry over to the next recording in Vulkan either, so each
    // recording has to set its framebuffer and layouts again. Dropping the pointers also avoids
    // keeping objects that may be gone by then.
    targetFramebuffer = nullptr;
    activeComputePipelineLayout = nullptr;
    activeGraphicsPipelineLayout = nullptr;
    activeRaytracingPipelineLayout = nullptr;
}

// Makes the given stages wait for the earlier uses of each resource and moves textures to new
// layouts, in one Vulkan barrier. The stored layout and stages change at recording time, not when
// the GPU runs, so lists that touch the same texture must be submitted in the order they were
// recorded.
void VulkanCommandList::barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                                 uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                                 uint32_t textureBarriersCount) {
    // Checked before the pass is closed, so an empty call does not split a render pass.
    if (bufferBarriersCount == 0 && textureBarriersCount == 0) {
        return;
    }
    // A general barrier with layout changes is not allowed inside a render pass; the next draw
    // reopens it.
    endActiveRenderPass();
    const RenderDeviceCapabilities& caps = device()->capabilities;
    const VkPipelineStageFlags dstStages = toStageFlags(stages, caps.geometryShader, caps.raytracing);
    // Top of pipe waits for nothing but keeps the mask from being empty when no resource has an
    // earlier stage recorded.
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
        // No ownership moves between queue families; the barrier only orders work.
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.buffer = buffer->vk;
        barrier.offset = 0;
        barrier.size = buffer->desc.size;
        bufferBarrierScratch.push_back(barrier);
        // The source stages of all resources are merged into one mask, so the barrier waits for
        // the union. The old stages must be read before the next line replaces them with the new
        // ones.
        srcStages |= toStageFlags(buffer->barrierStages, caps.geometryShader, caps.raytracing);
        buffer->barrierStages = stages;
    }
    for (uint32_t i = 0; i < textureBarriersCount; i++) {
        auto* texture = static_cast<VulkanTexture*>(textureBarriers[i].texture);
        if (texture == nullptr) {
            continue;
        }
        const bool known = textureBarriers[i].layoutKnown;
        VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.srcAccessMask = memoryAccess;
        barrier.dstAccessMask = memoryAccess;
        // For a known layout, old and new are the same and the image is not converted. Otherwise a
        // texture last used as COLOR_WRITE and now asked for as SHADER_READ goes from the stored
        // layout to the requested one, and SHADER_READ is stored further down.
        barrier.oldLayout = toImageLayout(known ? textureBarriers[i].layout : texture->layout);
        barrier.newLayout = toImageLayout(textureBarriers[i].layout);
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = texture->vk;
        // Covers each mip level and layer, which is why a single layout per texture is enough to
        // track.
        barrier.subresourceRange = {aspectOf(texture), 0, texture->desc.mipLevels, 0, texture->desc.arraySize};
        imageBarrierScratch.push_back(barrier);
        if (known) {
            // The call's own stages stand in for the stored ones, which another thread may be
            // changing at this moment. The continue then skips the writes for the same reason.
            srcStages |= dstStages;
            continue;
        }
        srcStages |= toStageFlags(texture->barrierStages, caps.geometryShader, caps.raytracing);
        texture->layout = textureBarriers[i].layout;
        texture->barrierStages = stages;
    }
    // Reached with nothing to do when each entry was null.
    if (bufferBarrierScratch.empty() && imageBarrierScratch.empty()) {
        return;
    }
    // The bottom-of-pipe bit keeps the destination mask valid even for stages of NONE.
    vkCmdPipelineBarrier(vk, srcStages, dstStages | VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr,
                         static_cast<uint32_t>(bufferBarrierScratch.size()), bufferBarrierScratch.data(),
                         static_cast<uint32_t>(imageBarrierScratch.size()), imageBarrierScratch.data());
}

void VulkanCommandList::dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) {
    vkCmdDispatch(vk, threadGroupCountX, threadGroupCountY, threadGroupCountZ);
}

// Returns VK_INDEX_TYPE_MAX_ENUM as a "no such type" marker, for formats that cannot be indices
// and for 8-bit ones without device support. The marker must not reach Vulkan.
VkIndexType toIndexType(RenderFormat format, bool uint8Enabled) {
    switch (format) {
    case RenderFormat::R32_UINT:
        return VK_INDEX_TYPE_UINT32;
    case RenderFormat::R16_UINT:
        return VK_INDEX_TYPE_UINT16;
    case RenderFormat::R8_UINT:
        return uint8Enabled ? VK_INDEX_TYPE_UINT8_EXT : VK_INDEX_TYPE_MAX_ENUM;
    default:
        return VK_INDEX_TYPE_MAX_ENUM;
    }
}

void VulkanCommandList::setIndexBuffer(const RenderIndexBufferView* view) {
    if (view == nullptr) {
        return;
    }
    const bool uint8Enabled = device()->indexTypeUint8Supported;
    // Returning here leaves the previously bound index buffer in place.
    if (view->format == RenderFormat::R8_UINT && !uint8Enabled) {
        // Binding them anyway would be undefined behaviour on such a device.
        cvlog::log(cvlog::Renderer, "8-bit indices are not supported by this device.\n");
        return;
    }
    const auto* buffer = static_cast<const VulkanBuffer*>(view->buffer.ref);
    vkCmdBindIndexBuffer(vk, buffer != nullptr ? buffer->vk : VK_NULL_HANDLE, view->buffer.offset,
                         toIndexType(view->format, uint8Enabled));
}

// Binds consecutive slots from startSlot on. The slot descriptions are left unnamed because this
// Vulkan call takes only buffers and offsets, no strides.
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
            // A null handle may be bound only where the device supports null descriptors.
            // Elsewhere the device's placeholder buffer takes the empty slot, so the slots after
            // it keep their positions.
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
    // A count of 0 is treated as 1, so the pointer must refer to at least one viewport in any
    // case.
    for (uint32_t i = 0; i < std::max(count, 1u); i++) {
        const RenderViewport& viewport = viewports[i];
        // Values pass through unchanged, with no flip of the y axis.
        viewportScratch.push_back(
            {viewport.x, viewport.y, viewport.width, viewport.height, viewport.minDepth, viewport.maxDepth});
    }
    vkCmdSetViewport(vk, 0, static_cast<uint32_t>(viewportScratch.size()), viewportScratch.data());
}

void VulkanCommandList::setScissors(const RenderRect* scissorRects, uint32_t count) {
    scissorScratch.clear();
    // As with viewports, one rectangle is read even for a count of 0.
    for (uint32_t i = 0; i < std::max(count, 1u); i++) {
        const RenderRect& rect = scissorRects[i];
        // Edges become an offset and a size: left 10, top 20, right 110, bottom 70 gives offset
        // (10, 20) and extent 100x50. Vulkan does not accept negative offsets, so the caller must
        // clip left and top to 0.
        scissorScratch.push_back({{rect.left, rect.top},
                                  {static_cast<uint32_t>(rect.right - rect.left),
                                   static_cast<uint32_t>(rect.bottom - rect.top)}});
    }
    vkCmdSetScissor(vk, 0, static_cast<uint32_t>(scissorScratch.size()), scissorScratch.data());
}

// Closes the old pass at once but opens none, so binding a framebuffer and drawing nothing costs
// no pass. The pointer is borrowed and is read again by the next draw or clear. Passing null
// unbinds, after which draws and clears are dropped.
void VulkanCommandList::setFramebuffer(const RenderFramebuffer* framebuffer) {
    endActiveRenderPass();
    targetFramebuffer = framebuffer;
}

// Takes effect only for pipelines made with depth bias as dynamic state; others use their built-in
// values.
void VulkanCommandList::setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) {
    vkCmdSetDepthBias(vk, depthBias, depthBiasClamp, slopeScaledDepthBias);
}

// Copies bytes between two places given as buffer and offset. Neither reference may be null. If
// both name the same buffer, the ranges must not overlap.
void VulkanCommandList::copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer,
                                         uint64_t size) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanBuffer*>(dstBuffer.ref);
    const auto* src = static_cast<const VulkanBuffer*>(srcBuffer.ref);
    // VkBufferCopy lists the source offset first, the reverse of this method's parameter order.
    VkBufferCopy region{srcBuffer.offset, dstBuffer.offset, size};
    vkCmdCopyBuffer(vk, src->vk, dst->vk, 1, &region);
}

void VulkanCommandList::copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanBuffer*>(dstBuffer);
    const auto* src = static_cast<const VulkanBuffer*>(srcBuffer);
    // The destination decides the length, so the source must be at least as large.
    VkBufferCopy region{0, 0, dst->desc.size};
    vkCmdCopyBuffer(vk, src->vk, dst->vk, 1, &region);
}

// Chooses one of three copies from the two location types: buffer to image (upload), image to
// buffer (read-back), or image to image for whatever remains. Textures must already have been
// moved by barriers to a layout that permits the copy, because the stored layout is passed on as
// it is.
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
        // Vulkan counts row length and image height in texels, not bytes, and for block-compressed
        // formats wants multiples of the block size. A 10x6 footprint is therefore stored as 12x8
        // texels in the buffer, while the copied extent below stays 10x6.
        region.bufferRowLength = blocks ? roundUp4(footprint.rowWidth) : footprint.rowWidth;
        region.bufferImageHeight = blocks ? roundUp4(footprint.height) : footprint.height;
        region.imageSubresource = {aspectOf(dst), dstLocation.subresource.index, dstLocation.subresource.arrayIndex,
                                   1};
        region.imageOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
        // The true size, not rounded: an edge level of a compressed image may be smaller than a
        // whole block, and Vulkan accepts that where the copy reaches the edge of the level.
        region.imageExtent = {footprint.width, footprint.height, footprint.depth};
        vkCmdCopyBufferToImage(vk, src->vk, dst->vk, toImageLayout(dst->layout), 1, &region);
        return;
    }
    if (dstLocation.type == RenderTextureCopyType::PLACED_FOOTPRINT &&
        srcLocation.type == RenderTextureCopyType::SUBRESOURCE) {
        // Read-back into a buffer: the footprint describes the buffer's rows.
        const auto* src = static_cast<const VulkanTexture*>(srcLocation.texture);
        const auto* buffer = static_cast<const VulkanBuffer*>(dstLocation.buffer);
        // The footprint now comes from the destination, and the format from the source, as only
        // the source is a texture.
        const auto& footprint = dstLocation.placedFootprint;
        const bool blocks = RenderFormatIsBlockCompressed(src->desc.format);
        VkBufferImageCopy region{};
        region.bufferOffset = footprint.offset;
        region.bufferRowLength = blocks ? roundUp4(footprint.rowWidth) : footprint.rowWidth;
        region.bufferImageHeight = blocks ? roundUp4(footprint.height) : footprint.height;
        region.imageSubresource = {aspectOf(src), srcLocation.subresource.index, srcLocation.subresource.arrayIndex,
                                   1};
        // The box selects which part of the level is read. For example left 16, right 48, top 8,
        // bottom 24, front 0, back 1 reads 32x16x1 texels starting at (16, 8).
        if (srcBox != nullptr) {
            region.imageOffset = {static_cast<int32_t>(srcBox->left), static_cast<int32_t>(srcBox->top),
                                  static_cast<int32_t>(srcBox->front)};
            region.imageExtent = {srcBox->right - srcBox->left, srcBox->bottom - srcBox->top,
                                  srcBox->back - srcBox->front};
        } else {
            // Without a box the offset stays zero from the initialisation, and the footprint size
            // is read from the corner of the level.
            region.imageExtent = {footprint.width, footprint.height, footprint.depth};
        }
        vkCmdCopyImageToBuffer(vk, src->vk, toImageLayout(src->layout), buffer->vk, 1, &region);
        return;
    }
    const auto* src = static_cast<const VulkanTexture*>(srcLocation.texture);
    VkImageCopy region{};
    region.srcSubresource = {aspectOf(src), srcLocation.subresource.index, srcLocation.subresource.arrayIndex, 1};
    region.dstSubresource = {aspectOf(dst), dstLocation.subresource.index, dstLocation.subresource.arrayIndex, 1};
    region.dstOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
    // The box limits the source; the destination corner was set separately, so a region can move
    // to another position during the copy.
    if (srcBox != nullptr) {
        region.srcOffset = {static_cast<int32_t>(srcBox->left), static_cast<int32_t>(srcBox->top),
                            static_cast<int32_t>(srcBox->front)};
        region.extent = {srcBox->right - srcBox->left, srcBox->bottom - srcBox->top, srcBox->back - srcBox->front};
    } else {
        region.extent = {src->desc.width, src->desc.height, src->desc.depth};
    }
    vkCmdCopyImage(vk, src->vk, toImageLayout(src->layout), dst->vk, toImageLayout(dst->layout), 1, &region);
}

// Copies layer 0 of each mip level with a single command. The destination sets the number of
// levels and their sizes, so the source needs at least as many levels, each at least as large.
void VulkanCommandList::copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    endActiveRenderPass();
    const auto* dst = static_cast<const VulkanTexture*>(dstTexture);
    const auto* src = static_cast<const VulkanTexture*>(srcTexture);
    imageCopyScratch.clear();
    for (uint32_t mip = 0; mip < dst->desc.mipLevels; mip++) {
        VkImageCopy region{};
        region.srcSubresource = {aspectOf(src), mip, 0, 1};
        region.dstSubresource = {aspectOf(dst), mip, 0, 1};
        // Each level halves the one before but never drops below 1: for a 256x64 texture, level 7
        // is 2x1, because 64 >> 7 is 0 and gets raised.
        region.extent = {std::max(dst->desc.width >> mip, 1u), std::max(dst->desc.height >> mip, 1u),
                         std::max(dst->desc.depth >> mip, 1u)};
        imageCopyScratch.push_back(region);
    }
    vkCmdCopyImage(vk, src->vk, toImageLayout(src->layout), dst->vk, toImageLayout(dst->layout),
                   static_cast<uint32_t>(imageCopyScratch.size()), imageCopyScratch.data());
}

// Records nothing on this back end; the texture keeps its stored layout.
void VulkanCommandList::discardTexture(const RenderTexture*) {}

// Root descriptors are a Direct3D 12 notion. The call records nothing here, so on Vulkan a buffer
// has to reach shaders by another route, such as a descriptor set.
void VulkanCommandList::setGraphicsRootDescriptor(RenderBufferReference, uint32_t) {}

// Makes sure a render pass is open for the bound framebuffer and tells whether the caller may go
// on. An open pass always belongs to targetFramebuffer, since setFramebuffer closes the pass
// before changing it.
bool VulkanCommandList::beginActiveRenderPass() {
    if (activeRenderPass != VK_NULL_HANDLE) {
        return true;
    }
    // Drawing or clearing outside a render pass is not allowed (and a clear would have
    // no size to cover): such a call is reported and dropped.
    if (targetFramebuffer == nullptr) {
        cvlog::log(cvlog::Renderer, "No framebuffer is bound: the draw or clear was dropped.\n");
        return false;
    }
    const auto* framebuffer = static_cast<const VulkanFramebuffer*>(targetFramebuffer);
    VkRenderPassBeginInfo beginInfo{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    beginInfo.renderPass = framebuffer->renderPass;
    beginInfo.framebuffer = framebuffer->vk;
    // No clear values are supplied here, so clearing is done by clearColor and clearDepth once the
    // pass is open.
    beginInfo.renderArea = {{0, 0}, {framebuffer->width, framebuffer->height}};
    vkCmdBeginRenderPass(vk, &beginInfo, VK_SUBPASS_CONTENTS_INLINE);
    // Marks the pass as open; later draws return early above and share it.
    activeRenderPass = framebuffer->renderPass;
    return true;
}

void VulkanCommandList::drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount,
                                      uint32_t startVertexLocation, uint32_t startInstanceLocation) {
    if (!beginActiveRenderPass()) {
        return;
    }
    vkCmdDraw(vk, vertexCountPerInstance, instanceCount, startVertexLocation, startInstanceLocation);
}

void VulkanCommandList::drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount,
                                             uint32_t startIndexLocation, int32_t baseVertexLocation,
                                             uint32_t startInstanceLocation) {
    if (!beginActiveRenderPass()) {
        return;
    }
    // The base vertex is signed and added to each index after it is read: index 5 with a base of
    // -2 fetches vertex 3.
    vkCmdDrawIndexed(vk, indexCountPerInstance, instanceCount, startIndexLocation, baseVertexLocation,
                     startInstanceLocation);
}

// Binds to the bind point that matches the pipeline's type. The casts are unchecked, so type must
// agree with the actual class. The pipeline pointer must not be null.
void VulkanCommandList::setPipeline(const RenderPipeline* pipeline) {
    const auto* vulkanPipeline = static_cast<const VulkanPipeline*>(pipeline);
    switch (vulkanPipeline->type) {
    case RenderPipelineType::COMPUTE:
        vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_COMPUTE, vulkanPipeline->vk);
        break;
    case RenderPipelineType::GRAPHICS: {
        vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_GRAPHICS, vulkanPipeline->vk);
        // A pipeline whose depth state is dynamic brings it with it: each bind sets
        // it, as a pipeline bound in between may have held its own.
        const auto* graphics = static_cast<const VulkanGraphicsPipeline*>(vulkanPipeline);
        // Vulkan gives dynamic state no default, so it must be set before a draw with such a
        // pipeline.
        if (graphics->dynamicDepthState) {
            vkCmdSetDepthTestEnableEXT(vk, graphics->depthState.testEnable);
            vkCmdSetDepthWriteEnableEXT(vk, graphics->depthState.writeEnable);
            vkCmdSetDepthCompareOpEXT(vk, graphics->depthState.compareOp);
        }
        break;
    }
    case RenderPipelineType::RAYTRACING:
        vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_RAY_TRACING_KHR, vulkanPipeline->vk);
        break;
    default:
        break;
    }
}

// Shared by the three bind points. The offset counts from the start of the range, and a size of 0
// means the whole range: for a range at 16 of 64 bytes, offset 0 and size 0 write bytes 16 to 79,
// and data must hold 64 bytes.
void VulkanCommandList::pushConstants(const RenderPipelineLayout* layout, VkShaderStageFlags kindMask,
                                      uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) {
    const auto* vulkanLayout = static_cast<const VulkanPipelineLayout*>(layout);
    // The index is not checked against the layout, and the layout must have been set beforehand,
    // as it is dereferenced here.
    const VkPushConstantRange& range = vulkanLayout->pushConstantRanges[rangeIndex];
    // Only the stages belonging to the bind point are kept. A range with none of them would give
    // an empty mask, which Vulkan rejects.
    vkCmdPushConstants(vk, vulkanLayout->vk, range.stageFlags & kindMask, range.offset + offset,
                       size != 0 ? size : range.size, data);
}

// Binds one set at the given index, without dynamic offsets. Other set indices are left as they
// were. The layout must be compatible with that of the pipeline used for the next draw, dispatch
// or trace.
void VulkanCommandList::bindDescriptorSet(VkPipelineBindPoint bindPoint, const RenderPipelineLayout* layout,
                                          RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    const auto* vulkanLayout = static_cast<const VulkanPipelineLayout*>(layout);
    const auto* set = static_cast<const VulkanDescriptorSet*>(descriptorSet);
    vkCmdBindDescriptorSets(vk, bindPoint, vulkanLayout->vk, setIndex, 1, &set->vk, 0, nullptr);
}

// Bit groups in Vulkan's own stage numbering, with no bit in common, so a push-constant range
// shared by several kinds of pipeline is narrowed to one kind by the & in pushConstants.
constexpr VkShaderStageFlags graphicsStages = 0x1F;
constexpr VkShaderStageFlags computeStages = 0x20;
constexpr VkShaderStageFlags raytracingStages = 0x3F00;

// Only remembered; nothing is recorded until push constants or a descriptor set use it. The
// pointer must stay valid until then.
void VulkanCommandList::setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeComputePipelineLayout = pipelineLayout;
}

void VulkanCommandList::setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                uint32_t size) {
    pushConstants(activeComputePipelineLayout, computeStages, rangeIndex, data, offset, size);
}

void VulkanCommandList::setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    bindDescriptorSet(VK_PIPELINE_BIND_POINT_COMPUTE, activeComputePipelineLayout, descriptorSet, setIndex);
}

// Kept apart from the compute and ray-tracing layouts, so switching between kinds of work does not
// lose the others' layouts.
void VulkanCommandList::setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeGraphicsPipelineLayout = pipelineLayout;
}

void VulkanCommandList::setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                 uint32_t size) {
    pushConstants(activeGraphicsPipelineLayout, graphicsStages, rangeIndex, data, offset, size);
}

void VulkanCommandList::setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    bindDescriptorSet(VK_PIPELINE_BIND_POINT_GRAPHICS, activeGraphicsPipelineLayout, descriptorSet, setIndex);
}

// Needed before the two ray-tracing setters below, which pass it on unchecked.
void VulkanCommandList::setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeRaytracingPipelineLayout = pipelineLayout;
}

void VulkanCommandList::setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                   uint32_t size) {
    pushConstants(activeRaytracingPipelineLayout, raytracingStages, rangeIndex, data, offset, size);
}

void VulkanCommandList::setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    bindDescriptorSet(VK_PIPELINE_BIND_POINT_RAY_TRACING_KHR, activeRaytracingPipelineLayout, descriptorSet,
                      setIndex);
}

// Clears inside the render pass, so it takes its place among the draws in recording order.
// attachmentIndex is the position among the colour attachments of the pass, not a texture index.
void VulkanCommandList::clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                                   uint32_t clearRectsCount) {
    if (!beginActiveRenderPass()) {
        return;
    }
    // Comes after the pass check because fillClearRects reads the framebuffer's size, and the
    // check has ruled out a null one.
    fillClearRects(clearRects, clearRectsCount);
    VkClearAttachment attachment{};
    attachment.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    attachment.colorAttachment = attachmentIndex;
    attachment.clearValue.color.float32[0] = colorValue.r;
    attachment.clearValue.color.float32[1] = colorValue.g;
    attachment.clearValue.color.float32[2] = colorValue.b;
    attachment.clearValue.color.float32[3] = colorValue.a;
    vkCmdClearAttachments(vk, 1, &attachment, static_cast<uint32_t>(clearRectScratch.size()),
                          clearRectScratch.data());
}

// Depth and stencil can be cleared separately; the one not asked for keeps its contents. At least
// one of the flags must be true, as Vulkan does not accept an empty aspect mask.
void VulkanCommandList::clearDepth(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                                   const RenderRect* clearRects, uint32_t clearRectsCount) {
    if (!beginActiveRenderPass()) {
        return;
    }
    fillClearRects(clearRects, clearRectsCount);
    VkClearAttachment attachment{};
    if (clearDepth) {
        attachment.aspectMask |= VK_IMAGE_ASPECT_DEPTH_BIT;
    }
    if (clearStencil) {
        attachment.aspectMask |= VK_IMAGE_ASPECT_STENCIL_BIT;
    }
    attachment.clearValue.depthStencil = {depthValue, stencilValue};
    vkCmdClearAttachments(vk, 1, &attachment, static_cast<uint32_t>(clearRectScratch.size()),
                          clearRectScratch.data());
}

// Leaves the areas to clear in clearRectScratch, where the two clear methods pick them up. No
// rectangles, given as a null pointer or a count of 0, means the full framebuffer.
void VulkanCommandList::fillClearRects(const RenderRect* clearRects, uint32_t clearRectsCount) {
    clearRectScratch.clear();
    if (clearRectsCount == 0 || clearRects == nullptr) {
        clearRectScratch.push_back({{{0, 0}, {targetFramebuffer->getWidth(), targetFramebuffer->getHeight()}}, 0, 1});
        return;
    }
    for (uint32_t i = 0; i < clearRectsCount; i++) {
        const RenderRect& rect = clearRects[i];
        // The same edge-to-size conversion as for scissors, on layer 0 only. Rectangles must lie
        // within the framebuffer, since that is the render area, and must not be empty.
        clearRectScratch.push_back({{{rect.left, rect.top},
                                     {static_cast<uint32_t>(rect.right - rect.left),
                                      static_cast<uint32_t>(rect.bottom - rect.top)}},
                                    0,
                                    1});
    }
}

// The plain form: averaging, to the corner (0, 0) of the destination, with no source rectangle.
void VulkanCommandList::resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    resolveTextureRegion(dstTexture, 0, 0, srcTexture, nullptr, RenderResolveMode::AVERAGE);
}

void VulkanCommandList::resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                                             const RenderTexture* srcTexture, const RenderRect* srcRect,
                                             RenderResolveMode resolveMode) {
    // Vulkan's image resolve always averages the samples: any other mode would come out
    // as an average without a word, so it is refused.
    if (resolveMode != RenderResolveMode::AVERAGE) {
        cvlog::log(cvlog::Renderer, "Resolve mode %u is not supported: only averaging resolves are.\n",
                   static_cast<unsigned>(resolveMode));
        return;
    }
    const auto* dst = static_cast<const VulkanTexture*>(dstTexture);
    const auto* src = static_cast<const VulkanTexture*>(srcTexture);
    imageResolveScratch.clear();
    for (uint32_t mip = 0; mip < dst->desc.mipLevels; mip++) {
        VkImageResolve region{};
        region.srcSubresource = {aspectOf(src), mip, 0, 1};
        region.dstSubresource = {aspectOf(dst), mip, 0, 1};
        // The source rectangle and the destination corner are independent: a rectangle from (32,
        // 32) to (64, 48) with dstX 0 and dstY 8 lands as 32x16 texels at (0, 8).
        region.dstOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), 0};
        if (srcRect != nullptr) {
            region.srcOffset = {srcRect->left, srcRect->top, 0};
            region.extent = {static_cast<uint32_t>(srcRect->right - srcRect->left),
                             static_cast<uint32_t>(srcRect->bottom - srcRect->top), dst->desc.depth};
        } else {
            region.extent = {dst->desc.width, dst->desc.height, dst->desc.depth};
        }
        imageResolveScratch.push_back(region);
    }
    vkCmdResolveImage(vk, src->vk, toImageLayout(src->layout), dst->vk, toImageLayout(dst->layout),
                      static_cast<uint32_t>(imageResolveScratch.size()), imageResolveScratch.data());
}

// Turns table offsets into GPU addresses and starts one ray-generation shader per point of a width
// x height x depth grid. The table buffer must have been made so that its device address can be
// queried.
void VulkanCommandList::traceRays(uint32_t width, uint32_t height, uint32_t depth,
                                  RenderBufferReference shaderBindingTable,
                                  const RenderShaderBindingGroupsInfo& groups) {
    const auto* table = static_cast<const VulkanBuffer*>(shaderBindingTable.ref);
    VkBufferDeviceAddressInfo addressInfo{VK_STRUCTURE_TYPE_BUFFER_DEVICE_ADDRESS_INFO};
    addressInfo.buffer = table->vk;
    const VkDeviceAddress base = vkGetBufferDeviceAddress(device()->vk, &addressInfo) + shaderBindingTable.offset;
    // Converts one group. An empty group gets address 0, which Vulkan takes as "no such shaders".
    auto region = [&](const RenderShaderBindingGroupInfo& group, bool rayGen) {
        VkStridedDeviceAddressRegionKHR result{};
        result.deviceAddress = group.size != 0 ? base + group.offset + uint64_t(group.stride) * group.startIndex : 0;
        result.stride = group.stride;
        // Vulkan demands that the ray-generation region be exactly one record, size equal to
        // stride. startIndex chooses which: with offset 0, stride 64 and startIndex 2, the record
        // at byte 128 is used.
        result.size = rayGen ? group.stride : group.size;
        return result;
    };
    const VkStridedDeviceAddressRegionKHR rayGen = region(groups.rayGen, true);
    const VkStridedDeviceAddressRegionKHR miss = region(groups.miss, false);
    const VkStridedDeviceAddressRegionKHR hitGroup = region(groups.hitGroup, false);
    const VkStridedDeviceAddressRegionKHR callable = region(groups.callable, false);
    vkCmdTraceRaysKHR(vk, &rayGen, &miss, &hitGroup, &callable, width, height, depth);
}

// Records the build of a bottom-level structure from prepared geometry records. The build runs on
// the GPU later, so the scratch, vertex and index buffers must live until it has finished, and a
// barrier is needed before the result is used.
void VulkanCommandList::buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                           RenderBufferReference scratchBuffer,
                                           const RenderBottomLevelASBuildInfo& buildInfo) {
    VkAccelerationStructureBuildGeometryInfoKHR info{
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    info.type = VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR;
    info.flags = (buildInfo.preferFastBuild ? VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_BUILD_BIT_KHR : 0) |
                 (buildInfo.preferFastTrace ? VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR : 0);
    // A build from scratch, not an update, so no source structure is given.
    info.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    info.dstAccelerationStructure = static_cast<const VulkanAccelerationStructure*>(dstAccelerationStructure)->vk;
    info.geometryCount = buildInfo.meshCount;
    // The bytes are taken as Vulkan geometry records, so they must have been written as such and
    // buildInfo must stay alive during this call.
    info.pGeometries = reinterpret_cast<const VkAccelerationStructureGeometryKHR*>(buildInfo.buildData.data());
    info.scratchData.deviceAddress = bufferAddress(scratchBuffer);
    VkAccelerationStructureBuildRangeInfoKHR range{buildInfo.primitiveCount, 0, 0, 0};
    const VkAccelerationStructureBuildRangeInfoKHR* ranges = &range;
    vkCmdBuildAccelerationStructuresKHR(vk, 1, &info, &ranges);
}

// Builds the structure over instances: the single geometry is an array of instance records in a
// GPU buffer. The bottom-level structures they refer to must be built, with a barrier in between,
// before this build runs.
void VulkanCommandList::buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                        RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                                        const RenderTopLevelASBuildInfo& buildInfo) {
    VkAccelerationStructureGeometryKHR geometry{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
    geometry.geometryType = VK_GEOMETRY_TYPE_INSTANCES_KHR;
    geometry.geometry.instances.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_INSTANCES_DATA_KHR;
    // The buffer holds the instance records themselves, packed one after another, not a list of
    // addresses.
    geometry.geometry.instances.arrayOfPointers = VK_FALSE;
    geometry.geometry.instances.data.deviceAddress = bufferAddress(instancesBuffer);
    VkAccelerationStructureBuildGeometryInfoKHR info{
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    info.type = VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR;
    info.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    info.dstAccelerationStructure = static_cast<const VulkanAccelerationStructure*>(dstAccelerationStructure)->vk;
    info.geometryCount = 1;
    info.pGeometries = &geometry;
    info.scratchData.deviceAddress = bufferAddress(scratchBuffer);
    // For an instance geometry the primitive count is the number of instances, starting at the
    // first record of the buffer.
    VkAccelerationStructureBuildRangeInfoKHR range{buildInfo.instanceCount, 0, 0, 0};
    const VkAccelerationStructureBuildRangeInfoKHR* ranges = &range;
    vkCmdBuildAccelerationStructuresKHR(vk, 1, &info, &ranges);
}

// Adds the byte offset to the buffer's GPU address. The reference must name a buffer. Vulkan sets
// alignment rules for scratch and instance addresses, and the offset has to respect them.
VkDeviceAddress VulkanCommandList::bufferAddress(RenderBufferReference reference) const {
    return reference.ref->getDeviceAddress() + reference.offset;
}

// Queries must be reset before they are written again. The call covers queryCount entries from
// queryFirstIndex on: first 4 and count 2 resets 4 and 5.
void VulkanCommandList::resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex,
                                       uint32_t queryCount) {
    vkCmdResetQueryPool(vk, static_cast<const VulkanQueryPool*>(queryPool)->vk, queryFirstIndex, queryCount);
}

void VulkanCommandList::writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) {
    // Bottom of pipe means the time is taken once the commands recorded earlier have completed, so
    // the difference between two timestamps covers the work between them.
    vkCmdWriteTimestamp(vk, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, static_cast<const VulkanQueryPool*>(queryPool)->vk,
                        queryIndex);
}

}  // namespace rhi
