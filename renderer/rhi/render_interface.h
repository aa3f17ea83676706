/*
 * Declares the operations a graphics back end has to implement, almost all of them pure virtual.
 * The interface makes a device, the device makes resources, pipelines and queues, and a queue
 * makes its command lists and swap chains. Work is recorded into a list between begin and end,
 * then submitted to a queue, where semaphores order it against other GPU work and a fence tells
 * the CPU that it is done. For a frame on screen, acquireTexture comes before the submission and
 * present after it.
 */
#pragma once
// The render hardware interface: abstract GPU classes the renderer records and
// submits its work through. Every object is made by a factory operation and handed
// out under unique ownership; it keeps a plain pointer to its creator, so creators
// must outlive what they created. Failures of native calls never throw: the back
// end prints the call's name and error code and leaves the object incomplete; only
// the interface factory and createDevice answer null.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/rhi/render_types.h"

namespace rhi {

struct RenderBuffer;
struct RenderTexture;
struct RenderCommandQueue;

// Handles whose content only the back end knows.
struct RenderCommandFence {
    // The virtual destructor lets a unique_ptr to this base destroy the back end's own object.
    // With no other members, a back end has to cast the handle to its own type, so handles of
    // different back ends must not be mixed.
    virtual ~RenderCommandFence() = default;
};
// Orders GPU work only: acquiring and submitting can signal it, submitting and presenting can wait
// on it. The CPU has no call to wait on it; that is what the fence is for.
struct RenderCommandSemaphore {
    virtual ~RenderCommandSemaphore() = default;
};
// Made from a buffer for one texel format, and passed next to that buffer in setBuffer.
struct RenderBufferFormattedView {
    virtual ~RenderBufferFormattedView() = default;
};
struct RenderTextureView {
    virtual ~RenderTextureView() = default;
};
// Creating it only provides the object; its content comes from a build command recorded in a
// command list.
struct RenderAccelerationStructure {
    virtual ~RenderAccelerationStructure() = default;
};
struct RenderSampler {
    virtual ~RenderSampler() = default;
};
struct RenderPipelineLayout {
    virtual ~RenderPipelineLayout() = default;
};
struct RenderShader {
    virtual ~RenderShader() = default;
};

struct RenderBuffer {
    virtual ~RenderBuffer() = default;
    // CPU pointer to the buffer's bytes, or null on failure. Mappings are counted:
    // every map is matched by one unmap.
    virtual void* map(uint32_t subresource = 0, const RenderRange* readRange = nullptr) = 0;
    virtual void unmap(uint32_t subresource = 0, const RenderRange* writtenRange = nullptr) = 0;
    virtual std::unique_ptr<RenderBufferFormattedView> createBufferFormattedView(RenderFormat format) = 0;
    virtual void setName(const std::string& name) = 0;
    virtual uint64_t getDeviceAddress() const = 0;
};

struct RenderTexture {
    virtual ~RenderTexture() = default;
    // The caller owns the view and has to keep it for as long as descriptors that use it are in
    // use.
    virtual std::unique_ptr<RenderTextureView> createTextureView(const RenderTextureViewDesc& desc) = 0;
    virtual void setName(const std::string& name) = 0;
};

// Offers the same buffer and texture creation as the device, with the same descriptions, so
// callers can switch between the two without changing how they describe a resource.
struct RenderPool {
    virtual ~RenderPool() = default;
    virtual std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) = 0;
};

// The setters take plain pointers and no ownership. Whatever is bound has to stay alive until the
// GPU has finished the work that reads the set, and an entry should not be rewritten while such
// work is pending.
struct RenderDescriptorSet {
    virtual ~RenderDescriptorSet() = default;
    virtual void setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize = 0,
                           const RenderBufferStructuredView* bufferStructuredView = nullptr,
                           const RenderBufferFormattedView* bufferFormattedView = nullptr) = 0;
    // The layout given here has to be the one the texture is in when the GPU reads it, which is
    // what the texture barriers of a command list arrange.
    virtual void setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout textureLayout,
                            const RenderTextureView* textureView = nullptr) = 0;
    virtual void setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) = 0;
    virtual void setAccelerationStructure(uint32_t descriptorIndex,
                                          const RenderAccelerationStructure* accelerationStructure) = 0;
};

struct RenderPipeline {
    virtual ~RenderPipeline() = default;
    virtual void setName(const std::string& name) const = 0;
    virtual RenderPipelineProgram getProgram(const std::string& name) const = 0;
};

// Only the size can be asked for; the attachments are settled by the description given to
// createFramebuffer.
struct RenderFramebuffer {
    virtual ~RenderFramebuffer() = default;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
};

// Results take several steps: reset the queries and write timestamps in a command list, submit it,
// wait for its fence, call queryResults to fetch the values, then read getCount of them through
// getResults. Reading earlier shows values from before the fetch.
struct RenderQueryPool {
    virtual ~RenderQueryPool() = default;
    virtual void queryResults() = 0;
    // The array belongs to the pool, so it must not be freed or used after the pool is gone.
    virtual const uint64_t* getResults() const = 0;
    virtual uint32_t getCount() const = 0;
};

