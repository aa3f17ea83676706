#pragma once
// A compute pipeline of a test program over one buffer of words: the buffer is a
// read-write structured buffer at set 0, binding 0, the program takes 8 bytes of
// push constants, and its constant 0 is specialised.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "renderer/rhi/render_interface.h"

namespace rhitest {

struct WordsComputePipeline {
    WordsComputePipeline(rhi::RenderDevice& device, const uint32_t* code, size_t codeBytes, uint32_t constant0) {
        rhi::RenderPipelineLayoutDesc layoutDesc;
        layoutDesc.pushConstantRanges = &range;
        layoutDesc.pushConstantRangesCount = 1;
        layoutDesc.descriptorSetDescs = &setDesc;
        layoutDesc.descriptorSetDescsCount = 1;
        layout = device.createPipelineLayout(layoutDesc);
        shader = device.createShader(code, codeBytes, "main", rhi::RenderShaderFormat::SPIRV);
        if (!layout || !shader) return;
        const rhi::RenderSpecConstant specialised{0, constant0};
        rhi::RenderComputePipelineDesc desc;
        desc.pipelineLayout = layout.get();
        desc.computeShader = shader.get();
        desc.specConstants = &specialised;
        desc.specConstantsCount = 1;
        pipeline = device.createComputePipeline(desc);
    }
    // The set description points into the pipeline's own members.
    WordsComputePipeline(const WordsComputePipeline&) = delete;
    WordsComputePipeline& operator=(const WordsComputePipeline&) = delete;

    bool ready() const { return layout && shader && pipeline; }

    const rhi::RenderPushConstantRange range{0, 0, 0, 8, rhi::RenderShaderStageFlag::COMPUTE};
    const rhi::RenderDescriptorRange words{rhi::RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER, 1, 0,
                                           nullptr};
    const rhi::RenderDescriptorSetDesc setDesc{&words, 1, false, 0};
    std::unique_ptr<rhi::RenderPipelineLayout> layout;
    std::unique_ptr<rhi::RenderShader> shader;
    std::unique_ptr<rhi::RenderPipeline> pipeline;
};

}  // namespace rhitest
