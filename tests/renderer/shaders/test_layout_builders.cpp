// The descriptor-set and pipeline-layout builders and the descriptor-set types,
// checked on their descriptions (no device needed).
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"

namespace {

using namespace VE64;
using Type = rhi::RenderDescriptorRangeType;

// Distinct sampler pointers that are never dereferenced.
const rhi::RenderSampler* fakeSampler(uintptr_t n) { return reinterpret_cast<const rhi::RenderSampler*>(0x1000 + n * 16); }

// Flattens each range to type, count and binding, in the order the set declares them, so a whole
// layout compares in one check. Immutable samplers and the boundless fields are left out, which is
// why the tests look at those separately.
std::vector<std::tuple<Type, uint32_t, uint32_t>> rangesOf(const rhi::RenderDescriptorSetDesc& desc) {
    std::vector<std::tuple<Type, uint32_t, uint32_t>> out;
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        const auto& r = desc.descriptorRanges[i];
        out.emplace_back(r.type, r.count, r.binding);
    }
    return out;
}

// The index handed back counts descriptors, not ranges. Three textures take indices 0 to 2, the
// nine samplers start at 3, and the constant buffer lands on 3 + 9 = 12 although it is only the
// third range.
TEST(DescriptorSetBuilder, IndicesAreTheSumsOfTheEarlierCounts) {
    DescriptorSetBuilder builder;
    EXPECT_FALSE(builder.isOpen());
    builder.begin();
    EXPECT_TRUE(builder.isOpen());
    std::vector<const rhi::RenderSampler*> nine;
    for (uintptr_t i = 0; i < 9; i++) nine.push_back(fakeSampler(i));
    EXPECT_EQ(builder.addRange(Type::TEXTURE, 3, 0), 0u);
    const uint32_t samplers = builder.addImmutableSampler(1, nine.data(), 9);
    EXPECT_EQ(samplers, 3u);
    EXPECT_EQ(builder.addRange(Type::CONSTANT_BUFFER, 1, 2), samplers + 9);
    nine.assign(9, nullptr);  // the builder keeps its own copy
    builder.end();
    EXPECT_FALSE(builder.isOpen());
    const auto& desc = builder.desc();
    ASSERT_EQ(desc.descriptorRangesCount, 3u);
    EXPECT_FALSE(desc.lastRangeIsBoundless);
    EXPECT_EQ(desc.descriptorRanges[1].type, Type::SAMPLER);
    // Read after the caller's array was filled with nulls, so a builder that kept the caller's
    // pointer would fail in the loop below.
    ASSERT_NE(desc.descriptorRanges[1].immutableSampler, nullptr);
    for (uintptr_t i = 0; i < 9; i++) EXPECT_EQ(desc.descriptorRanges[1].immutableSampler[i], fakeSampler(i));
    EXPECT_EQ(desc.descriptorRanges[0].immutableSampler, nullptr);
    // A new begin starts from nothing.
    builder.begin();
    // Without a reset of the running count this range would get index 13, after the thirteen
    // descriptors of the first set.
    EXPECT_EQ(builder.addRange(Type::TEXTURE, 1, 0), 0u);
    // The first argument marks the last range as boundless and the second is its size. The plain
    // end above left the mark off.
    builder.end(true, 5);
    EXPECT_EQ(builder.desc().descriptorRangesCount, 1u);
    EXPECT_TRUE(builder.desc().lastRangeIsBoundless);
    EXPECT_EQ(builder.desc().boundlessRangeSize, 5u);
}

