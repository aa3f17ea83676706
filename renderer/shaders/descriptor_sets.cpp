#include "renderer/shaders/descriptor_sets.h"

#include <algorithm>

#include "renderer/shaders/shader_library.h"

namespace VE64 {
namespace {

using Type = rhi::RenderDescriptorRangeType;
constexpr Type CB = Type::CONSTANT_BUFFER;
constexpr Type FB = Type::FORMATTED_BUFFER;
constexpr Type RWFB = Type::READ_WRITE_FORMATTED_BUFFER;
constexpr Type T = Type::TEXTURE;
constexpr Type RWT = Type::READ_WRITE_TEXTURE;
constexpr Type SB = Type::STRUCTURED_BUFFER;
constexpr Type RWSB = Type::READ_WRITE_STRUCTURED_BUFFER;
constexpr Type BAB = Type::BYTE_ADDRESS_BUFFER;
constexpr Type AS = Type::ACCELERATION_STRUCTURE;

}  // namespace

// Every type: begin, its ranges in order, end, and the set itself when a device
// was given.
#define CV_FINISH_SET() \
    end();              \
    if (device != nullptr) create(device)

BoxFilterDescriptorSet::BoxFilterDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 1);
    gOutput = addRange(RWT, 1, 2);
    CV_FINISH_SET();
}

FbChangesCountDescriptorSet::FbChangesCountDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gOutputCount = addRange(RWSB, 1, 0);
    CV_FINISH_SET();
}

FbChangesReadDescriptorSet::FbChangesReadDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gNewInput = addRange(FB, 1, 1);
    gCurInput = addRange(FB, 1, 2);
    gOutputCount = addRange(RWSB, 1, 3);
    CV_FINISH_SET();
}

FbChangesOutputDescriptorSet::FbChangesOutputDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gOutputChangeColor = addRange(RWT, 1, 0);
    gOutputChangeDepth = addRange(RWT, 1, 1);
    gOutputChangeBoolean = addRange(RWT, 1, 2);
    CV_FINISH_SET();
}

FbChangesDrawDescriptorSet::FbChangesDrawDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gColor = addRange(T, 1, 1);
    gDepth = addRange(T, 1, 2);
    gBoolean = addRange(T, 1, 3);
    CV_FINISH_SET();
}

FbReinterpretDescriptorSet::FbReinterpretDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gInputColor = addRange(T, 1, 1);
    gInputTLUT = addRange(T, 1, 2);
    gOutput = addRange(RWT, 1, 3);
    CV_FINISH_SET();
}

FbWriteOutputDescriptorSet::FbWriteOutputDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gOutput = addRange(RWFB, 1, 1);
    CV_FINISH_SET();
}

FbWriteInputDescriptorSet::FbWriteInputDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 0);
    CV_FINISH_SET();
}

RSPModifyDescriptorSet::RSPModifyDescriptorSet(rhi::RenderDevice* device) {
    begin();
    srcModifyPos = addRange(FB, 1, 1);
    screenPos = addRange(RWSB, 1, 2);
    CV_FINISH_SET();
}

RSPProcessDescriptorSet::RSPProcessDescriptorSet(rhi::RenderDevice* device) {
    begin();
    uint32_t binding = 1;
    for (uint32_t* member : {&srcPos, &srcVel, &srcTc, &srcTcVel, &srcCol, &srcNorm, &srcViewProjIndices,
                             &srcWorldIndices, &srcFogIndices, &srcLightIndices, &srcLightCounts, &srcLookAtIndices}) {
        *member = addRange(FB, 1, binding++);
    }
    for (uint32_t* member : {&rspViewportVector, &rspFogVector, &rspLightVector, &rspLookAtVector,
                             &viewProjTransforms, &worldTransforms}) {
        *member = addRange(SB, 1, binding++);
    }
    for (uint32_t* member : {&dstPos, &dstTc, &dstCol}) *member = addRange(RWSB, 1, binding++);
    CV_FINISH_SET();
}

RSPSmoothNormalDescriptorSet::RSPSmoothNormalDescriptorSet(rhi::RenderDevice* device) {
    begin();
    srcWorldPos = addRange(SB, 1, 1);
    srcCol = addRange(SB, 1, 2);
    srcFaceIndices = addRange(SB, 1, 3);
    dstWorldNorm = addRange(RWSB, 1, 4);
    CV_FINISH_SET();
}

RSPWorldDescriptorSet::RSPWorldDescriptorSet(rhi::RenderDevice* device) {
    begin();
    uint32_t binding = 1;
    for (uint32_t* member : {&srcPos, &srcVel, &srcNorm, &srcIndices}) *member = addRange(FB, 1, binding++);
    for (uint32_t* member : {&worldMats, &invTWorldMats, &prevWorldMats}) *member = addRange(SB, 1, binding++);
    for (uint32_t* member : {&dstPos, &dstNorm, &dstVel}) *member = addRange(RWSB, 1, binding++);
    CV_FINISH_SET();
}

