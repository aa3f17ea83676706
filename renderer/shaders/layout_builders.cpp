/*
 * Gathers descriptor ranges, samplers and push constants into arrays, then links them into the
 * descriptions a device creates objects from. Both builders go through begin, the add calls, end
 * and create, in that order. Array pointers are linked only in end, since a growing vector may
 * move its elements. A finished set description can be passed to the layout builder, which
 * flattens the ranges of all its sets into one array. The last function stands apart and fills in
 * a pipeline description.
 */
#include "renderer/shaders/layout_builders.h"

namespace VE64 {

// Leaves descriptorSet alone: a set created earlier lives on until create() replaces it.
void DescriptorSetBuilder::begin() {
    setDesc = {};
    samplerArrays.clear();
    ranges.clear();
    descriptorCount = 0;
    open = true;
}

uint32_t DescriptorSetBuilder::addRange(rhi::RenderDescriptorRangeType type, uint32_t count, uint32_t binding) {
    ranges.push_back({type, count, binding, nullptr});
    setDesc.descriptorRangesCount++;
    // The index counts descriptors, not ranges: after a first range of 3, the next one starts at
    // index 3 although it is the second range.
    const uint32_t index = descriptorCount;
    descriptorCount += count;
    return index;
}

uint32_t DescriptorSetBuilder::addImmutableSampler(uint32_t binding, const rhi::RenderSampler* const* samplers,
                                                   uint32_t count) {
    // List nodes stay put as more arrays are added, so the pointer stored in the range below
    // remains valid.
    const auto& copy = samplerArrays.emplace_back(samplers, samplers + count);
    const uint32_t index = addRange(rhi::RenderDescriptorRangeType::SAMPLER, count, binding);
    // back() is the range addRange has just pushed, so nothing may be added between the two steps.
    ranges.back().immutableSampler = copy.data();
    return index;
}

void DescriptorSetBuilder::end(bool lastRangeIsBoundless, uint32_t boundlessRangeSize) {
    setDesc.lastRangeIsBoundless = lastRangeIsBoundless;
    setDesc.boundlessRangeSize = boundlessRangeSize;
    // Adding a range after this could move the array and leave the pointer stale.
    setDesc.descriptorRanges = ranges.data();
    open = false;
}

void DescriptorSetBuilder::create(rhi::RenderDevice* device) {
    // The old set is released before the new one is requested, so the two never exist together.
    descriptorSet.reset();
    descriptorSet = device->createDescriptorSet(setDesc);
}

void PipelineLayoutBuilder::begin(bool isLocal, bool allowInputLayout) {
    layoutDesc = {};
    layoutDesc.isLocal = isLocal;
    layoutDesc.allowInputLayout = allowInputLayout;
    pushConstantRanges.clear();
    samplerArrays.clear();
    ranges.clear();
    setDescs.clear();
    setRangeStarts.clear();
    rootDescriptors.clear();
    open = true;
}

void PipelineLayoutBuilder::addPushConstant(uint32_t binding, uint32_t set, uint32_t offset, uint32_t size,
                                            rhi::RenderShaderStageFlags stageFlags) {
    pushConstantRanges.push_back({binding, set, offset, size, stageFlags});
    layoutDesc.pushConstantRangesCount++;
}

uint32_t PipelineLayoutBuilder::addDescriptorSet(const rhi::RenderDescriptorSetDesc& desc) {
    const uint32_t setIndex = layoutDesc.descriptorSetDescsCount;
    // Kept as an offset because ranges may still move: sets of 3 and 2 ranges start at 0 and 3.
    setRangeStarts.push_back(uint32_t(ranges.size()));
    // This copy still points at the source's ranges until end() redirects it to the builder's own.
    setDescs.push_back(desc);
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        rhi::RenderDescriptorRange range = desc.descriptorRanges[i];
        if (range.immutableSampler != nullptr) {
            // Without its own copy, the range would go on pointing into the source's sampler array
            // and depend on its lifetime.
            const auto& copy = samplerArrays.emplace_back(range.immutableSampler, range.immutableSampler + range.count);
            range.immutableSampler = copy.data();
        }
        ranges.push_back(range);
    }
    layoutDesc.descriptorSetDescsCount++;
    return setIndex;
}

void PipelineLayoutBuilder::end() {
    if (!pushConstantRanges.empty()) layoutDesc.pushConstantRanges = pushConstantRanges.data();
    if (!setDescs.empty()) {
        for (size_t i = 0; i < setDescs.size(); i++) {
            // All ranges are in by now, so their addresses are final. A set without ranges gets
            // null, because its start may lie one past the last element.
            setDescs[i].descriptorRanges =
                setDescs[i].descriptorRangesCount > 0 ? &ranges[setRangeStarts[i]] : nullptr;
        }
        layoutDesc.descriptorSetDescs = setDescs.data();
    }
    if (layoutDesc.rootDescriptorDescsCount != 0) layoutDesc.rootDescriptorDescs = rootDescriptors.data();
    open = false;
}

std::unique_ptr<rhi::RenderPipelineLayout> PipelineLayoutBuilder::create(rhi::RenderDevice* device) const {
    return device->createPipelineLayout(layoutDesc);
}

rhi::RenderGraphicsPipelineDesc alphaBlended2DPipelineDesc(const rhi::RenderPipelineLayout* layout,
                                                           const rhi::RenderShader* vertexShader,
                                                           const rhi::RenderShader* pixelShader,
                                                           rhi::RenderFormat format, const rhi::RenderInputSlot* slot,
                                                           const rhi::RenderInputElement* elements,
                                                           uint32_t elementCount) {
    rhi::RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = layout;
    desc.vertexShader = vertexShader;
    desc.pixelShader = pixelShader;
    desc.primitiveTopology = rhi::RenderPrimitiveTopology::TRIANGLE_LIST;
    desc.cullMode = rhi::RenderCullMode::NONE;
    desc.depthClipEnabled = false;
    desc.depthEnabled = false;
    desc.depthWriteEnabled = false;
    desc.stencilEnabled = false;
    desc.renderTargetCount = 1;
    desc.renderTargetFormat[0] = format;
    rhi::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend.blendEnabled = true;
    blend.srcBlend = rhi::RenderBlend::SRC_ALPHA;
    blend.dstBlend = rhi::RenderBlend::INV_SRC_ALPHA;
    blend.blendOp = rhi::RenderBlendOperation::ADD;
    // Alpha uses ONE where colour uses SRC_ALPHA, so that coverage builds up: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, whereas SRC_ALPHA would leave it at 0.5.
    blend.srcBlendAlpha = rhi::RenderBlend::ONE;
    blend.dstBlendAlpha = rhi::RenderBlend::INV_SRC_ALPHA;
    blend.blendOpAlpha = rhi::RenderBlendOperation::ADD;
    blend.renderTargetWriteMask = 0xF;
    desc.logicOpEnabled = false;
    // Only the pointers are stored, so the caller's slot and elements must outlive the use of the
    // returned description.
    desc.inputSlots = slot;
    desc.inputSlotsCount = 1;
    desc.inputElements = elements;
    desc.inputElementsCount = elementCount;
    return desc;
}

}  // namespace VE64