TEST(PipelineLayoutBuilder, CopiesSetsSoTheirBuildersMayGo) {
    PipelineLayoutBuilder layout;
    layout.begin(false, false);
    layout.addPushConstant(0, 0, 0, 20, rhi::RenderShaderStageFlag::PIXEL);
    const rhi::RenderSampler* sampler = fakeSampler(7);
    {
        // Held by pointer so that both sets are destroyed at the end of this scope, before the
        // layout is ended and read.
        auto first = std::make_unique<VideoInterfaceDescriptorSet>(sampler);
        auto textures = std::make_unique<TextureArrayDescriptorSet>(3, TextureArrayForm::Boundless);
        EXPECT_EQ(layout.addDescriptorSet(first->desc()), 0u);
        // Indices follow the order of the calls. Adding the same description again gives a new
        // index instead of finding the earlier one.
        EXPECT_EQ(layout.addDescriptorSet(textures->desc()), 1u);
        EXPECT_EQ(layout.addDescriptorSet(textures->desc()), 2u);
        // Overwrite what the sets' descriptions pointed at before they go.
        first->ranges.assign(first->ranges.size(), rhi::RenderDescriptorRange{});
        // Nulling the entry makes a layout that still shares the set's array fail the sampler
        // check below, where reading freed memory might pass by luck.
        first->samplerArrays.front().assign(1, nullptr);
    }
    // More ranges after the copies may move the builder's arrays; end fixes the pointers.
    const FbChangesOutputDescriptorSet output;
    EXPECT_EQ(layout.addDescriptorSet(output.desc()), 3u);
    layout.end();
    const auto& desc = layout.desc();
    ASSERT_EQ(desc.pushConstantRangesCount, 1u);
    EXPECT_EQ(desc.pushConstantRanges[0].size, 20u);
    EXPECT_EQ(desc.pushConstantRanges[0].stageFlags, rhi::RenderShaderStageFlag::PIXEL);
    ASSERT_EQ(desc.descriptorSetDescsCount, 4u);
    EXPECT_EQ(rangesOf(desc.descriptorSetDescs[0]),
              (std::vector<std::tuple<Type, uint32_t, uint32_t>>{{Type::TEXTURE, 1, 1}, {Type::SAMPLER, 1, 2}}));
    // The array of samplers is copied, but its entries are the same pointers the caller gave, so
    // the sampler objects themselves are shared.
    EXPECT_EQ(desc.descriptorSetDescs[0].descriptorRanges[1].immutableSampler[0], sampler);
    // The same set twice: equal ranges, separate storage.
    EXPECT_EQ(rangesOf(desc.descriptorSetDescs[1]), rangesOf(desc.descriptorSetDescs[2]));
    EXPECT_NE(desc.descriptorSetDescs[1].descriptorRanges, desc.descriptorSetDescs[2].descriptorRanges);
    EXPECT_TRUE(desc.descriptorSetDescs[2].lastRangeIsBoundless);
    // The 3 is the texture count given to the boundless set's constructor, carried through the
    // copy together with the boundless mark.
    EXPECT_EQ(desc.descriptorSetDescs[2].boundlessRangeSize, 3u);
    EXPECT_EQ(std::get<2>(rangesOf(desc.descriptorSetDescs[3])[2]), 2u);
    EXPECT_EQ(desc.rootDescriptorDescsCount, 0u);
    EXPECT_EQ(desc.rootDescriptorDescs, nullptr);
}

// Copying a range list alone would leave both sets pointing at one sampler array. The layout has
// to give each added set its own array as well, even when the source description is the same.
TEST(PipelineLayoutBuilder, TwoCopiesOfOneSetHaveTheirOwnSamplerArrays) {
    DescriptorSetBuilder set;
    set.begin();
    const rhi::RenderSampler* samplers[] = {fakeSampler(1), fakeSampler(2)};
    set.addImmutableSampler(0, samplers, 2);
    set.end();
    PipelineLayoutBuilder layout;
    layout.begin();
    layout.addDescriptorSet(set.desc());
    layout.addDescriptorSet(set.desc());
    layout.end();
    // Taken after end, because the builder's arrays may move while sets are still being added and
    // end is what sets the final pointers.
    const auto* a = layout.desc().descriptorSetDescs[0].descriptorRanges[0].immutableSampler;
    const auto* b = layout.desc().descriptorSetDescs[1].descriptorRanges[0].immutableSampler;
    EXPECT_NE(a, b);
    EXPECT_NE(a, set.desc().descriptorRanges[0].immutableSampler);
    EXPECT_EQ(a[1], samplers[1]);
    EXPECT_EQ(b[1], samplers[1]);
}

// An empty list is described by a zero count and a null pointer, not by a pointer to an empty
// array. Both flags of begin must still reach the description.
TEST(PipelineLayoutBuilder, AnEmptyLayoutHasNoPointers) {
    PipelineLayoutBuilder layout;
    layout.begin(true, true);
    layout.end();
    const auto& desc = layout.desc();
    EXPECT_EQ(desc.pushConstantRangesCount, 0u);
    EXPECT_EQ(desc.pushConstantRanges, nullptr);
    EXPECT_EQ(desc.descriptorSetDescsCount, 0u);
    EXPECT_EQ(desc.descriptorSetDescs, nullptr);
    EXPECT_TRUE(desc.isLocal);
    EXPECT_TRUE(desc.allowInputLayout);
    // The builder is used again: a begin without arguments replaces the earlier true with false,
    // and this shows before end is called.
    layout.begin();
    EXPECT_FALSE(layout.desc().isLocal);
}

