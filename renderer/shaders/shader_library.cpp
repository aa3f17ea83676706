/*
 * Builds the renderer's fixed compute and full-screen pipelines and its two sampler sets from
 * embedded SPIR-V. Each set-up call makes an EntryBuilder, which checks the shader format and
 * loads the two full-screen vertex programs, then fills the library's entries one by one: layout,
 * program, pipeline. A failure on the way is logged and thrown as ShaderLibraryError, leaving the
 * entries built before it in place. setupCommonShaders makes what does not depend on the sample
 * count along with the samplers and the texture-array form, while setupMultisamplingShaders makes
 * the pipelines for a given sample count. Readers then fetch entries by id through entry().
 */
#include "renderer/shaders/shader_library.h"

#include <cfloat>
#include <initializer_list>

#include "box_filter_comp.spv.h"
#include "common/log.h"
#include "fb_changes_count_clear_comp.spv.h"
#include "fb_changes_draw_color_frag.spv.h"
#include "fb_changes_draw_depth_frag.spv.h"
#include "fb_changes_read_all_comp.spv.h"
#include "fb_changes_read_compare_comp.spv.h"
#include "fb_reinterpret_comp.spv.h"
#include "fb_write_color_comp.spv.h"
#include "fb_write_depth_comp.spv.h"
#include "fb_write_depth_ms_comp.spv.h"
#include "fullscreen_position_vert.spv.h"
#include "fullscreen_vert.spv.h"
#include "idle_comp.spv.h"
#include "rsp_modify_comp.spv.h"
#include "rsp_process_comp.spv.h"
#include "rsp_smooth_normal_comp.spv.h"
#include "rsp_vertex_test_z_comp.spv.h"
#include "rsp_vertex_test_z_ms_comp.spv.h"
#include "rsp_world_comp.spv.h"
#include "rt_copy_color_to_depth_frag.spv.h"
#include "rt_copy_color_to_depth_ms2_frag.spv.h"
#include "rt_copy_color_to_depth_ms4_frag.spv.h"
#include "rt_copy_color_to_depth_ms8_frag.spv.h"
#include "rt_copy_depth_to_color_frag.spv.h"
#include "rt_copy_depth_to_color_ms2_frag.spv.h"
#include "rt_copy_depth_to_color_ms4_frag.spv.h"
#include "rt_copy_depth_to_color_ms8_frag.spv.h"
#include "texture_copy_frag.spv.h"
#include "texture_copy_ms2_frag.spv.h"
#include "texture_copy_ms4_frag.spv.h"
#include "texture_copy_ms8_frag.spv.h"
#include "texture_decode_comp.spv.h"
#include "video_interface_frag.spv.h"
#include "video_interface_pixel_scaling_frag.spv.h"

