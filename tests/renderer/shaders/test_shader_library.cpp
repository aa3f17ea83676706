// The shader library on a Vulkan device under the validation layer: every entry of
// the library is created, the multisampled entries
// follow the multisampling description, and a failure stops the set-up naming it.
#include <gtest/gtest.h>

#include <string>

#include "tests/renderer/shaders/shader_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;
using VE64::ShaderEntryId;
using VE64::ShaderLibrary;

// Count closes the enumeration, so the ids run from 0 up to but not including it, and Count itself
// can serve as an id that has no entry.
constexpr uint32_t kEntryCount = uint32_t(ShaderEntryId::Count);

class ShaderLibraryTest : public ShaderTest {};

// Goes through the ids by number, so an entry added to the enumeration is covered without a change
// here. The fixture's library has had no multisampled set-up at this point, so the entries that
// depend on a sample count must still be null.
TEST_F(ShaderLibraryTest, BuildsEveryEntry) {
    for (uint32_t i = 0; i < kEntryCount; i++) {
        const auto id = ShaderEntryId(i);
        // Built whatever the sample count: they read a multisampled image, not draw one.
        const bool fixedProgram =
            id == ShaderEntryId::fbWriteDepthMultisampled || id == ShaderEntryId::rspVertexTestZMultisampled;
        // The expectation comes from the entry's name, less the two exceptions above. For example,
        // textureCopyMultisampled is expected to be null here, while fbWriteDepthMultisampled must
        // exist.
        const bool multisampled =
            std::string(VE64::shaderEntryName(id)).find("Multisampled") != std::string::npos && !fixedProgram;
        if (multisampled) {
            EXPECT_EQ(library->entry(id), nullptr) << VE64::shaderEntryName(id) << " needs 2, 4 or 8 samples";
        } else {
            EXPECT_NE(library->entry(id), nullptr) << VE64::shaderEntryName(id);
        }
    }
    // An id just past the last entry is answered with null.
    EXPECT_EQ(library->entry(ShaderEntryId::Count), nullptr);
    for (uint32_t i = 0; i < VE64::SamplerSet::kCount; i++) {
        EXPECT_NE(library->linearSamplers.at(i), nullptr);
        EXPECT_NE(library->nearestSamplers.at(i), nullptr);
    }
    // The library must have picked the same texture array form that the descriptor set derives
    // from this device's capabilities; sets and pipeline layouts have to agree on it.
    EXPECT_EQ(library->textureArrayForm,
              VE64::TextureArrayDescriptorSet::formFor(device->getCapabilities()));
    // Checked last, so that it takes in whatever the validation layer reported during the set-up
    // and the lookups above.
    EXPECT_EQ(log.errorCount(), 0u);
}

// Runs the multisampled set-up twice on the fixture's library, first with 4 samples and then with
// 1, and compares pipeline addresses to tell which entries were replaced and which were left
// alone.
TEST_F(ShaderLibraryTest, MultisamplingRebuildsOnlyItsEntries) {
    const RenderPipeline* common = library->textureDecode.pipeline.get();
    // The 1-sample pipeline is held here while the library rebuilds, so the new one
    // cannot be given the old one's address: a rebuilt entry is a non-null pipeline
    // that differs from it, an entry left alone would stay empty.
    std::unique_ptr<RenderPipeline> drawColor = std::move(library->fbChangesDrawColor.pipeline);
    // The pipeline must have existed at 1 sample, or the later comparison would show only that
    // something was built, not that it was replaced.
    ASSERT_NE(drawColor, nullptr);
    RenderMultisampling four;
    four.sampleCount = 4;
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
    EXPECT_EQ(library->textureDecode.pipeline.get(), common);
    ASSERT_NE(library->fbChangesDrawColor.pipeline, nullptr);
    EXPECT_NE(library->fbChangesDrawColor.pipeline.get(), drawColor.get());
    // These three entries were null at 1 sample, so a non-null answer shows that the 4-sample
    // set-up created them.
    for (ShaderEntryId id : {ShaderEntryId::renderTargetCopyColorToDepthMultisampled,
                             ShaderEntryId::renderTargetCopyDepthToColorMultisampled,
                             ShaderEntryId::textureCopyMultisampled}) {
        EXPECT_NE(library->entry(id), nullptr) << VE64::shaderEntryName(id);
    }
    // Back to one sample: the multisampled copies keep what the 4-sample set-up made.
    const RenderPipeline* copy4 = library->textureCopyMultisampled.pipeline.get();
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), RenderMultisampling{});
    // An unchanged address means the 1-sample set-up neither clears nor rebuilds this entry. A
    // non-null multisampled entry therefore does not prove that the latest set-up asked for more
    // than one sample.
    EXPECT_EQ(library->textureCopyMultisampled.pipeline.get(), copy4);
    EXPECT_EQ(log.errorCount(), 0u);
}

