#pragma once
// The flat test programs on a device: triangles from 2D clip-space positions,
// drawn in the one colour the pixel program takes as a 16-byte push constant.
// The includer links the flat programs' SPIR-V headers (flat_vert, flat_frag).
#include <memory>

#include "flat_frag.spv.h"
#include "flat_vert.spv.h"
#include "renderer/rhi/render_interface.h"

namespace rhitest {

struct FlatPrograms {
    explicit FlatPrograms(rhi::RenderDevice& device) {
        rhi::RenderPipelineLayoutDesc layoutDesc;
        layoutDesc.pushConstantRanges = &range;
        layoutDesc.pushConstantRangesCount = 1;
        layout = device.createPipelineLayout(layoutDesc);
        vertexShader = device.createShader(flat_vert, sizeof(flat_vert), "main", rhi::RenderShaderFormat::SPIRV);
        pixelShader = device.createShader(flat_frag, sizeof(flat_frag), "main", rhi::RenderShaderFormat::SPIRV);
    }
    // The description points into the programs' own members.
    FlatPrograms(const FlatPrograms&) = delete;
    FlatPrograms& operator=(const FlatPrograms&) = delete;

    bool ready() const { return layout && vertexShader && pixelShader; }

    // A pipeline of the programs drawing into one R8G8B8A8 target, with neither
    // blending nor depth.
    rhi::RenderGraphicsPipelineDesc pipelineDesc() const {
        rhi::RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = layout.get();
        desc.vertexShader = vertexShader.get();
        desc.pixelShader = pixelShader.get();
        desc.renderTargetCount = 1;
        desc.renderTargetFormat[0] = rhi::RenderFormat::R8G8B8A8_UNORM;
        desc.inputSlots = &slot;
        desc.inputSlotsCount = 1;
        desc.inputElements = &element;
        desc.inputElementsCount = 1;
        return desc;
    }

    const rhi::RenderPushConstantRange range{0, 0, 0, 16, rhi::RenderShaderStageFlag::PIXEL};
    const rhi::RenderInputSlot slot{0, 8, rhi::RenderInputSlotClassification::PER_VERTEX};
    const rhi::RenderInputElement element{"POSITION", 0, 0, rhi::RenderFormat::R32G32_FLOAT, 0, 0};
    std::unique_ptr<rhi::RenderPipelineLayout> layout;
    std::unique_ptr<rhi::RenderShader> vertexShader;
    std::unique_ptr<rhi::RenderShader> pixelShader;
};

}  // namespace rhitest