namespace VE64 {
namespace {

using rhi::RenderShaderStageFlag::COMPUTE;
using rhi::RenderShaderStageFlag::PIXEL;

// One embedded program: its SPIR-V words and the name failures are told by.
struct Program {
    // Not owned: points at an array compiled into the program, which lives as long as the process.
    const uint32_t* words;
    // The length in bytes, not in words, as createShader is given it.
    size_t bytes;
    const char* name;
};

// Needs the array itself, since sizeof on a pointer would give the wrong length.
#define CV_PROGRAM(symbol, text) Program{symbol, sizeof(symbol), text}

const Program kFullScreenVertex = CV_PROGRAM(fullscreen_vert, "full-screen vertex");
// The same triangle without the coordinate, for pixel programs that read by position.
const Program kFullScreenPositionVertex = CV_PROGRAM(fullscreen_position_vert, "full-screen vertex, position only");

// The multisampled programs of one sample count.
struct MultisampledPrograms {
    // The tables below fill these by position. All three have the same type, so a swapped pair
    // would compile and load the wrong program.
    Program depthToColor, colorToDepth, textureCopy;
};

const MultisampledPrograms kMultisampled2 = {
    CV_PROGRAM(rt_copy_depth_to_color_ms2_frag, "copy depth to colour, 2 samples"),
    CV_PROGRAM(rt_copy_color_to_depth_ms2_frag, "copy colour to depth, 2 samples"),
    CV_PROGRAM(texture_copy_ms2_frag, "texture copy, 2 samples")};
const MultisampledPrograms kMultisampled4 = {
    CV_PROGRAM(rt_copy_depth_to_color_ms4_frag, "copy depth to colour, 4 samples"),
    CV_PROGRAM(rt_copy_color_to_depth_ms4_frag, "copy colour to depth, 4 samples"),
    CV_PROGRAM(texture_copy_ms4_frag, "texture copy, 4 samples")};
const MultisampledPrograms kMultisampled8 = {
    CV_PROGRAM(rt_copy_depth_to_color_ms8_frag, "copy depth to colour, 8 samples"),
    CV_PROGRAM(rt_copy_color_to_depth_ms8_frag, "copy colour to depth, 8 samples"),
    CV_PROGRAM(texture_copy_ms8_frag, "texture copy, 8 samples")};

#undef CV_PROGRAM

// Indexed by the value of ShaderEntryId, so the order has to follow the enumeration.
constexpr const char* kEntryNames[] = {
    "boxFilter",
    "fbChangesCountClear",
    "fbChangesDrawColor",
    "fbChangesDrawDepth",
    "fbChangesReadCompare",
    "fbChangesReadAll",
    "fbReinterpret",
    "fbWriteColor",
    "fbWriteDepth",
    "fbWriteDepthMultisampled",
    "idle",
    "rspModify",
    "rspProcess",
    "rspSmoothNormal",
    "rspVertexTestZ",
    "rspVertexTestZMultisampled",
    "rspWorld",
    "renderTargetCopyColorToDepth",
    "renderTargetCopyDepthToColor",
    "renderTargetCopyColorToDepthMultisampled",
    "renderTargetCopyDepthToColorMultisampled",
    "textureDecode",
    "textureCopy",
    "textureCopyMultisampled",
    "videoInterfaceLinear",
    "videoInterfaceNearest",
    "videoInterfacePixelScaling",
};
// Catches a missing or an extra name, but not two names in the wrong order.
static_assert(std::size(kEntryNames) == size_t(ShaderEntryId::Count));

// Does not return, so callers use the tested pointer right after the check without an else branch.
[[noreturn]] void fail(const std::string& message) {
    cvlog::log(cvlog::Renderer, "%s", message.c_str());
    throw ShaderLibraryError(message);
}

// Builds entries on one device during one set-up call.
class EntryBuilder {
public:
    // The format is tested before any shader is made, so a wrong interface fails with one clear
    // message and leaves the library's entries untouched.
    EntryBuilder(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device) : device_(device) {
        format_ = renderInterface->getCapabilities().shaderFormat;
        if (format_ != rhi::RenderShaderFormat::SPIRV) {
            fail("Shader library: this build carries SPIR-V programs only; the interface asks for shader format " +
                 std::to_string(uint32_t(format_)) + ".");
        }
        // Loaded once for all graphics entries of the set-up call and released with the builder;
        // the finished pipelines do not need the shader objects any longer.
        fullScreenVertex_ = shader(kFullScreenVertex);
        fullScreenPositionVertex_ = shader(kFullScreenPositionVertex);
    }

    // The result is never null, because a failed load throws. The caller owns the shader and keeps
    // it until its pipeline is made.
    std::unique_ptr<rhi::RenderShader> shader(const Program& program) const {
        auto result = device_->createShader(program.words, program.bytes, "main", format_);
        if (result == nullptr) fail(std::string("Shader library: the program \"") + program.name + "\" failed to load.");
        return result;
    }

    // The layout of one entry: the push-constant range (size 0: none), then the sets.
    static PipelineLayoutBuilder layoutOf(uint32_t pushSize, rhi::RenderShaderStageFlags stage,
                                          std::initializer_list<const DescriptorSetBuilder*> sets) {
        // The position in the list is the set number, so {&readSet, &outputSet} gives sets 0 and
        // 1. The result is a description that several entries can be built from.
        PipelineLayoutBuilder builder;
        builder.begin(false, false);
        // Entries without push constants pass size 0 and get no range at all; their stage argument
        // is then unused.
        if (pushSize > 0) builder.addPushConstant(0, 0, 0, pushSize, stage);
        for (const DescriptorSetBuilder* set : sets) builder.addDescriptorSet(set->desc());
        builder.end();
        return builder;
    }