class HighPrecisionLibraryTest : public ShaderTest {
protected:
    // Makes the fixture ask for the high precision library; the tests on this class are otherwise
    // set up as those on ShaderTest are.
    bool usesHDR() const override { return true; }
};

TEST_F(HighPrecisionLibraryTest, ColourTargetsAreSixteenBitsAChannel) {
    EXPECT_EQ(library->colorFormat(), RenderFormat::R16G16B16A16_UNORM);
    EXPECT_NE(library->entry(ShaderEntryId::textureCopy), nullptr);
    // The format is known from construction alone, with no set-up or device. With the first
    // argument false it stays at 8 bits a channel, even though the second is true.
    EXPECT_EQ(ShaderLibrary(false, true).colorFormat(), RenderFormat::R8G8B8A8_UNORM);
}

// An interface that reports another shader format than the one it runs.
struct OtherFormatInterface : RenderInterface {
    // Only the shader format is set; the other capabilities keep their default values and are not
    // taken from the wrapped interface. In the initialiser, the name inside the parentheses is the
    // parameter and the one outside is the member.
    explicit OtherFormatInterface(RenderInterface& inner) : inner(inner) { capabilities.shaderFormat = RenderShaderFormat::DXIL; }
    std::unique_ptr<RenderDevice> createDevice(const std::string& name) override { return inner.createDevice(name); }
    const std::vector<std::string>& getDeviceNames() const override { return inner.getDeviceNames(); }
    const RenderInterfaceCapabilities& getCapabilities() const override { return capabilities; }
    // A reference, not an owner: the wrapped interface has to outlive this object.
    RenderInterface& inner;
    RenderInterfaceCapabilities capabilities;
};

// A device whose n-th compute pipeline fails, as a driver's might.
struct FailingDevice : RenderDevice {
    FailingDevice(RenderDevice& inner, int failAt) : inner(inner), failAt(failAt) {}
    std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) override {
        // The count goes up before the comparison, so calls are numbered from 1. With failAt 6 the
        // first five calls reach the real device, the sixth returns null without reaching it, and
        // the seventh would go through again.
        return ++computeCount == failAt ? nullptr : inner.createComputePipeline(desc);
    }
    // From here on the calls are handed to the real device unchanged, so a compute pipeline is the
    // only thing this wrapper can make fail.
    std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& d) override { return inner.createDescriptorSet(d); }
    std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entry, RenderShaderFormat format) override {
        return inner.createShader(data, size, entry, format);
    }
    std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& d) override { return inner.createSampler(d); }
    std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& d) override { return inner.createGraphicsPipeline(d); }
    std::unique_ptr<RenderPipeline> createRaytracingPipeline(const RenderRaytracingPipelineDesc& d, const RenderPipeline* p) override {
        return inner.createRaytracingPipeline(d, p);
    }
    std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType t) override { return inner.createCommandQueue(t); }
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& d) override { return inner.createBuffer(d); }
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& d) override { return inner.createTexture(d); }
    std::unique_ptr<RenderAccelerationStructure> createAccelerationStructure(const RenderAccelerationStructureDesc& d) override {
        return inner.createAccelerationStructure(d);
    }
    std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& d) override { return inner.createPool(d); }
    std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& d) override { return inner.createPipelineLayout(d); }
    std::unique_ptr<RenderCommandFence> createCommandFence() override { return inner.createCommandFence(); }
    std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() override { return inner.createCommandSemaphore(); }
    std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& d) override { return inner.createFramebuffer(d); }
    std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t n) override { return inner.createQueryPool(n); }
    void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& i, const RenderBottomLevelASMesh* m, uint32_t n, bool b, bool t) override {
        inner.setBottomLevelASBuildInfo(i, m, n, b, t);
    }
    void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& i, const RenderTopLevelASInstance* m, uint32_t n, bool b, bool t) override {
        inner.setTopLevelASBuildInfo(i, m, n, b, t);
    }
    void setShaderBindingTableInfo(RenderShaderBindingTableInfo& i, const RenderShaderBindingGroups& g, const RenderPipeline* p,
                                   RenderDescriptorSet** s, uint32_t n) override {
        inner.setShaderBindingTableInfo(i, g, p, s, n);
    }
    const RenderDeviceCapabilities& getCapabilities() const override { return inner.getCapabilities(); }
    const RenderDeviceDescription& getDescription() const override { return inner.getDescription(); }
    RenderSampleCounts getSampleCountsSupported(RenderFormat f) const override { return inner.getSampleCountsSupported(f); }
    // Not owned: the real device must outlive the wrapper, and the objects it creates belong to
    // the real device.
    RenderDevice& inner;
    int failAt;
    // Counts over the whole life of the wrapper and is not reset between set-ups.
    int computeCount = 0;
};

