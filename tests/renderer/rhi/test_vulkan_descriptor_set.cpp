// Descriptor set layouts and sets: index tables, boundless ranges and writes, under
// the validation layer (a write outside the set or an invalid variable count is an
// error there).
#include <gtest/gtest.h>

#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_resources.h"
#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {
namespace {

using namespace rhi;

// Many of the writes in these tests have no expectation after them. They are checked through
// GpuTest, whose log turns an error reported by the validation layer into a test failure.
class DescriptorSetTest : public GpuTest {
protected:
    // Carries both usages so that one buffer can be written to structured and constant buffer
    // slots alike.
    std::unique_ptr<RenderBuffer> storageBuffer() {
        RenderBufferDesc desc;
        desc.size = 256;
        desc.heapType = RenderHeapType::DEFAULT;
        desc.flags = RenderBufferFlag::STORAGE | RenderBufferFlag::CONSTANT;
        return device->createBuffer(desc);
    }

    // A 4x4 texture with a single mip and layer. Nothing is uploaded to it, because these tests
    // write descriptors but submit no commands.
    std::unique_ptr<RenderTexture> sampledTexture() {
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = desc.height = 4;
        desc.depth = desc.mipLevels = desc.arraySize = 1;
        desc.format = RenderFormat::R8G8B8A8_UNORM;
        return device->createTexture(desc);
    }

    // The cast is unchecked; it holds because the sets come from the fixture's Vulkan device.
    static VulkanDescriptorSet& vulkanSet(RenderDescriptorSet& set) { return static_cast<VulkanDescriptorSet&>(set); }
};

TEST_F(DescriptorSetTest, IndicesRunOverTheRangesInOrder) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::CONSTANT_BUFFER, 3, 0, nullptr},
        {RenderDescriptorRangeType::STRUCTURED_BUFFER, 2, 5, nullptr},
    };
    // The last two values say whether the final range is boundless and how many descriptors it
    // then gets.
    RenderDescriptorSetDesc desc{ranges, 2, false, 0};
    auto set = device->createDescriptorSet(desc);
    ASSERT_NE(set, nullptr);
    const VulkanDescriptorSetLayout& layout = *vulkanSet(*set).setLayout;
    // Both tables have one entry per descriptor. The first gives the index at which the
    // descriptor's range starts, the second the position of its binding, so index 4 has base 3 and
    // is element 4 - 3 = 1 of the second range.
    EXPECT_EQ(layout.descriptorIndexBases, (std::vector<uint32_t>{0, 0, 0, 3, 3}));
    EXPECT_EQ(layout.descriptorBindingIndices, (std::vector<uint32_t>{0, 0, 0, 1, 1}));
    uint32_t binding = 0;
    uint32_t element = 0;
    ASSERT_TRUE(layout.locate(4, &binding, &element));
    // locate() returns a position in setBindings, not the shader's binding number: position 1
    // holds binding 5.
    EXPECT_EQ(layout.setBindings[binding].binding, 5u);
    EXPECT_EQ(element, 1u);

    auto buffer = storageBuffer();
    for (uint32_t i = 0; i < 3; i++) {
        set->setBuffer(i, buffer.get(), 64);
    }
    RenderBufferStructuredView structured{16, 4};
    set->setBuffer(3, buffer.get(), 64, &structured);
    set->setBuffer(4, buffer.get());
    // Passing null to a slot that was already written must raise no validation error.
    set->setBuffer(4, nullptr);
}

TEST_F(DescriptorSetTest, IndicesPastTheDeclaredRangesAreIgnored) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::TEXTURE, 2, 0, nullptr},
        {RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 1, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 2, false, 0});
    ASSERT_NE(set, nullptr);
    uint32_t binding = 0;
    uint32_t element = 0;
    // The ranges hold 2 + 1 descriptors, so 0 to 2 are valid and 3 is the first index past them.
    EXPECT_FALSE(vulkanSet(*set).setLayout->locate(3, &binding, &element));
    // The extreme index catches a lookup whose arithmetic would wrap round to a valid slot.
    EXPECT_FALSE(vulkanSet(*set).setLayout->locate(UINT32_MAX, &binding, &element));
    auto buffer = storageBuffer();
    auto texture = sampledTexture();
    // These writes must be dropped before they index the layout's tables or reach Vulkan.
    set->setBuffer(3, buffer.get());
    set->setBuffer(1000000, buffer.get());
    set->setTexture(3, texture.get(), RenderTextureLayout::SHADER_READ);
    // Indices 1 and 2 are the last texture and the constant buffer; valid writes must still work
    // after the ignored ones.
    set->setTexture(1, texture.get(), RenderTextureLayout::SHADER_READ);
    set->setBuffer(2, buffer.get());
}