    // Creates the new layout before touching the entry, so a failure here leaves an earlier layout
    // and pipeline in place.
    void layout(ShaderPipelineEntry& entry, const char* entryName, const PipelineLayoutBuilder& builder) const {
        auto created = builder.create(device_);
        if (created == nullptr) fail(std::string("Shader library: the layout of ") + entryName + " failed to build.");
        // The old pipeline was made with the old layout and goes before it. Setting up again
        // therefore releases both at once, and must come when no submitted work still uses them.
        entry.pipeline.reset();
        entry.pipelineLayout = std::move(created);
    }

    // If the program or the pipeline fails after the layout step, the entry is left with its new
    // layout and no pipeline.
    void compute(ShaderPipelineEntry& entry, const char* entryName, const PipelineLayoutBuilder& builder,
                 const Program& program) const {
        layout(entry, entryName, builder);
        // A local owner is enough: the shader has to live until createComputePipeline returns.
        auto computeShader = shader(program);
        rhi::RenderComputePipelineDesc desc;
        desc.pipelineLayout = entry.pipelineLayout.get();
        desc.computeShader = computeShader.get();
        store(entry, entryName, program, device_->createComputePipeline(desc));
    }

    // Color draws to one target of the given format without depth, ColorAndDepth adds a D32 depth
    // target that is written, and SwapChain takes a fixed format in place of the given one.
    enum class Target { Color, ColorAndDepth, SwapChain };
    // Whether the pixel program reads the full-screen coordinate or only its position.
    enum class Reads { TexCoord, Position };

    // Makes one full-screen pass: one colour target, no culling and no blending set here. The
    // caller chooses the target kind, the samples and which of the two vertex programs feeds the
    // pixel program.
    void graphics(ShaderPipelineEntry& entry, const char* entryName, const PipelineLayoutBuilder& builder,
                  const Program& program, Target target, rhi::RenderFormat colorFormat,
                  const rhi::RenderMultisampling& multisampling, Reads reads = Reads::TexCoord) const {
        layout(entry, entryName, builder);
        auto pixelShader = shader(program);
        rhi::RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = entry.pipelineLayout.get();
        // Has to fit the inputs the pixel program declares: the position-only vertex program puts
        // out no coordinate.
        desc.vertexShader = reads == Reads::TexCoord ? fullScreenVertex_.get() : fullScreenPositionVertex_.get();
        desc.pixelShader = pixelShader.get();
        desc.primitiveTopology = rhi::RenderPrimitiveTopology::TRIANGLE_LIST;
        desc.cullMode = rhi::RenderCullMode::NONE;
        desc.frontFace = rhi::RenderFrontFace::CLOCKWISE;
        desc.depthClipEnabled = false;
        desc.renderTargetCount = 1;
        // For SwapChain the colorFormat argument is ignored, so callers may pass any value there.
        desc.renderTargetFormat[0] = target == Target::SwapChain ? rhi::RenderFormat::B8G8R8A8_UNORM : colorFormat;
        desc.multisampling = multisampling;
        if (target == Target::ColorAndDepth) {
            // Vulkan writes depth only while the depth test is on, so the test is enabled with
            // ALWAYS: each pixel passes and its depth replaces what was there.
            desc.depthEnabled = true;
            desc.depthWriteEnabled = true;
            desc.depthFunction = rhi::RenderComparisonFunction::ALWAYS;
            desc.depthTargetFormat = rhi::RenderFormat::D32_FLOAT;
        }
        store(entry, entryName, program, device_->createGraphicsPipeline(desc));
    }

private:
    // Names both the entry and its program in the error, since several entries may share one
    // program, as the VI entries do. The entry is changed only on success.
    static void store(ShaderPipelineEntry& entry, const char* entryName, const Program& program,
                      std::unique_ptr<rhi::RenderPipeline> pipeline) {
        if (pipeline == nullptr) {
            fail(std::string("Shader library: the pipeline ") + entryName + " (program \"" + program.name +
                 "\") failed to build.");
        }
        entry.pipeline = std::move(pipeline);
    }