// Each row lists type, count and binding in declaration order. The order matters as much as the
// bindings, since a descriptor's index comes from the counts before it. Some sets start at binding
// 0 and others at 1, so index and binding are not interchangeable.
TEST(DescriptorSetTypes, RangesFollowTheirTables) {
    using R = std::vector<std::tuple<Type, uint32_t, uint32_t>>;
    constexpr Type T = Type::TEXTURE, RWT = Type::READ_WRITE_TEXTURE, FB = Type::FORMATTED_BUFFER,
                   RWFB = Type::READ_WRITE_FORMATTED_BUFFER, SB = Type::STRUCTURED_BUFFER,
                   RWSB = Type::READ_WRITE_STRUCTURED_BUFFER, CB = Type::CONSTANT_BUFFER;
    // The unnamed set lives until the end of the statement and rangesOf returns plain values, so
    // nothing points into it afterwards.
    EXPECT_EQ(rangesOf(BoxFilterDescriptorSet().desc()), (R{{T, 1, 1}, {RWT, 1, 2}}));
    EXPECT_EQ(rangesOf(FbChangesCountDescriptorSet().desc()), (R{{RWSB, 1, 0}}));
    EXPECT_EQ(rangesOf(FbChangesReadDescriptorSet().desc()), (R{{FB, 1, 1}, {FB, 1, 2}, {RWSB, 1, 3}}));
    EXPECT_EQ(rangesOf(FbChangesOutputDescriptorSet().desc()), (R{{RWT, 1, 0}, {RWT, 1, 1}, {RWT, 1, 2}}));
    EXPECT_EQ(rangesOf(FbChangesDrawDescriptorSet().desc()), (R{{T, 1, 1}, {T, 1, 2}, {T, 1, 3}}));
    EXPECT_EQ(rangesOf(FbReinterpretDescriptorSet().desc()), (R{{T, 1, 1}, {T, 1, 2}, {RWT, 1, 3}}));
    EXPECT_EQ(rangesOf(FbWriteOutputDescriptorSet().desc()), (R{{RWFB, 1, 1}}));
    EXPECT_EQ(rangesOf(FbWriteInputDescriptorSet().desc()), (R{{T, 1, 0}}));
    EXPECT_EQ(rangesOf(RSPModifyDescriptorSet().desc()), (R{{FB, 1, 1}, {RWSB, 1, 2}}));
    EXPECT_EQ(rangesOf(RSPSmoothNormalDescriptorSet().desc()), (R{{SB, 1, 1}, {SB, 1, 2}, {SB, 1, 3}, {RWSB, 1, 4}}));
    EXPECT_EQ(rangesOf(RSPVertexTestZDescriptorSet().desc()), (R{{SB, 1, 1}, {SB, 1, 2}, {RWSB, 1, 3}}));
    EXPECT_EQ(rangesOf(RenderTargetCopyDescriptorSet().desc()), (R{{T, 1, 1}}));
    EXPECT_EQ(rangesOf(TextureCopyDescriptorSet().desc()), (R{{T, 1, 1}}));
    EXPECT_EQ(rangesOf(TextureDecodeDescriptorSet().desc()), (R{{T, 1, 1}, {RWT, 1, 2}}));
    EXPECT_EQ(rangesOf(FramebufferDescriptorSet().desc()), (R{{CB, 1, 0}, {T, 1, 1}, {T, 1, 2}}));

    const RSPProcessDescriptorSet process;
    const R processRanges = rangesOf(process.desc());
    ASSERT_EQ(processRanges.size(), 21u);
    for (uint32_t i = 0; i < 21; i++) {
        // Indices 0 to 11 are formatted buffers, 12 to 17 structured buffers and 18 to 20 writable
        // ones. The streamed index names the range that differs.
        EXPECT_EQ(std::get<0>(processRanges[i]), i < 12 ? FB : i < 18 ? SB : RWSB) << i;
        EXPECT_EQ(std::get<2>(processRanges[i]), i + 1);
    }
    // The member holds an index, not a binding: the last range has index 20 but binding 21.
    EXPECT_EQ(process.dstCol, 20u);
    const RSPWorldDescriptorSet world;
    const R worldRanges = rangesOf(world.desc());
    ASSERT_EQ(worldRanges.size(), 10u);
    for (uint32_t i = 0; i < 10; i++) {
        // The same pattern with shorter runs: 0 to 3 formatted, 4 to 6 structured, 7 to 9
        // writable.
        EXPECT_EQ(std::get<0>(worldRanges[i]), i < 4 ? FB : i < 7 ? SB : RWSB) << i;
        EXPECT_EQ(std::get<2>(worldRanges[i]), i + 1);
    }
    EXPECT_EQ(world.dstVel, 9u);
}

