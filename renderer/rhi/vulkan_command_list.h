/*
 * Declares the recording object of the Vulkan back end: callers use it through RenderCommandList,
 * and each override works on the one command buffer held in `vk`. The setters take no pipeline
 * layout for push constants or descriptor sets, so the layout chosen last is remembered separately
 * for compute, graphics and ray tracing, and has to be set before them. The bound framebuffer and
 * the open render pass are kept as separate state for the lazy begin. The private helpers take
 * layout, stage mask or bind point as parameters, so the three kinds of pipeline can share them.
 */
#pragma once
// The Vulkan command list: one primary command buffer from a command pool of its
// own. A framebuffer's render pass is begun lazily by the first draw or clear after
// the framebuffer is bound, and ended by whatever must run outside it: barriers,
// copies, a framebuffer change or the end of the recording. Dispatches, resolves,
// acceleration-structure builds and query resets do not end it; callers close it
// first (the barrier such work needs for its layouts does).
#include <volk.h>

#include "renderer/rhi/render_interface.h"

namespace rhi {

struct VulkanCommandQueue;
struct VulkanDevice;

// Pipeline stages a set of barrier stages stands for on a device.
VkPipelineStageFlags toStageFlags(RenderBarrierStages stages, bool geometryShader, bool raytracing);

// Index type of an index format: R32_UINT, R16_UINT, and R8_UINT where the device
// enabled 8-bit indices; VK_INDEX_TYPE_MAX_ENUM for every other format.
VkIndexType toIndexType(RenderFormat format, bool uint8Enabled);

struct VulkanCommandList : RenderCommandList {
    // Null means the list has no command buffer. isComplete() tests this field alone, so a failed
    // construction has to leave it null.
    VkCommandBuffer vk = VK_NULL_HANDLE;
    // Vulkan requires access to a pool, and recording into its buffers, to be externally
    // synchronized. With a pool per list, two lists can be recorded on two threads without a
    // common lock.
    VkCommandPool commandPool = VK_NULL_HANDLE;
    // Plain pointer, not owned: the queue has to outlive the list. The list stores no device
    // pointer, so this is its link to the device.
    VulkanCommandQueue* queue = nullptr;
    // Not owned, so the framebuffer has to stay alive while it is bound here. A bound framebuffer
    // does not mean an open pass; activeRenderPass tells that.
    const RenderFramebuffer* targetFramebuffer = nullptr;
    // Vulkan keeps separate bindings for each bind point, so there is one remembered layout for
    // each. Setting the graphics layout leaves this one as it was.
    const RenderPipelineLayout* activeComputePipelineLayout = nullptr;
    const RenderPipelineLayout* activeGraphicsPipelineLayout = nullptr;
    const RenderPipelineLayout* activeRaytracingPipelineLayout = nullptr;
    // Null while no pass is open. Between binding a framebuffer and its first draw or clear,
    // targetFramebuffer is set and this is still null.
    VkRenderPass activeRenderPass = VK_NULL_HANDLE;

    explicit VulkanCommandList(VulkanCommandQueue* queue);
    ~VulkanCommandList() override;
    bool isComplete() const { return vk != VK_NULL_HANDLE; }

    void begin() override;
    void end() override;
    // Vulkan allows barriers inside a render pass only under a matching subpass self-dependency,
    // and no layout changes of other images there, which is why the pass is closed first.
    void barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers, uint32_t bufferBarriersCount,
                  const RenderTextureBarrier* textureBarriers, uint32_t textureBarriersCount) override;
    void dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) override;
    void traceRays(uint32_t width, uint32_t height, uint32_t depth, RenderBufferReference shaderBindingTable,
                   const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) override;
    void drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertexLocation,
                       uint32_t startInstanceLocation) override;
    void drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount, uint32_t startIndexLocation,
                              int32_t baseVertexLocation, uint32_t startInstanceLocation) override;
    void setPipeline(const RenderPipeline* pipeline) override;
    void setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    // The call names no layout, so setComputePipelineLayout() has to come first. Vulkan wants
    // offset and size in multiples of 4.
    void setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsRootDescriptor(RenderBufferReference bufferReference, uint32_t rootDescriptorIndex) override;
    void setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setIndexBuffer(const RenderIndexBufferView* view) override;
    void setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                          const RenderInputSlot* inputSlots) override;
    void setViewports(const RenderViewport* viewports, uint32_t count) override;
    void setScissors(const RenderRect* scissorRects, uint32_t count) override;
    void setFramebuffer(const RenderFramebuffer* framebuffer) override;
    void setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) override;
    void clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                    uint32_t clearRectsCount) override;
    void clearDepth(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                    const RenderRect* clearRects, uint32_t clearRectsCount) override;
    void copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer, uint64_t size) override;
    void copyTextureRegion(const RenderTextureCopyLocation& dstLocation, const RenderTextureCopyLocation& srcLocation,
                           uint32_t dstX, uint32_t dstY, uint32_t dstZ, const RenderBox* srcBox) override;
    void copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) override;
    void copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) override;
    void resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) override;
    void resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                              const RenderTexture* srcTexture, const RenderRect* srcRect,
                              RenderResolveMode resolveMode) override;
    void buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                            RenderBufferReference scratchBuffer, const RenderBottomLevelASBuildInfo& buildInfo) override;
    void buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure, RenderBufferReference scratchBuffer,
                         RenderBufferReference instancesBuffer, const RenderTopLevelASBuildInfo& buildInfo) override;
    void discardTexture(const RenderTexture* texture) override;
    // Vulkan requires a query to be reset before it is written again, so this comes before
    // writeTimestamp() on the same index.
    void resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex, uint32_t queryCount) override;
    void writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) override;

private:
    VulkanDevice* device() const;
    void endActiveRenderPass();
    // False (printed) when no framebuffer is bound.
    bool beginActiveRenderPass();
    // Layout and stage mask are parameters, so compute, graphics and ray tracing can use one body.
    void pushConstants(const RenderPipelineLayout* layout, VkShaderStageFlags kindMask, uint32_t rangeIndex,
                       const void* data, uint32_t offset, uint32_t size);
    void bindDescriptorSet(VkPipelineBindPoint bindPoint, const RenderPipelineLayout* layout,
                           RenderDescriptorSet* descriptorSet, uint32_t setIndex);
    // Has neither a return value nor an output parameter: the converted rectangles are left in
    // storage that the clear reads afterwards.
    void fillClearRects(const RenderRect* clearRects, uint32_t clearRectsCount);
    // Device addresses exist only where the device was created with the buffer device address
    // feature, so callers depend on that capability.
    VkDeviceAddress bufferAddress(RenderBufferReference reference) const;
};

}  // namespace rhi
