/*
 * Each constructor here describes one set on the builder it inherits from: it opens the
 * description, adds ranges, stores the index every named range receives, and closes it, creating
 * the set if a device was passed. Most go through buildSet; the longer or irregular ones drive the
 * builder themselves. Two numberings run side by side: the binding is chosen here, while the index
 * follows from the order of the calls. Reordering ranges therefore changes the indices even when
 * the bindings stay the same.
 */
#include "renderer/shaders/descriptor_sets.h"

#include <algorithm>
#include <initializer_list>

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

// Ends a type's description and creates the set itself when a device was given.
void finish(DescriptorSetBuilder& set, rhi::RenderDevice* device) {
    // end() must come first, because it is what points the description at the ranges that create()
    // hands to the device.
    set.end();
    if (device != nullptr) set.create(device);
}

// One range of one descriptor, and the member that keeps its descriptor index.
struct Slot {
    // Points at a member of the set under construction; buildSet writes the index through it.
    uint32_t* index;
    Type type;
    uint32_t binding;
};

// A type made of single-descriptor ranges only, added in the order given.
void buildSet(DescriptorSetBuilder& set, std::initializer_list<Slot> slots, rhi::RenderDevice* device) {
    set.begin();
    // With one descriptor per range, the index is simply the slot's place in the list: bindings 1,
    // 2 and 3 of FbChangesReadDescriptorSet get indices 0, 1 and 2.
    for (const Slot& slot : slots) *slot.index = set.addRange(slot.type, 1, slot.binding);
    finish(set, device);
}

}  // namespace

BoxFilterDescriptorSet::BoxFilterDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gInput, T, 1}, {&gOutput, RWT, 2}}, device);
}

FbChangesCountDescriptorSet::FbChangesCountDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gOutputCount, RWSB, 0}}, device);
}

FbChangesReadDescriptorSet::FbChangesReadDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gNewInput, FB, 1}, {&gCurInput, FB, 2}, {&gOutputCount, RWSB, 3}}, device);
}

FbChangesOutputDescriptorSet::FbChangesOutputDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this,
             {{&gOutputChangeColor, RWT, 0}, {&gOutputChangeDepth, RWT, 1}, {&gOutputChangeBoolean, RWT, 2}},
             device);
}

FbChangesDrawDescriptorSet::FbChangesDrawDescriptorSet(rhi::RenderDevice* device) {
    // The same colour, depth, boolean order as in FbChangesOutputDescriptorSet, so the indices are
    // again 0 to 2, but as read-only textures and one binding higher.
    buildSet(*this, {{&gColor, T, 1}, {&gDepth, T, 2}, {&gBoolean, T, 3}}, device);
}

FbReinterpretDescriptorSet::FbReinterpretDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gInputColor, T, 1}, {&gInputTLUT, T, 2}, {&gOutput, RWT, 3}}, device);
}

FbWriteOutputDescriptorSet::FbWriteOutputDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gOutput, RWFB, 1}}, device);
}

FbWriteInputDescriptorSet::FbWriteInputDescriptorSet(rhi::RenderDevice* device) {
    // The binding starts at 0 here and at 1 in FbWriteOutputDescriptorSet; the index is 0 in both.
    buildSet(*this, {{&gInput, T, 0}}, device);
}

RSPModifyDescriptorSet::RSPModifyDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&srcModifyPos, FB, 1}, {&screenPos, RWSB, 2}}, device);
}

RSPProcessDescriptorSet::RSPProcessDescriptorSet(rhi::RenderDevice* device) {
    begin();
    // One counter runs through the three loops, so the order of the members fixes their bindings:
    // formatted buffers take 1 to 12, structured buffers 13 to 18 and the writable outputs 19 to
    // 21. Inserting a member shifts every binding after it.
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
    finish(*this, device);
}

RSPSmoothNormalDescriptorSet::RSPSmoothNormalDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this,
             {{&srcWorldPos, SB, 1}, {&srcCol, SB, 2}, {&srcFaceIndices, SB, 3}, {&dstWorldNorm, RWSB, 4}},
             device);
}

RSPWorldDescriptorSet::RSPWorldDescriptorSet(rhi::RenderDevice* device) {
    begin();
    // Counted in the same way: formatted inputs at 1 to 4, matrices at 5 to 7, outputs at 8 to 10.
    uint32_t binding = 1;
    for (uint32_t* member : {&srcPos, &srcVel, &srcNorm, &srcIndices}) *member = addRange(FB, 1, binding++);
    for (uint32_t* member : {&worldMats, &invTWorldMats, &prevWorldMats}) *member = addRange(SB, 1, binding++);
    for (uint32_t* member : {&dstPos, &dstNorm, &dstVel}) *member = addRange(RWSB, 1, binding++);
    finish(*this, device);
}

