#pragma once
// The shader library: every fixed pipeline of the renderer (the compute and
// full-screen passes whose programs do not depend on the N64 draw state) with its
// own layout, and the two sampler sets the layouts bake in as immutable samplers.
// The programs are SPIR-V carried in the executable.
//
// Set-up: construct, setupCommonShaders, setupMultisamplingShaders; the latter
// again on each change of the antialiasing setting (the entries marked
// multisampled below are rebuilt, the rest never change). A program, layout or
// pipeline the device fails to create ends the set-up with ShaderLibraryError
// naming it: an entry is either usable or the renderer does not start.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/vertex_range_constants.h"

namespace VE64 {

class ShaderLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShaderPipelineEntry {
    std::unique_ptr<rhi::RenderPipeline> pipeline;
    std::unique_ptr<rhi::RenderPipelineLayout> pipelineLayout;
    ShaderPipelineEntry() = default;
    ShaderPipelineEntry(const ShaderPipelineEntry&) = delete;
    ShaderPipelineEntry& operator=(const ShaderPipelineEntry&) = delete;
    // The pipeline goes before its layout.
    ~ShaderPipelineEntry() { pipeline.reset(); }
    bool built() const { return pipeline != nullptr && pipelineLayout != nullptr; }
};

// Ten samplers named by their U then V addressing; the first nine are at index
// 3 * U + V with wrap 0, mirror 1, clamp 2.
struct SamplerSet {
    std::unique_ptr<rhi::RenderSampler> wrapWrap, wrapMirror, wrapClamp, mirrorWrap, mirrorMirror, mirrorClamp,
        clampWrap, clampMirror, clampClamp, borderBorder;
    static constexpr uint32_t kCount = 10;
    std::unique_ptr<rhi::RenderSampler>& member(uint32_t index);
    const rhi::RenderSampler* at(uint32_t index) const;
};

// Every entry of the library, in declaration order.
enum class ShaderEntryId : uint32_t {
    boxFilter,
    fbChangesCountClear,
    fbChangesDrawColor,
    fbChangesDrawDepth,
    fbChangesReadCompare,
    fbChangesReadAll,
    fbReinterpret,
    fbWriteColor,
    fbWriteDepth,
    fbWriteDepthMultisampled,
    idle,
    rspModify,
    rspProcess,
    rspSmoothNormal,
    rspVertexTestZ,
    rspVertexTestZMultisampled,
    rspWorld,
    renderTargetCopyColorToDepth,
    renderTargetCopyDepthToColor,
    renderTargetCopyColorToDepthMultisampled,
    renderTargetCopyDepthToColorMultisampled,
    textureDecode,
    textureCopy,
    textureCopyMultisampled,
    videoInterfaceLinear,
    videoInterfaceNearest,
    videoInterfacePixelScaling,
    Count
};

const char* shaderEntryName(ShaderEntryId id);

// Push-constant blocks, byte for byte as the programs declare them.
struct BoxFilterCB {
    int32_t Resolution[2];
    int32_t ResolutionScale[2];
    int32_t Misalignment[2];
};
struct FbChangesDrawCommonCB {
    uint32_t Resolution[2];
};
struct FbCommonCB {
    uint32_t offset[2];
    uint32_t resolution[2];
    uint32_t fmt;
    uint32_t siz;
    uint32_t ditherPattern;
    uint32_t ditherRandomSeed;
    uint32_t usesHDR;
};
struct FbReinterpretCB {
    uint32_t resolution[2];
    float sampleScale;
    uint32_t srcSiz;
    uint32_t srcFmt;
    uint32_t dstSiz;
    uint32_t dstFmt;
    uint32_t tlutFormat;
    uint32_t ditherPattern;
    uint32_t ditherRandomSeed;
    uint32_t ditherOffset[2];
    uint32_t usesHDR;
};
struct RenderTargetCopyCB {
    uint32_t usesHDR;
};
struct TextureDecodeCB {
    uint32_t Resolution[2];
    uint32_t fmt;
    uint32_t siz;
    uint32_t address;
    uint32_t stride;
    uint32_t tlut;
    uint32_t palette;
};
struct TextureCopyCB {
    float uvScroll[2];
    float uvScale[2];
};
struct RSPModifyCB {
    uint32_t modifyCount;
};
struct RSPSmoothNormalCB {
    uint32_t indexStart;
    uint32_t indexCount;
};
struct RSPVertexTestZCB {
    float resolutionScale[2];
    uint32_t vertexIndex;
    uint32_t srcIndexStart;
    uint32_t dstIndexStart;
    uint32_t indexCount;
};
struct VideoInterfaceCB {
    float videoResolution[2];
    float textureResolution[2];
    float gamma;
};
static_assert(sizeof(BoxFilterCB) == 24 && sizeof(FbChangesDrawCommonCB) == 8 && sizeof(FbCommonCB) == 36);
static_assert(sizeof(FbReinterpretCB) == 52 && sizeof(RenderTargetCopyCB) == 4 && sizeof(TextureDecodeCB) == 32);
static_assert(sizeof(TextureCopyCB) == 16 && sizeof(VideoInterfaceCB) == 20);
static_assert(sizeof(RSPModifyCB) == 4 && sizeof(RSPSmoothNormalCB) == 8 && sizeof(RSPVertexTestZCB) == 24);

class ShaderLibrary {
public:
    ShaderLibrary(bool usesHDR, bool usesHardwareResolve);
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;
    ~ShaderLibrary();

