/*
 * Lets a test make texture, buffer, graphics pipeline or descriptor set creation fail at a chosen
 * moment while other work still reaches the real device. The switches are public atomics read anew
 * on each of those calls, so a test can flip them between calls, even from another thread. A
 * refused call returns before the inner device is touched. Objects that are created come straight
 * from the inner device without a wrapper, so calls made on them do not pass through here.
 */
#pragma once
// A device that forwards every call to a real one, except that the creations a
// test switches off answer null, as a device out of memory does.
#include <atomic>

#include "renderer/rhi/render_interface.h"

namespace texturetest {

class FailingDevice : public rhi::RenderDevice {
public:
    // The inner device is borrowed: it must be non-null and outlive this object, since calls are
    // forwarded without a check.
    explicit FailingDevice(rhi::RenderDevice* inner) : inner_(inner) {}

    std::atomic<bool> failTextures{false};
    // Counts the requests passed on to the inner device, not the textures alive: refused calls
    // leave it alone, and destroying a texture does not lower it.
    std::atomic<int> texturesCreated{0};
    // Buffers made before the next ones fail (-1: never).
    std::atomic<int> buffersBeforeFailure{-1};
    // Affects graphics pipelines only; compute and raytracing pipelines are still created while it
    // is set.
    std::atomic<bool> failGraphicsPipelines{false};
    std::atomic<bool> failDescriptorSets{false};

    std::unique_ptr<rhi::RenderDescriptorSet> createDescriptorSet(const rhi::RenderDescriptorSetDesc& d) override {
        if (failDescriptorSets) return nullptr;
        return inner_->createDescriptorSet(d);
    }
    std::unique_ptr<rhi::RenderShader> createShader(const void* data, uint64_t size, const char* entry,
                                                    rhi::RenderShaderFormat format) override {
        return inner_->createShader(data, size, entry, format);
    }
    std::unique_ptr<rhi::RenderSampler> createSampler(const rhi::RenderSamplerDesc& d) override {
        return inner_->createSampler(d);
    }
    std::unique_ptr<rhi::RenderPipeline> createComputePipeline(const rhi::RenderComputePipelineDesc& d) override {
        return inner_->createComputePipeline(d);
    }
    std::unique_ptr<rhi::RenderPipeline> createGraphicsPipeline(const rhi::RenderGraphicsPipelineDesc& d) override {
        if (failGraphicsPipelines) return nullptr;
        return inner_->createGraphicsPipeline(d);
    }
    std::unique_ptr<rhi::RenderPipeline> createRaytracingPipeline(const rhi::RenderRaytracingPipelineDesc& d,
                                                                  const rhi::RenderPipeline* previous) override {
        // The previous pipeline can be passed on as it is, because pipelines handed out here are
        // the inner device's own objects.
        return inner_->createRaytracingPipeline(d, previous);
    }
    std::unique_ptr<rhi::RenderCommandQueue> createCommandQueue(rhi::RenderCommandListType type) override {
        return inner_->createCommandQueue(type);
    }
    std::unique_ptr<rhi::RenderBuffer> createBuffer(const rhi::RenderBufferDesc& d) override {
        // Read once so that both tests below see the same value. Starting from 2, the first call
        // stores 1, the second stores 0, and the third and later ones return null until a test
        // sets a new value.
        int left = buffersBeforeFailure.load();
        if (left == 0) return nullptr;
        // Only a positive count goes down, so -1 stays as it is and buffers keep being passed on
        // without limit.
        if (left > 0) buffersBeforeFailure = left - 1;
        return inner_->createBuffer(d);
    }
    std::unique_ptr<rhi::RenderTexture> createTexture(const rhi::RenderTextureDesc& d) override {
        if (failTextures) return nullptr;
        // Counted after the switch but before the inner call, so a request that the inner device
        // itself turns down is counted too.
        texturesCreated++;
        return inner_->createTexture(d);
    }
    std::unique_ptr<rhi::RenderAccelerationStructure> createAccelerationStructure(
        const rhi::RenderAccelerationStructureDesc& d) override {
        return inner_->createAccelerationStructure(d);
    }
    std::unique_ptr<rhi::RenderPool> createPool(const rhi::RenderPoolDesc& d) override {
        return inner_->createPool(d);
    }
    std::unique_ptr<rhi::RenderPipelineLayout> createPipelineLayout(const rhi::RenderPipelineLayoutDesc& d) override {
        return inner_->createPipelineLayout(d);
    }
    std::unique_ptr<rhi::RenderCommandFence> createCommandFence() override { return inner_->createCommandFence(); }
    std::unique_ptr<rhi::RenderCommandSemaphore> createCommandSemaphore() override {
        return inner_->createCommandSemaphore();
    }
    std::unique_ptr<rhi::RenderFramebuffer> createFramebuffer(const rhi::RenderFramebufferDesc& d) override {
        return inner_->createFramebuffer(d);
    }
    std::unique_ptr<rhi::RenderQueryPool> createQueryPool(uint32_t count) override {
        return inner_->createQueryPool(count);
    }
    void setBottomLevelASBuildInfo(rhi::RenderBottomLevelASBuildInfo& info, const rhi::RenderBottomLevelASMesh* meshes,
                                   uint32_t meshCount, bool fastBuild, bool fastTrace) override {
        // There is no return value to replace with null: the inner device works directly on the
        // caller's info.
        inner_->setBottomLevelASBuildInfo(info, meshes, meshCount, fastBuild, fastTrace);
    }
    void setTopLevelASBuildInfo(rhi::RenderTopLevelASBuildInfo& info, const rhi::RenderTopLevelASInstance* instances,
                                uint32_t instanceCount, bool fastBuild, bool fastTrace) override {
        inner_->setTopLevelASBuildInfo(info, instances, instanceCount, fastBuild, fastTrace);
    }
    void setShaderBindingTableInfo(rhi::RenderShaderBindingTableInfo& info, const rhi::RenderShaderBindingGroups& groups,
                                   const rhi::RenderPipeline* pipeline, rhi::RenderDescriptorSet** sets,
                                   uint32_t setCount) override {
        // The pipeline and sets need no unwrapping, as those created through this class already
        // belong to the inner device.
        inner_->setShaderBindingTableInfo(info, groups, pipeline, sets, setCount);
    }
    // Capabilities, description and sample counts are the real device's, so code that picks a path
    // by them takes the same one whichever switches are set.
    const rhi::RenderDeviceCapabilities& getCapabilities() const override { return inner_->getCapabilities(); }
    const rhi::RenderDeviceDescription& getDescription() const override { return inner_->getDescription(); }
    rhi::RenderSampleCounts getSampleCountsSupported(rhi::RenderFormat format) const override {
        return inner_->getSampleCountsSupported(format);
    }

private:
    rhi::RenderDevice* inner_;
};

}  // namespace texturetest