struct RenderSwapChain {
    virtual ~RenderSwapChain() = default;
    // The semaphores should be ones signalled by the submission that drew the image; without that
    // wait an unfinished image could reach the screen. The index is the one acquireTexture gave.
    virtual bool present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount) = 0;
    virtual void wait() = 0;
    // Resizing replaces the images in the underlying graphics APIs, so the GPU must be done with
    // the old ones first. Texture pointers, views and framebuffers made from them have to be
    // fetched or made again afterwards.
    virtual bool resize() = 0;
    virtual bool needsResize() const = 0;
    virtual void setVsyncEnabled(bool vsyncEnabled) = 0;
    virtual bool isVsyncEnabled() const = 0;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
    // The swap chain keeps ownership of the texture.
    virtual RenderTexture* getTexture(uint32_t textureIndex) = 0;
    virtual uint32_t getTextureCount() const = 0;
    // The index comes back through the pointer and need not follow the order of the previous ones.
    // The image may still be in use by the display on return, so the first submission that writes
    // to it has to wait on signalSemaphore.
    virtual bool acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) = 0;
    virtual RenderWindow getWindow() const = 0;
    virtual bool isEmpty() const = 0;
    virtual uint32_t getRefreshRate() const = 0;
};

// Calls here record work that the GPU runs only after the list was submitted. Everything a
// recorded command refers to must therefore outlive its execution, not just the call.
struct RenderCommandList {
    virtual ~RenderCommandList() = default;
    // Bindings do not carry over from an earlier recording: pipeline, layouts, sets, viewports and
    // scissors have to be set again after this.
    virtual void begin() = 0;
    virtual void end() = 0;
    // Takes buffer and texture transitions in one call so that they can be issued as one batch.
    // They are needed between a write and a later use of the same resource, since the GPU may
    // otherwise overlap or reorder the two.
    virtual void barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                          uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                          uint32_t textureBarriersCount) = 0;
    // Counts thread groups, not threads. A shader with groups of 8x8 covers 1920x1080 with 240x135
    // groups; a width of 1366 needs 171, rounded up.
    virtual void dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) = 0;
    // The three sizes multiply to the number of ray generation calls: 1280x720x1 starts 921600.
    virtual void traceRays(uint32_t width, uint32_t height, uint32_t depth, RenderBufferReference shaderBindingTable,
                           const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) = 0;
    virtual void drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertexLocation,
                               uint32_t startInstanceLocation) = 0;
    // baseVertexLocation is added to each index before the vertex is fetched: index 5 with a base
    // of 100 reads vertex 105. It is signed, so the base can also be negative.
    virtual void drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount,
                                      uint32_t startIndexLocation, int32_t baseVertexLocation,
                                      uint32_t startInstanceLocation) = 0;
    // One call serves compute, graphics and ray tracing pipelines, while layouts, push constants
    // and descriptor sets have separate calls for each kind.
    virtual void setPipeline(const RenderPipeline* pipeline) = 0;
    // Comes before the compute push constants and descriptor sets, because rangeIndex and setIndex
    // are positions within this layout. The graphics and ray tracing calls follow the same order.
    virtual void setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                         uint32_t size = 0) = 0;
    virtual void setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    virtual void setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                          uint32_t size = 0) = 0;
    virtual void setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    // Binds a buffer directly, without a descriptor set; only the graphics group has such a call.
    virtual void setGraphicsRootDescriptor(RenderBufferReference bufferReference, uint32_t rootDescriptorIndex) = 0;
    virtual void setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                            uint32_t size = 0) = 0;
    virtual void setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    virtual void setIndexBuffer(const RenderIndexBufferView* view) = 0;
    // The views fill consecutive slots: a startSlot of 2 with three views sets slots 2, 3 and 4.
    virtual void setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                                  const RenderInputSlot* inputSlots) = 0;
    virtual void setViewports(const RenderViewport* viewports, uint32_t count) = 0;
    virtual void setScissors(const RenderRect* scissorRects, uint32_t count) = 0;
    // Draws and clears go to the attachments of the framebuffer set here, so it has to come before
    // them; attachmentIndex in clearColor counts its colour attachments.
    virtual void setFramebuffer(const RenderFramebuffer* framebuffer) = 0;
    // Mind the order: the clamp stands between the constant bias and the factor that scales with
    // the slope of the polygon.
    virtual void setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) = 0;
    // Without rectangles the whole attachment is cleared.
    virtual void clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects = nullptr,
                            uint32_t clearRectsCount = 0) = 0;
    // The two flags pick depth and stencil separately, so one can be cleared while the other keeps
    // its content.
    virtual void clearDepth(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                            const RenderRect* clearRects = nullptr, uint32_t clearRectsCount = 0) = 0;
    virtual void copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer, uint64_t size) = 0;
    // The destination offsets give the corner where the copy lands; without a source box the whole
    // source location is copied.
    virtual void copyTextureRegion(const RenderTextureCopyLocation& dstLocation,
                                   const RenderTextureCopyLocation& srcLocation, uint32_t dstX = 0, uint32_t dstY = 0,
                                   uint32_t dstZ = 0, const RenderBox* srcBox = nullptr) = 0;
    // Takes no size or offset, so it stands for a copy of the whole buffer; copyBufferRegion is
    // there for parts.
    virtual void copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) = 0;
    virtual void copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) = 0;
    // Combines the samples of a multisampled source into a destination with one sample per texel.
    virtual void resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) = 0;
    virtual void resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                                      const RenderTexture* srcTexture, const RenderRect* srcRect,
                                      RenderResolveMode resolveMode) = 0;
    // The scratch buffer is working memory for the GPU. It has to live until the build has run,
    // and builds that may overlap must not share the same part of it.
    virtual void buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                    RenderBufferReference scratchBuffer,
                                    const RenderBottomLevelASBuildInfo& buildInfo) = 0;
    // The instances refer to bottom-level structures, so those must be built first, with a barrier
    // between the two builds.
    virtual void buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                 RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                                 const RenderTopLevelASBuildInfo& buildInfo) = 0;
    // The content is undefined afterwards, so the texture has to be cleared or fully overwritten
    // before it is read.
    virtual void discardTexture(const RenderTexture* texture) = 0;
    // Queries have to be reset before they are written again.
    virtual void resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex, uint32_t queryCount) = 0;
    virtual void writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) = 0;
};