    // Both sampler sets and every entry not built for a multisampling description.
    void setupCommonShaders(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device);
    // The entries built for a multisampling description, replacing earlier ones.
    // Sample counts 2, 4 and 8 also build the multisampled copies; any other count
    // leaves those as they were.
    void setupMultisamplingShaders(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                                   const rhi::RenderMultisampling& multisampling);

    // The entry to bind, or null for an entry that is not built yet.
    const ShaderPipelineEntry* entry(ShaderEntryId id) const;

    // The description of a sampler-set member (index as in SamplerSet::at).
    // `anisotropic` is false only on devices whose anisotropic filtering is unusable.
    static rhi::RenderSamplerDesc samplerDesc(bool linear, bool anisotropic, uint32_t member);

    // The format of the colour targets the library's pipelines draw into.
    rhi::RenderFormat colorFormat() const;
    static rhi::RenderFormat colorBufferFormat(bool highPrecision);

    SamplerSet linearSamplers;
    SamplerSet nearestSamplers;
    bool usesHDR;
    bool usesHardwareResolve;
    // How the raster pipelines' texture arrays are declared on this device, chosen
    // at set-up from its descriptor-indexing support.
    TextureArrayForm textureArrayForm = TextureArrayForm::Limited;

    ShaderPipelineEntry boxFilter;
    ShaderPipelineEntry fbChangesCountClear;
    ShaderPipelineEntry fbChangesDrawColor;
    ShaderPipelineEntry fbChangesDrawDepth;
    ShaderPipelineEntry fbChangesReadCompare;
    ShaderPipelineEntry fbChangesReadAll;
    ShaderPipelineEntry fbReinterpret;
    ShaderPipelineEntry fbWriteColor;
    ShaderPipelineEntry fbWriteDepth;
    ShaderPipelineEntry fbWriteDepthMultisampled;
    ShaderPipelineEntry idle;
    ShaderPipelineEntry rspModify;
    ShaderPipelineEntry rspProcess;
    ShaderPipelineEntry rspSmoothNormal;
    ShaderPipelineEntry rspVertexTestZ;
    ShaderPipelineEntry rspVertexTestZMultisampled;
    ShaderPipelineEntry rspWorld;
    ShaderPipelineEntry renderTargetCopyColorToDepth;
    ShaderPipelineEntry renderTargetCopyDepthToColor;
    ShaderPipelineEntry renderTargetCopyColorToDepthMultisampled;
    ShaderPipelineEntry renderTargetCopyDepthToColorMultisampled;
    ShaderPipelineEntry textureDecode;
    ShaderPipelineEntry textureCopy;
    ShaderPipelineEntry textureCopyMultisampled;
    ShaderPipelineEntry videoInterfaceLinear;
    ShaderPipelineEntry videoInterfaceNearest;
    ShaderPipelineEntry videoInterfacePixelScaling;

private:
    ShaderPipelineEntry* member(ShaderEntryId id);
};

}  // namespace VE64