TEST_F(DescriptorSetTest, BoundlessRangeWithSizeZeroReservesOne) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::SAMPLER, 1, 0, nullptr},
        {RenderDescriptorRangeType::TEXTURE, 64, 1, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 2, true, 0});
    ASSERT_NE(set, nullptr);
    const VulkanDescriptorSetLayout& layout = *vulkanSet(*set).setLayout;
    // A requested size of 0 is raised to 1, although the range declares 64.
    EXPECT_EQ(layout.boundlessDescriptorCount, 1u);
    auto texture = sampledTexture();
    // The sampler takes index 0, so index 1 is element 0 of the boundless range, the one
    // descriptor reserved.
    set->setTexture(1, texture.get(), RenderTextureLayout::SHADER_READ);
    // Element 1 of the boundless binding lies past the set's variable count.
    set->setTexture(2, texture.get(), RenderTextureLayout::SHADER_READ);
}

TEST_F(DescriptorSetTest, VariableCountNeverExceedsTheDeclaredBinding) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::TEXTURE, 8, 0, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 1, true, 100});
    ASSERT_NE(set, nullptr);
    const VulkanDescriptorSetLayout& layout = *vulkanSet(*set).setLayout;
    // The request for 100 is cut to the 8 the range declares, as Vulkan does not allow a variable
    // count above the binding's own.
    EXPECT_EQ(layout.boundlessDescriptorCount, 8u);
    auto texture = sampledTexture();
    // Index 7 is the last valid one. Both 8 and 99 are below the requested 100 but past the
    // clamped count, so they must be ignored.
    set->setTexture(7, texture.get(), RenderTextureLayout::SHADER_READ);
    set->setTexture(8, texture.get(), RenderTextureLayout::SHADER_READ);
    set->setTexture(99, texture.get(), RenderTextureLayout::SHADER_READ);
}

TEST_F(DescriptorSetTest, BoundlessRangeSmallerThanDeclared) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::TEXTURE, 1024, 0, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 1, true, 16});
    ASSERT_NE(set, nullptr);
    uint32_t binding = 0;
    uint32_t element = 0;
    // The limit is the 16 descriptors this set was created with, not the 1024 declared: 15 is
    // found and 16 is not.
    EXPECT_TRUE(vulkanSet(*set).setLayout->locate(15, &binding, &element));
    EXPECT_FALSE(vulkanSet(*set).setLayout->locate(16, &binding, &element));
    auto texture = sampledTexture();
    set->setTexture(15, texture.get(), RenderTextureLayout::SHADER_READ);
    set->setTexture(16, texture.get(), RenderTextureLayout::SHADER_READ);
}

TEST_F(DescriptorSetTest, ImmutableSamplersStayWithTheLayout) {
    RenderSamplerDesc samplerDesc;
    auto first = device->createSampler(samplerDesc);
    samplerDesc.minFilter = RenderFilter::NEAREST;
    auto second = device->createSampler(samplerDesc);
    ASSERT_TRUE(first && second);
    const RenderSampler* samplers[] = {first.get(), second.get()};
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::SAMPLER, 2, 0, samplers},
    };
    auto set = device->createDescriptorSet({ranges, 1, false, 0});
    ASSERT_NE(set, nullptr);
    const VulkanDescriptorSetLayout& layout = *vulkanSet(*set).setLayout;
    // Fatal because the next lines read through the pointer.
    ASSERT_NE(layout.setBindings[0].pImmutableSamplers, nullptr);
    // The layout holds Vulkan handles taken from the RenderSampler objects, in the order the range
    // listed them.
    EXPECT_EQ(layout.setBindings[0].pImmutableSamplers[0], static_cast<VulkanSampler*>(first.get())->vk);
    EXPECT_EQ(layout.setBindings[0].pImmutableSamplers[1], static_cast<VulkanSampler*>(second.get())->vk);
}