struct RenderCommandQueue {
    virtual ~RenderCommandQueue() = default;
    // The list takes the queue's type.
    virtual std::unique_ptr<RenderCommandList> createCommandList() = 0;
    // Made by the queue because presenting goes through it.
    virtual std::unique_ptr<RenderSwapChain> createSwapChain(const RenderSwapChainDesc& desc) = 0;
    // Submits the lists in array order and does not stand for their completion. A list must not be
    // recorded again, nor its resources released, before the work has finished, which signalFence
    // makes known to the CPU.
    virtual void executeCommandLists(const RenderCommandList* const* commandLists, uint32_t commandListCount,
                                     RenderCommandSemaphore* const* waitSemaphores = nullptr,
                                     uint32_t waitSemaphoreCount = 0,
                                     RenderCommandSemaphore* const* signalSemaphores = nullptr,
                                     uint32_t signalSemaphoreCount = 0, RenderCommandFence* signalFence = nullptr) = 0;
    // Returns once the fence was signalled; the fence can then be used again.
    virtual void waitForCommandFence(RenderCommandFence* fence) = 0;
};

// Makes the objects the renderer works with, apart from command lists and swap chains, which come
// from a queue. Each create call hands ownership to the caller.
struct RenderDevice {
    virtual ~RenderDevice() = default;
    virtual std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& desc) = 0;
    virtual std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entryPointName,
                                                       RenderShaderFormat format) = 0;
    virtual std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline> createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                                                                     const RenderPipeline* previousPipeline = nullptr) = 0;
    // The type chosen here also decides the type of the lists the queue creates.
    virtual std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType type) = 0;
    virtual std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) = 0;
    virtual std::unique_ptr<RenderAccelerationStructure> createAccelerationStructure(
        const RenderAccelerationStructureDesc& desc) = 0;
    virtual std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& desc) = 0;
    virtual std::unique_ptr<RenderCommandFence> createCommandFence() = 0;
    virtual std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() = 0;
    virtual std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t queryCount) = 0;
    // Fills buildInfo on the CPU and records nothing; the filled structure is then passed to
    // buildBottomLevelAS. The defaults favour a quick build over quick tracing, which suits
    // geometry that is rebuilt often.
    virtual void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo,
                                           const RenderBottomLevelASMesh* meshes, uint32_t meshCount,
                                           bool preferFastBuild = true, bool preferFastTrace = false) = 0;
    virtual void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo,
                                        const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                                        bool preferFastBuild = true, bool preferFastTrace = false) = 0;
    // Fills tableInfo from the groups, the pipeline and the descriptor sets, as preparation for
    // the table buffer that traceRays reads.
    virtual void setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo,
                                           const RenderShaderBindingGroups& groups, const RenderPipeline* pipeline,
                                           RenderDescriptorSet** descriptorSets, uint32_t descriptorSetCount) = 0;
    // Returned by reference, so it must not be used after the device is gone.
    virtual const RenderDeviceCapabilities& getCapabilities() const = 0;
    virtual const RenderDeviceDescription& getDescription() const = 0;
    // Asked per format, because support differs between formats; check it before creating a
    // multisampled texture.
    virtual RenderSampleCounts getSampleCountsSupported(RenderFormat format) const = 0;
    // Nothing counted unless a back end counts it.
    virtual RenderMemoryUsage getMemoryUsage() const { return {}; }
};

struct RenderInterface {
    virtual ~RenderInterface() = default;
    // Null when no usable device could be created. An empty name means no preference.
    virtual std::unique_ptr<RenderDevice> createDevice(const std::string& preferredDeviceName = {}) = 0;
    // The names that can serve as preferredDeviceName in createDevice.
    virtual const std::vector<std::string>& getDeviceNames() const = 0;
    virtual const RenderInterfaceCapabilities& getCapabilities() const = 0;
};

}  // namespace rhi