// Runs the common set-up on a library of its own, so the fixture's library is untouched, and turns
// the outcome into text: the exception's message on failure, an empty string on success. Only
// ShaderLibraryError is caught; an exception of another type passes through and fails the calling
// test.
std::string setupError(RenderInterface& renderInterface, RenderDevice& device) {
    ShaderLibrary fresh(false, false);
    try {
        fresh.setupCommonShaders(&renderInterface, &device);
    } catch (const VE64::ShaderLibraryError& e) {
        return e.what();
    }
    return {};
}

// The position given to FailingDevice decides which entry's pipeline comes back null, and the
// message has to name that entry. The numbers depend on the order in which the set-up creates its
// compute pipelines, so reordering or inserting one means adjusting them.
TEST_F(ShaderLibraryTest, AFailedPipelineStopsTheSetupNamingIt) {
    FailingDevice first(*device, 1);
    EXPECT_NE(setupError(*renderInterface, first).find("boxFilter (program \"box filter\")"), std::string::npos)
        << setupError(*renderInterface, first);
    FailingDevice reinterpret(*device, 6);  // box filter, idle, count clear, compare, read all, reinterpret
    EXPECT_NE(setupError(*renderInterface, reinterpret).find("fbReinterpret"), std::string::npos);
    // The position lies beyond the compute pipelines the set-up creates, so nothing fails. This
    // shows that the errors above come from the null pipeline and not from the wrapper itself.
    FailingDevice never(*device, 1000);
    EXPECT_EQ(setupError(*renderInterface, never), "");
}

// The device is the real one and only the interface claims DXIL, so the refusal must come from the
// format the interface reports. The message gives the format as its enumeration value, which is 1
// here.
TEST_F(ShaderLibraryTest, AShaderFormatWithoutProgramsIsRefused) {
    OtherFormatInterface other(*renderInterface);
    EXPECT_NE(setupError(other, *device).find("shader format 1"), std::string::npos);
}

}  // namespace
}  // namespace shadertest

