#pragma once
// The descriptor-set types, one per kind of pass. Each declares the ranges of one
// set in a fixed order and keeps the descriptor index each range received.
// Constructed without a device a type only yields its description (the library
// builds layouts from it); with a device it also creates the set a pass binds, so
// layout and set always agree.
#include <cstdint>

#include "renderer/shaders/layout_builders.h"

namespace VE64 {

class ShaderLibrary;

struct BoxFilterDescriptorSet : DescriptorSetBuilder {
    explicit BoxFilterDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gInput, gOutput;
};

struct FbChangesCountDescriptorSet : DescriptorSetBuilder {
    explicit FbChangesCountDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gOutputCount;
};

struct FbChangesReadDescriptorSet : DescriptorSetBuilder {
    explicit FbChangesReadDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gNewInput, gCurInput, gOutputCount;
};

struct FbChangesOutputDescriptorSet : DescriptorSetBuilder {
    explicit FbChangesOutputDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gOutputChangeColor, gOutputChangeDepth, gOutputChangeBoolean;
};

struct FbChangesDrawDescriptorSet : DescriptorSetBuilder {
    explicit FbChangesDrawDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gColor, gDepth, gBoolean;
};

struct FbReinterpretDescriptorSet : DescriptorSetBuilder {
    explicit FbReinterpretDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gInputColor, gInputTLUT, gOutput;
};

struct FbWriteOutputDescriptorSet : DescriptorSetBuilder {
    explicit FbWriteOutputDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gOutput;
};

struct FbWriteInputDescriptorSet : DescriptorSetBuilder {
    explicit FbWriteInputDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gInput;
};

struct RSPModifyDescriptorSet : DescriptorSetBuilder {
    explicit RSPModifyDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t srcModifyPos, screenPos;
};

struct RSPProcessDescriptorSet : DescriptorSetBuilder {
    explicit RSPProcessDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t srcPos, srcVel, srcTc, srcTcVel, srcCol, srcNorm, srcViewProjIndices, srcWorldIndices, srcFogIndices,
        srcLightIndices, srcLightCounts, srcLookAtIndices;
    uint32_t rspViewportVector, rspFogVector, rspLightVector, rspLookAtVector, viewProjTransforms, worldTransforms;
    uint32_t dstPos, dstTc, dstCol;
};

struct RSPSmoothNormalDescriptorSet : DescriptorSetBuilder {
    explicit RSPSmoothNormalDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t srcWorldPos, srcCol, srcFaceIndices, dstWorldNorm;
};

struct RSPWorldDescriptorSet : DescriptorSetBuilder {
    explicit RSPWorldDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t srcPos, srcVel, srcNorm, srcIndices;
    uint32_t worldMats, invTWorldMats, prevWorldMats;
    uint32_t dstPos, dstNorm, dstVel;
};

struct RSPVertexTestZDescriptorSet : DescriptorSetBuilder {
    explicit RSPVertexTestZDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t screenPos, srcFaceIndices, dstFaceIndices;
};

struct RenderTargetCopyDescriptorSet : DescriptorSetBuilder {
    explicit RenderTargetCopyDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gInput;
};

struct TextureCopyDescriptorSet : DescriptorSetBuilder {
    explicit TextureCopyDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t gInput;
};

struct TextureDecodeDescriptorSet : DescriptorSetBuilder {
    explicit TextureDecodeDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t TMEM, RGBA32;
};

struct VideoInterfaceDescriptorSet : DescriptorSetBuilder {
    VideoInterfaceDescriptorSet(const rhi::RenderSampler* sampler, rhi::RenderDevice* device = nullptr);
    uint32_t gInput, gSampler;
};

// Set 0 of the raster pipelines: the per-workload draw data with the library's
// samplers baked in. The acceleration-structure range exists only on devices that
// trace rays; without it every later range's index is one lower.
struct DrawDataDescriptorSet : DescriptorSetBuilder {
    DrawDataDescriptorSet(const ShaderLibrary* library, bool raytracingSupported, rhi::RenderDevice* device = nullptr);
    uint32_t FrParams, instanceRDPParams, RDPTiles, GPUTiles, instanceRenderIndices, DynamicRenderParams;
    uint32_t gLinearWrapWrapSampler, gLinearWrapMirrorSampler, gLinearWrapClampSampler, gLinearMirrorWrapSampler,
        gLinearMirrorMirrorSampler, gLinearMirrorClampSampler, gLinearClampWrapSampler, gLinearClampMirrorSampler,
        gLinearClampClampSampler;
    uint32_t gNearestWrapWrapSampler, gNearestWrapMirrorSampler, gNearestWrapClampSampler, gNearestMirrorWrapSampler,
        gNearestMirrorMirrorSampler, gNearestMirrorClampSampler, gNearestClampWrapSampler, gNearestClampMirrorSampler,
        gNearestClampClampSampler;
    uint32_t constantBuffer25 = 0;
    uint32_t accelerationStructure = 0;
    uint32_t byteAddressBuffers = 0, structuredBuffers = 0, formattedBuffers = 0, storageTextures = 0, texture67 = 0;
};

// How the raster pipelines' texture arrays are declared. With descriptor indexing
// one boundless range of up to 8192 textures indexed by any value; without it a
// fixed binding of at most 8 textures that the programs select by constant index.
enum class TextureArrayForm : uint32_t { Boundless = 0, Limited = 1 };

struct TextureArrayDescriptorSet : DescriptorSetBuilder {
    static constexpr uint32_t kBoundlessCapacity = 8192;
    static constexpr uint32_t kLimitedCapacity = 8;
    static TextureArrayForm formFor(const rhi::RenderDeviceCapabilities& capabilities) {
        return capabilities.descriptorIndexing ? TextureArrayForm::Boundless : TextureArrayForm::Limited;
    }
    static uint32_t capacity(TextureArrayForm form) {
        return form == TextureArrayForm::Boundless ? kBoundlessCapacity : kLimitedCapacity;
    }
    // The limited form holds at most kLimitedCapacity textures: a larger count is
    // cut to it.
    TextureArrayDescriptorSet(uint32_t textureCount, TextureArrayForm form, rhi::RenderDevice* device = nullptr);
    uint32_t textureCount;
    TextureArrayForm form;
    uint32_t gTextures, gTMEM;
};

struct FramebufferDescriptorSet : DescriptorSetBuilder {
    explicit FramebufferDescriptorSet(rhi::RenderDevice* device = nullptr);
    uint32_t FbParams, gBackgroundColor, gBackgroundDepth;
};

}  // namespace VE64