    // Borrowed: the device has to outlive the builder, which lives for one set-up call.
    rhi::RenderDevice* device_;
    rhi::RenderShaderFormat format_ = rhi::RenderShaderFormat::UNKNOWN;
    std::unique_ptr<rhi::RenderShader> fullScreenVertex_;
    std::unique_ptr<rhi::RenderShader> fullScreenPositionVertex_;
};

// Mesa's CPU driver applies anisotropic filtering to samples taken at an explicit
// level and blends border texels into the VI image's edges; there the linear set
// filters bilinearly only. Every other device gets the 16x anisotropic set.
bool anisotropyWorks(const rhi::RenderDevice* device) {
    return device->getDescription().type != rhi::RenderDeviceType::CPU;
}

// Fills the set in index order and throws at the first sampler that fails; the members before it
// have been replaced by then.
void createSamplers(SamplerSet& set, bool linear, rhi::RenderDevice* device) {
    // Passed for both sets; samplerDesc ignores it for the nearest one.
    const bool anisotropic = anisotropyWorks(device);
    for (uint32_t i = 0; i < SamplerSet::kCount; i++) {
        auto sampler = device->createSampler(ShaderLibrary::samplerDesc(linear, anisotropic, i));
        if (sampler == nullptr) {
            fail(std::string("Shader library: sampler ") + std::to_string(i) + " of the " +
                 (linear ? "linear" : "nearest") + " set failed to build.");
        }
        set.member(i) = std::move(sampler);
    }
}

}  // namespace

// Members 0 to 8 are the pairs of three address modes, u changing slowest; from 9 on both
// directions use the border. The numbering must match SamplerSet::member, or a sampler would land
// under another's name.
rhi::RenderSamplerDesc ShaderLibrary::samplerDesc(bool linear, bool anisotropic, uint32_t member) {
    using Mode = rhi::RenderTextureAddressMode;
    constexpr Mode kModes[] = {Mode::WRAP, Mode::MIRROR, Mode::CLAMP};
    // Member 5 gives 5 / 3 = 1, MIRROR for u, and 5 % 3 = 2, CLAMP for v, which is the slot
    // mirrorClamp.
    const Mode u = member < 9 ? kModes[member / 3] : Mode::BORDER;
    const Mode v = member < 9 ? kModes[member % 3] : Mode::BORDER;
    rhi::RenderSamplerDesc desc;
    desc.minFilter = desc.magFilter = linear ? rhi::RenderFilter::LINEAR : rhi::RenderFilter::NEAREST;
    // The nearest set blends between mip levels too; only its filtering within a level is nearest.
    desc.mipmapMode = rhi::RenderFilter::LINEAR;
    desc.addressU = u;
    desc.addressV = v;
    desc.addressW = rhi::RenderTextureAddressMode::CLAMP;
    // Moves the choice towards the sharper level: a computed level of 1.25 samples level 1.0.
    desc.mipLODBias = -0.25f;
    desc.maxAnisotropy = 16;
    // The limit of 16 above takes effect only when this is on, so the nearest set and CPU devices
    // may carry it unchanged.
    desc.anisotropyEnabled = linear && anisotropic;
    desc.comparisonFunc = rhi::RenderComparisonFunction::NEVER;
    desc.comparisonEnabled = false;
    // Matters for the border member alone, as the other modes do not read a border colour.
    desc.borderColor = rhi::RenderBorderColor::OPAQUE_BLACK;
    desc.minLOD = 0.0f;
    desc.maxLOD = FLT_MAX;
    desc.shaderVisibility = rhi::RenderShaderVisibility::ALL;
    return desc;
}

// Accepts any value, including Count and numbers outside the enumeration, so that entry() can name
// a bad id in its log line.
const char* shaderEntryName(ShaderEntryId id) {
    return uint32_t(id) < uint32_t(ShaderEntryId::Count) ? kEntryNames[uint32_t(id)] : "unknown";
}

// Returns the owning pointer itself, so createSamplers can assign through it. An index of kCount
// or more falls back to the last slot instead of reading past the list.
std::unique_ptr<rhi::RenderSampler>& SamplerSet::member(uint32_t index) {
    std::unique_ptr<rhi::RenderSampler>* members[] = {&wrapWrap,   &wrapMirror,  &wrapClamp,  &mirrorWrap,
                                                      &mirrorMirror, &mirrorClamp, &clampWrap, &clampMirror,
                                                      &clampClamp, &borderBorder};
    return *members[index < kCount ? index : kCount - 1];
}

const rhi::RenderSampler* SamplerSet::at(uint32_t index) const {
    // The cast only reuses the index table: member() changes nothing, and a sampler not created
    // yet comes back as null.
    return const_cast<SamplerSet*>(this)->member(index).get();
}

// Stores the two switches and touches no device. The HDR switch has to be final here, because
// colorFormat() goes into the pipelines at set-up.
ShaderLibrary::ShaderLibrary(bool hdr, bool hardwareResolve) : usesHDR(hdr), usesHardwareResolve(hardwareResolve) {}

ShaderLibrary::~ShaderLibrary() = default;

// 16 bits per channel for high precision, 8 otherwise, both normalised to the range 0 to 1.
rhi::RenderFormat ShaderLibrary::colorBufferFormat(bool highPrecision) {
    return highPrecision ? rhi::RenderFormat::R16G16B16A16_UNORM : rhi::RenderFormat::R8G8B8A8_UNORM;
}

// The one source of the colour format for the pipelines here and for the post-blend pipelines of
// RasterShaderUber, which must match the targets they draw to.
rhi::RenderFormat ShaderLibrary::colorFormat() const { return colorBufferFormat(usesHDR); }

// A new entry needs a case here as well as an enumerator and a name in kEntryNames; without the
// case its id ends in the default and counts as absent.
ShaderPipelineEntry* ShaderLibrary::member(ShaderEntryId id) {
    switch (id) {
    case ShaderEntryId::boxFilter: return &boxFilter;
    case ShaderEntryId::fbChangesCountClear: return &fbChangesCountClear;
    case ShaderEntryId::fbChangesDrawColor: return &fbChangesDrawColor;
    case ShaderEntryId::fbChangesDrawDepth: return &fbChangesDrawDepth;
    case ShaderEntryId::fbChangesReadCompare: return &fbChangesReadCompare;
    case ShaderEntryId::fbChangesReadAll: return &fbChangesReadAll;
    case ShaderEntryId::fbReinterpret: return &fbReinterpret;
    case ShaderEntryId::fbWriteColor: return &fbWriteColor;
    case ShaderEntryId::fbWriteDepth: return &fbWriteDepth;
    case ShaderEntryId::fbWriteDepthMultisampled: return &fbWriteDepthMultisampled;
    case ShaderEntryId::idle: return &idle;
    case ShaderEntryId::rspModify: return &rspModify;
    case ShaderEntryId::rspProcess: return &rspProcess;
    case ShaderEntryId::rspSmoothNormal: return &rspSmoothNormal;
    case ShaderEntryId::rspVertexTestZ: return &rspVertexTestZ;
    case ShaderEntryId::rspVertexTestZMultisampled: return &rspVertexTestZMultisampled;
    case ShaderEntryId::rspWorld: return &rspWorld;
    case ShaderEntryId::renderTargetCopyColorToDepth: return &renderTargetCopyColorToDepth;
    case ShaderEntryId::renderTargetCopyDepthToColor: return &renderTargetCopyDepthToColor;
    case ShaderEntryId::renderTargetCopyColorToDepthMultisampled: return &renderTargetCopyColorToDepthMultisampled;
    case ShaderEntryId::renderTargetCopyDepthToColorMultisampled: return &renderTargetCopyDepthToColorMultisampled;
    case ShaderEntryId::textureDecode: return &textureDecode;
    case ShaderEntryId::textureCopy: return &textureCopy;
    case ShaderEntryId::textureCopyMultisampled: return &textureCopyMultisampled;
    case ShaderEntryId::videoInterfaceLinear: return &videoInterfaceLinear;
    case ShaderEntryId::videoInterfaceNearest: return &videoInterfaceNearest;
    case ShaderEntryId::videoInterfacePixelScaling: return &videoInterfacePixelScaling;
    default: return nullptr;
    }
}

// Null has two meanings: an id the library does not know, which is logged, and a known entry that
// is not built, which is silent. Callers have to test for both.
const ShaderPipelineEntry* ShaderLibrary::entry(ShaderEntryId id) const {
    // Static, so all libraries share one limit, and a caller that asks for a bad id again and
    // again cannot flood the log.
    static cvlog::Limiter absentLimiter(8);
    const ShaderPipelineEntry* found = const_cast<ShaderLibrary*>(this)->member(id);
    if (found == nullptr) {
        if (absentLimiter.allow()) {
            cvlog::log(cvlog::Renderer, "Shader library: %s is not one of its entries.", shaderEntryName(id));
        }
        return nullptr;
    }
    return found->built() ? found : nullptr;
}

// Has to run before a RasterShaderUber is constructed, which copies the texture-array form chosen
// here.
void ShaderLibrary::setupCommonShaders(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device) {
    EntryBuilder build(renderInterface, device);
    textureArrayForm = TextureArrayDescriptorSet::formFor(device->getCapabilities());
    // The samplers come before the entries because the VI descriptor sets further down take the
    // border sampler of each set; made later, they would be handed null.
    createSamplers(nearestSamplers, false, device);
    createSamplers(linearSamplers, true, device);

    const BoxFilterDescriptorSet boxFilterSet;
    build.compute(boxFilter, "boxFilter", EntryBuilder::layoutOf(sizeof(BoxFilterCB), COMPUTE, {&boxFilterSet}),
                  {box_filter_comp, sizeof(box_filter_comp), "box filter"});

    // The plainest entry: no push constants and no descriptor sets, so the layout is empty.
    build.compute(idle, "idle", EntryBuilder::layoutOf(0, 0, {}), {idle_comp, sizeof(idle_comp), "idle"});

    const FbChangesCountDescriptorSet countSet;
    build.compute(fbChangesCountClear, "fbChangesCountClear", EntryBuilder::layoutOf(0, 0, {&countSet}),
                  {fb_changes_count_clear_comp, sizeof(fb_changes_count_clear_comp), "changes count clear"});

    const FbChangesReadDescriptorSet readSet;
    const FbChangesOutputDescriptorSet outputSet;
    // Both read programs share this description, yet each entry creates and owns a layout of its
    // own from it, so either can be rebuilt or released alone.
    const PipelineLayoutBuilder readLayout = EntryBuilder::layoutOf(sizeof(FbCommonCB), COMPUTE, {&readSet, &outputSet});
    build.compute(fbChangesReadCompare, "fbChangesReadCompare", readLayout,
                  {fb_changes_read_compare_comp, sizeof(fb_changes_read_compare_comp), "changes read compare"});
    build.compute(fbChangesReadAll, "fbChangesReadAll", readLayout,
                  {fb_changes_read_all_comp, sizeof(fb_changes_read_all_comp), "changes read all"});

    const FbReinterpretDescriptorSet reinterpretSet;
    build.compute(fbReinterpret, "fbReinterpret",
                  EntryBuilder::layoutOf(sizeof(FbReinterpretCB), COMPUTE, {&reinterpretSet}),
                  {fb_reinterpret_comp, sizeof(fb_reinterpret_comp), "reinterpret"});

    const FbWriteOutputDescriptorSet writeOutputSet;
    const FbWriteInputDescriptorSet writeInputSet;
    // The output set comes first and is set 0, the input set is set 1. The programs address them
    // by these numbers, so the order cannot change alone.
    const PipelineLayoutBuilder writeLayout =
        EntryBuilder::layoutOf(sizeof(FbCommonCB), COMPUTE, {&writeOutputSet, &writeInputSet});
    build.compute(fbWriteColor, "fbWriteColor", writeLayout,
                  {fb_write_color_comp, sizeof(fb_write_color_comp), "write colour"});
    build.compute(fbWriteDepth, "fbWriteDepth", writeLayout,
                  {fb_write_depth_comp, sizeof(fb_write_depth_comp), "write depth"});
    // Built whatever the sample count is, since its program and layout do not vary with it.
    build.compute(fbWriteDepthMultisampled, "fbWriteDepthMultisampled", writeLayout,
                  {fb_write_depth_ms_comp, sizeof(fb_write_depth_ms_comp), "write depth, multisampled"});

    // The four RSP entries here follow one pattern: a single set at number 0 and a push-constant
    // block whose size comes from the matching CB structure, so a changed structure changes the
    // layout range with it.
    const RSPModifyDescriptorSet modifySet;
    build.compute(rspModify, "rspModify", EntryBuilder::layoutOf(sizeof(RSPModifyCB), COMPUTE, {&modifySet}),
                  {rsp_modify_comp, sizeof(rsp_modify_comp), "RSP modify"});
    const RSPProcessDescriptorSet processSet;
    build.compute(rspProcess, "rspProcess", EntryBuilder::layoutOf(sizeof(RSPProcessCB), COMPUTE, {&processSet}),
                  {rsp_process_comp, sizeof(rsp_process_comp), "RSP process"});
    const RSPSmoothNormalDescriptorSet smoothSet;
    build.compute(rspSmoothNormal, "rspSmoothNormal",
                  EntryBuilder::layoutOf(sizeof(RSPSmoothNormalCB), COMPUTE, {&smoothSet}),
                  {rsp_smooth_normal_comp, sizeof(rsp_smooth_normal_comp), "RSP smooth normal"});
    const RSPWorldDescriptorSet worldSet;
    build.compute(rspWorld, "rspWorld", EntryBuilder::layoutOf(sizeof(RSPWorldCB), COMPUTE, {&worldSet}),
                  {rsp_world_comp, sizeof(rsp_world_comp), "RSP world"});

    const TextureCopyDescriptorSet copySet;
    // The empty braces stand for default multisampling, so this pass draws to a target without
    // multisampling in the library's colour format.
    build.graphics(textureCopy, "textureCopy", EntryBuilder::layoutOf(sizeof(TextureCopyCB), PIXEL, {&copySet}),
                   {texture_copy_frag, sizeof(texture_copy_frag), "texture copy"}, EntryBuilder::Target::Color,
                   colorFormat(), {});

    const TextureDecodeDescriptorSet decodeSet;
    build.compute(textureDecode, "textureDecode",
                  EntryBuilder::layoutOf(sizeof(TextureDecodeCB), COMPUTE, {&decodeSet}),
                  {texture_decode_comp, sizeof(texture_decode_comp), "texture decode"});

    // The sampler is given to the set description itself, which is why nearest and linear need
    // separate sets and layouts.
    const VideoInterfaceDescriptorSet nearestSet(nearestSamplers.borderBorder.get());
    const VideoInterfaceDescriptorSet linearSet(linearSamplers.borderBorder.get());
    const Program regular{video_interface_frag, sizeof(video_interface_frag), "VI regular"};
    const Program pixelScaling{video_interface_pixel_scaling_frag, sizeof(video_interface_pixel_scaling_frag),
                               "VI pixel scaling"};
    // Uses the same program as the linear entry below; the sampler in its set makes the difference
    // between the two.
    build.graphics(videoInterfaceNearest, "videoInterfaceNearest",
                   EntryBuilder::layoutOf(sizeof(VideoInterfaceCB), PIXEL, {&nearestSet}), regular,
                   EntryBuilder::Target::SwapChain, colorFormat(), {});
    // Shared by the plain linear and the pixel-scaling entries, which both sample through the
    // linear border sampler.
    const PipelineLayoutBuilder linearLayout = EntryBuilder::layoutOf(sizeof(VideoInterfaceCB), PIXEL, {&linearSet});
    build.graphics(videoInterfaceLinear, "videoInterfaceLinear", linearLayout, regular,
                   EntryBuilder::Target::SwapChain, colorFormat(), {});
    build.graphics(videoInterfacePixelScaling, "videoInterfacePixelScaling", linearLayout, pixelScaling,
                   EntryBuilder::Target::SwapChain, colorFormat(), {});
}

// Depends on the sample count, so a new count calls for another run; the entries built here then
// give up their old pipelines and layouts.
void ShaderLibrary::setupMultisamplingShaders(rhi::RenderInterface* renderInterface, rhi::RenderDevice* device,
                                              const rhi::RenderMultisampling& multisampling) {
    EntryBuilder build(renderInterface, device);
    // Stays null for counts other than 2, 4 and 8, a count of 1 among them. The three entries that
    // need a program per count are then skipped and left as they were.
    const MultisampledPrograms* multisampled = nullptr;
    if (multisampling.sampleCount == 2) multisampled = &kMultisampled2;
    if (multisampling.sampleCount == 4) multisampled = &kMultisampled4;
    if (multisampling.sampleCount == 8) multisampled = &kMultisampled8;
    // For passes whose target is not multisampled, whatever the count passed in.
    const rhi::RenderMultisampling singleSample;
    using Target = EntryBuilder::Target;
    using Reads = EntryBuilder::Reads;

    const FbChangesDrawDescriptorSet drawSet;
    const PipelineLayoutBuilder drawLayout =
        EntryBuilder::layoutOf(sizeof(FbChangesDrawCommonCB), PIXEL, {&drawSet});
    // Both change-drawing passes take the caller's multisampling, because a pipeline has to have
    // the same sample count as the targets it draws to.
    build.graphics(fbChangesDrawColor, "fbChangesDrawColor", drawLayout,
                   {fb_changes_draw_color_frag, sizeof(fb_changes_draw_color_frag), "changes draw colour"},
                   Target::Color, colorFormat(), multisampling);
    build.graphics(fbChangesDrawDepth, "fbChangesDrawDepth", drawLayout,
                   {fb_changes_draw_depth_frag, sizeof(fb_changes_draw_depth_frag), "changes draw depth"},
                   Target::ColorAndDepth, colorFormat(), multisampling);

    const RenderTargetCopyDescriptorSet copySet;
    // One description for all four copies between colour and depth: the direction and the sample
    // count lie in the program and the pipeline, not in the bindings.
    const PipelineLayoutBuilder copyLayout = EntryBuilder::layoutOf(sizeof(RenderTargetCopyCB), PIXEL, {&copySet});
    // Reads::Position picks the vertex program without a coordinate, as for the other three
    // copies: their pixel programs read by pixel position.
    build.graphics(renderTargetCopyDepthToColor, "renderTargetCopyDepthToColor", copyLayout,
                   {rt_copy_depth_to_color_frag, sizeof(rt_copy_depth_to_color_frag), "copy depth to colour"},
                   Target::Color, colorFormat(), singleSample, Reads::Position);
    if (multisampled != nullptr) {
        // The program and the pipeline must be for the same count: with 4 samples the program
        // comes from kMultisampled4 and the targets have 4 samples too.
        build.graphics(renderTargetCopyDepthToColorMultisampled, "renderTargetCopyDepthToColorMultisampled",
                       copyLayout, multisampled->depthToColor, Target::Color, colorFormat(), multisampling,
                       Reads::Position);
    }
    // Still has a colour target in its description, since graphics() sets one for each target
    // kind; the depth target comes in addition.
    build.graphics(renderTargetCopyColorToDepth, "renderTargetCopyColorToDepth", copyLayout,
                   {rt_copy_color_to_depth_frag, sizeof(rt_copy_color_to_depth_frag), "copy colour to depth"},
                   Target::ColorAndDepth, colorFormat(), singleSample, Reads::Position);
    if (multisampled != nullptr) {
        build.graphics(renderTargetCopyColorToDepthMultisampled, "renderTargetCopyColorToDepthMultisampled",
                       copyLayout, multisampled->colorToDepth, Target::ColorAndDepth, colorFormat(), multisampling,
                       Reads::Position);
    }

    const RSPVertexTestZDescriptorSet vertexTestSet;
    const FramebufferDescriptorSet framebufferSet;
    // The framebuffer set is number 1 here but number 3 in the raster pipeline layout, so a set
    // bound for one layout does not fit the other's slot.
    const PipelineLayoutBuilder vertexTestLayout =
        EntryBuilder::layoutOf(sizeof(RSPVertexTestZCB), COMPUTE, {&vertexTestSet, &framebufferSet});
    build.compute(rspVertexTestZ, "rspVertexTestZ", vertexTestLayout,
                  {rsp_vertex_test_z_comp, sizeof(rsp_vertex_test_z_comp), "RSP vertex test Z"});
    // Made for any sample count, like the single-sampled one: a compute pipeline has no sample
    // count of its own.
    build.compute(rspVertexTestZMultisampled, "rspVertexTestZMultisampled", vertexTestLayout,
                  {rsp_vertex_test_z_ms_comp, sizeof(rsp_vertex_test_z_ms_comp), "RSP vertex test Z, multisampled"});

    if (multisampled != nullptr) {
        const TextureCopyDescriptorSet textureCopySet;
        // The program is chosen by the source's sample count while the pipeline draws with a
        // single sample, so the pass goes from a multisampled texture to a plain target. Its
        // layout has the same shape as that of textureCopy.
        build.graphics(textureCopyMultisampled, "textureCopyMultisampled",
                       EntryBuilder::layoutOf(sizeof(TextureCopyCB), PIXEL, {&textureCopySet}),
                       multisampled->textureCopy, Target::Color, colorFormat(), singleSample);
    }
}

}  // namespace VE64
