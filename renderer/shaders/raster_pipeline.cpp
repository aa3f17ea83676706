/*
 * Turns the packed words of a draw state into pipeline switches and those switches into a graphics
 * pipeline. deriveRasterSwitches decodes omL, omH and flags into a RasterPipelineSetup,
 * rasterPipelineDesc maps that record to a description, and createRasterPipeline passes the
 * description to the device. The caller fills in device, layout, shaders and multisampling itself,
 * in any order relative to the switches, but before the pipeline is made.
 */
#include "renderer/shaders/raster_pipeline.h"

namespace VE64 {
namespace {

using namespace RasterBits;

struct BlenderCycle {
    uint32_t P, A, M, B;
};

// Cycle 0's two-bit fields sit two bits above cycle 1's: P is bits 30-31 for cycle 0 and 28-29 for
// cycle 1. So omL 0x40000000 gives P = 1 in cycle 0 and P = 0 in cycle 1.
BlenderCycle blenderCycle(uint32_t omL, int cycle) {
    const uint32_t shift = cycle == 0 ? 2 : 0;
    return {(omL >> (28 + shift)) & 3u, (omL >> (24 + shift)) & 3u, (omL >> (20 + shift)) & 3u,
            (omL >> (16 + shift)) & 3u};
}

// A selector of 1 counts as a framebuffer read unless its paired factor is 3: P = 1 with A = 3
// does not count, P = 1 with A = 0 does.
bool fullMemoryTest(const BlenderCycle& c) {
    return (c.P == 1 && c.A != 3) || (c.M == 1 && c.B != 3);
}

const rhi::RenderInputSlot kInputSlots[] = {
    {0, 16, rhi::RenderInputSlotClassification::PER_VERTEX},
    {1, 8, rhi::RenderInputSlotClassification::PER_VERTEX},
    {2, 16, rhi::RenderInputSlotClassification::PER_VERTEX},
};

const rhi::RenderInputElement kInputElements[] = {
    {"POSITION", 0, 0, rhi::RenderFormat::R32G32B32A32_FLOAT, 0, 0},
    {"TEXCOORD", 0, 1, rhi::RenderFormat::R32G32_FLOAT, 1, 0},
    {"COLOR", 0, 2, rhi::RenderFormat::R32G32B32A32_FLOAT, 2, 0},
};

}  // namespace

// Without force blend (omL bit 14) the last cycle is judged by P alone, whatever its factors. In
// two-cycle mode the first cycle still gets the full test. Copy and fill modes report no read.
bool rasterMemoryBlend(const RenderParams& params) {
    const uint32_t cycle = cycleType(params.omH);
    const bool forceBlend = bit(params.omL, 14);
    const BlenderCycle c0 = blenderCycle(params.omL, 0);
    const BlenderCycle c1 = blenderCycle(params.omL, 1);
    switch (cycle) {
    case kCycleTwo: {
        const bool second = forceBlend ? fullMemoryTest(c1) : c1.P == 1;
        return second || fullMemoryTest(c0);
    }
    case kCycleOne: return forceBlend ? fullMemoryTest(c0) : c0.P == 1;
    default: return false;
    }
}

void deriveRasterSwitches(const RenderParams& params, RasterPipelineSetup& setup) {
    const bool copy = cycleType(params.omH) == kCycleCopy;
    const bool decal = ((params.omL >> 10) & 3u) == 3u;
    setup.memoryBlend = !copy && rasterMemoryBlend(params);
    setup.cullFront = !copy && bit(params.flags, 2);
    // With omL bits 10 and 11 both set the compare is dropped, while the depth write still follows
    // bit 5.
    setup.depthCompare = !copy && bit(params.omL, 4) && !decal;
    setup.depthUpdate = !copy && bit(params.omL, 5);
    setup.alphaAdd = bit(params.omL, 8);
    setup.depthClipOff = bit(params.flags, 1);
    setup.highColor = bit(params.flags, 29);
}

const rhi::RenderInputSlot* rasterInputSlots(uint32_t& count) {
    // A literal that must change together with the array's length.
    count = 3;
    return kInputSlots;
}

const rhi::RenderInputElement* rasterInputElements(uint32_t& count) {
    count = 3;
    return kInputElements;
}

rhi::RenderGraphicsPipelineDesc rasterPipelineDesc(const RasterPipelineSetup& setup) {
    rhi::RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = setup.pipelineLayout;
    desc.vertexShader = setup.vertexShader;
    desc.pixelShader = setup.pixelShader;
    desc.primitiveTopology = rhi::RenderPrimitiveTopology::TRIANGLE_LIST;
    desc.cullMode = setup.cullFront ? rhi::RenderCullMode::FRONT : rhi::RenderCullMode::NONE;
    desc.frontFace = rhi::RenderFrontFace::CLOCKWISE;
    // Depth writes need the depth stage enabled, so an update without a compare turns it on with
    // ALWAYS, which passes every fragment.
    desc.depthEnabled = setup.depthCompare || setup.depthUpdate;
    desc.depthFunction =
        setup.depthCompare ? rhi::RenderComparisonFunction::LESS : rhi::RenderComparisonFunction::ALWAYS;
    desc.depthWriteEnabled = setup.depthUpdate;
    desc.depthClipEnabled = !setup.depthClipOff;
    desc.depthBias = 0;
    desc.depthBiasClamp = 0.0f;
    desc.slopeScaledDepthBias = 0.0f;
    desc.renderTargetCount = 1;
    desc.renderTargetFormat[0] =
        setup.highColor ? rhi::RenderFormat::R16G16B16A16_UNORM : rhi::RenderFormat::R8G8B8A8_UNORM;
    desc.depthTargetFormat = rhi::RenderFormat::D32_FLOAT;
    rhi::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend = rhi::RenderBlendDesc{};
    blend.renderTargetWriteMask = 0xF;
    if (setup.memoryBlend) {
        blend.blendEnabled = true;
        // The factor is the alpha of the pixel shader's second output: at 0.25 the result is a
        // quarter new colour and three quarters framebuffer.
        blend.srcBlend = rhi::RenderBlend::SRC1_ALPHA;
        blend.dstBlend = rhi::RenderBlend::INV_SRC1_ALPHA;
        blend.blendOp = rhi::RenderBlendOperation::ADD;
    }
    // Applied after the memory blend, so both can hold at once. On its own it enables blending
    // with the colour factors left at their defaults.
    if (setup.alphaAdd) {
        blend.blendEnabled = true;
        blend.dstBlendAlpha = rhi::RenderBlend::ONE;
    }
    desc.multisampling = setup.multisampling;
    desc.inputSlots = rasterInputSlots(desc.inputSlotsCount);
    desc.inputElements = rasterInputElements(desc.inputElementsCount);
    desc.dynamicDepthStateEnabled = setup.dynamicDepth;
    desc.dynamicDepthStateBase = setup.dynamicDepth ? setup.dynamicDepthBase : nullptr;
    return desc;
}

std::unique_ptr<rhi::RenderPipeline> createRasterPipeline(const RasterPipelineSetup& setup) {
    if (setup.device == nullptr) return nullptr;
    return setup.device->createGraphicsPipeline(rasterPipelineDesc(setup));
}

}  // namespace VE64