namespace shadertest {
namespace {

// The raster pipelines' sets (draw data, two texture arrays, framebuffer) make a
// layout and sets on this device in the form its descriptor indexing allows.
TEST_F(ShaderLibraryTest, RasterSetsBuildInTheDevicesTextureArrayForm) {
    const bool raytracing = device->getCapabilities().raytracing;
    VE64::DrawDataDescriptorSet drawData(library.get(), raytracing, device.get());
    VE64::TextureArrayDescriptorSet textures(5, library->textureArrayForm, device.get());
    VE64::TextureArrayDescriptorSet tmem(5, library->textureArrayForm, device.get());
    VE64::FramebufferDescriptorSet framebuffer(device.get());
    // Stops the test if a set could not be made, because the texture set is dereferenced further
    // down.
    ASSERT_TRUE(drawData.get() && textures.get() && tmem.get() && framebuffer.get());
    // Without descriptor indexing the library must use the limited form, whose range has a fixed
    // capacity; the count is compared with that constant and not with the 5 passed to the
    // constructor.
    if (!device->getCapabilities().descriptorIndexing) {
        EXPECT_EQ(library->textureArrayForm, VE64::TextureArrayForm::Limited);
        EXPECT_EQ(textures.desc().descriptorRanges[0].count, VE64::TextureArrayDescriptorSet::kLimitedCapacity);
    }
    VE64::PipelineLayoutBuilder layout;
    // The push constants and the four sets are added between begin and end, and the layout is
    // created only after end.
    layout.begin();
    layout.addPushConstant(0, 0, 0, 20, rhi::RenderShaderStageFlag::VERTEX | rhi::RenderShaderStageFlag::PIXEL);
    layout.addDescriptorSet(drawData.desc());
    layout.addDescriptorSet(textures.desc());
    layout.addDescriptorSet(tmem.desc());
    layout.addDescriptorSet(framebuffer.desc());
    layout.end();
    EXPECT_NE(layout.create(device.get()), nullptr);
    // Textures bound at every slot the set holds.
    auto texture = makeTexture(4, 4, rhi::RenderFormat::R8G8B8A8_UNORM, rhi::RenderTextureFlag::NONE);
    // The bound is the set's own textureCount and not the 5 asked for above, so the loop follows
    // whatever size the form gave it. Slots start at gTextures, and the same small texture is
    // written to each one.
    for (uint32_t i = 0; i < textures.textureCount; i++) {
        textures.get()->setTexture(textures.gTextures + i, texture.get(), rhi::RenderTextureLayout::SHADER_READ);
    }
    // Creation and descriptor writes can be reported by the validation layer without returning a
    // failure, so the log is needed beside the checks above.
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace shadertest

#include "rt_copy_color_to_depth_ms2_frag.spv.h"
#include "rt_copy_color_to_depth_ms8_frag.spv.h"
#include "rt_copy_depth_to_color_ms2_frag.spv.h"
#include "rt_copy_depth_to_color_ms8_frag.spv.h"
#include "texture_copy_ms2_frag.spv.h"
#include "texture_copy_ms8_frag.spv.h"

namespace shadertest {
namespace {

// The 2- and 8-sample programs cannot be built into pipelines on a device with 1 and
// 4 samples only; their modules still pass the validation layer's SPIR-V checks.
TEST_F(ShaderLibraryTest, TwoAndEightSampleProgramsAreValidModules) {
    // Keeps the size in bytes next to the word pointer, because createShader takes bytes, and an
    // array's length is lost once it becomes a pointer. The sizeof must therefore be taken on the
    // array names in the table below.
    struct Module {
        const uint32_t* words;
        size_t bytes;
    };
    const Module modules[] = {{rt_copy_color_to_depth_ms2_frag, sizeof(rt_copy_color_to_depth_ms2_frag)},
                              {rt_copy_color_to_depth_ms8_frag, sizeof(rt_copy_color_to_depth_ms8_frag)},
                              {rt_copy_depth_to_color_ms2_frag, sizeof(rt_copy_depth_to_color_ms2_frag)},
                              {rt_copy_depth_to_color_ms8_frag, sizeof(rt_copy_depth_to_color_ms8_frag)},
                              {texture_copy_ms2_frag, sizeof(texture_copy_ms2_frag)},
                              {texture_copy_ms8_frag, sizeof(texture_copy_ms8_frag)}};
    for (const Module& m : modules) {
        // This is SPIR-V's magic number; reading it correctly as a 32-bit word also shows that the
        // words are in this machine's byte order.
        EXPECT_EQ(m.words[0], 0x07230203u);
        EXPECT_NE(device->createShader(m.words, m.bytes, "main", rhi::RenderShaderFormat::SPIRV), nullptr);
    }
    // A module can come back non-null and still have been reported by the validation layer, so
    // this check is what confirms the modules are valid.
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace shadertest

namespace shadertest {
namespace {

// Both sets' members, with and without anisotropy (the form other devices get), are
// valid samplers here; they differ only in filter, anisotropy and U/V addressing.
TEST_F(ShaderLibraryTest, SamplerSetsCoverTheAddressingModes) {
    using Mode = rhi::RenderTextureAddressMode;
    // The order matters: the sampler's index is split into two positions in this table, the
    // quotient by 3 for U and the remainder for V.
    const Mode modes[] = {Mode::WRAP, Mode::MIRROR, Mode::CLAMP};
    for (bool linear : {false, true}) {
        for (bool anisotropic : {false, true}) {
            for (uint32_t i = 0; i < VE64::SamplerSet::kCount; i++) {
                // Called on the class and not on the fixture's library, so forms that this
                // device's own library would not choose can be described as well.
                const rhi::RenderSamplerDesc desc = ShaderLibrary::samplerDesc(linear, anisotropic, i);
                // Indices 0 to 8 cover the nine pairs of modes, and from 9 on both axes use the
                // border. Index 5, for example, has 5 / 3 = 1 and 5 % 3 = 2, so it mirrors in U
                // and clamps in V.
                EXPECT_EQ(desc.addressU, i < 9 ? modes[i / 3] : Mode::BORDER) << i;
                EXPECT_EQ(desc.addressV, i < 9 ? modes[i % 3] : Mode::BORDER) << i;
                EXPECT_EQ(desc.addressW, Mode::CLAMP);
                EXPECT_EQ(desc.minFilter, linear ? rhi::RenderFilter::LINEAR : rhi::RenderFilter::NEAREST);
                // Anisotropy needs both flags: a nearest sampler stays without it even when it is
                // asked for.
                EXPECT_EQ(desc.anisotropyEnabled, linear && anisotropic);
                EXPECT_EQ(desc.mipLODBias, -0.25f);
                EXPECT_EQ(desc.borderColor, rhi::RenderBorderColor::OPAQUE_BLACK);
                // The descriptor is also tried on the real device. A failure prints the two flags
                // and the index run together, so 105 means linear, not anisotropic, index 5.
                EXPECT_NE(device->createSampler(desc), nullptr) << linear << anisotropic << i;
            }
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace shadertest