TEST_F(DescriptorSetTest, SamplersFormattedViewsAndNullArguments) {
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::SAMPLER, 1, 0, nullptr},
        {RenderDescriptorRangeType::FORMATTED_BUFFER, 1, 1, nullptr},
        {RenderDescriptorRangeType::ACCELERATION_STRUCTURE, 1, 2, nullptr},
    };
    const bool raytracing = device->getCapabilities().raytracing;
    // The acceleration structure range stands last so that lowering the count from 3 to 2 leaves
    // it out on devices without ray tracing.
    auto set = device->createDescriptorSet({ranges, raytracing ? 3u : 2u, false, 0});
    ASSERT_NE(set, nullptr);
    auto sampler = device->createSampler({});
    set->setSampler(0, sampler.get());
    set->setSampler(0, nullptr);
    RenderBufferDesc desc;
    desc.size = 64;
    desc.heapType = RenderHeapType::DEFAULT;
    desc.flags = RenderBufferFlag::FORMATTED;
    auto buffer = device->createBuffer(desc);
    ASSERT_NE(buffer, nullptr);
    auto view = buffer->createBufferFormattedView(RenderFormat::R32_UINT);
    ASSERT_NE(view, nullptr);
    // A formatted slot is written through the typed view, hence the extra argument after the
    // buffer.
    set->setBuffer(1, buffer.get(), 0, nullptr, view.get());
    // With ray tracing this is a null write to a real slot; without it, index 2 is past the set.
    // Both must pass quietly.
    set->setAccelerationStructure(2, nullptr);
    // Index 0 is the sampler slot, so this call combines a null texture with a slot of another
    // type.
    set->setTexture(0, nullptr, RenderTextureLayout::SHADER_READ);
}

// Without descriptor indexing a boundless range becomes an ordinary binding of the
// set's size.
class DescriptorSetWithoutIndexing : public DescriptorSetTest {
    // Called from GpuTest::SetUp before the interface is made, so the device is created with the
    // extension already disabled.
    void adjustOptions(VulkanInterfaceOptions& options) override {
        options.disabledDeviceExtensions = {"VK_EXT_descriptor_indexing"};
    }
};

TEST_F(DescriptorSetWithoutIndexing, BoundlessRangeIsAnOrdinaryBinding) {
    // Makes sure the extension is really off; otherwise the test would go through the
    // variable-count path instead.
    ASSERT_FALSE(device->getCapabilities().descriptorIndexing);
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 0, nullptr},
        {RenderDescriptorRangeType::TEXTURE, 256, 1, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 2, true, 4});
    ASSERT_NE(set, nullptr);
    const VulkanDescriptorSetLayout& layout = *vulkanSet(*set).setLayout;
    // The binding itself is declared with the set's 4 descriptors rather than the range's 256.
    EXPECT_EQ(layout.setBindings[1].descriptorCount, 4u);
    auto texture = sampledTexture();
    // The textures start at index 1, so their four elements are indices 1 to 4: 4 is the last
    // valid one and 5 must be ignored.
    set->setTexture(4, texture.get(), RenderTextureLayout::SHADER_READ);
    set->setTexture(5, texture.get(), RenderTextureLayout::SHADER_READ);
}

}  // namespace
}  // namespace rhitest

namespace rhitest {
namespace {

TEST_F(DescriptorSetTest, EmptyDescriptionsAndEmptyRanges) {
    auto empty = device->createDescriptorSet({});
    ASSERT_NE(empty, nullptr);
    // A description without ranges still yields a set, but one with no slots, so even index 0 is
    // past its end.
    empty->setBuffer(0, nullptr);
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::TEXTURE, 0, 0, nullptr},
        {RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 1, nullptr},
    };
    auto set = device->createDescriptorSet({ranges, 2, false, 0});
    ASSERT_NE(set, nullptr);
    auto buffer = storageBuffer();
    // The empty texture range takes up no index, so index 0 belongs to the constant buffer at
    // binding 1. Were the empty range counted, this buffer would be written to a texture binding.
    set->setBuffer(0, buffer.get());
}

}  // namespace
}  // namespace rhitest