RSPVertexTestZDescriptorSet::RSPVertexTestZDescriptorSet(rhi::RenderDevice* device) {
    begin();
    screenPos = addRange(SB, 1, 1);
    srcFaceIndices = addRange(SB, 1, 2);
    dstFaceIndices = addRange(RWSB, 1, 3);
    CV_FINISH_SET();
}

RenderTargetCopyDescriptorSet::RenderTargetCopyDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 1);
    CV_FINISH_SET();
}

TextureCopyDescriptorSet::TextureCopyDescriptorSet(rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 1);
    CV_FINISH_SET();
}

TextureDecodeDescriptorSet::TextureDecodeDescriptorSet(rhi::RenderDevice* device) {
    begin();
    TMEM = addRange(T, 1, 1);
    RGBA32 = addRange(RWT, 1, 2);
    CV_FINISH_SET();
}

VideoInterfaceDescriptorSet::VideoInterfaceDescriptorSet(const rhi::RenderSampler* sampler,
                                                         rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 1);
    gSampler = addImmutableSampler(2, &sampler, 1);
    CV_FINISH_SET();
}

DrawDataDescriptorSet::DrawDataDescriptorSet(const ShaderLibrary* library, bool raytracingSupported,
                                             rhi::RenderDevice* device) {
    begin();
    FrParams = addRange(CB, 1, 1);
    instanceRDPParams = addRange(SB, 1, 2);
    RDPTiles = addRange(SB, 1, 3);
    GPUTiles = addRange(SB, 1, 4);
    instanceRenderIndices = addRange(SB, 1, 5);
    DynamicRenderParams = addRange(SB, 1, 6);
    uint32_t binding = 7;
    uint32_t* linear[] = {&gLinearWrapWrapSampler,     &gLinearWrapMirrorSampler,  &gLinearWrapClampSampler,
                          &gLinearMirrorWrapSampler,   &gLinearMirrorMirrorSampler, &gLinearMirrorClampSampler,
                          &gLinearClampWrapSampler,    &gLinearClampMirrorSampler, &gLinearClampClampSampler};
    uint32_t* nearest[] = {&gNearestWrapWrapSampler,   &gNearestWrapMirrorSampler,  &gNearestWrapClampSampler,
                           &gNearestMirrorWrapSampler, &gNearestMirrorMirrorSampler, &gNearestMirrorClampSampler,
                           &gNearestClampWrapSampler,  &gNearestClampMirrorSampler, &gNearestClampClampSampler};
    for (uint32_t i = 0; i < 9; i++) {
        const rhi::RenderSampler* sampler = library->linearSamplers.at(i);
        *linear[i] = addImmutableSampler(binding++, &sampler, 1);
    }
    for (uint32_t i = 0; i < 9; i++) {
        const rhi::RenderSampler* sampler = library->nearestSamplers.at(i);
        *nearest[i] = addImmutableSampler(binding++, &sampler, 1);
    }
    constantBuffer25 = addRange(CB, 1, 25);
    if (raytracingSupported) accelerationStructure = addRange(AS, 1, 26);
    binding = 27;
    for (uint32_t i = 0; i < 9; i++) {
        const uint32_t index = addRange(BAB, 1, binding++);
        if (i == 0) byteAddressBuffers = index;
    }
    for (uint32_t i = 0; i < 5; i++) {
        const uint32_t index = addRange(SB, 1, binding++);
        if (i == 0) structuredBuffers = index;
    }
    for (uint32_t i = 0; i < 4; i++) {
        const uint32_t index = addRange(RWFB, 1, binding++);
        if (i == 0) formattedBuffers = index;
    }
    for (uint32_t i = 0; i < 22; i++) {
        const uint32_t index = addRange(RWT, 1, binding++);
        if (i == 0) storageTextures = index;
    }
    texture67 = addRange(T, 1, binding);
    CV_FINISH_SET();
}

TextureArrayDescriptorSet::TextureArrayDescriptorSet(uint32_t count, TextureArrayForm arrayForm,
                                                     rhi::RenderDevice* device)
    : textureCount(arrayForm == TextureArrayForm::Limited ? std::min(count, kLimitedCapacity) : count),
      form(arrayForm) {
    begin();
    gTextures = gTMEM = addRange(T, capacity(form), 0);
    if (form == TextureArrayForm::Boundless) {
        end(true, textureCount);
    } else {
        end();
    }
    if (device != nullptr) create(device);
}

FramebufferDescriptorSet::FramebufferDescriptorSet(rhi::RenderDevice* device) {
    begin();
    FbParams = addRange(CB, 1, 0);
    gBackgroundColor = addRange(T, 1, 1);
    gBackgroundDepth = addRange(T, 1, 2);
    CV_FINISH_SET();
}

#undef CV_FINISH_SET

}  // namespace VE64
