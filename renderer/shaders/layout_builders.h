#pragma once
// Builders of the descriptions the render hardware interface creates descriptor
// sets and pipeline layouts from. A builder owns every array its finished
// description points into; the pointers are filled in at `end` and stay valid
// until the next `begin` or the builder's end of life.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class DescriptorSetBuilder {
public:
    DescriptorSetBuilder() = default;
    DescriptorSetBuilder(const DescriptorSetBuilder&) = delete;
    DescriptorSetBuilder& operator=(const DescriptorSetBuilder&) = delete;
    virtual ~DescriptorSetBuilder() = default;

    void begin();
    // Returns the range's first descriptor index.
    uint32_t addRange(rhi::RenderDescriptorRangeType type, uint32_t count, uint32_t binding);
    // A SAMPLER range baked into the layout; the pointers are copied.
    uint32_t addImmutableSampler(uint32_t binding, const rhi::RenderSampler* const* samplers, uint32_t count);
    void end(bool lastRangeIsBoundless = false, uint32_t boundlessRangeSize = 0);
    // Creates the set from the finished description, replacing one held before.
    void create(rhi::RenderDevice* device);

    const rhi::RenderDescriptorSetDesc& desc() const { return setDesc; }
    bool isOpen() const { return open; }
    uint32_t count() const { return descriptorCount; }
    rhi::RenderDescriptorSet* get() const { return descriptorSet.get(); }

    std::list<std::vector<const rhi::RenderSampler*>> samplerArrays;
    std::vector<rhi::RenderDescriptorRange> ranges;
    rhi::RenderDescriptorSetDesc setDesc;
    bool open = false;
    uint32_t descriptorCount = 0;
    std::unique_ptr<rhi::RenderDescriptorSet> descriptorSet;
};

class PipelineLayoutBuilder {
public:
    void begin(bool isLocal = false, bool allowInputLayout = false);
    void addPushConstant(uint32_t binding, uint32_t set, uint32_t offset, uint32_t size,
                         rhi::RenderShaderStageFlags stageFlags);
    // Copies the set's ranges and immutable-sampler arrays; returns the set index.
    uint32_t addDescriptorSet(const rhi::RenderDescriptorSetDesc& desc);
    void end();
    // The caller owns the layout; an ended builder may create several.
    std::unique_ptr<rhi::RenderPipelineLayout> create(rhi::RenderDevice* device) const;

    const rhi::RenderPipelineLayoutDesc& desc() const { return layoutDesc; }
    bool isOpen() const { return open; }

    std::vector<rhi::RenderPushConstantRange> pushConstantRanges;
    std::list<std::vector<const rhi::RenderSampler*>> samplerArrays;
    std::vector<rhi::RenderDescriptorRange> ranges;
    std::vector<rhi::RenderDescriptorSetDesc> setDescs;
    std::vector<uint32_t> setRangeStarts;
    std::vector<rhi::RenderRootDescriptorDesc> rootDescriptors;
    rhi::RenderPipelineLayoutDesc layoutDesc;
    bool open = false;
};

// A pipeline for 2D geometry blended over a target by its alpha (the menus' and
// the developer overlay's): triangle lists, no culling, depth or stencil, one
// colour target of `format`, one vertex slot.
rhi::RenderGraphicsPipelineDesc alphaBlended2DPipelineDesc(const rhi::RenderPipelineLayout* layout,
                                                           const rhi::RenderShader* vertexShader,
                                                           const rhi::RenderShader* pixelShader,
                                                           rhi::RenderFormat format, const rhi::RenderInputSlot* slot,
                                                           const rhi::RenderInputElement* elements,
                                                           uint32_t elementCount);

}  // namespace VE64