// Binding 26, the acceleration structure, exists only with ray tracing. Bindings keep their
// numbers either way, but the indices after it move down by one without it, so callers must use
// the members and never fixed numbers.
TEST(DescriptorSetTypes, DrawDataShiftsItsIndicesWithoutRayTracing) {
    ShaderLibrary library(false, false);  // samplers unset: only the pointers are copied
    const DrawDataDescriptorSet plain(&library, false);
    const DrawDataDescriptorSet traced(&library, true);
    EXPECT_EQ(plain.FrParams, 0u);
    EXPECT_EQ(plain.DynamicRenderParams, 5u);
    EXPECT_EQ(plain.gLinearWrapWrapSampler, 6u);
    EXPECT_EQ(plain.gNearestClampClampSampler, 23u);
    EXPECT_EQ(plain.constantBuffer25, 24u);
    EXPECT_EQ(traced.constantBuffer25, 24u);
    // Without ray tracing the member stays 0, which is also the index of FrParams. The value alone
    // can't tell whether the structure is there.
    EXPECT_EQ(plain.accelerationStructure, 0u);
    EXPECT_EQ(traced.accelerationStructure, 25u);
    EXPECT_EQ(plain.byteAddressBuffers, 25u) << "binding 27 takes the index binding 26 would have had";
    EXPECT_EQ(traced.byteAddressBuffers, 26u);
    EXPECT_EQ(traced.texture67, plain.texture67 + 1);
    EXPECT_EQ(plain.desc().descriptorRangesCount + 1, traced.desc().descriptorRangesCount);
    const auto ranges = rangesOf(plain.desc());
    EXPECT_EQ(std::get<2>(ranges.back()), 67u);
    EXPECT_EQ(std::get<0>(ranges[6]), Type::SAMPLER);
    EXPECT_EQ(std::get<2>(ranges[6]), 7u);
    // The gap seen from both sides: range 24 has binding 25 and the next range already has binding
    // 27.
    EXPECT_EQ(std::get<2>(ranges[24]), 25u);
    EXPECT_EQ(std::get<2>(ranges[25]), 27u);
}

TEST(DescriptorSetTypes, TextureArraysTakeTheFormOfTheDevice) {
    rhi::RenderDeviceCapabilities capabilities;
    // A capabilities object left at its defaults yields the limited form, so boundless arrays have
    // to be asked for by the descriptorIndexing switch.
    EXPECT_EQ(TextureArrayDescriptorSet::formFor(capabilities), TextureArrayForm::Limited);
    capabilities.descriptorIndexing = true;
    EXPECT_EQ(TextureArrayDescriptorSet::formFor(capabilities), TextureArrayForm::Boundless);

    const TextureArrayDescriptorSet boundless(100, TextureArrayForm::Boundless);
    EXPECT_EQ(boundless.textureCount, 100u);
    EXPECT_EQ(boundless.gTextures, 0u);
    // Both members name index 0, and the set has a single range, so they are two names for one
    // array.
    EXPECT_EQ(boundless.gTMEM, 0u);
    ASSERT_EQ(boundless.desc().descriptorRangesCount, 1u);
    // The range itself declares 8192 descriptors, while the 100 asked for travels separately in
    // boundlessRangeSize.
    EXPECT_EQ(boundless.desc().descriptorRanges[0].count, 8192u);
    EXPECT_TRUE(boundless.desc().lastRangeIsBoundless);
    EXPECT_EQ(boundless.desc().boundlessRangeSize, 100u);

    const TextureArrayDescriptorSet limited(100, TextureArrayForm::Limited);
    // The limited form caps the count at 8: 100 becomes 8, and 3 stays 3 in the last check. Read
    // textureCount back instead of relying on the number passed in.
    EXPECT_EQ(limited.textureCount, 8u);
    EXPECT_EQ(limited.desc().descriptorRanges[0].count, 8u);
    EXPECT_FALSE(limited.desc().lastRangeIsBoundless);
    EXPECT_EQ(TextureArrayDescriptorSet(3, TextureArrayForm::Limited).textureCount, 3u);
}

}  // namespace