RSPVertexTestZDescriptorSet::RSPVertexTestZDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&screenPos, SB, 1}, {&srcFaceIndices, SB, 2}, {&dstFaceIndices, RWSB, 3}}, device);
}

RenderTargetCopyDescriptorSet::RenderTargetCopyDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gInput, T, 1}}, device);
}

TextureCopyDescriptorSet::TextureCopyDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&gInput, T, 1}}, device);
}

TextureDecodeDescriptorSet::TextureDecodeDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&TMEM, T, 1}, {&RGBA32, RWT, 2}}, device);
}

VideoInterfaceDescriptorSet::VideoInterfaceDescriptorSet(const rhi::RenderSampler* sampler,
                                                         rhi::RenderDevice* device) {
    begin();
    gInput = addRange(T, 1, 1);
    // The parameter's own address serves as an array of one. The builder copies the pointer out of
    // it, so nothing refers to the parameter after the constructor returns.
    gSampler = addImmutableSampler(2, &sampler, 1);
    finish(*this, device);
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
    // The eighteen samplers fill bindings 7 to 24, which is why the next range is at 25.
    uint32_t binding = 7;
    // Position pairs each member with the library's sampler of the same number, so this order must
    // match that of the library's arrays. Entry 5, for example, is gLinearMirrorClampSampler,
    // which receives linearSamplers.at(5) at binding 12.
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
    // The counter carries on from the linear loop, so the nearest samplers start at binding 16.
    for (uint32_t i = 0; i < 9; i++) {
        const rhi::RenderSampler* sampler = library->nearestSamplers.at(i);
        *nearest[i] = addImmutableSampler(binding++, &sampler, 1);
    }
    constantBuffer25 = addRange(CB, 1, 25);
    // When the range is left out the member stays 0, which is also the index of FrParams, so it
    // may be used only if ray tracing is supported.
    if (raytracingSupported) accelerationStructure = addRange(AS, 1, 26);
    // Set outright rather than counted on, so bindings from here stay the same with or without the
    // range at 26, although the indices shift.
    binding = 27;
    // A run of single-descriptor ranges on consecutive bindings; the member keeps
    // the first one's index.
    auto addRun = [&](Type type, uint32_t count) {
        // Later members of a run have no field of their own: they are reached by adding to the
        // first index, so the ninth byte-address buffer is at byteAddressBuffers + 8.
        const uint32_t first = addRange(type, 1, binding++);
        for (uint32_t i = 1; i < count; i++) addRange(type, 1, binding++);
        return first;
    };
    // The runs take bindings 27 to 35, 36 to 40, 41 to 44 and 45 to 66, which leaves the counter
    // at 67 for the last texture. Changing a run's length moves everything after it.
    byteAddressBuffers = addRun(BAB, 9);
    structuredBuffers = addRun(SB, 5);
    formattedBuffers = addRun(RWFB, 4);
    storageTextures = addRun(RWT, 22);
    texture67 = addRange(T, 1, binding);
    finish(*this, device);
}

// A request for 20 textures in the limited form is recorded as 8, so callers should read
// textureCount back instead of relying on what they passed.
TextureArrayDescriptorSet::TextureArrayDescriptorSet(uint32_t count, TextureArrayForm arrayForm,
                                                     rhi::RenderDevice* device)
    : textureCount(arrayForm == TextureArrayForm::Limited ? std::min(count, kLimitedCapacity) : count),
      form(arrayForm) {
    begin();
    // Both names share one range and one index, so a descriptor written through either is the same
    // one. The range is declared at the form's full capacity, whatever the texture count.
    gTextures = gTMEM = addRange(T, capacity(form), 0);
    if (form == TextureArrayForm::Boundless) {
        // finish() would close the description as not boundless, so this form ends it itself and
        // passes the actual texture count as the size of the range.
        end(true, textureCount);
        if (device != nullptr) create(device);
    } else {
        finish(*this, device);
    }
}

FramebufferDescriptorSet::FramebufferDescriptorSet(rhi::RenderDevice* device) {
    buildSet(*this, {{&FbParams, CB, 0}, {&gBackgroundColor, T, 1}, {&gBackgroundDepth, T, 2}}, device);
}

}  // namespace VE64
